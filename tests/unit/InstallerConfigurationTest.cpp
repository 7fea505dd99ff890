/*
 * Runs WriteInstallerConfiguration against the fake Windows of InstallerTest and compares its log
 * of registry writes and commands with what each installation choice should leave, in order.
 * ExpectedPass builds that log from the few values that vary between choices. The fixture
 * registers powercfg and the program files folder before each test. Further tests cover the
 * uninstall string for a package install, the install date's format, how a refused value write or
 * an unopenable key changes the pass, and a check that the table the Wine shell tests read back
 * equals the pass once the service key rows and commands are removed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "installer/install/WriteInstallerConfiguration.h"
#include "tests/unit/InstallerTest.h"

namespace noctara::installer {
namespace {

const std::string kPowercfg = "C:\\Windows\\system32\\powercfg.exe";
// Key paths are spelled in lower case because the expected log entries are compared with Writes()
// as exact strings.
const std::string kRoot = "\\software\\qlm\\noctara";
const std::string kProfiles = kRoot + "\\perfil_energetico";
const std::string kDefaults = kProfiles + "\\config_defecto";
const std::string kUninstall = "\\software\\microsoft\\windows\\currentversion\\uninstall\\noctaraqlm";

// Everything one pass leaves behind, in the order it is written.
std::vector<std::string> ExpectedPass(const std::string& minutes, const std::string& applyProfile,
                                      const std::string& language, const std::string& type,
                                      const std::vector<std::string>& timeouts, bool hibernation,
                                      const std::string& installDate) {
  // The fixed order of a pass: event log source, service description, the root's shutdown values,
  // the profile options, the eight default timeouts, the users' folder note and then the
  // hibernation flag. timeouts must hold at least eight entries, taken as monitor, disc, stand-by
  // and hibernation, each AC before DC.
  std::vector<std::string> pass = {
      "\\system\\currentcontrolset\\services\\eventlog\\application\\noctaraqlm EventMessageFile = "
      "expand:%SystemRoot%\\system32\\noctara.dll",
      "\\system\\currentcontrolset\\services\\eventlog\\application\\noctaraqlm TypesSupported = dword:31",
      "\\system\\currentcontrolset\\services\\noctaraqlm Description = "
      "sz:Servicio de Noctara de la QLM. Servicio de Informática.",
      kRoot + " iniciar_servicio = dword:1",
      kRoot + " log_inicio = dword:1",
      kRoot + " Apagado_Automatico = dword:1",
      kRoot + " Apagado_TMax_no_login = dword:" + minutes,
      kRoot + " Apagado_Tiempo_Espera = dword:0",
      kRoot + " Apagado_Comando = sz:shutdown",
      kProfiles + " aplicar_perfil_energetico = dword:" + applyProfile,
      kProfiles + " aplicar_perfil_sin_ahorro = dword:0",
      kProfiles + " desactivar_protector_pantalla_con_sesion_cerrada = dword:0",
      kProfiles + " desactivar_protector_pantalla_permanentemente = dword:0",
      kProfiles + " Idioma = sz:" + language,
      kProfiles + " Tipo_Instalacion = sz:" + type,
      kProfiles + " aplicar_al_iniciar_sesion = dword:1",
      kProfiles + " log_perfil_energetico = dword:1",
      kDefaults + " Monitor_AC = dword:" + timeouts[0],
      kDefaults + " Monitor_DC = dword:" + timeouts[1],
      kDefaults + " Disco_AC = dword:" + timeouts[2],
      kDefaults + " Disco_DC = dword:" + timeouts[3],
      kDefaults + " Susp_AC = dword:" + timeouts[4],
      kDefaults + " Susp_DC = dword:" + timeouts[5],
      kDefaults + " Hib_AC = dword:" + timeouts[6],
      kDefaults + " Hib_DC = dword:" + timeouts[7],
      kProfiles + "\\usuarios Nota = sz:Directorio de configuración del perfil para cada usuario en entorno de "
                  "despachos",
      kDefaults + " Hibernacion = dword:" + (hibernation ? "1" : "0"),
  };
  // powercfg runs only when hibernation is on; the two spaces before /hibernate are part of the
  // logged command and must be kept.
  if (hibernation) pass.push_back("run " + kPowercfg + "  /hibernate on");
  // Uninstall entry values in written order; only the install date varies here, and the uninstall
  // string is the one for a direct install, not the msiexec one a package code produces.
  const std::vector<std::string> entry = {
      "DisplayName = sz:Noctara QLM",
      "DisplayVersion = sz:2.0.1",
      "Contact = sz:Quinta Liga de Municipios. Servicio de Informática",
      "Comments = sz:Equipo de Sistemas <sistemas@qlm.example>",
      "DisplayIcon = expand:%PROGRAMFILES%\\QLM\\Noctara\\desinstalar.exe",
      "VersionMajor = sz:2",
      "VersionMinor = sz:0",
      "HelpLink = sz:https://www.qlm.example/noctara/ayuda",
      "URLInfoAbout = sz:https://www.qlm.example/informatica",
      "NoModify = dword:1",
      "NoRepair = dword:1",
      "InstallDate = sz:" + installDate,
      "Publisher = sz:Quinta Liga de Municipios. Servicio de Informática.",
      "EstimatedSize = dword:6000",
      "URLUpdateInfo = sz:https://www.qlm.example/noctara/descargas",
      "UninstallString = sz:\"C:\\Program Files\\QLM\\Noctara\\desinstalar.exe\"",
      "InstallLocation = expand:%PROGRAMFILES%\\QLM\\Noctara",
  };
  // Prefixing each value with the uninstall key gives the same "key name = type:data" form as the
  // rows above.
  for (const std::string& value : entry) pass.push_back(kUninstall + " " + value);
  return pass;
}

class InstallerConfigurationTest : public InstallerTest {
 protected:
  InstallerConfigurationTest() {
    // Registered so the hibernation command in the pass can run.
    windows_.shell.AddProgram(kPowercfg);
    // Gives the pass the program files folder that its install paths start with.
    windows_.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
  }
};

TEST_F(InstallerConfigurationTest, WritesTheWholeConfigurationInOrderForEachChoice) {
  struct Case {
    const char* what;
    InstallerSettings settings;
    std::vector<std::string> expected;
  };
  InstallerSettings classroom = ClassroomSettings();
  InstallerSettings officeWithoutProfile = OfficeSettings();
  // Turning off the profile and switching to Valencian changes only two rows of the expected log.
  officeWithoutProfile.applyProfile = 0;
  officeWithoutProfile.language = Language::Valencian;
  InstallerSettings officeWithoutHibernation = OfficeSettings();
  officeWithoutHibernation.hibernation = 0;
  InstallerSettings classroomWithoutEither = ClassroomSettings();
  classroomWithoutEither.applyProfile = 0;
  classroomWithoutEither.hibernation = 0;
  // A shutdown time other than the type's proposal shows that the minutes reach the log unchanged.
  classroomWithoutEither.shutdownMinutes = 60;
  // Proposed timeouts for each type, in ExpectedPass's order; for example the classroom's monitor
  // AC and DC are both 5.
  const std::vector<std::string> classroomTimes = {"5", "5", "10", "10", "15", "15", "20", "20"};
  const std::vector<std::string> officeTimes = {"10", "5", "15", "10", "20", "15", "30", "20"};
  // Every case expects the same install date, since the clock is not changed between passes.
  const Case cases[] = {
      {"classroom", classroom, ExpectedPass("15", "1", "castellano", "Aula", classroomTimes, true, "20261216")},
      {"office, no profile, Valencian", officeWithoutProfile,
       ExpectedPass("30", "0", "valenciano", "Despacho", officeTimes, true, "20261216")},
      {"office, no hibernation", officeWithoutHibernation,
       ExpectedPass("30", "1", "castellano", "Despacho", officeTimes, false, "20261216")},
      {"classroom, neither", classroomWithoutEither,
       ExpectedPass("60", "0", "castellano", "Aula", classroomTimes, false, "20261216")},
  };
  // The four passes run one after another on the same fake system, and none of them may show a
  // box.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteInstallerConfiguration(system_, c.settings, kInstallerStyle);
    EXPECT_EQ(Writes(), c.expected);
    EXPECT_TRUE(windows_.shell.boxes.empty());
  }
  // The users' key is there, empty, for the permission step to open.
  EXPECT_TRUE(windows_.registry.KeyExists(kProfiles + "\\Usuarios"));
  // Every registry handle the passes opened must have been closed again.
  EXPECT_EQ(windows_.OpenHandles(), 0);
}

// With a package code the uninstall string runs msiexec /x with that code instead of the program's
// own uninstaller.
TEST_F(InstallerConfigurationTest, InstalledThroughThePackageTheEntryRemovesThePackage) {
  InstallerSettings settings = ClassroomSettings();
  settings.packageCode = "{E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8}";
  WriteInstallerConfiguration(system_, settings, kInstallerStyle);
  EXPECT_EQ(windows_.registry.GetString(kUninstall, "UninstallString"),
            "\"C:\\Windows\\system32\\msiexec.exe\" /x {E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8}");
}

// 26 January 2010 becomes "20100126": year, then zero-padded month and day; the time just before
// midnight must not move the date.
TEST_F(InstallerConfigurationTest, InstallDateIsTheLocalDateYearFirst) {
  windows_.clock.Set(sys::LocalTime{2010, 1, 26, 23, 59, 59, 0});
  WriteInstallerConfiguration(system_, ClassroomSettings(), kInstallerStyle);
  EXPECT_EQ(windows_.registry.GetString(kUninstall, "InstallDate"), "20100126");
}

// The refusal hits the first timeout row under config_defecto. Tipo_Instalacion, written just
// before, is present, while the users' note, the uninstall key and powercfg, all later, are
// absent, so the throw ends the pass there and still leaves no handle open.
TEST_F(InstallerConfigurationTest, ARefusedWriteEndsThePassAtThatRow) {
  windows_.registry.CreateKeyPath(kDefaults);
  windows_.registry.Refuse(sys::RegRoot::LocalMachine, kDefaults, fake::FakeRegistry::Refusal::ValueWrite);
  EXPECT_THROW(WriteInstallerConfiguration(system_, OfficeSettings(), kInstallerStyle), SystemError);
  EXPECT_EQ(windows_.registry.GetString(kProfiles, "Tipo_Instalacion"), "Despacho");
  EXPECT_FALSE(windows_.registry.ValueExists(kProfiles + "\\Usuarios", "Nota"));
  EXPECT_FALSE(windows_.registry.KeyExists(kUninstall));
  EXPECT_TRUE(windows_.shell.executions.empty()) << "powercfg ran after the pass had ended";
  EXPECT_EQ(windows_.OpenHandles(), 0);
}

// Unlike a refused write, an unopenable key does not throw: its Description is skipped and the
// pass still reaches InstallLocation, its last row.
TEST_F(InstallerConfigurationTest, AKeyThatCannotBeOpenedSkipsOnlyItsOwnValues) {
  windows_.registry.Refuse(sys::RegRoot::LocalMachine, "\\SYSTEM\\CurrentControlSet\\Services\\NoctaraQLM",
                           fake::FakeRegistry::Refusal::Open);
  WriteInstallerConfiguration(system_, ClassroomSettings(), kInstallerStyle);
  EXPECT_FALSE(windows_.registry.ValueExists("\\SYSTEM\\CurrentControlSet\\Services\\NoctaraQLM", "Description"));
  EXPECT_EQ(windows_.registry.GetString(kUninstall, "InstallLocation"), "%PROGRAMFILES%\\QLM\\Noctara");
}

// The registry's names as the Wine scripts have them: "$kName" and its value, longest name first so
// that no name is taken for the start of a longer one.
std::vector<std::pair<std::string, std::string>> ShellSchemaNames() {
  // An unopenable schema file ends the loop at once and yields an empty list, which WineTestsTable
  // reports.
  std::ifstream file(NOCTARA_SHELL_SCHEMA);
  std::vector<std::pair<std::string, std::string>> names;
  for (std::string line; std::getline(file, line);) {
    const std::size_t equals = line.find("='");
    // Keeps only lines of the form kName='value'. For kA='x': equals is 2, the size 6, and
    // substr(4, 1) gives x without its quotes.
    if (line.empty() || line[0] != 'k' || equals == std::string::npos || line.back() != '\'') continue;
    names.push_back({"$" + line.substr(0, equals), line.substr(equals + 2, line.size() - equals - 3)});
  }
  // Longest first matters only for names that start another name; the order of names of equal
  // length does not matter, since neither can start the other.
  std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
  return names;
}

// The Wine tests read an installation back against a table of their own ("KEY|name|type:data" a
// line, in a shell here-document), filled in from the test's variables and the registry's names: it
// must be what the pass writes, less the service's key, which the Wine tests do not read.
std::vector<std::string> WineTestsTable(const std::string& minutes, const std::string& type,
                                        const std::vector<std::string>& timeouts, const std::string& today) {
  // A missing file reads as empty text, and the marker search below then reports that no table was
  // found.
  std::ifstream file(std::string(NOCTARA_SOURCE_DIR) + "/tests/harness/install.sh");
  std::stringstream whole;
  whole << file.rdbuf();
  const std::string text = whole.str();
  const std::size_t begin = text.find("cat <<DUMP\n");
  const std::size_t end = text.find("\nDUMP\n", begin);
  // An error is returned as a one-row table so that the caller's EXPECT_EQ fails and prints it.
  if (begin == std::string::npos || end == std::string::npos) return {"no configuration table in tests/harness/install.sh"};
  std::vector<std::pair<std::string, std::string>> variables = {
      {"$minutes", minutes}, {"$type", type}, {"$today", today}};
  for (std::size_t i = 0; i < timeouts.size(); ++i) {
    variables.push_back({"${timeouts[" + std::to_string(i) + "]}", timeouts[i]});
  }
  const std::vector<std::pair<std::string, std::string>> names = ShellSchemaNames();
  if (names.empty()) return {"no registry names in " NOCTARA_SHELL_SCHEMA};
  variables.insert(variables.end(), names.begin(), names.end());
  std::vector<std::string> table;
  // 11 is the length of "cat <<DUMP\n"; end points at the newline before the closing DUMP, so the
  // body ends without it.
  std::istringstream lines(text.substr(begin + 11, end - begin - 11));
  for (std::string line; std::getline(lines, line);) {
    for (const auto& [name, value] : variables) {
      // Searching on after the inserted value keeps a value that contains its own name from being
      // replaced forever.
      for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + value.size())) {
        line.replace(at, name.size(), value);
      }
    }
    // An unquoted here-document turns each doubled backslash into one.
    for (std::size_t at = line.find("\\\\"); at != std::string::npos; at = line.find("\\\\", at + 1)) line.erase(at, 1);
    // A row "KEY|name|type:data" becomes "\key name = type:data" with the key in lower case, the
    // form Writes() uses.
    const std::size_t bar = line.find('|');
    const std::size_t second = line.find('|', bar + 1);
    table.push_back("\\" + AsciiLower(line.substr(0, bar)) + " " + line.substr(bar + 1, second - bar - 1) + " = " +
                    line.substr(second + 1));
  }
  // Both sides are sorted, so this check compares which rows are written and how many, not their
  // order.
  std::sort(table.begin(), table.end());
  return table;
}

// Uses the office choice, so the arguments below are the office's 30 minutes, type and timeouts.
TEST_F(InstallerConfigurationTest, TheWineTestsTableIsWhatThePassWrites) {
  WriteInstallerConfiguration(system_, OfficeSettings(), kInstallerStyle);
  std::vector<std::string> written;
  for (const std::string& write : Writes()) {
    // The trailing space matches only values set on the service key itself; the event log key,
    // whose path also ends in noctaraqlm, stays in the list.
    const bool serviceKey = write.rfind("\\system\\currentcontrolset\\services\\noctaraqlm ", 0) == 0;
    if (write.rfind("run ", 0) != 0 && !serviceKey) {
      written.push_back(write);
    }
  }
  std::sort(written.begin(), written.end());
  EXPECT_EQ(WineTestsTable("30", "Despacho", {"10", "5", "15", "10", "20", "15", "30", "20"}, "20261216"), written);
}

}  // namespace
}  // namespace noctara::installer
