#include "common/system/win32/WindowsHeader.h"

#include "tests/contract/ContractEnvironment.h"
#include "common/system/win32/Win32System.h"
#include "common/system/win32/WideText.h"

namespace noctara::contract {
namespace {

class Win32Environment : public Environment {
 public:
  Win32Environment() {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    folder_ = win32::Utf8(temp) + "noctara-contract";
    CreateDirectoryW(win32::Wide(folder_).c_str(), nullptr);
  }
  ~Win32Environment() override { RemoveDirectoryW(win32::Wide(folder_).c_str()); }
  sys::System& System() override { return windows_.System(); }
  std::string ScratchKey() const override { return "\\SOFTWARE\\NoctaraContract"; }
  std::string ScratchFolder() const override { return folder_; }
  // Windows keeps handles of its own; only the fake can tell ours apart.
  int OpenHandles() const override { return -1; }

 private:
  win32::Win32System windows_;
  std::string folder_;
};

}  // namespace

std::unique_ptr<Environment> MakeEnvironment() { return std::make_unique<Win32Environment>(); }

}  // namespace noctara::contract
