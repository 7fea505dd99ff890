/*
 * Tests RunInstallation and its helpers (CopyInstallFiles, StartMenuFolder,
 * CreateStartMenuShortcuts, CreateShellLink) against fake Windows. RecordingDisplay turns every
 * StepDisplay callback into a log line, so the order of step begins and ends, notes, warnings and
 * errors can be compared as plain strings. The tests separate failures the run reports and
 * continues past (a program's exit code, a program that cannot start, uncopied files, a folder
 * that cannot be emptied, a service that does not start) from failures that throw SystemError and
 * leave their step marked as begun (a refused registry write, an unusable Program Files value, an
 * unknown module path). Results are read back from the fake's registry, files, shell, services,
 * clock and handles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "common/setup/InstalledPlaces.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "installer/install/CopyInstallFiles.h"
#include "installer/install/RunInstallation.h"
#include "installer/install/StartMenuShortcut.h"
#include "tests/unit/InstallerTest.h"

namespace noctara::installer {
namespace {

const std::string kShortcut =
    kCommonPrograms + "\\Noctara de la QLM\\Módulo de Configuración del perfil energético.lnk";
// The RunOnce key, where a scheduled removal of the program folder can be waiting.
const std::string kRunOnce = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
// Programs() is compared character by character, so this text, including its spacing, must match
// the parameters the installation passes.
const std::string kGrantUsers =
    "-on \"hklm\\software\\qlm\\noctara\\perfil_energetico\\usuarios\" -ot reg -actn ace  -ace "
    "\"n:.\\INTERACTIVE;p:records\"";

// What the page would show, as a list of events.
class RecordingDisplay : public StepDisplay {
 public:
  std::vector<std::string> log;
  // Steps are logged by number, 0 to 5, in the order of InstallStep.
  void StepBegins(InstallStep step) override { log.push_back("begin " + std::to_string(static_cast<int>(step))); }
  void StepEnds(InstallStep step) override { log.push_back("end " + std::to_string(static_cast<int>(step))); }
  void ShowFinalNotice() override { log.push_back("notice"); }
  void ShowWarning(const std::string& text) override { log.push_back("warning " + text); }
  void ShowError(const std::string& text) override { log.push_back("error " + text); }
  void Note(const std::string& text) override { log.push_back("note " + text); }
};

class InstallationProcedureTest : public InstallerTest {
 protected:
  InstallationProcedureTest() { ArrangeKit(windows_); }

  // Every call logs into the same display_, so a test that runs more than once clears the log
  // itself when it needs a fresh one.
  void Run(const InstallerSettings& settings) {
    RunInstallation(system_, settings, InstallationOptions{kInstallerStyle, "", ""}, display_);
  }

  // Each entry is the file, a space, then the parameters. The double space expected for
  // powercfg.exe therefore means its parameters begin with a space.
  std::vector<std::string> Programs() const {
    std::vector<std::string> runs;
    for (const auto& execution : windows_.shell.executions) runs.push_back(execution.file + " " + execution.parameters);
    return runs;
  }

  // Windows XP is version 5.1, build 2600.
  void UseWindowsXP() { windows_.machine.version = sys::OsVersion{sys::platform::kNt, 5, 1, 2600, "Service Pack 3"}; }

  RecordingDisplay display_;
};

// The final notice comes inside step 5, before its end. All three programs run minimised, the
// service ends up running and no handle stays open.
TEST_F(InstallationProcedureTest, AnOfficeInstallationRunsTheSixStepsInOrder) {
  Run(OfficeSettings());
  EXPECT_EQ(display_.log, (std::vector<std::string>{"begin 0", "end 0", "begin 1", "end 1", "begin 2", "end 2",
                                                    "begin 3", "end 3", "begin 4", "end 4", "begin 5", "notice",
                                                    "end 5"}));
  EXPECT_EQ(Programs(), (std::vector<std::string>{kSystem + "\\powercfg.exe  /hibernate on",
                                                  kKit + "\\SetACL.exe " + kGrantUsers,
                                                  kSystem + "\\vatigard.exe /install /silent"}));
  for (const auto& execution : windows_.shell.executions) EXPECT_EQ(execution.show, sys::show::kMinimize);
  EXPECT_EQ(windows_.services.Find("NoctaraQLM")->status.currentState, sys::scm::kRunning);
  EXPECT_TRUE(windows_.shell.boxes.empty());
  EXPECT_EQ(windows_.registry.GetString("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico", "Tipo_Instalacion"), "Despacho");
  EXPECT_TRUE(windows_.files.Exists(kShortcut));
  // A second after each of the five working steps, three with the final notice.
  EXPECT_EQ(windows_.clock.sleptMilliseconds, 8000u);
  EXPECT_EQ(windows_.OpenHandles(), 0);
}

TEST_F(InstallationProcedureTest, TakesTheKitFromTheInstallersOwnFolderNeverFromTheCurrentOne) {
  // A technician starts the kit's installer from a prompt in his downloads, where other programs
  // of the kit's names lie.
  const std::string downloads = windows_.files.currentDirectory;
  for (const char* file : {"vatigard.exe", "SetACL.exe", "desinstalar.exe"}) {
    // Decoys whose content differs from the kit's files. Each kit file holds its own name, as the
    // checks below expect.
    windows_.files.PutFile(downloads + "\\" + file, "de otro");
  }
  windows_.shell.AddProgram(downloads + "\\SetACL.exe");
  Run(OfficeSettings());
  EXPECT_EQ(windows_.files.Content(kSystem + "\\vatigard.exe"), "vatigard.exe");
  EXPECT_EQ(windows_.files.Content(kProgramFolder + "\\desinstalar.exe"), "desinstalar.exe");
  EXPECT_EQ(windows_.files.Content(kProgramFolder + "\\SetACL.exe"), "SetACL.exe");
  EXPECT_EQ(Programs()[1], kKit + "\\SetACL.exe " + kGrantUsers);

  // With the program's own path unknown there is no kit, and nothing is taken from elsewhere.
  windows_.files.moduleFileName = "";
  EXPECT_THROW(Run(OfficeSettings()), SystemError);
}

// Only the RunOnce entry named BorrarNoctaraQLM goes. The user subkeys and the old value under the
// product key are removed, while a sibling key under QLM survives.
TEST_F(InstallationProcedureTest, FirstStepCancelsAScheduledRemovalAndDropsTheOldConfiguration) {
  windows_.registry.SetString(kRunOnce, "BorrarNoctaraQLM", "cmd.exe /c rd /s /q \"" + kProgramFolder + "\"");
  windows_.registry.SetString(kRunOnce, "OtroPrograma", "otro.exe");
  windows_.registry.SetDword("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios\\ana", "Monitor_AC", 7);
  windows_.registry.SetDword("\\SOFTWARE\\QLM\\Noctara", "valor_antiguo", 3);
  windows_.registry.SetDword("\\SOFTWARE\\QLM\\Otro", "x", 1);
  Run(ClassroomSettings());
  EXPECT_EQ(windows_.registry.ValueNames(kRunOnce), std::vector<std::string>{"OtroPrograma"});
  EXPECT_TRUE(windows_.registry.SubkeyNames("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios").empty());
  EXPECT_FALSE(windows_.registry.ValueExists("\\SOFTWARE\\QLM\\Noctara", "valor_antiguo"));
  EXPECT_TRUE(windows_.registry.KeyExists("\\SOFTWARE\\QLM\\Otro"));
}

// The user key zz is a registry link into the Services tree. Clearing the user keys must remove
// the link itself and leave the keys it points at intact.
TEST_F(InstallationProcedureTest, AUsersLinkAmongTheOldRecordsGoesAndWhatItPointsAtStays) {
  const std::string services = "\\SYSTEM\\CurrentControlSet\\Services";
  windows_.registry.SetString(services + "\\Tcpip", "ImagePath", "tcpip.sys");
  windows_.registry.SetDword(services + "\\Tcpip\\Parameters", "Valor", 1);
  windows_.registry.SetDword("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios\\ana", "Monitor_AC", 7);
  windows_.registry.MakeLink("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios\\zz", services);
  Run(OfficeSettings());
  EXPECT_TRUE(windows_.registry.SubkeyNames("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios").empty());
  EXPECT_EQ(windows_.registry.GetString(services + "\\Tcpip", "ImagePath"), "tcpip.sys");
  EXPECT_EQ(windows_.registry.GetDword(services + "\\Tcpip\\Parameters", "Valor"), 1);
}

TEST_F(InstallationProcedureTest, AnOldRecordAPupilClosedIsTakenOverSaidInTheLanguageAndGone) {
  const std::string users = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios";
  windows_.registry.SetDword(users + "\\pepe", "Monitor_AC", 1);
  // The key's owner is another account, and its access list denies everything to Everyone. The
  // process holds the Administrators group and the take-ownership privilege, so the run can take
  // ownership of the key and delete it.
  windows_.registry.SetSecurity(
      users + "\\pepe", "S-1-5-21-7-7-7-1005",
      sys::AccessList{true, {{sys::acetype::kDeny, 0, sys::keyaccess::kAllAccess, sys::sid::kEveryone}}});
  windows_.processes.processTokenGroups = {{sys::sid::kAdministrators, 0x0F}};
  windows_.processes.processPrivileges = {sys::privilege::kTakeOwnership};
  InstallerSettings settings = OfficeSettings();
  settings.language = Language::Valencian;
  Run(settings);
  // The note falls between "begin 0" and "end 0", worded in the chosen language.
  EXPECT_EQ(display_.log[1],
            "note S'ha pres la propietat de la clau HKEY_LOCAL_MACHINE\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\"
            "Usuarios\\pepe, que el compte que la va crear havia tancat als administradors, per a poder esborrar-la.");
  EXPECT_EQ(display_.log[2], "end 0");
  EXPECT_TRUE(windows_.registry.SubkeyNames(users).empty());
}

TEST_F(InstallationProcedureTest, ABinaryProgramFilesValueWithANulDeletesNothingOfOthers) {
  // 16 characters plus a NUL make 17 bytes. Stored as binary, this value must make the run throw
  // before anything under that folder is deleted.
  const std::string value("C:\\Program Files\0", 17);
  windows_.registry.SetRaw("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", sys::regtype::kBinary,
                           std::vector<std::uint8_t>(value.begin(), value.end()));
  windows_.files.PutDirectory("C:\\Program Files");
  windows_.files.PutFile("C:\\Program Files\\Otro\\otro.exe", "MZ");
  EXPECT_THROW(Run(OfficeSettings()), SystemError);
  EXPECT_TRUE(windows_.files.Exists("C:\\Program Files\\Otro\\otro.exe"));
  EXPECT_TRUE(windows_.shell.deletions.empty());
}

TEST(StartMenuFolderTest, ACommonProgramsValueThatIsNoFolderGivesWayToTheShells) {
  // A path containing a tab, a relative name and an empty string are all unusable, so the shell's
  // folder is used. A shell folder containing a newline gives an empty result instead.
  for (const std::string& value : {std::string("C:\\Menu\tInicio"), std::string("Programas"), std::string()}) {
    SCOPED_TRACE(value);
    fake::FakeWindows windows;
    windows.registry.SetString("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                               "Common Programs", value);
    windows.shell.commonPrograms = "C:\\ProgramData\\Programs";
    EXPECT_EQ(StartMenuFolder(windows.system), "C:\\ProgramData\\Programs\\Noctara de la QLM");
    windows.shell.commonPrograms = "C:\\ProgramData\\Pro\ngrams";
    EXPECT_EQ(StartMenuFolder(windows.system), "");
  }
}

// A kit on a CD (every file read-only) that was downloaded first (every file marked so).
TEST_F(InstallationProcedureTest, AReadOnlyDownloadedKitInstallsAgainAndItsCopiesCarryNeitherMark) {
  const std::vector<std::string> kitFiles = {"vatigard.exe", "noctara.dll", "desinstalar.exe", "SetACL.exe",
                                             "perfilqlm.exe", "powercfg_qlmenergy_vista_w7.cmd"};
  for (const std::string& file : kitFiles) {
    // Each kit file gets a Zone.Identifier stream and the read-only attribute, and neither may
    // reach the installed copies.
    windows_.files.PutFile(kKit + "\\" + file + ":Zone.Identifier", "[ZoneTransfer]\r\nZoneId=3\r\n");
    windows_.files.SetFileAttributes(kKit + "\\" + file, sys::fileattribute::kReadOnly);
  }
  const std::vector<std::string> installed = {kSystem + "\\vatigard.exe", kSystem + "\\noctara.dll",
                                              kProgramFolder + "\\desinstalar.exe", kProgramFolder + "\\SetACL.exe",
                                              kProgramFolder + "\\perfilqlm.exe",
                                              kProgramFolder + "\\powercfg_qlmenergy.cmd"};
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // Changing the service program's content each round shows that the second run overwrites the
    // read-only-free copy left by the first.
    windows_.files.PutFile(kKit + "\\vatigard.exe", "service " + std::to_string(round));
    windows_.shell.boxes.clear();
    display_.log.clear();
    Run(OfficeSettings());
    for (const std::string& file : installed) {
      EXPECT_EQ(windows_.files.GetFileAttributes(file) & sys::fileattribute::kReadOnly, 0u) << file;
      EXPECT_FALSE(windows_.files.Exists(file + ":Zone.Identifier")) << file;
    }
    EXPECT_EQ(windows_.files.Content(kSystem + "\\vatigard.exe"), "service " + std::to_string(round));
    for (const std::string& line : display_.log) EXPECT_EQ(line.rfind("warning", 0), std::string::npos) << line;
    // The permission tool runs from the kit, which keeps its marks.
    EXPECT_TRUE(windows_.shell.boxes.empty());
    // Executions are not cleared between rounds, so they add up to three per round.
    EXPECT_EQ(Programs().size(), static_cast<std::size_t>(3 * round));
  }
}

// The power script is picked by Windows version (5.1 takes the w2k_xp script, 6.x the vista_w7
// one) and installed as powercfg_qlmenergy.cmd. Only office installs add perfilqlm.exe, and
// leftovers in the program folder are removed.
TEST_F(InstallationProcedureTest, FilesFollowTheReleaseAndTheInstallationType) {
  struct Case {
    const char* what;
    sys::OsVersion version;
    bool office;
    const char* script;
    std::vector<std::string> programFolder;
  };
  const sys::OsVersion xp{sys::platform::kNt, 5, 1, 2600, ""};
  const sys::OsVersion vista{sys::platform::kNt, 6, 0, 6002, ""};
  const sys::OsVersion seven{sys::platform::kNt, 6, 1, 7601, ""};
  const std::vector<std::string> common = {"desinstalar.exe", "powercfg_qlmenergy.cmd", "SetACL.exe"};
  std::vector<std::string> office = common;
  office.push_back("perfilqlm.exe");
  const Case cases[] = {
      {"XP classroom", xp, false, "powercfg_qlmenergy_w2k_xp.cmd", common},
      {"XP office", xp, true, "powercfg_qlmenergy_w2k_xp.cmd", office},
      {"Vista office", vista, true, "powercfg_qlmenergy_vista_w7.cmd", office},
      {"7 classroom", seven, false, "powercfg_qlmenergy_vista_w7.cmd", common},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts with an old program folder holding a stray file, plus an older service
    // program to overwrite.
    windows_.files.PutDirectory(kProgramFolder);
    windows_.files.PutFile(kProgramFolder + "\\restos\\viejo.txt", "left by someone");
    windows_.files.PutFile(kSystem + "\\vatigard.exe", "an older service program");
    windows_.machine.version = c.version;
    InstallerSettings settings = c.office ? OfficeSettings() : ClassroomSettings();
    EXPECT_TRUE(CopyInstallFiles(system_, settings, GetWindowsVersion(system_), kKit + "\\").notCopied.empty());

    std::vector<std::string> present;
    for (const char* name : {"desinstalar.exe", "powercfg_qlmenergy.cmd", "SetACL.exe", "perfilqlm.exe"}) {
      if (windows_.files.Exists(kProgramFolder + "\\" + name)) present.push_back(name);
    }
    EXPECT_EQ(present, c.programFolder);
    EXPECT_FALSE(windows_.files.Exists(kProgramFolder + "\\restos\\viejo.txt"));
    EXPECT_EQ(windows_.files.Content(kProgramFolder + "\\powercfg_qlmenergy.cmd"), c.script);
    EXPECT_EQ(windows_.files.Content(kSystem + "\\vatigard.exe"), "vatigard.exe");
    EXPECT_EQ(windows_.files.Content(kSystem + "\\noctara.dll"), "noctara.dll");
    windows_.files.RemoveTree(kProgramFolder);
  }
  sys::FileInfo info;
  // Removing the program folder after each case leaves its parent folder in place.
  ASSERT_TRUE(windows_.files.GetFileInfo("C:\\Program Files\\QLM", &info));
  EXPECT_TRUE(info.isDirectory);
}

// On XP two extra SetACL runs, one for each power key, come between the hibernate command and the
// users grant, making five programs in all.
TEST_F(InstallationProcedureTest, WindowsXPOpensItsTwoPowerKeysToo) {
  UseWindowsXP();
  Run(ClassroomSettings());
  const std::string tool = kKit + "\\SetACL.exe ";
  EXPECT_EQ(Programs(),
            (std::vector<std::string>{
                kSystem + "\\powercfg.exe  /hibernate on",
                tool + "-on \"hklm\\software\\microsoft\\windows\\currentversion\\controls folder\\powercfg\" -ot reg "
                       "-actn ace -ace \"n:.\\INTERACTIVE;p:full\"",
                tool + "-on \"hklm\\system\\currentcontrolset\\control\\session manager\\power\" -ot reg -actn ace "
                       "-ace \"n:.\\INTERACTIVE;p:full\"",
                tool + kGrantUsers, kSystem + "\\vatigard.exe /install /silent"}));
}

// Both missing kit files are named in one warning, logged after step 4 ends and before step 5
// begins.
TEST_F(InstallationProcedureTest, FilesThatCouldNotBeCopiedAreNamedOnceBeforeTheEnd) {
  windows_.files.DeleteFile(kKit + "\\perfilqlm.exe");
  windows_.files.DeleteFile(kKit + "\\noctara.dll");
  InstallerSettings settings = OfficeSettings();
  settings.language = Language::Valencian;
  Run(settings);
  const std::vector<std::string> tail(display_.log.end() - 4, display_.log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"warning No s'han pogut copiar aquests arxius: noctara.dll, perfilqlm.exe.",
                                            "begin 5", "notice", "end 5"}));
}

TEST_F(InstallationProcedureTest, AProgramThatEndsWithAnErrorIsAFailedStepSaidWhileItRuns) {
  struct Case {
    const char* what;
    bool xp;
    std::function<std::uint32_t(const fake::FakeShell::Execution&)> exitCode;
    Language language;
    int step;
    std::string warning;
  };
  // Builds an exit-code function that returns code only for the given file when its parameters
  // contain parameterPart, and 0 for everything else.
  const auto failing = [](std::string file, std::string parameterPart, std::uint32_t code) {
    return [=](const fake::FakeShell::Execution& run) {
      return run.file == file && run.parameters.find(parameterPart) != std::string::npos ? code : 0u;
    };
  };
  // The permission tool and hibernation fail inside step 2, the service program inside step 3. The
  // step names in the warnings come from the chosen language.
  const Case cases[] = {
      {"the permission tool", false, failing(kKit + "\\SetACL.exe", "usuarios", 2), Language::Spanish, 2,
       "No se ha completado el paso \"Modificando el Registro ...\": SetACL.exe terminó con el código 2."},
      {"the permission tool on one of XP's power keys", true, failing(kKit + "\\SetACL.exe", "controls folder", 5),
       Language::Spanish, 2,
       "No se ha completado el paso \"Modificando el Registro ...\": SetACL.exe terminó con el código 5."},
      {"hibernation", false, failing(kSystem + "\\powercfg.exe", "/hibernate on", 1), Language::Valencian, 2,
       "No s'ha completat el pas \"Modificant el Registre ...\": powercfg.exe /hibernate on ha acabat amb el codi 1."},
      {"the service program", false, failing(kSystem + "\\vatigard.exe", "/install /silent", 1073), Language::Spanish,
       3,
       "No se ha completado el paso \"Instalando el Servicio ...\": vatigard.exe /install /silent terminó con el "
       "código 1073."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    display_.log.clear();
    windows_.shell.executions.clear();
    windows_.machine.version = c.xp ? sys::OsVersion{sys::platform::kNt, 5, 1, 2600, ""}
                                    : sys::OsVersion{sys::platform::kNt, 6, 1, 7601, ""};
    windows_.shell.exitCodeOf = c.exitCode;
    InstallerSettings settings = OfficeSettings();
    settings.language = c.language;
    Run(settings);
    const std::string step = std::to_string(c.step);
    // The single warning must sit between its step's begin and end. On XP five programs still run,
    // three otherwise, and the run reaches "end 5".
    const auto at = std::find(display_.log.begin(), display_.log.end(), "warning " + c.warning);
    ASSERT_NE(at, display_.log.end()) << ::testing::PrintToString(display_.log);
    EXPECT_EQ(*(at - 1), "begin " + step) << "said while its step runs";
    EXPECT_EQ(*(at + 1), "end " + step);
    EXPECT_EQ(std::count_if(display_.log.begin(), display_.log.end(),
                            [](const std::string& event) { return event.rfind("warning ", 0) == 0; }),
              1);
    EXPECT_EQ(Programs().size(), c.xp ? 5u : 3u) << "every other program still runs";
    EXPECT_EQ(display_.log.back(), "end 5") << "the installation goes on to its end";
  }
}

TEST_F(InstallationProcedureTest, AProgramThatCannotStartIsSaidInTheSystemsWordsWhileItsStepRuns) {
  struct Case {
    const char* what;
    bool xp;
    std::string program;
    std::vector<std::string> step;  // the step's events
  };
  const std::string notFound = "error Error de sistema 2.";
  // Taking a program out of the shell's table, keyed by the lowercased path, makes its launch fail
  // with system error 2. On XP SetACL runs three times, so the error appears three times within
  // step 2.
  const Case cases[] = {
      {"hibernation", false, kSystem + "\\powercfg.exe", {"begin 2", notFound, "end 2"}},
      {"the permission tool, once a run on XP", true, kKit + "\\SetACL.exe",
       {"begin 2", notFound, notFound, notFound, "end 2"}},
      {"the service program", false, kSystem + "\\vatigard.exe",
       {"begin 3", notFound, "end 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fake system for each case, so a program erased in one case is present again in the
    // next.
    fake::FakeWindows windows;
    ArrangeKit(windows);
    if (c.xp) windows.machine.version = sys::OsVersion{sys::platform::kNt, 5, 1, 2600, ""};
    windows.shell.programs.erase(AsciiLower(c.program));
    RecordingDisplay display;
    RunInstallation(windows.system, OfficeSettings(), InstallationOptions{kInstallerStyle, "", ""}, display);
    const auto begin = std::find(display.log.begin(), display.log.end(), c.step.front());
    const auto end = std::find(begin, display.log.end(), c.step.back());
    ASSERT_NE(end, display.log.end());
    EXPECT_EQ(std::vector<std::string>(begin, end + 1), c.step);
    EXPECT_TRUE(windows.shell.boxes.empty()) << "no box of the shell's own";
    EXPECT_EQ(display.log.back(), "end 5") << "the installation goes on to its end";
  }
}

TEST_F(InstallationProcedureTest, AProgramFolderThatCannotBeEmptiedIsAFailedCopyStep) {
  windows_.files.PutDirectory(kProgramFolder);
  windows_.files.PutFile(kProgramFolder + "\\desinstalar.exe", "in use");
  // A locked file stops the program folder from being emptied, which turns into a warning inside
  // step 1 while the run goes on.
  windows_.files.entries[AsciiLower(kProgramFolder + "\\desinstalar.exe")].locked = true;
  Run(ClassroomSettings());
  EXPECT_EQ(std::vector<std::string>(display_.log.begin() + 2, display_.log.begin() + 5),
            (std::vector<std::string>{"begin 1",
                                      "warning No se ha completado el paso \"Copiando archivos ...\": no se ha podido "
                                      "vaciar la carpeta " + kProgramFolder + ".",
                                      "end 1"}));
  ASSERT_EQ(windows_.shell.deletions.size(), 1u);
  // The window's run keeps the shell's own windows, as a technician watching it expects.
  EXPECT_EQ(windows_.shell.deletions[0].flags, sys::fof::kNoConfirmation | sys::fof::kFilesOnly);
}

// With the service refusing to start, step 4 logs a warning in Valencian, no shell box appears and
// the run still reaches the end.
TEST_F(InstallationProcedureTest, AServiceThatDoesNotStartIsSaidInTheWizardsLanguage) {
  windows_.services.services.at("noctaraqlm").refusesStart = true;
  InstallerSettings settings = OfficeSettings();
  settings.language = Language::Valencian;
  Run(settings);
  // The range stops before "end 4", so it holds the begin event and any events logged inside the
  // step.
  const std::vector<std::string> startStep(std::find(display_.log.begin(), display_.log.end(), "begin 4"),
                                           std::find(display_.log.begin(), display_.log.end(), "end 4"));
  EXPECT_EQ(startStep, (std::vector<std::string>{
                           "begin 4", "warning Per favor, comproveu que el servei NoctaraQLM s'ha iniciat."}));
  EXPECT_TRUE(windows_.shell.boxes.empty());
  EXPECT_EQ(display_.log.back(), "end 5") << "the installation still ends";
}

TEST_F(InstallationProcedureTest, AnUnusableProgramFilesFolderEndsTheRunBeforeAnyFileIsTouched) {
  // An empty value, a relative path and an unexpanded variable are all rejected. The run throws
  // while step 1 is marked as begun, and nothing is deleted, copied or run.
  for (const char* programFiles : {"", "Program Files", "%ProgramFiles%"}) {
    SCOPED_TRACE(programFiles);
    windows_.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", programFiles);
    windows_.files.PutFile(kKit + "\\QLM\\Noctara\\keep.txt", "x");
    display_.log.clear();
    EXPECT_THROW(Run(ClassroomSettings()), SystemError);
    EXPECT_EQ(display_.log.back(), "begin 1") << "the copy step must stay marked as running";
    EXPECT_TRUE(windows_.shell.deletions.empty());
    EXPECT_TRUE(windows_.files.Exists(kKit + "\\QLM\\Noctara\\keep.txt"));
    EXPECT_FALSE(windows_.files.Exists(kSystem + "\\vatigard.exe"));
    EXPECT_TRUE(windows_.shell.executions.empty());
  }
}

// The refused write throws in step 2, before any program runs, so the service stays stopped.
TEST_F(InstallationProcedureTest, ARefusedRegistryWriteEndsTheRunAtTheRegistryStep) {
  windows_.registry.Refuse(sys::RegRoot::LocalMachine, "\\SOFTWARE\\QLM\\Noctara",
                           fake::FakeRegistry::Refusal::ValueWrite);
  EXPECT_THROW(Run(OfficeSettings()), SystemError);
  EXPECT_EQ(display_.log.back(), "begin 2");
  EXPECT_TRUE(windows_.shell.executions.empty()) << "nothing may run after the refused write";
  EXPECT_EQ(windows_.services.Find("NoctaraQLM")->status.currentState, sys::scm::kStopped);
}

// The shortcut runs perfilqlm.exe from the program folder, with no arguments.
TEST_F(InstallationProcedureTest, TheShortcutPointsAtTheProfileTool) {
  Run(OfficeSettings());
  const sys::ShellLink& link = windows_.shell.links.at(kShortcut);
  EXPECT_EQ(link.target, kProgramFolder + "\\perfilqlm.exe");
  EXPECT_EQ(link.workingDirectory, kProgramFolder);
  EXPECT_EQ(link.arguments, "");
  EXPECT_EQ(link.description, "Módulo de Configuración Energética");
}

// Classroom installs get no shortcut. Office installs use the registry's Common Programs value,
// fall back to the shell's folder, and create nothing when both are empty.
TEST_F(InstallationProcedureTest, TheShortcutFolderIsNeverBuiltFromEmptyText) {
  struct Case {
    const char* what;
    bool office;
    const char* registryValue;
    const char* shellFolder;
    std::vector<std::string> links;
  };
  const Case cases[] = {
      {"classroom", false, "C:\\Menu", "C:\\Shell", {}},
      {"from the registry", true, "C:\\Menu", "C:\\Shell", {"C:\\Menu\\Noctara de la QLM"}},
      {"from the shell", true, "", "C:\\Shell", {"C:\\Shell\\Noctara de la QLM"}},
      {"nowhere", true, "", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows_.shell.links.clear();
    windows_.registry.SetString("Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                                "Common Programs", c.registryValue);
    windows_.shell.commonPrograms = c.shellFolder;
    InstallerSettings settings = c.office ? OfficeSettings() : ClassroomSettings();
    CreateStartMenuShortcuts(system_, settings, kProgramFolder);
    std::vector<std::string> folders;
    // Each link path is cut at its last backslash to keep only its folder.
    for (const auto& [path, link] : windows_.shell.links) folders.push_back(path.substr(0, path.rfind('\\')));
    EXPECT_EQ(folders, c.links);
  }
}

// CreateShellLink returns the link's full path. An empty working folder becomes the target's
// folder, trailing backslash included.
TEST(InstallerShellLink, AnEmptyWorkingFolderMeansTheTargetsFolder) {
  fake::FakeWindows windows;
  EXPECT_EQ(CreateShellLink(windows.system, "C:\\Prog\\tool.exe", "Tool.lnk", "C:\\Menu", "", "/x", "Tool"),
            "C:\\Menu\\Tool.lnk");
  const sys::ShellLink& link = windows.shell.links.at("C:\\Menu\\Tool.lnk");
  EXPECT_EQ(link.workingDirectory, "C:\\Prog\\");
  EXPECT_EQ(link.arguments, "/x");
}

}  // namespace
}  // namespace noctara::installer
