// The one-copy lock of the installer and uninstaller: a file held open for nobody else in our
// folder for administrators, which no user can make first.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/setup/InstanceLock.h"
#include "common/text/Text.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/AnotherCopy.h"

namespace noctara {
namespace {

const std::string kQlm = "C:\\Program Files\\QLM";
const std::string kFolder = kQlm + "\\Noctara-registros";
const std::string kLock = kFolder + "\\instalacion.bloqueo";
const std::string kUser = "S-1-5-21-1004336348-1177238915-682003330-1012";

void ArrangeProgramFiles(fake::FakeWindows& windows) {
  windows.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
  windows.files.PutDirectory("C:\\Program Files");
}

TEST(InstanceLock, HeldInAFolderForAdministratorsAndGoneWithTheCopyThatHeldIt) {
  struct Case {
    const char* what;
    std::function<void(fake::FakeFiles&)> arrange;
    bool folderMade;   // for the system account and Administrators alone
    bool folderStays;  // after the copy ends
  };
  const Case cases[] = {
      {"a computer never installed: both folders made, and taken away again", [](fake::FakeFiles&) {}, true, false},
      {"the program folder there: only the lock's folder made and taken away",
       [](fake::FakeFiles& files) { files.PutDirectory(kQlm + "\\Noctara"); }, true, false},
      {"an empty folder a copy cut short left: taken away",
       [](fake::FakeFiles& files) {
         files.PutDirectory(kQlm + "\\Noctara");
         files.PutDirectory(kFolder);
       },
       false, false},
      {"our folder there with an earlier run's log: both stay",
       [](fake::FakeFiles& files) {
         files.PutDirectory(kQlm);
         files.PutDirectory(kFolder);
         files.PutFile(kFolder + "\\noctara-instalador.log", "earlier");
       },
       false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake::FakeWindows windows;
    ArrangeProgramFiles(windows);
    c.arrange(windows.files);
    const bool programFolderThere = windows.files.Exists(kQlm + "\\Noctara");
    {
      const InstanceLock lock(windows.system);
      EXPECT_TRUE(lock.Held());
      EXPECT_FALSE(lock.AnotherCopyRuns());
      EXPECT_TRUE(windows.files.Exists(kLock));
      EXPECT_EQ(windows.files.entries.at(AsciiLower(kFolder)).administratorsOnly, c.folderMade);

      const InstanceLock second(windows.system);
      EXPECT_FALSE(second.Held());
      EXPECT_TRUE(second.AnotherCopyRuns());
    }
    EXPECT_FALSE(windows.files.Exists(kLock));
    EXPECT_TRUE(windows.files.openFiles.empty());
    EXPECT_EQ(windows.files.Exists(kFolder), c.folderStays);
    EXPECT_EQ(windows.files.Exists(kQlm), c.folderStays || programFolderThere);
    EXPECT_TRUE(InstanceLock(windows.system).Held()) << "the lock outlived its copy";
  }
}

// Whatever a user who is no administrator made or holds, he blocks no installation or removal:
// only a copy of ours holding the file in our folder does.
TEST(InstanceLock, OnlyAnotherCopyOfOursBlocks) {
  struct Case {
    const char* what;
    std::function<void(fake::FakeWindows&)> arrange;
    bool held;
    bool anotherCopy;
  };
  const Case cases[] = {
      {"another copy holds the lock", [](fake::FakeWindows& w) { AnotherCopyHoldsTheLock(w); }, false, true},
      {"a user made the folder and holds a file of that name in it",
       [](fake::FakeWindows& w) {
         AnotherCopyHoldsTheLock(w);
         w.files.entries[AsciiLower(kFolder)].ownerSid = kUser;
       },
       false, false},
      {"a file where the folder goes", [](fake::FakeWindows& w) {
         w.files.PutDirectory(kQlm);
         w.files.PutFile(kFolder, "");
       },
       false, false},
      {"a Program Files value holding a control character",
       [](fake::FakeWindows& w) {
         w.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                              "C:\\Program\tFiles");
       },
       false, false},
      {"a Program Files folder that is no full path",
       [](fake::FakeWindows& w) {
         w.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "QLM");
       },
       false, false},
      {"our folder made by the system account", [](fake::FakeWindows& w) {
         w.files.PutDirectory(kQlm);
         w.files.PutDirectory(kFolder);
         w.files.entries[AsciiLower(kFolder)].ownerSid = "S-1-5-18";
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake::FakeWindows windows;
    ArrangeProgramFiles(windows);
    c.arrange(windows);
    const InstanceLock lock(windows.system);
    EXPECT_EQ(lock.Held(), c.held);
    EXPECT_EQ(lock.AnotherCopyRuns(), c.anotherCopy);
    EXPECT_EQ(windows.OpenHandles(), 0);
  }
}

}  // namespace
}  // namespace noctara
