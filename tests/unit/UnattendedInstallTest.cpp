// Instalador.exe /quiet over the fake Windows: the exit code of each outcome, no box ever, the
// log of the steps, the field settings written, and nothing changed on a refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"
#include "installer/InstallPrerequisites.h"
#include "installer/UnattendedInstall.h"
#include "tests/unit/AnotherCopy.h"
#include "tests/unit/ChangingCalls.h"
#include "tests/unit/InstallerTest.h"

namespace noctara::installer {
namespace {

// Run appends /log with this path to every command line; the constructor creates C:\Temp for it.
const std::string kLog = "C:\\Temp\\noctara.log";
// The token group that makes the caller count as an administrator; the no-administrator case
// replaces it.
const sys::TokenGroup kAdministrators{"S-1-5-32-544", 0x0F};

// The kit of the procedure's tests on a computer without our service, which running the service
// program with /install registers, the caller an administrator.
struct QuietRun {
  QuietRun() {
    // ArrangeKit comes first, and the lines below then adjust what it laid out.
    ArrangeKit(windows_);
    // Removing every service leaves the computer without ours, so the refusal for a service
    // already present does not fire.
    windows_.services.services.clear();
    windows_.processes.processTokenGroups = {kAdministrators};
    windows_.files.CreateDirectory("C:\\Temp");
    // Started by a management tool: the kit is the program's folder, not the current one.
    windows_.files.moduleFileName = kKit + "\\Instalador.exe";
    windows_.files.currentDirectory = kSystem;
    // What every Windows has.
    windows_.files.PutDirectory("C:\\Program Files");
    windows_.files.PutDirectory("C:\\Program Files\\QLM");
    windows_.registry.CreateKeyPath("\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application");
    windows_.registry.CreateKeyPath("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    // Installs the shell hook last, so it is in place before any run.
    RegisterOnInstall();
  }

  // The service program's /install registers the service, and its /uninstall takes it away.
  void RegisterOnInstall() {
    // Runs on every shell execution. For the service program in the system folder, matched
    // whatever its case, /install registers the service and /uninstall erases it, so later steps
    // that start or find the service see the change.
    windows_.shell.onStart = [this](const fake::FakeShell::Execution& run) {
      if (AsciiLower(run.file) != AsciiLower(kSystem + "\\vatigard.exe")) return;
      if (run.parameters == "/install /silent") windows_.services.Install("NoctaraQLM");
      // Erases by the lower-case name, the same key that the hibernation test counts.
      if (run.parameters == "/uninstall /silent") windows_.services.services.erase("noctaraqlm");
    };
  }

  int Run(std::vector<std::string> arguments) {
    // Taken by value, so appending the log switch leaves the caller's list alone.
    arguments.push_back("/log=" + kLog);
    return RunUnattendedInstallation(windows_.system, ParseInstallerCommand(arguments), {kInstallerStyle, "", ""});
  }

  std::string Log() const { return windows_.files.Content(kLog); }


  std::string Root(const char* name) const {
    // A DWORD is shown as its decimal number, a string as itself and an absent value as missing,
    // so one string comparison fits every type.
    if (const auto number = windows_.registry.GetDword(schema::kRootKey, name)) return std::to_string(*number);
    return windows_.registry.GetString(schema::kRootKey, name).value_or("missing");
  }

  fake::FakeWindows windows_;
};

TEST(UnattendedInstall, ARefusalGivesItsCodeChangesNothingAndShowsNoBox) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(fake::FakeWindows&)> arrange;
    int code;
    std::string logged;
  };
  const Case cases[] = {
      {"a bad switch", {"/quiet", "/tipo=aula", "/minutos=90"}, [](fake::FakeWindows&) {}, exitcode::kBadSwitches,
       "No se admiten valores menores a 5"},
      {"no type", {"/quiet"}, [](fake::FakeWindows&) {}, exitcode::kBadSwitches, "Falta /tipo"},
      {"Windows 2000", {"/quiet", "/tipo=aula"},
       [](fake::FakeWindows& w) { w.machine.version = sys::OsVersion{sys::platform::kNt, 5, 0, 2195, ""}; },
       exitcode::kUnsupportedWindows, "no está preparada para funcionar en Windows 2000"},
      {"the 32-bit kit on 64-bit Windows", {"/quiet", "/tipo=aula"}, [](fake::FakeWindows& w) { w.machine.wow64 = true; },
       exitcode::kUnsupportedWindows, "Este es el instalador de 32 bits"},
      {"another installer or uninstaller running", {"/quiet", "/tipo=aula", "/idioma=valenciano"},
       [](fake::FakeWindows& w) { AnotherCopyHoldsTheLock(w); },
       exitcode::kAnotherCopy, "Ja s'està executant l'instal·lador o el desinstal·lador"},
      {"no administrator", {"/quiet", "/tipo=despacho"},
       [](fake::FakeWindows& w) { w.processes.processTokenGroups = {{"S-1-5-32-545", 0x07}}; },
       exitcode::kNotAdministrator, "No puede instalar el programa sin ser administrador."},
      {"the service present, in Valencian", {"/quiet", "/tipo=aula", "/idioma=valenciano"},
       [](fake::FakeWindows& w) { w.services.Install("NoctaraQLM", sys::scm::kRunning); },
       exitcode::kServicePresent, "Ja existeix un servei"},
      {"run from a kit copied below the program folder", {"/quiet", "/tipo=aula"},
       [](fake::FakeWindows& w) {
         w.files.PutFile(kProgramFolder + "\\kit\\vatigard.exe", "service");
         w.files.moduleFileName = "C:\\PROGRAM FILES\\qlm\\noctara\\kit\\Instalador.exe";
       },
       exitcode::kKitInProgramFolder, "se está ejecutando desde la carpeta en la que se instala"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuietRun test;
    // The case's arrangement is laid over the standard kit before the calls are cleared, so
    // ChangingCalls sees only what the run itself did.
    c.arrange(test.windows_);
    test.windows_.kernel.calls.clear();
    EXPECT_EQ(test.Run(c.arguments), c.code);
    // A refusal may read, but it must make no call that changes the computer.
    EXPECT_EQ(ChangingCalls(test.windows_), std::vector<std::string>{});
    // The service program has not been copied into the program folder either.
    EXPECT_FALSE(test.windows_.files.Exists(kProgramFolder + "\\vatigard.exe"));
    if (c.code == exitcode::kBadSwitches) {
      // Bad switches leave no log, so the checks on its contents are skipped.
      EXPECT_FALSE(test.windows_.files.Exists(kLog)) << "a refused command line writes no log";
      continue;
    }
    // Both the reason and the closing exit-code line must be in the log.
    EXPECT_NE(test.Log().find(c.logged), std::string::npos) << test.Log();
    EXPECT_NE(test.Log().find("Código de salida " + std::to_string(c.code) + "."), std::string::npos) << test.Log();
  }
}

// Inside means the kit's folder is the program folder or lies below it. The comparison ignores
// case and works on whole folder names, so Noctara-paquete and NoctaraKit begin with the same
// letters and are still outside. A short name or a subst drive counts only when the fake links it
// to the program folder, and NOCTAR~1 has no such link.
TEST(UnattendedInstall, TheKitIsInsideTheProgramFolderOnlyAtOrBelowIt) {
  const struct {
    const char* program;
    bool inside;
  } cases[] = {
      {"C:\\Program Files\\QLM\\Noctara\\Instalador.exe", true},
      {"c:\\program files\\qlm\\NOCTARA\\kit\\2024\\Instalador.exe", true},
      {"C:\\Program Files\\QLM\\Noctara-paquete\\Instalador.exe", false},
      {"C:\\Program Files\\QLM\\NoctaraKit\\Instalador.exe", false},
      {"C:\\Program Files\\QLM\\Instalador.exe", false},
      {"D:\\noctara-kit\\Instalador.exe", false},
      // The same folder under other names: its short name, and a drive made with subst from it.
      {"C:\\PROGRA~1\\QLM\\Noctara\\kit\\Instalador.exe", true},
      {"N:\\kit\\Instalador.exe", true},
      {"N:\\Instalador.exe", true},
      {"C:\\PROGRA~1\\QLM\\NOCTAR~1\\Instalador.exe", false},
  };
  for (const auto& c : cases) {
    QuietRun run;
    fake::FakeFiles& files = run.windows_.files;
    // The case's path becomes the installer's own path.
    files.moduleFileName = c.program;
    // The program folder and its other names, with the kit's folders below them.
    files.PutDirectory(kProgramFolder);
    for (const char* alias : {"C:\\PROGRA~1\\QLM\\Noctara", "N:\\"}) {
      files.PutDirectory(alias);
      files.entries[AsciiLower(alias)].otherName = kProgramFolder;
      files.PutDirectory(std::string(alias) + (std::string(alias).back() == '\\' ? "" : "\\") + "kit");
    }
    // The link also runs the other way, from the program folder to its short name.
    files.entries[AsciiLower(kProgramFolder)].otherName = "C:\\PROGRA~1\\QLM\\Noctara";
    // Exists but has no link, so a kit there is outside.
    files.PutDirectory("C:\\PROGRA~1\\QLM\\NOCTAR~1");
    EXPECT_EQ(KitInProgramFolder(run.windows_.system), c.inside) << c.program;
  }
}

TEST(UnattendedInstall, AnInstallationLogsEachStepAndItsOutcome) {
  QuietRun run;
  // Only the type is given, so the language, castellano, and the 30 minutes come from the
  // defaults.
  EXPECT_EQ(run.Run({"/quiet", "/tipo=despacho"}), exitcode::kInstalled);
  EXPECT_EQ(run.Log(),
            "Instalación desatendida de Noctara.\r\n"
            "Tipo Despacho, idioma castellano, 30 minutos sin usuario.\r\n"
            "Realizando comprobaciones ...\r\n  correcto.\r\n"
            "Copiando archivos ...\r\n  correcto.\r\n"
            "Modificando el Registro ...\r\n  correcto.\r\n"
            "Instalando el Servicio ...\r\n  correcto.\r\n"
            "Iniciando el Servicio ...\r\n  correcto.\r\n"
            "Instalación finalizada.\r\n"
            "Instalación Finalizada. No es necesario reiniciar el ordenador.\r\n  correcto.\r\n"
            "Código de salida 0.\r\n");
  EXPECT_TRUE(run.windows_.shell.boxes.empty());
  // The 30 minutes are written both to the root key and to the default profile's Hib_AC.
  EXPECT_EQ(run.Root("Apagado_TMax_no_login"), "30");
  EXPECT_EQ(run.windows_.registry.GetString(schema::kProfilesKey, "Tipo_Instalacion"), "Despacho");
  EXPECT_EQ(run.windows_.registry.GetDword(schema::kDefaultProfileKey, "Hib_AC"), 30);
  // The field settings are left to the service's defaults when not given.
  for (const char* name : {"modo_prueba", "Apagado_Horas_Excluidas", "informe_ahorro", "potencia_vatios"}) {
    EXPECT_EQ(run.Root(name), "missing") << name;
  }
}

TEST(UnattendedInstall, TheFieldSettingsGivenAreWrittenAfterTheStandardConfiguration) {
  QuietRun run;
  EXPECT_EQ(run.Run({"/quiet", "/tipo=aula", "/prueba", "/horas_excluidas=07:45-15:00", "/informe_ahorro", "/vatios=85"}),
            exitcode::kInstalled);
  EXPECT_EQ(run.Root("modo_prueba"), "1");
  EXPECT_EQ(run.Root("Apagado_Horas_Excluidas"), "07:45-15:00");
  EXPECT_EQ(run.Root("informe_ahorro"), "1");
  EXPECT_EQ(run.Root("potencia_vatios"), "85");
  // Before the service starts, which reads them only then.
  std::vector<std::string> order;
  // Keeps only the calls that write potencia_vatios and the calls whose names start with
  // StartService; rfind at position 0 is a prefix test.
  for (const std::string& call : run.windows_.kernel.calls) {
    if (call.find("potencia_vatios") != std::string::npos || call.rfind("StartService", 0) == 0) order.push_back(call);
  }
  // There must be exactly one of each, with the start second.
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[1].rfind("StartService", 0), 0u);
}

// The computer as a list: every key and value below HKEY_LOCAL_MACHINE, every file and folder
// (the run's own log aside) and every service.
std::vector<std::string> Computer(const fake::FakeWindows& windows) {
  // Used by the failure test below, which compares the computer before and after a run.
  std::vector<std::string> parts;
  // Walks recursively from the root, recording every key and value in lower case, so that a
  // difference in letter case alone does not count as a change.
  const std::function<void(const std::string&)> walk = [&](const std::string& path) {
    parts.push_back("key " + AsciiLower(path));
    for (const std::string& name : windows.registry.ValueNames(path)) parts.push_back("value " + AsciiLower(path + "|" + name));
    for (const std::string& subkey : windows.registry.SubkeyNames(path)) walk(path + "\\" + subkey);
  };
  walk("");
  for (const auto& entry : windows.files.entries) {
    // The run's own log is left out, since every run writes one.
    if (entry.first != AsciiLower(kLog)) parts.push_back("file " + entry.first);
  }
  for (const auto& service : windows.services.services) {
    // A service that the fake marks as deleted counts as gone.
    if (!service.second.deleted) parts.push_back("service " + service.first);
  }
  // Sorted, because std::set_difference needs sorted input.
  std::sort(parts.begin(), parts.end());
  return parts;
}

// Each case breaks one step and expects exit code 6 with the step taken back; it then mends the
// fault and runs again on the same computer.
TEST(UnattendedInstall, AFailedStepGivesSixWithTheReasonLoggedAndNoBox) {
  struct Case {
    const char* name;
    std::function<void(QuietRun&)> arrange;
    std::string logged;
    std::function<void(QuietRun&)> mend;
  };
  const Case cases[] = {
      {"a refused registry write",
       [](QuietRun& t) {
         // Refuses value writes under the configuration key.
         t.windows_.registry.Refuse(sys::RegRoot::LocalMachine, "\\SOFTWARE\\QLM\\Noctara", fake::FakeRegistry::Refusal::ValueWrite);
       },
       "  ERROR: ",
       [](QuietRun& t) { t.windows_.registry.Allow(sys::RegRoot::LocalMachine, "\\SOFTWARE\\QLM\\Noctara"); }},
      {"a service that does not start",
       [](QuietRun& t) { t.windows_.shell.onStart = nullptr; },
       "  AVISO: ", [](QuietRun& t) { t.RegisterOnInstall(); }},
      {"a kit file missing", [](QuietRun& t) { t.windows_.files.entries.erase("d:\\noctara-kit\\noctara.dll"); },
       "  AVISO: No se han podido copiar estos archivos: ",
       [](QuietRun& t) { t.windows_.files.PutFile("d:\\noctara-kit\\noctara.dll", "messages"); }},
      {"the permission tool ending with an error",
       [](QuietRun& t) {
         // SetACL.exe from the kit ends with 2, and every other program ends with 0.
         t.windows_.shell.exitCodeOf = [](const fake::FakeShell::Execution& run) {
           return run.file == kKit + "\\SetACL.exe" ? 2u : 0u;
         };
       },
       "Modificando el Registro ...\r\n  AVISO: No se ha completado el paso \"Modificando el Registro ...\": SetACL.exe "
       "terminó con el código 2.\r\n",
       [](QuietRun& t) { t.windows_.shell.exitCodeOf = nullptr; }},
      {"the permission tool that cannot start",
       [](QuietRun& t) { t.windows_.shell.programs.erase(AsciiLower(kKit + "\\SetACL.exe")); },
       "Modificando el Registro ...\r\n  AVISO: Error de sistema 2.\r\n",
       [](QuietRun& t) { t.windows_.shell.AddProgram(kKit + "\\SetACL.exe"); }},
      {"the service program ending with an error",
       [](QuietRun& t) {
         // Only the service program in the system folder ends with 1.
         t.windows_.shell.exitCodeOf = [](const fake::FakeShell::Execution& run) {
           return run.file == kSystem + "\\vatigard.exe" ? 1u : 0u;
         };
       },
       "  AVISO: No se ha completado el paso \"Instalando el Servicio ...\": vatigard.exe /install /silent terminó con "
       "el código 1.\r\n",
       [](QuietRun& t) { t.windows_.shell.exitCodeOf = nullptr; }},
      // Without the shell's no-UI flags its own error box would wait, hidden, for ever.
      {"a file in use in the old program folder",
       [](QuietRun& t) {
         t.windows_.files.PutDirectory(kProgramFolder);
         t.windows_.files.PutFile(kProgramFolder + "\\perfilqlm.exe", "in use");
         // A locked file cannot be removed, so the old program folder cannot be emptied.
         t.windows_.files.entries[AsciiLower(kProgramFolder + "\\perfilqlm.exe")].locked = true;
       },
       "Copiando archivos ...\r\n  AVISO: No se ha completado el paso \"Copiando archivos ...\": no se ha podido vaciar "
       "la carpeta C:\\Program Files\\QLM\\Noctara.\r\n",
       [](QuietRun& t) { t.windows_.files.entries[AsciiLower(kProgramFolder + "\\perfilqlm.exe")].locked = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every fault is run with both installation types.
    for (const char* type : {"/tipo=aula", "/tipo=despacho"}) {
      QuietRun test;
      c.arrange(test);
      // Taken after the fault is arranged, so the fault's own changes are not counted.
      const std::vector<std::string> before = Computer(test.windows_);
      EXPECT_EQ(test.Run({"/quiet", type}), exitcode::kStepFailed);
      EXPECT_NE(test.Log().find(c.logged), std::string::npos) << test.Log();
      // The log must show the undoing as well as the reason.
      EXPECT_NE(test.Log().find("Deshaciendo lo que ha hecho esta instalación ...\r\n"), std::string::npos) << test.Log();
      EXPECT_NE(test.Log().find("Código de salida 6."), std::string::npos) << test.Log();
      EXPECT_TRUE(test.windows_.shell.boxes.empty());
      // Taken back: the computer as before, and the next attempt, the fault mended, succeeds.
      const std::vector<std::string> after = Computer(test.windows_);
      std::vector<std::string> added, gone;
      // added holds what exists only after the run, and gone holds what existed only before it.
      std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
      std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
      // Nothing of this run is left; of what was there, only an older installation's own files may
      // have gone (the run empties the old program folder before it copies).
      EXPECT_TRUE(added.empty()) << type << ": left " << testing::PrintToString(added);
      for (const std::string& part : gone) {
        // Anything gone must be a file path below the program folder; rfind at 0 tests the prefix.
        EXPECT_EQ(part.rfind("file " + AsciiLower(kProgramFolder), 0), 0u) << type << ": taken " << part;
      }
      c.mend(test);
      // The second run, on the same computer, succeeds only if the undoing left nothing that
      // blocks a fresh installation.
      EXPECT_EQ(test.Run({"/quiet", type}), exitcode::kInstalled) << test.Log();
    }
  }
}

TEST(UnattendedInstall, HibernationThatCannotBeTurnedOnIsAWarningOfASucceedingRun) {
  // Two exit codes from powercfg.exe, each of which must give only a warning.
  for (const std::uint32_t exitCode : {1u, 87u}) {
    QuietRun test;
    test.windows_.shell.exitCodeOf = [exitCode](const fake::FakeShell::Execution& run) {
      return run.file == kSystem + "\\powercfg.exe" ? exitCode : 0u;
    };
    EXPECT_EQ(test.Run({"/quiet", "/tipo=despacho"}), exitcode::kInstalled) << test.Log();
    EXPECT_NE(test.Log().find("  AVISO: No se ha completado el paso \"Modificando el Registro ...\": powercfg.exe "
                              "/hibernate on terminó con el código " +
                              std::to_string(exitCode) + "."),
              std::string::npos)
        << test.Log();
    // The service is installed despite the warning.
    EXPECT_TRUE(test.windows_.services.services.count("noctaraqlm")) << "installed";
  }
}

TEST(UnattendedInstall, TheShellNeverShowsAWindowOfItsOwn) {
  QuietRun test;
  // A leftover file makes the run empty the old program folder through the shell.
  test.windows_.files.PutDirectory(kProgramFolder);
  test.windows_.files.PutFile(kProgramFolder + "\\viejo.txt", "left by an earlier installation");
  EXPECT_EQ(test.Run({"/quiet", "/tipo=despacho"}), exitcode::kInstalled) << test.Log();
  ASSERT_EQ(test.windows_.shell.deletions.size(), 1u);
  // The deletion asks for no confirmation, files only, no error box and no progress display.
  EXPECT_EQ(test.windows_.shell.deletions[0].flags,
            sys::fof::kNoConfirmation | sys::fof::kFilesOnly | sys::fof::kNoErrorUi | sys::fof::kSilent);
  // Not empty, so the loop below checks at least one execution.
  ASSERT_FALSE(test.windows_.shell.executions.empty());
  for (const auto& run : test.windows_.shell.executions) {
    // Every program that the run starts carries the no-UI flag.
    EXPECT_NE(run.mask & sys::seemask::kFlagNoUi, 0u) << run.file;
  }
}

TEST(UnattendedInstall, ALogThatCannotBeWrittenStopsNothing) {
  // One log on a drive that does not exist, and one whose name is already held by a user's file.
  for (const char* log : {"/log=Z:\\no\\such.log", "/log=C:\\Windows\\Temp\\noctara-instalador.log"}) {
    SCOPED_TRACE(log);
    QuietRun run;
    // A user's file under the name, which the system account must not write.
    run.windows_.files.PutDirectory("C:\\Windows\\Temp");
    run.windows_.files.PutFile("C:\\Windows\\Temp\\noctara-instalador.log", "a user's");
    run.windows_.files.entries["c:\\windows\\temp\\noctara-instalador.log"].ownerSid = "S-1-5-21-7-7-7-1012";
    // Called directly rather than through Run, which would append a second /log.
    EXPECT_EQ(RunUnattendedInstallation(run.windows_.system, ParseInstallerCommand({"/quiet", "/tipo=aula", log}),
                                        {kInstallerStyle, "", ""}),
              exitcode::kInstalled);
    // The installation completes and the service runs even though no log could be written.
    EXPECT_EQ(run.windows_.services.Find("NoctaraQLM")->status.currentState, sys::scm::kRunning);
    // The user's file keeps its content.
    EXPECT_EQ(run.windows_.files.Content("C:\\Windows\\Temp\\noctara-instalador.log"), "a user's");
    EXPECT_TRUE(run.windows_.shell.boxes.empty());
  }
}

}  // namespace
}  // namespace noctara::installer
