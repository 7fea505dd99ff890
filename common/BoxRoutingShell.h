#pragma once
// A shell that passes everything on to the real one except message boxes, whose texts go to a
// handler: the one way every box of a program goes, to its windows or, in an unattended run, to
// its log. Every box that shared code shows has the one OK button, so that is the answer.
// A shell for a run that nobody watches is also told to be silent: the shell's own windows
// (progress, questions, errors) would wait for ever for someone to answer them, so every start
// and every deletion goes with the shell's no-UI flags.
#include <functional>
#include <string>

#include "common/system/System.h"

namespace noctara {

class BoxRoutingShell : public sys::Shell {
 public:
  using MessageHandler = std::function<void(const std::string& text, std::uint32_t type)>;
  enum class ShellWindows { Shown, Never };
  BoxRoutingShell(sys::Shell& shell, MessageHandler onMessage, ShellWindows windows = ShellWindows::Shown)
      : shell_(shell), onMessage_(std::move(onMessage)), windows_(windows) {}

  std::intptr_t ShellExecute(sys::Handle ownerWindow, const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory, int show) override {
    return shell_.ShellExecute(ownerWindow, verb, file, parameters, directory, show);
  }
  bool ShellExecuteAsDesktopUser(const std::string& verb, const std::string& file, int show) override {
    return shell_.ShellExecuteAsDesktopUser(verb, file, show);
  }
  bool ShellExecuteEx(const sys::ShellExecuteRequest& request, sys::Handle* process) override {
    if (windows_ == ShellWindows::Shown) return shell_.ShellExecuteEx(request, process);
    sys::ShellExecuteRequest silent = request;
    silent.mask |= sys::seemask::kFlagNoUi;
    return shell_.ShellExecuteEx(silent, process);
  }
  int MessageBox(sys::Handle, const std::string& text, const std::string&, std::uint32_t type) override {
    onMessage_(text, type);
    return kAnswerOk;
  }
  int DeleteWithShell(const std::string& path, std::uint32_t flags) override {
    if (windows_ == ShellWindows::Never) flags |= kSilentDeletion;
    return shell_.DeleteWithShell(path, flags);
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
  MessageHandler onMessage_;
  ShellWindows windows_;
};

// The same system with another shell.
inline sys::System WithShell(const sys::System& system, sys::Shell& shell) {
  return sys::System{
      system.registry, system.machine,  system.processes, system.sessions,    system.services,        shell,
      system.files,    system.eventLog, system.clock,     system.serviceHost, system.registrySecurity};
}

}  // namespace noctara
