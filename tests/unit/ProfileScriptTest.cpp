#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ScriptDigests.h"
#include "common/profile/ProfileScript.h"
#include "common/windows/SystemError.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/ProfileSamples.h"

namespace noctara {
namespace {

const std::string kCurrentVersion = "\\Software\\Microsoft\\Windows\\CurrentVersion";
const std::string kScript = "C:\\Program Files\\QLM\\Noctara\\powercfg_qlmenergy.cmd";

std::vector<std::uint8_t> Shipped(const char* name) {
  std::ifstream in(std::string(NOCTARA_SOURCE_DIR) + "/kit/" + name, std::ios::binary);
  EXPECT_TRUE(in.is_open()) << name;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::vector<std::uint8_t> kXpScript = Shipped("powercfg_qlmenergy_w2k_xp.cmd");
const std::vector<std::uint8_t> kVistaScript = Shipped("powercfg_qlmenergy_vista_w7.cmd");

class ProfileScriptTest : public ::testing::Test {
 protected:
  ProfileScriptTest() { windows_.registry.SetString(kCurrentVersion, "ProgramFilesDir", "C:\\Program Files"); }
  void TearDown() override { EXPECT_EQ(windows_.OpenHandles(), 0) << "a handle was left open"; }
  static bool Started(const ProfileApplication& applied) {
    return applied.outcome == ProfileApplication::Outcome::Started;
  }
  fake::FakeWindows windows_;
  sys::System& system_ = windows_.system;
};

TEST_F(ProfileScriptTest, PathIsTheProgramFilesFolderWithOneBackslash) {
  struct Case {
    const char* programFiles;
    const char* path;
  };
  const Case cases[] = {
      {"C:\\Program Files", "C:\\Program Files\\QLM\\Noctara\\powercfg_qlmenergy.cmd"},
      {"C:\\Program Files\\", "C:\\Program Files\\QLM\\Noctara\\powercfg_qlmenergy.cmd"},
      {"D:\\Archivos de programa", "D:\\Archivos de programa\\QLM\\Noctara\\powercfg_qlmenergy.cmd"},
  };
  for (const Case& c : cases) {
    windows_.registry.SetString(kCurrentVersion, "ProgramFilesDir", c.programFiles);
    EXPECT_EQ(ProfileScriptPath(system_), c.path);
  }
}

TEST_F(ProfileScriptTest, AnUnknownProgramFilesFolderIsAnOutcomeOfTheApplicationAndRaisesElsewhere) {
  // Present but empty: no folder, and no script looked for either.
  windows_.registry.SetString(kCurrentVersion, "ProgramFilesDir", "");
  EXPECT_EQ(ProfileScriptPath(system_), "");

  windows_.registry.Refuse(sys::RegRoot::LocalMachine, kCurrentVersion, fake::FakeRegistry::Refusal::Open);
  EXPECT_THROW(ProfileScriptPath(system_), SystemError);

  windows_.sessions.consoleUserSid = "S-1-5-21-7-7-7-1001";
  // A script at the root of the current drive must not be taken for ours.
  windows_.files.PutFile("\\QLM\\Noctara\\powercfg_qlmenergy.cmd", kVistaScript);
  for (ScriptLaunch launch : {ScriptLaunch::AsConsoleUser, ScriptLaunch::ThroughShell}) {
    const ProfileApplication applied = ApplyProfile(system_, PowerProfile(), launch, sys::kNoHandle);
    EXPECT_EQ(applied.outcome, ProfileApplication::Outcome::ProgramFilesUnknown);
    EXPECT_EQ(applied.programFilesFailure, sys::error::kAccessDenied);
  }
  EXPECT_TRUE(windows_.sessions.started.empty());
  EXPECT_TRUE(windows_.shell.executions.empty());
}

TEST_F(ProfileScriptTest, ArgumentsQuoteThePathAndListTheValuesInExternalOrder) {
  EXPECT_EQ(ProfileScriptArguments(system_, PowerProfile()), "/c \"" + kScript + "\" 0 0 0 0 0 0 0 0");
  EXPECT_EQ(ProfileScriptArguments(system_, samples::Distinct(10)), "/c \"" + kScript + "\" 11 12 13 14 15 16 17 -18");

  windows_.registry.SetString(kCurrentVersion, "ProgramFilesDir", "D:\\Archivos de programa\\");
  EXPECT_EQ(ProfileScriptArguments(system_, samples::Distinct(40)),
            "/c \"D:\\Archivos de programa\\QLM\\Noctara\\powercfg_qlmenergy.cmd\" 41 42 43 44 45 46 47 -48");
}

TEST_F(ProfileScriptTest, DigestTestTable) {
  const std::string vista = kExpectedScriptDigests[1];
  std::vector<std::uint8_t> altered = kVistaScript;
  altered[altered.size() / 2] ^= 0x01;
  std::string lower = vista;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ASSERT_NE(lower, vista);

  const std::string longFolder = "C:\\" + std::string(240, 'a') + "\\";
  const std::string path255 = longFolder + std::string(255 - longFolder.size(), 'b');
  const std::string path256 = path255 + "b";
  // 255 characters, more bytes: accented letters count once.
  const std::string accented255 = longFolder + std::string(255 - longFolder.size() - 2, 'b') + "éé";

  windows_.files.PutFile("C:\\vista.cmd", kVistaScript);
  windows_.files.PutFile("C:\\xp.cmd", kXpScript);
  windows_.files.PutFile("C:\\vacio.cmd", std::vector<std::uint8_t>());
  windows_.files.PutFile("C:\\alterado.cmd", altered);
  windows_.files.PutFile("C:\\cerrado.cmd", kVistaScript);
  windows_.files.entries["c:\\cerrado.cmd"].unreadable = true;
  windows_.files.PutFile(path255, kVistaScript);
  windows_.files.PutFile(path256, kVistaScript);
  windows_.files.PutFile(accented255, kVistaScript);

  struct Case {
    std::string path;
    std::string expected;
    bool matches;
  };
  const Case cases[] = {
      {"C:\\vista.cmd", vista, true},
      {"C:\\xp.cmd", kExpectedScriptDigests[0], true},
      {"C:\\xp.cmd", vista, false},
      {"C:\\ausente.cmd", vista, false},
      {"C:\\vacio.cmd", "D41D8CD98F00B204E9800998ECF8427E", false},  // the digest of no bytes
      {"C:\\alterado.cmd", vista, false},
      {"C:\\cerrado.cmd", vista, false},
      {"C:\\vista.cmd", lower, false},
      {path255, vista, true},
      {accented255, vista, true},
      {path256, vista, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileMatchesDigest(windows_.files, c.path, c.expected), c.matches) << c.path << " " << c.expected;
  }
}

TEST_F(ProfileScriptTest, EitherShippedVariantIsIntactWhateverWindowsRuns) {
  // The shipped script with its last byte changed.
  std::vector<std::uint8_t> altered(kXpScript.begin(), kXpScript.end() - 1);
  altered.push_back(static_cast<std::uint8_t>(kXpScript.back() ^ 0x20));
  struct Case {
    const char* name;
    std::vector<std::uint8_t> content;
    bool intact;
  };
  const Case cases[] = {{"xp", kXpScript, true}, {"vista", kVistaScript, true}, {"altered", altered, false}};
  for (bool onXp : {false, true}) {
    windows_.machine.version = onXp ? sys::OsVersion{sys::platform::kNt, 5, 1, 2600, "Service Pack 3"}
                                    : sys::OsVersion{sys::platform::kNt, 6, 1, 7601, "Service Pack 1"};
    for (const Case& c : cases) {
      windows_.files.PutFile(kScript, c.content);
      EXPECT_EQ(ScriptIsIntact(system_), c.intact) << c.name << (onXp ? " on XP" : " on 7");
    }
  }
  windows_.files.DeleteFile(kScript);
  EXPECT_FALSE(ScriptIsIntact(system_));
}

TEST_F(ProfileScriptTest, ServiceStartsTheScriptAsTheConsoleUser) {
  windows_.sessions.consoleUserSid = "S-1-5-21-7-7-7-1001";
  windows_.files.PutFile(kScript, kVistaScript);
  EXPECT_TRUE(Started(ApplyProfile(system_, samples::Distinct(10), ScriptLaunch::AsConsoleUser, sys::kNoHandle)));
  ASSERT_EQ(windows_.sessions.started.size(), 1u);
  EXPECT_EQ(windows_.sessions.started[0].commandLine, "cmd.exe /c \"" + kScript + "\" 11 12 13 14 15 16 17 -18");
  EXPECT_EQ(windows_.sessions.started[0].userSid, "S-1-5-21-7-7-7-1001");
  EXPECT_TRUE(windows_.shell.executions.empty());
}

TEST_F(ProfileScriptTest, ProfileToolStartsTheScriptThroughTheShellOwnedByItsWindow) {
  windows_.files.PutFile(kScript, kXpScript);
  EXPECT_TRUE(Started(ApplyProfile(system_, PowerProfile(), ScriptLaunch::ThroughShell, 0x5150)));
  ASSERT_EQ(windows_.shell.executions.size(), 1u);
  const auto& run = windows_.shell.executions[0];
  EXPECT_EQ(run.owner, 0x5150u);
  EXPECT_EQ(run.verb, "open");
  EXPECT_EQ(run.file, "cmd.exe");
  EXPECT_EQ(run.parameters, "/c \"" + kScript + "\" 0 0 0 0 0 0 0 0");
  EXPECT_EQ(run.directory, "");
  EXPECT_EQ(run.show, sys::show::kHide);
  EXPECT_TRUE(windows_.sessions.started.empty());
}

TEST_F(ProfileScriptTest, AFailedStartStillCountsAsApplied) {
  windows_.files.PutFile(kScript, kVistaScript);
  // Nobody at the console; the shell cannot find cmd.exe.
  EXPECT_TRUE(Started(ApplyProfile(system_, PowerProfile(), ScriptLaunch::AsConsoleUser, sys::kNoHandle)));
  EXPECT_TRUE(windows_.sessions.started.empty());
  windows_.shell.shellExecuteResult = 2;
  EXPECT_TRUE(Started(ApplyProfile(system_, PowerProfile(), ScriptLaunch::ThroughShell, 0x5150)));
}

TEST_F(ProfileScriptTest, AnAlteredScriptIsNeverStarted) {
  windows_.sessions.consoleUserSid = "S-1-5-21-7-7-7-1001";
  std::vector<std::uint8_t> altered = kVistaScript;
  altered[0] = '#';
  windows_.files.PutFile(kScript, altered);
  for (ScriptLaunch launch : {ScriptLaunch::AsConsoleUser, ScriptLaunch::ThroughShell}) {
    EXPECT_EQ(ApplyProfile(system_, PowerProfile(), launch, 0x5150).outcome,
              ProfileApplication::Outcome::ScriptNotIntact);
  }
  EXPECT_TRUE(windows_.sessions.started.empty());
  EXPECT_TRUE(windows_.shell.executions.empty());
}

}  // namespace
}  // namespace noctara
