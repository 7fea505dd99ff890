// Damaged command lines, by the table: each program's sound lines, as Windows hands them over,
// with quotes and backslashes put anywhere, control characters, other scripts and bytes that are
// no UTF-8, switches given twice, lines cut short and lines of a megabyte. Each program parses in
// its bound and either takes the line or refuses it with its usage exit code, changing nothing.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/text/CommandLineArguments.h"
#include "informe/Informe.h"
#include "installer/InstallerSwitches.h"
#include "installer/UnattendedInstall.h"
#include "profilesettings/ProfileSettingsValidation.h"
#include "tests/fake/FakeEventExport.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/ChangingCalls.h"
#include "tests/unit/FixedSeedCases.h"
#include "tools/setacl/SetAcl.h"
#include "tools/setacl/SetAclCommandLine.h"
#include "uninstaller/UnattendedUninstall.h"
#include "uninstaller/UninstallerSwitches.h"

namespace noctara {
namespace {

// Far more than a parse takes, even of a megabyte on a loaded machine: a line that takes longer
// is a line that hangs.
constexpr std::chrono::seconds kBound{2};

const std::string kInstaller = "D:\\Kit Noctara\\Instalador.exe";
const std::string kUninstaller = "C:\\Program Files\\QLM\\Noctara\\desinstalar.exe";
const std::string kInforme = "C:\\Kit\\informe.exe";

const std::vector<std::string> kInstallerLines = {
    "\"" + kInstaller + "\" /quiet /tipo=aula /minutos=20 /log=C:\\noctara.log",
    "\"" + kInstaller + "\" /quiet /tipo=despacho /idioma=valenciano /perfil=10,5,15,10,20,15,30,20 /sinhibernar "
                        "/prueba /horas_excluidas=07:45-15:00,22:00-06:30 /informe_ahorro /vatios=85",
    "Instalador.exe -QUIET -Tipo=Aula -sinperfil \"/log=C:\\Archivos de programa\\instalación.log\"",
    "Instalador /?",
};
const std::vector<std::string> kUninstallerLines = {
    "\"" + kUninstaller + "\" /quiet /log=C:\\noctara-baja.log",
    kUninstaller + " /quiet",
    "desinstalar.exe -Quiet \"-log=C:\\Temp\\baja con blancos.log\"",
};
const std::vector<std::string> kInformeLines = {
    "informe.exe eventos.xml /html=C:\\r\\informe.html /csv=C:\\r\\informe.csv /desde=2026-09-07 "
    "/hasta=2027-06-23 /precio=0,15 /idioma=valenciano",
    "\"" + kInforme + "\" eventos.xml",
    "informe eventos.xml -precio=0.2 \"/html=C:\\r\\con blancos.html\"",
};
const std::vector<std::string> kSetAclLines = {
    R"("C:\Program Files\QLM\Noctara\SetACL.exe" -on "hklm\SOFTWARE\QLM\Noctara\Perfil_Energetico\Usuarios" )"
    R"(-ot reg -actn ace -ace "n:.\INTERACTIVE;p:records")",
    R"(SetACL.exe -on "hklm\SOFTWARE\QLM\Noctara" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl")",
};

// A line damaged in one to four places by the generator.
std::string Damaged(std::string line, samples::FixedSeed& seed) {
  const auto at = [&line, &seed] { return seed.Below(line.size() + 1); };
  const std::size_t damages = 1 + seed.Below(4);
  for (std::size_t n = 0; n < damages; ++n) {
    switch (seed.Below(11)) {
      case 0:
        line.insert(at(), "\"");
        break;
      case 1:
        line.insert(at(), std::string(1 + seed.Below(5), '\\') + (seed.OneIn(2) ? "\"" : ""));
        break;
      case 2: {
        static const char kControls[] = {'\x01', '\t', '\n', '\r', '\x1B', '\x1F', '\x7F', '\x08'};
        line.insert(at(), 1, kControls[seed.Below(sizeof kControls)]);
        break;
      }
      case 3: {
        // Other scripts, and bytes that are no UTF-8 at all.
        static const char* const kForeign[] = {"ñ", "€", "𝄞", "\xEF\xBF\xBD", "\xC3", "\xFF", "\x80", "Ω=\""};
        line.insert(at(), kForeign[seed.Below(8)]);
        break;
      }
      case 4: {
        // A piece of the line given again: a switch twice, or half of one.
        const std::size_t from = seed.Below(line.size() + 1);
        line.insert(at(), " " + line.substr(from, seed.Below(40)));
        break;
      }
      case 5:
        line.resize(seed.Below(line.size() + 1));
        break;
      case 6: {
        const std::size_t blank = line.find(' ', seed.Below(line.size() + 1));
        if (blank != std::string::npos) line.replace(blank, 1, seed.OneIn(2) ? "\t" : "");
        break;
      }
      case 7: {
        const std::size_t place = seed.Below(line.size() + 1);
        // A switch's other sign, or a letter's other case (a command line holds no NUL).
        if (place >= line.size()) break;
        char& c = line[place];
        if (c == '/') {
          c = '-';
        } else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
          c = static_cast<char>(c ^ 0x20);
        }
        break;
      }
      case 8:
        line.insert(at(), std::string(20 + seed.Below(300), static_cast<char>('0' + seed.Below(10))));
        break;
      case 9:
        line.insert(at(), "=" + std::string(seed.Below(3), '"'));
        break;
      default: {
        // A megabyte: a piece of the line again and again, or one long value.
        const std::size_t from = seed.Below(line.size() + 1);
        std::string piece = line.substr(from, 1 + seed.Below(30));
        if (piece.empty()) piece = "\\\"";
        std::string huge;
        while (huge.size() < (1u << 20)) huge += piece;
        line.insert(at(), huge);
        break;
      }
    }
  }
  return line;
}

// Every sound line, then the generator's damaged ones, then the lines kept for a fault they showed.
std::vector<std::string> Lines(const std::vector<std::string>& sound, std::uint32_t table,
                               const std::vector<std::string>& kept) {
  samples::FixedSeed seed(table);
  std::vector<std::string> lines = sound;
  const std::size_t count = samples::GeneratedCases(36);
  for (std::size_t n = 0; n < count; ++n) lines.push_back(Damaged(sound[seed.Below(sound.size())], seed));
  // The worst of each kind, whatever the generator drew.
  lines.push_back(sound.front() + std::string(1 << 20, '"'));
  lines.push_back(sound.front() + " " + std::string(1 << 20, '\\'));
  std::string manyArguments = sound.front();
  while (manyArguments.size() < (1u << 20)) manyArguments += " /quiet";
  lines.push_back(manyArguments);
  lines.insert(lines.end(), kept.begin(), kept.end());
  return lines;
}

std::string Shown(const std::string& line) { return line.size() > 300 ? line.substr(0, 300) + "..." : line; }

// Runs one parse and says how long it took.
std::chrono::steady_clock::duration Timed(const std::function<void()>& parse) {
  const auto start = std::chrono::steady_clock::now();
  parse();
  return std::chrono::steady_clock::now() - start;
}

std::map<std::string, std::vector<std::uint8_t>> FileContents(const fake::FakeFiles& files) {
  std::map<std::string, std::vector<std::uint8_t>> contents;
  for (const auto& [path, entry] : files.entries) contents[path] = entry.content;
  return contents;
}

TEST(CommandLineDamageTest, TheInstallerTakesALineOrRefusesItWithTwoWritingNothing) {
  for (const std::string& line : Lines(kInstallerLines, 41, {})) {
    SCOPED_TRACE(Shown(line));
    installer::InstallerCommand command;
    EXPECT_LT(Timed([&] { command = installer::ParseInstallerCommand(ArgumentsAfterProgram(line, kInstaller)); }),
              kBound);
    switch (command.mode) {
      case installer::InstallerMode::Wizard:
      case installer::InstallerMode::Usage:
        break;
      case installer::InstallerMode::Unattended:
        // Taken: every number as the settings page would take it.
        EXPECT_TRUE(profilesettings::ValidSettings(command.settings.shutdownMinutes, command.settings.defaultProfile));
        EXPECT_TRUE(command.error.empty());
        break;
      case installer::InstallerMode::BadSwitches: {
        EXPECT_FALSE(command.error.empty());
        EXPECT_TRUE(command.logPath.empty());
        fake::FakeWindows windows;
        const auto files = FileContents(windows.files);
        int exitCode = -1;
        EXPECT_NO_THROW(exitCode = installer::RunUnattendedInstallation(windows.system, command, {}));
        EXPECT_EQ(exitCode, installer::exitcode::kBadSwitches);
        EXPECT_TRUE(ChangingCalls(windows).empty());
        EXPECT_EQ(FileContents(windows.files), files);
        break;
      }
    }
  }
}

TEST(CommandLineDamageTest, TheUninstallerTakesALineOrRefusesItWithTwoWritingNothing) {
  for (const std::string& line : Lines(kUninstallerLines, 42, {})) {
    SCOPED_TRACE(Shown(line));
    uninstaller::UninstallerCommand command;
    EXPECT_LT(
        Timed([&] { command = uninstaller::ParseUninstallerCommand(ArgumentsAfterProgram(line, kUninstaller)); }),
        kBound);
    if (command.mode != uninstaller::UninstallerMode::BadSwitches) {
      EXPECT_TRUE(command.error.empty());
      continue;
    }
    EXPECT_FALSE(command.error.empty());
    EXPECT_TRUE(command.logPath.empty());
    fake::FakeWindows windows;
    const auto files = FileContents(windows.files);
    int exitCode = -1;
    EXPECT_NO_THROW(exitCode = uninstaller::RunUnattendedUninstallation(windows.system, command));
    EXPECT_EQ(exitCode, uninstaller::exitcode::kBadSwitches);
    EXPECT_TRUE(ChangingCalls(windows).empty());
    EXPECT_EQ(FileContents(windows.files), files);
  }
}

TEST(CommandLineDamageTest, TheReportWritesBothFilesWholeOrLeavesTheOldOnes) {
  // A folder in a report's place once let the page replace the last one before the failure.
  const std::vector<std::string> kept = {
      "informe.exe eventos.xml /html=C:\\r\\informe.html /csv=C:\\r",
      "informe.exe eventos.xml /html=C:\\r\\informe.html /csv=C:\\R\\INFORME.HTML",
      "informe.exe eventos.xml /html=informe.csv /csv=C:\\r\\informe.csv",
  };
  for (const std::string& line : Lines(kInformeLines, 43, kept)) {
    SCOPED_TRACE(Shown(line));
    fake::FakeWindows windows;
    fake::FakeEventExport eventExport;
    sys::ExportedEvent event;
    event.provider = "NoctaraQLM";
    event.eventId = 1;
    event.level = 4;
    event.systemTime = "2026-10-05T07:00:00.000Z";
    event.recordId = 1;
    event.computer = "AULA1-PC01";
    event.data = {"Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador."};
    eventExport.exports["eventos.xml"] = {{event}, sys::ExportReading::Whole, std::nullopt};
    windows.files.PutDirectory("C:\\r");
    windows.files.currentDirectory = "C:\\r";
    for (const char* old : {"C:\\r\\informe.html", "C:\\r\\informe.csv", "C:\\r\\informe-noctara.html",
                            "C:\\r\\informe-noctara.csv", "C:\\r\\con blancos.html"}) {
      windows.files.PutFile(old, std::string("el informe anterior"));
    }
    const auto before = FileContents(windows.files);

    informe::Outcome outcome;
    EXPECT_LT(Timed([&] {
                EXPECT_NO_THROW(outcome = informe::RunInforme(windows.files, eventExport,
                                                              ArgumentsAfterProgram(line, kInforme)));
              }),
              kBound);
    const auto after = FileContents(windows.files);
    std::vector<std::string> changed;
    for (const auto& [path, content] : after) {
      const auto old = before.find(path);
      if (old == before.end() || old->second != content) changed.push_back(path);
    }
    if (outcome.exitCode == informe::kWritten && !changed.empty()) {
      // Written: the two reports and nothing else, no temporary left.
      EXPECT_EQ(changed.size(), 2u) << testing::PrintToString(changed);
      for (const std::string& path : changed) EXPECT_EQ(path.find(".tmp"), std::string::npos) << path;
    } else {
      // The usage, or a refusal with its own code: every file as it was.
      EXPECT_TRUE(outcome.exitCode == informe::kWritten || outcome.exitCode == informe::kBadCommandLine ||
                  outcome.exitCode == informe::kExportUnreadable || outcome.exitCode == informe::kNotWritten)
          << outcome.exitCode;
      EXPECT_EQ(after, before) << outcome.exitCode << " " << outcome.error;
    }
  }
}

TEST(CommandLineDamageTest, SetAclTakesOneOfItsTwoFormsOrRefusesWithOneChangingNothing) {
  for (const std::string& line : Lines(kSetAclLines, 44, {})) {
    SCOPED_TRACE(Shown(line));
    fake::FakeWindows windows;
    windows.registry.CreateKeyPath("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios");
    setacl::Outcome outcome;
    EXPECT_LT(Timed([&] { EXPECT_NO_THROW(outcome = setacl::RunSetAcl(windows.system, line)); }), kBound);
    const bool parsed = setacl::ParseCommand(setacl::SplitArguments(line)).has_value();
    if (outcome.exitCode == setacl::exitcode::kUsage) {
      EXPECT_FALSE(parsed);
      EXPECT_EQ(outcome.message, setacl::kUsage);
      EXPECT_TRUE(windows.registrySecurity.writes.empty());
    } else {
      EXPECT_TRUE(parsed);
      EXPECT_TRUE(outcome.exitCode == setacl::exitcode::kDone || outcome.exitCode == setacl::exitcode::kFailed)
          << outcome.exitCode;
      EXPECT_LE(windows.registrySecurity.writes.size(), 1u);
    }
    EXPECT_EQ(windows.OpenHandles(), 0);
  }
}

}  // namespace
}  // namespace noctara
