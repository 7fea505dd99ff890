#pragma once
// What the installer's tests share: a fake Windows holding a kit folder, settings records for
// the two installation types, and the log of registry writes and program starts in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/setup/ServiceControl.h"
#include "installer/install/InstallerSettings.h"
#include "tests/fake/FakeWindows.h"

namespace noctara::installer {

const ProgramStyle kInstallerStyle{sys::show::kMinimize};
inline const std::string kKit = "D:\\noctara-kit";
inline const std::string kSystem = "C:\\Windows\\system32";
inline const std::string kProgramFolder = "C:\\Program Files\\QLM\\Noctara";
inline const std::string kCommonPrograms = "C:\\Documents and Settings\\All Users\\Menú Inicio\\Programas";

// A Windows 7 with the installer started from the kit's folder (the current folder is another),
// each kit file holding its own name; the
// programs the installation starts are there, and running the service program leaves the
// service registered.
inline void ArrangeKit(fake::FakeWindows& windows) {
  windows.files.moduleFileName = kKit + "\\Instalador.exe";
  windows.files.currentDirectory = "C:\\Users\\tecnico\\Downloads";
  for (const char* file : {"vatigard.exe", "noctara.dll", "desinstalar.exe", "powercfg_qlmenergy_w2k_xp.cmd",
                           "powercfg_qlmenergy_vista_w7.cmd", "SetACL.exe", "perfilqlm.exe"}) {
    windows.files.PutFile(kKit + "\\" + file, file);
  }
  windows.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
  windows.registry.SetString("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                             "Common Programs", kCommonPrograms);
  windows.shell.AddProgram(kKit + "\\SetACL.exe");
  windows.shell.AddProgram(kSystem + "\\vatigard.exe");
  windows.shell.AddProgram(kSystem + "\\powercfg.exe");
  windows.services.Install("NoctaraQLM");
}

// The values the settings page proposes for each type.
inline InstallerSettings ClassroomSettings() {
  InstallerSettings settings;
  settings.shutdownMinutes = 15;
  settings.defaultProfile = FromExternalOrderValues({5, 5, 10, 10, 15, 15, 20, 20});
  return settings;
}

inline InstallerSettings OfficeSettings() {
  InstallerSettings settings;
  settings.type = InstallationType::Office;
  settings.shutdownMinutes = 30;
  settings.defaultProfile = FromExternalOrderValues({10, 5, 15, 10, 20, 15, 30, 20});
  return settings;
}

class InstallerTest : public ::testing::Test {
 protected:
  // Each value written, as "key name = type:data" with the key path lower-cased as the registry
  // keeps it, and each program started, as "run program parameters", since the last look.
  std::vector<std::string> Writes() {
    std::vector<std::string> log;
    for (const std::string& call : windows_.kernel.calls) {
      if (call.rfind("RegSetValueEx ", 0) == 0) {
        const std::string rest = call.substr(14);
        const std::size_t blank = rest.find(' ');
        const std::string key = rest.substr(0, blank);
        const std::string name = rest.substr(blank + 1);
        log.push_back(key + " " + name + " = " + Stored(key, name));
      } else if (call.rfind("ShellExecuteEx ", 0) == 0) {
        log.push_back("run " + call.substr(15));
      }
    }
    windows_.kernel.calls.clear();
    return log;
  }

  std::string Stored(const std::string& key, const std::string& name) const {
    const auto type = windows_.registry.ValueType(key, name);
    if (!type) return "missing";
    if (*type == sys::regtype::kDword) return "dword:" + std::to_string(*windows_.registry.GetDword(key, name));
    const std::string kind = *type == sys::regtype::kExpandSz ? "expand:" : "sz:";
    return kind + windows_.registry.GetString(key, name).value_or("?");
  }

  fake::FakeWindows windows_;
  sys::System& system_ = windows_.system;
};

}  // namespace noctara::installer
