#pragma once
// A shell that passes everything on to the real one except message boxes, whose texts go to a
// handler: the one way every box of a program goes, to its windows or, in an unattended run, to
// its log. Every box that shared code shows has the one OK button, so that is the answer.
#include <functional>
#include <string>

#include "common/system/System.h"

namespace noctara {

class BoxRoutingShell : public sys::Shell {
 public:
  using MessageHandler = std::function<void(const std::string& text, std::uint32_t type)>;
  BoxRoutingShell(sys::Shell& shell, MessageHandler onMessage) : shell_(shell), onMessage_(std::move(onMessage)) {}

  std::intptr_t ShellExecute(sys::Handle ownerWindow, const std::string& verb, const std::string& file,
                             const std::string& parameters, const std::string& directory, int show) override {
    return shell_.ShellExecute(ownerWindow, verb, file, parameters, directory, show);
  }
  bool ShellExecuteAsDesktopUser(const std::string& verb, const std::string& file, int show) override {
    return shell_.ShellExecuteAsDesktopUser(verb, file, show);
  }
  bool ShellExecuteEx(const sys::ShellExecuteRequest& request, sys::Handle* process) override {
    return shell_.ShellExecuteEx(request, process);
  }
  int MessageBox(sys::Handle, const std::string& text, const std::string&, std::uint32_t type) override {
    onMessage_(text, type);
    return kAnswerOk;
  }
  int DeleteWithShell(const std::string& path, std::uint32_t flags) override {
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

  sys::Shell& shell_;
  MessageHandler onMessage_;
};

// The same system with another shell.
inline sys::System WithShell(const sys::System& system, sys::Shell& shell) {
  return sys::System{system.registry,    system.machine,          system.processes,
                     system.sessions,    system.services,         shell,
                     system.files,       system.eventLog,         system.clock,
                     system.serviceHost, system.registrySecurity, system.registryDataFailure};
}

}  // namespace noctara
