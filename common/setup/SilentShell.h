#pragma once
// The shell for a run that nobody watches: the shell's own windows (progress, questions, errors)
// would wait for ever for someone to answer them, so every start and every deletion goes with the
// shell's no-UI flags, and no box is shown. Everything else passes on to the real shell.
#include <string>

#include "common/system/System.h"

namespace noctara {

class SilentShell : public sys::Shell {
 public:
  explicit SilentShell(sys::Shell& shell) : shell_(shell) {}

  std::intptr_t ShellExecute(sys::Handle ownerWindow, const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory, int show) override {
    return shell_.ShellExecute(ownerWindow, verb, file, parameters, directory, show);
  }
  bool ShellExecuteAsDesktopUser(const std::string& verb, const std::string& file, int show) override {
    return shell_.ShellExecuteAsDesktopUser(verb, file, show);
  }
  bool ShellExecuteEx(const sys::ShellExecuteRequest& request, sys::Handle* process) override {
    sys::ShellExecuteRequest silent = request;
    silent.mask |= sys::seemask::kFlagNoUi;
    return shell_.ShellExecuteEx(silent, process);
  }
  // Nobody would answer it: the one button every box of ours has is taken as pressed.
  int MessageBox(sys::Handle, const std::string&, const std::string&, std::uint32_t) override { return kAnswerOk; }
  int DeleteWithShell(const std::string& path, std::uint32_t flags) override {
    return shell_.DeleteWithShell(path, flags | kSilentDeletion);
  }
  bool CreateShellLink(const std::string& linkPath, const sys::ShellLink& link) override {
    return shell_.CreateShellLink(linkPath, link);
  }
  std::string CommonProgramsFolder() override { return shell_.CommonProgramsFolder(); }
  sys::Handle GetActiveWindow() override { return shell_.GetActiveWindow(); }
  void ProcessMessages() override { shell_.ProcessMessages(); }

 private:
  static constexpr int kAnswerOk = 1;  // IDOK
  static constexpr std::uint32_t kSilentDeletion = sys::fof::kNoErrorUi | sys::fof::kSilent | sys::fof::kNoConfirmation;

  sys::Shell& shell_;
};

// The same system with another shell.
inline sys::System WithShell(const sys::System& system, sys::Shell& shell) {
  return sys::System{system.registry,    system.machine,          system.processes,
                     system.sessions,    system.services,         shell,
                     system.files,       system.eventLog,         system.clock,
                     system.serviceHost, system.registrySecurity, system.updateAgent};
}

}  // namespace noctara
