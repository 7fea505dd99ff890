#pragma once
// The shell: programs it can start (each start is recorded and may become a running process),
// message boxes it shows (recorded), folder deletion on the fake file system, shell links.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/fake/FakeFiles.h"
#include "tests/fake/FakeKernel.h"
#include "tests/fake/FakeProcesses.h"
#include "common/system/Shell.h"

namespace noctara::fake {

// The text of the shell's own box for a program it cannot find.
inline constexpr const char* kShellFileNotFound = "No se encuentra el archivo.";
// The text of the shell's own box for a deletion that stopped at a file in use.
inline constexpr const char* kShellFileInUse = "No se puede eliminar: el archivo está en uso.";
// The shell's question before it starts a program marked as downloaded; the fake's user cancels.
inline constexpr const char* kShellZoneWarning = "Abrir archivo - Advertencia de seguridad";

class FakeShell : public sys::Shell {
 public:
  FakeShell(FakeKernel& kernel, FakeProcesses& processes, FakeFiles& files)
      : kernel_(kernel), processes_(processes), files_(files) {}

  // Programs the shell finds, by file name as passed (compared without regard to case), with the
  // number of 50 ms waits each run takes before it ends.
  std::map<std::string, int> programs;
  void AddProgram(const std::string& file, int waitsUntilExit = 0);
  // When set, ShellExecute returns this value whatever the file.
  std::optional<std::intptr_t> shellExecuteResult;

  struct Execution {
    sys::Handle owner;
    std::uint32_t mask;
    std::string verb;
    std::string file;
    std::string parameters;
    std::string directory;
    int show;
  };
  std::vector<Execution> executions;
  // Called for each program ShellExecuteEx starts, before it returns: what the program does.
  std::function<void(const Execution&)> onStart;
  // When set, the exit code of each program ShellExecuteEx starts; otherwise every program ends with 0.
  std::function<std::uint32_t(const Execution&)> exitCodeOf;

  struct Box {
    sys::Handle owner;
    std::string text;
    std::string caption;
    std::uint32_t type;
  };
  std::vector<Box> boxes;

  struct FolderDeletion {
    std::string path;
    std::uint32_t flags;
  };
  std::vector<FolderDeletion> deletions;
  std::map<std::string, sys::ShellLink> links;  // by link path
  std::string commonPrograms = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
  sys::Handle activeWindow = 0x5150;
  int messagePumps = 0;

  std::intptr_t ShellExecute(sys::Handle ownerWindow, const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory, int show) override;
  // Whether a desktop shell runs; what it was asked to start, as "verb file show".
  bool desktopShell = false;
  std::vector<std::string> desktopExecutions;
  bool ShellExecuteAsDesktopUser(const std::string& verb, const std::string& file, int show) override;
  bool ShellExecuteEx(const sys::ShellExecuteRequest& request, sys::Handle* process) override;
  int MessageBox(sys::Handle ownerWindow, const std::string& text, const std::string& caption,
                 std::uint32_t type) override;
  int DeleteWithShell(const std::string& path, std::uint32_t flags) override;
  bool CreateShellLink(const std::string& linkPath, const sys::ShellLink& link) override;
  std::string CommonProgramsFolder() override { return commonPrograms; }
  sys::Handle GetActiveWindow() override { return activeWindow; }
  void ProcessMessages() override { ++messagePumps; }

 private:
  static constexpr int kSharingViolation = 32;  // ERROR_SHARING_VIOLATION
  const int* Program(const std::string& file) const;
  FakeKernel& kernel_;
  FakeProcesses& processes_;
  FakeFiles& files_;
};

}  // namespace noctara::fake
