#pragma once
// The shell: starting programs (ShellExecute, ShellExecuteEx), message boxes, deleting a folder
// tree (SHFileOperation), shell links, and the window program's message pump.
#include <cstdint>
#include <string>

#include "common/system/Types.h"

namespace noctara::sys {

namespace seemask {
constexpr std::uint32_t kNoCloseProcess = 0x00000040;
constexpr std::uint32_t kNoAsync = 0x00000100;
constexpr std::uint32_t kFlagNoUi = 0x00000400;
constexpr std::uint32_t kNoZoneChecks = 0x00800000;
}  // namespace seemask

namespace mb {
constexpr std::uint32_t kOk = 0x0;
constexpr std::uint32_t kIconError = 0x10;
constexpr std::uint32_t kIconWarning = 0x30;
constexpr std::uint32_t kIconInformation = 0x40;
}  // namespace mb

namespace fof {
constexpr std::uint32_t kSilent = 0x0004;
constexpr std::uint32_t kNoConfirmation = 0x0010;
constexpr std::uint32_t kAllowUndo = 0x0040;
constexpr std::uint32_t kFilesOnly = 0x0080;
constexpr std::uint32_t kNoErrorUi = 0x0400;
}  // namespace fof

struct ShellExecuteRequest {
  std::uint32_t mask = 0;
  Handle ownerWindow = kNoHandle;
  std::string verb;
  std::string file;
  std::string parameters;
  std::string directory;
  int show = 0;
};

struct ShellLink {
  std::string target;
  std::string arguments;
  std::string workingDirectory;
  std::string description;
};

class Shell {
 public:
  virtual ~Shell() = default;
  // ShellExecute: a value above 32 means success, else the shell's error value.
  virtual std::intptr_t ShellExecute(Handle ownerWindow, const std::string& verb, const std::string& file,
                                     const std::string& parameters, const std::string& directory, int show) = 0;
  // ShellExecute through the desktop shell of the user logged on here (IShellDispatch2::ShellExecute
  // of the shell that owns the desktop), so that what starts does not share an elevated caller's
  // rights; false when there is no such shell to ask.
  virtual bool ShellExecuteAsDesktopUser(const std::string& verb, const std::string& file, int show) = 0;
  // ShellExecuteEx; process is set when the mask asks for it and the shell gives one.
  virtual bool ShellExecuteEx(const ShellExecuteRequest& request, Handle* process) = 0;
  // MessageBox with UTF-8 texts; the button pressed.
  virtual int MessageBox(Handle ownerWindow, const std::string& text, const std::string& caption,
                         std::uint32_t type) = 0;
  // SHFileOperation FO_DELETE of one path with the given flags; the shell's result (0 success). A
  // path holding a control character (a NUL would split it into a list) is refused with
  // ERROR_BAD_PATHNAME and nothing is deleted.
  virtual int DeleteWithShell(const std::string& path, std::uint32_t flags) = 0;
  virtual bool CreateShellLink(const std::string& linkPath, const ShellLink& link) = 0;
  // The all users' Programs folder of the start menu (SHGetFolderPath); empty when unknown.
  virtual std::string CommonProgramsFolder() = 0;
  virtual Handle GetActiveWindow() = 0;
  // Handles every window message waiting for this thread, then returns.
  virtual void ProcessMessages() = 0;
};

}  // namespace noctara::sys
