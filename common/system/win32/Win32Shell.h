#pragma once
#include "common/system/Shell.h"

namespace noctara::win32 {

class Win32Shell : public sys::Shell {
 public:
  std::intptr_t ShellExecute(sys::Handle ownerWindow, const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory, int show) override;
  bool ShellExecuteAsDesktopUser(const std::string& verb, const std::string& file, int show) override;
  bool ShellExecuteEx(const sys::ShellExecuteRequest& request, sys::Handle* process) override;
  int MessageBox(sys::Handle ownerWindow, const std::string& text, const std::string& caption,
                 std::uint32_t type) override;
  int DeleteWithShell(const std::string& path, std::uint32_t flags) override;
  bool CreateShellLink(const std::string& linkPath, const sys::ShellLink& link) override;
  std::string CommonProgramsFolder() override;
  sys::Handle GetActiveWindow() override;
  void ProcessMessages() override;
};

}  // namespace noctara::win32
