#pragma once
// What the uninstaller's tests share: a computer with an office installation of the system.
#include <string>

#include "tests/fake/FakeWindows.h"

namespace noctara::uninstaller {

inline const std::string kSystem = "C:\\Windows\\system32";
inline const std::string kProgramFolder = "C:\\Program Files\\QLM\\Noctara";
inline const std::string kSetAcl = "C:\\Program Files\\QLM\\Noctara\\SetACL.exe";
inline const std::string kServiceProgram = "C:\\Windows\\system32\\Vatigard.exe";
inline const std::string kMessageFile = "C:\\Windows\\system32\\noctara.dll";
inline const std::string kStartMenu = "C:\\ProgramData\\Microsoft\\Windows\\Start Menu\\Programs";
inline const std::string kShortcutFolder = kStartMenu + "\\Noctara de la QLM";
inline const std::string kToolShortcut = kShortcutFolder + "\\Módulo de Configuración del perfil energético.lnk";
inline const std::string kUninstallShortcut = kShortcutFolder + "\\Desinstalar Noctara de la QLM.lnk";
inline const std::string kRunOnce = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
inline const std::string kRun = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline const std::string kEventSources = "\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application";
inline const std::string kUninstallEntry = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM";
inline const std::string kUsers = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios";
inline const std::string kPupil = "S-1-5-21-7-7-7-1005";

// Keys a pupil made below the records and closed to everybody: pepe's record, a key below it, and
// a link to another program's key, each owned by him with a list that denies Everyone every right.
inline void ArrangeClosedRecords(fake::FakeWindows& windows) {
  const sys::AccessList closed{true, {{sys::acetype::kDeny, 0, sys::keyaccess::kAllAccess, sys::sid::kEveryone}}};
  windows.registry.SetDword(kUsers + "\\pepe\\Hijo", "Monitor_AC", 1);
  windows.registry.MakeLink(kUsers + "\\Enlace", "\\SOFTWARE\\QLM\\Otro");
  for (const char* key : {"\\pepe\\Hijo", "\\pepe", "\\Enlace"}) windows.registry.SetSecurity(kUsers + key, kPupil, closed);
}

// An office installation on Windows 7, run by an administrator, the service running; the service
// program, run with /uninstall, unregisters it.
inline void ArrangeInstalledSystem(fake::FakeWindows& windows) {
  auto& registry = windows.registry;
  registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
  registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", "Common Programs",
                     kStartMenu);
  registry.SetDword("\\SOFTWARE\\QLM\\Noctara", "iniciar_servicio", 1);
  registry.SetDword(kUsers + "\\ana", "Monitor_AC", 10);
  registry.SetString(kEventSources + "\\NoctaraQLM", "EventMessageFile", "%SystemRoot%\\system32\\noctara.dll",
                     sys::regtype::kExpandSz);
  registry.CreateKeyPath(kEventSources + "\\Vatigard");
  registry.SetString(kUninstallEntry, "DisplayName", "Noctara QLM");
  registry.SetString("\\SOFTWARE\\QLM\\Otro", "Nombre", "de otro programa");
  registry.SetString(kRun, "AvisoQLM", "\"" + kProgramFolder + "\\avisoqlm.exe\"");
  registry.SetString(kRun, "OtroAviso", "otro.exe");

  auto& files = windows.files;
  files.PutFile(kSystem + "\\vatigard.exe", "service");
  files.PutFile(kMessageFile, "messages");
  for (const char* file : {"desinstalar.exe", "SetACL.exe", "perfilqlm.exe", "avisoqlm.exe", "powercfg_qlmenergy.cmd"}) {
    files.PutFile(kProgramFolder + "\\" + file, file);
  }
  files.PutDirectory(kShortcutFolder);
  files.PutFile(kToolShortcut, "link");
  files.PutFile(kUninstallShortcut, "link");

  windows.services.Install("NoctaraQLM", sys::scm::kRunning);
  windows.processes.processTokenGroups = {{"S-1-5-32-544", 0x0F}};
  windows.processes.processPrivileges = {sys::privilege::kTakeOwnership};
  windows.shell.AddProgram(kServiceProgram, 3);
  windows.shell.AddProgram(kSetAcl, 1);
  // What the service program does with its switches.
  windows.shell.onStart = [&windows](const fake::FakeShell::Execution& run) {
    if (run.file == kServiceProgram && run.parameters == "/uninstall /silent") {
      windows.services.services.erase("noctaraqlm");
    }
  };
}

}  // namespace noctara::uninstaller
