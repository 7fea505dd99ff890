// desinstalar.exe /quiet over the fake Windows: its command line, the exit code of each outcome,
// no box ever, the log of the steps, and nothing changed on a refusal.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "common/setup/Removal.h"
#include "common/text/Text.h"
#include "tests/unit/AnotherCopy.h"
#include "tests/unit/ChangingCalls.h"
#include "tests/unit/UninstallerTest.h"
#include "uninstaller/UnattendedUninstall.h"

namespace noctara::uninstaller {
namespace {

// Run puts /log with this path first on every command line.
const std::string kLog = "C:\\Temp\\desinstalar.log";

// Each command line must give its mode, its log path and its error; where no error is expected the
// error must be empty, and otherwise it must contain the given part.
TEST(UninstallerSwitches, TheCommandLineGivesTheWindowTheUsageOrAnUnattendedRun) {
  struct Case {
    std::vector<std::string> arguments;
    UninstallerMode mode;
    std::string log;
    std::string error;  // a part of it
  };
  // No arguments give the window, and /? or -? give the usage even next to /quiet. Switch names
  // ignore case and take either / or -, the /log value keeps its case and blanks, and order is
  // free. A refusal leaves the log path empty, so nothing is written.
  const Case cases[] = {
      {{}, UninstallerMode::Window, "", ""},
      {{"/?"}, UninstallerMode::Usage, "", ""},
      {{"/quiet", "-?"}, UninstallerMode::Usage, "", ""},
      {{"/quiet"}, UninstallerMode::Unattended, "", ""},
      // As a management tool may write it: capitals, "-", a path with blanks and accents.
      {{"-QUIET", "/Log=C:\\Archivos de programa\\desinstalación.log"},
       UninstallerMode::Unattended,
       "C:\\Archivos de programa\\desinstalación.log",
       ""},
      {{"/log=C:\\d.log", "/Quiet"}, UninstallerMode::Unattended, "C:\\d.log", ""},
      // A refused command line writes no log, wherever its /log stands.
      {{"/log=C:\\d.log"}, UninstallerMode::BadSwitches, "", "Falta /quiet"},
      {{"/log=C:\\d.log", "/quiet", "/tipo=aula"},
       UninstallerMode::BadSwitches,
       "",
       "desconocido: \"/tipo=aula\""},
      {{"/quiet", "/log=C:\\Users\\Public\\d.log", "/Log=C:\\Windows\\Temp\\d.log"},
       UninstallerMode::BadSwitches,
       "",
       "/log aparece dos veces"},
      {{"/quiet", "/log"}, UninstallerMode::BadSwitches, "", "/log necesita un valor"},
      {{"/quiet", "/log="}, UninstallerMode::BadSwitches, "", "/log necesita un valor"},
      {{"/quiet=si"}, UninstallerMode::BadSwitches, "", "/quiet no lleva valor"},
      {{"/quiet", "-quiet"}, UninstallerMode::BadSwitches, "", "/quiet aparece dos veces"},
      {{"quiet"}, UninstallerMode::BadSwitches, "", "no reconocido: \"quiet\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const UninstallerCommand command = ParseUninstallerCommand(c.arguments);
    // On failure the parser's error is printed, to show why the mode differs.
    EXPECT_EQ(command.mode, c.mode) << command.error;
    EXPECT_EQ(command.logPath, c.log);
    if (c.error.empty())
      EXPECT_EQ(command.error, "");
    else
      EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
  }
  // The usage text must list the syntax and each exit code; the line break inside the text for
  // code 3 is part of the expected wording.
  const std::string usage = UninstallerUsage();
  for (const char* part : {"desinstalar.exe /quiet [/log=FICHERO]", "0 desinstalado", "2 modificador no válido",
                           "3 desinstalador de\r\n32 bits en Windows de 64 bits", "4 sin permisos de administrador",
                           "6 falló un paso", "7 ya se está ejecutando el instalador o el desinstalador."}) {
    EXPECT_NE(usage.find(part), std::string::npos) << part;
  }
}

struct QuietRemoval {
  // An installed system to remove, plus the folder for the log.
  QuietRemoval() {
    ArrangeInstalledSystem(windows);
    windows.files.CreateDirectory("C:\\Temp");
  }

  // The log first, so that it also takes the refusal of a wrong switch after it.
  int Run(std::vector<std::string> arguments = {"/quiet"}) {
    // A caller's list replaces the default, so an empty list tests a missing /quiet.
    arguments.insert(arguments.begin(), "/log=" + kLog);
    return RunUnattendedUninstallation(windows.system, ParseUninstallerCommand(arguments));
  }

  std::string Log() const { return windows.files.Content(kLog); }

  fake::FakeWindows windows;
};

TEST(UnattendedUninstall, ARemovalLogsEachStepAndLeavesOnlyTheProgramFolderForTheNextLogon) {
  QuietRemoval run;
  // -Quiet is accepted because switch names are matched without regard to case.
  EXPECT_EQ(run.Run({"-Quiet"}), exitcode::kRemoved);
  EXPECT_EQ(run.Log(),
            "Desinstalación desatendida de Noctara.\r\n"
            "Deteniendo servicio de Noctara de la QLM ...\r\n  hecho.\r\n"
            "Desinstalando servicio ...\r\n  hecho.\r\n"
            "Eliminando archivos copiados anteriormente ...\r\n  hecho.\r\n"
            "Borrando información del Registro de Windows ...\r\n  hecho.\r\n"
            "El proceso ha finalizado.\r\n"
            "Código de salida 0.\r\n");
  // The removal runs exactly one program, the service program, to unregister the service, and runs
  // it with show 0.
  ASSERT_EQ(run.windows.shell.executions.size(), 1u);
  EXPECT_EQ(run.windows.shell.executions[0].parameters, "/uninstall /silent");
  EXPECT_EQ(run.windows.shell.executions[0].show, 0) << "the service program runs hidden";
  EXPECT_TRUE(run.windows.shell.boxes.empty());
  // Find gives null once the service is gone.
  EXPECT_EQ(run.windows.services.Find("NoctaraQLM"), nullptr);
  for (const std::string& gone : {kSystem + "\\vatigard.exe", kMessageFile, kToolShortcut, kShortcutFolder}) {
    EXPECT_FALSE(run.windows.files.Exists(gone)) << gone;
  }
  for (const std::string& gone : {std::string("\\SOFTWARE\\QLM\\Noctara"), kEventSources + "\\NoctaraQLM",
                                  kEventSources + "\\Vatigard", kUninstallEntry}) {
    EXPECT_FALSE(run.windows.registry.KeyExists(gone)) << gone;
  }
  // The uninstaller itself stays, and the RunOnce entry removes its folder at the next logon.
  EXPECT_TRUE(run.windows.files.Exists(kProgramFolder + "\\desinstalar.exe"));
  EXPECT_EQ(run.windows.registry.GetString(kRunOnce, "BorrarNoctaraQLM"),
            "cmd /c rmdir /s /q \"C:\\Program Files\\QLM\\Noctara\"");
  // Every handle the run opened has been closed.
  EXPECT_EQ(run.windows.OpenHandles(), 0);
}

TEST(UnattendedUninstall, ARefusalGivesItsCodeChangesNothingAndShowsNoBox) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    std::function<void(fake::FakeWindows&)> arrange;
    int code;
    std::string logged;
  };
  const Case cases[] = {
      {"a bad switch",
       {"/quiet", "/ventana"},
       [](fake::FakeWindows&) {},
       exitcode::kBadSwitches,
       "Modificador desconocido: \"/ventana\""},
      {"no /quiet", {}, [](fake::FakeWindows&) {}, exitcode::kBadSwitches, "Falta /quiet"},
      {"the 32-bit uninstaller on 64-bit Windows",
       {"/quiet"},
       [](fake::FakeWindows& w) { w.machine.wow64 = true; },
       exitcode::kWrongBuild,
       "Este es el desinstalador de 32 bits y Windows es de 64 bits."},
      {"another installer or uninstaller running",
       {"/quiet"},
       [](fake::FakeWindows& w) { AnotherCopyHoldsTheLock(w); },
       exitcode::kAnotherCopy,
       "Ya se está ejecutando el instalador o el desinstalador"},
      {"no administrator",
       {"/quiet"},
       [](fake::FakeWindows& w) {
         w.processes.processTokenGroups = {{"S-1-5-32-545", 0x07}};
       },
       exitcode::kNotAdministrator,
       "No puede desinstalar la aplicacion si no es administrador de su ordenador."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuietRemoval test;
    c.arrange(test.windows);
    // Cleared after arranging, so only the run's own calls are checked.
    test.windows.kernel.calls.clear();
    EXPECT_EQ(test.Run(c.arguments), c.code);
    EXPECT_EQ(ChangingCalls(test.windows), std::vector<std::string>{});
    // The service and the message file are still there after each refusal.
    EXPECT_NE(test.windows.services.Find("NoctaraQLM"), nullptr);
    EXPECT_TRUE(test.windows.files.Exists(kMessageFile));
    if (c.code == exitcode::kBadSwitches) {
      EXPECT_FALSE(test.windows.files.Exists(kLog)) << "a refused command line writes no log";
      continue;
    }
    // A refusal is logged as rejected with nothing changed, followed by its reason.
    EXPECT_NE(test.Log().find("rechazada, nada cambiado: " + c.logged), std::string::npos) << test.Log();
    EXPECT_NE(test.Log().find("Código de salida " + std::to_string(c.code) + "."), std::string::npos) << test.Log();
  }
}

// ArrangeClosedRecords sets up keys below Usuarios that are closed to administrators; whether they
// can be removed depends on the take-ownership privilege in the token.
TEST(UnattendedUninstall, KeysAPupilClosedBelowTheRecordsAreTakenOverSaidInTheLogAndGone) {
  struct Case {
    const char* name;
    std::set<std::string> privileges;  // what the administrator's token holds
    int code;
    std::vector<std::string> logged;
  };
  const std::string forced = "  FORZADO: Se ha tomado la propiedad de la clave HKEY_LOCAL_MACHINE\\SOFTWARE\\QLM\\Noctara\\"
                             "Perfil_Energetico\\Usuarios\\";
  const std::string suffix = ", que la cuenta que la creó había cerrado a los administradores, para poder borrarla.\r\n";
  // With the privilege, each closed key is taken over and logged before the step's done line, pepe
  // before pepe\Hijo. Without it the key stays, the run ends with code 6 and the log names the
  // configuration key as left behind.
  const Case cases[] = {
      {"an administrator",
       {sys::privilege::kTakeOwnership},
       exitcode::kRemoved,
       {"Borrando información del Registro de Windows ...\r\n" + forced + "pepe" + suffix + forced + "pepe\\Hijo" +
        suffix + forced + "Enlace" + suffix + "  hecho.\r\n"}},
      {"a token without the take-ownership privilege",
       {},
       exitcode::kNotAllRemoved,
       {"Borrando información del Registro de Windows ...\r\n  hecho.\r\n",
        "Sigue en el ordenador: la clave HKEY_LOCAL_MACHINE\\SOFTWARE\\QLM\\Noctara."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuietRemoval test;
    ArrangeClosedRecords(test.windows);
    // Replaces the token's privileges with the case's set.
    test.windows.processes.processPrivileges = c.privileges;
    EXPECT_EQ(test.Run(), c.code);
    for (const std::string& line : c.logged) EXPECT_NE(test.Log().find(line), std::string::npos) << test.Log();
    EXPECT_EQ(test.windows.registry.KeyExists("\\SOFTWARE\\QLM\\Noctara"), c.code != exitcode::kRemoved);
    // Enlace leads to a key of another program, which must survive the removal.
    EXPECT_EQ(test.windows.registry.GetString("\\SOFTWARE\\QLM\\Otro", "Nombre"), "de otro programa")
        << "the link's target stays";
    // Any privilege enabled for the removal is disabled again by the end, in both cases.
    EXPECT_TRUE(test.windows.processes.enabledPrivileges.empty()) << "the privilege is given up again";
    EXPECT_EQ(test.windows.OpenHandles(), 0);
  }
}

TEST(UnattendedUninstall, ALogThatCannotBeWrittenStopsNothing) {
  QuietRemoval test;
  // A folder a user made first under the log's name: no log, and the removal still runs.
  test.windows.files.PutDirectory("C:\\Temp\\Noctara");
  test.windows.files.entries["c:\\temp\\noctara"].ownerSid = "S-1-5-21-7-7-7-1012";
  // The log path lies inside that folder: no log is written there, and the removal still ends with
  // code 0.
  const UninstallerCommand command = ParseUninstallerCommand({"/quiet", "/log=C:\\Temp\\Noctara\\d.log"});
  EXPECT_EQ(RunUnattendedUninstallation(test.windows.system, command), exitcode::kRemoved);
  EXPECT_FALSE(test.windows.files.Exists("C:\\Temp\\Noctara\\d.log"));
  EXPECT_EQ(test.windows.services.Find("NoctaraQLM"), nullptr);
  EXPECT_FALSE(test.windows.registry.KeyExists("\\SOFTWARE\\QLM\\Noctara"));
}

TEST(UnattendedUninstall, WhatCouldNotBeDoneOrIsStillThereGivesSixAndIsLogged) {
  struct Case {
    const char* name;
    std::function<void(fake::FakeWindows&)> arrange;
    std::vector<std::string> logged;
  };
  // Every case ends with code 6, logging either this warning or a step's own warning.
  const std::string left = "  AVISO: No se ha podido eliminar todo Noctara de la QLM. Sigue en el ordenador: ";
  const Case cases[] = {
      {"the service program in use",
       [](fake::FakeWindows& w) { w.files.entries[AsciiLower(kSystem + "\\vatigard.exe")].locked = true; },
       {left + "el archivo " + kServiceProgram + " y el archivo " + kMessageFile + "."}},
      {"the service program missing while the service is registered",
       [](fake::FakeWindows& w) { w.shell.programs.clear(); },
       {"Desinstalando servicio ...\r\n  AVISO: Error de sistema 2.\r\n", left + "el servicio NoctaraQLM."}},
      {"a configuration key that refuses deletion",
       [](fake::FakeWindows& w) {
         // Refuses opening the configuration key for writing, so the key cannot be deleted.
         w.registry.Refuse(sys::RegRoot::LocalMachine, "SOFTWARE\\QLM\\Noctara",
                           fake::FakeRegistry::Refusal::WriteOpen);
       },
       {left + "la clave HKEY_LOCAL_MACHINE\\SOFTWARE\\QLM\\Noctara."}},
      {"the service program ending with an error",
       [](fake::FakeWindows& w) {
         // Only the service program ends with 1.
         w.shell.exitCodeOf = [](const fake::FakeShell::Execution& run) { return run.file == kServiceProgram ? 1u : 0u; };
       },
       {"Desinstalando servicio ...\r\n  AVISO: No se ha completado el paso \"Desinstalando servicio ...\": "
        "Vatigard.exe /uninstall /silent terminó con el código 1.\r\n"}},
      {"permissions on Windows XP's power keys that could not be taken back",
       [](fake::FakeWindows& w) {
         // On Windows XP, version 5.1, the removal also runs SetACL to take back permissions on
         // power keys, and SetACL ending with 2 leaves those permissions in place.
         w.machine.version = {sys::platform::kNt, 5, 1, 0, ""};
         w.shell.exitCodeOf = [](const fake::FakeShell::Execution& run) { return run.file == kSetAcl ? 2u : 0u; };
       },
       {"Borrando información del Registro de Windows ...\r\n  AVISO: No se han podido retirar los permisos que la "
        "instalación concedió en Windows XP: los usuarios interactivos conservan el control total de las claves de "
        "energía de Windows"}},
      {"the system folder that cannot be read",
       [](fake::FakeWindows& w) { w.machine.systemDirectoryFails = true; },
       {"Desinstalando servicio ...\r\n  ERROR: "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QuietRemoval test;
    c.arrange(test.windows);
    // Each fault still lets the run reach its end, with code 6.
    EXPECT_EQ(test.Run(), exitcode::kNotAllRemoved);
    for (const std::string& line : c.logged) EXPECT_NE(test.Log().find(line), std::string::npos) << test.Log();
    EXPECT_NE(test.Log().find("Código de salida 6.\r\n"), std::string::npos) << test.Log();
    // No message box appears in any case.
    EXPECT_TRUE(test.windows.shell.boxes.empty());
  }
}

// With the service, the Windows folder, the start menu entries and the keys already gone, the
// removal reports success and starts no program.
TEST(UnattendedUninstall, AComputerWithoutTheSystemIsAlreadyClean) {
  QuietRemoval test;
  test.windows.services.services.clear();
  test.windows.files.RemoveTree("C:\\Windows");
  test.windows.files.RemoveTree(kStartMenu);
  for (const std::string& key : {std::string("\\SOFTWARE\\QLM\\Noctara"), kEventSources, kUninstallEntry}) {
    // Splits each key into its parent path and its last name, the form in which DeleteRegKey takes
    // them.
    const std::size_t split = key.rfind('\\');
    DeleteRegKey(test.windows.system, sys::RegRoot::LocalMachine, key.substr(0, split), key.substr(split + 1));
  }
  EXPECT_EQ(test.Run(), exitcode::kRemoved) << test.Log();
  // No service is left to unregister, so the service program is never run.
  EXPECT_TRUE(test.windows.shell.executions.empty());
}

}  // namespace
}  // namespace noctara::uninstaller
