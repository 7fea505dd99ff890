// The log of an unattended run, which the system account may write where users can reach: only
// into a folder of ours and a file of ours, never through a link, and never at the cost of the run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/setup/RunLog.h"
#include "common/text/Text.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {
namespace {

// Our folder, under a parent that every case creates. Any folder at this path was therefore made
// either by RunLog or by the case's arrange step.
const std::string kFolder = "C:\\Program Files\\QLM\\Noctara-registros";
const std::string kLog = kFolder + "\\noctara-instalador.log";
// Owner SID given to a folder or file that a user made first. RunLog must not write into either.
const std::string kUser = "S-1-5-21-1004336348-1177238915-682003330-1012";
// Target of the hard-link case. Its content is compared afterwards to show that nothing reached it
// through the link.
const std::string kSystemFile = "C:\\Windows\\system32\\config\\SYSTEM";

TEST(RunLog, WritesOnlyIntoAFolderAndAFileOfOurs) {
  struct Case {
    const char* what;
    std::function<void(fake::FakeFiles&)> arrange;
    bool written;
  };
  // Each case arranges the files, adds two lines and states whether they must have been written. A
  // refusal shows as false from Add.
  const Case cases[] = {
      {"a new folder, made for the system account and Administrators alone", [](fake::FakeFiles&) {}, true},
      {"our folder and our file from an earlier run",
       [](fake::FakeFiles& files) {
         files.PutDirectory(kFolder);
         files.PutFile(kLog, "an earlier run's log, longer than this one's");
       },
       true},
      {"a folder made by the system account", [](fake::FakeFiles& files) {
         files.PutDirectory(kFolder);
         // The local system account's SID. A folder it owns is accepted just like one RunLog made.
         files.entries[AsciiLower(kFolder)].ownerSid = "S-1-5-18";
       },
       true},
      {"a folder a user made first",
       [](fake::FakeFiles& files) {
         files.PutDirectory(kFolder);
         files.entries[AsciiLower(kFolder)].ownerSid = kUser;
       },
       false},
      {"a file a user made first in our folder",
       [](fake::FakeFiles& files) {
         files.PutDirectory(kFolder);
         files.PutFile(kLog, "the user's");
         files.entries[AsciiLower(kLog)].ownerSid = kUser;
       },
       false},
      {"a hard link to a system file",
       [](fake::FakeFiles& files) {
         files.PutDirectory(kFolder);
         files.PutFile(kSystemFile, "the registry's hive");
         // The log's name becomes a second name for the system file, so writing the log would
         // write into the hive.
         files.PutHardLink(kLog, kSystemFile);
       },
       false},
      {"a link at the log's name",
       [](fake::FakeFiles& files) {
         files.PutDirectory(kFolder);
         files.PutFile(kLog, "");
         // Marked as a reparse point: a link at the log's name is refused as well.
         files.entries[AsciiLower(kLog)].reparsePoint = true;
       },
       false},
      {"a folder at the log's name", [](fake::FakeFiles& files) { files.PutDirectory(kLog); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh fake per case, so one case's files cannot leak into the next.
    fake::FakeWindows windows;
    // Only the parent exists, so RunLog has to make kFolder itself unless the case put one there.
    windows.files.PutDirectory("C:\\Program Files\\QLM");
    c.arrange(windows.files);
    // The log's content before the run, so a refused case can show the file was left as it was.
    const std::string before = windows.files.Exists(kLog) ? windows.files.Content(kLog) : "";
    const std::string systemFile = windows.files.Exists(kSystemFile) ? windows.files.Content(kSystemFile) : "";
    {
      RunLog log(windows.system, kLog);
      // Add reports, line by line, whether the line reached the file, and both lines must agree
      // with the case.
      EXPECT_EQ(log.Add("Instalación desatendida de Noctara."), c.written);
      EXPECT_EQ(log.Add("Código de salida 0."), c.written);
    }
    EXPECT_TRUE(windows.files.openFiles.empty()) << "the log's file is closed with the log";
    if (c.written) {
      // The earlier, longer log is gone entirely: the file holds only this run's two lines, each
      // ending in CR LF, with no leftover tail.
      EXPECT_EQ(windows.files.Content(kLog), "Instalación desatendida de Noctara.\r\nCódigo de salida 0.\r\n");
    } else if (windows.files.Exists(kLog) && !windows.files.entries.at(AsciiLower(kLog)).isDirectory) {
      EXPECT_EQ(windows.files.Content(kLog), before);
    }
    if (!systemFile.empty()) {
      EXPECT_EQ(windows.files.Content(kSystemFile), systemFile);
    }
  }
}

TEST(RunLog, AFolderItMakesLetsOnlyTheSystemAccountAndAdministratorsIn) {
  fake::FakeWindows windows;
  windows.files.PutDirectory("C:\\Program Files\\QLM");
  RunLog log(windows.system, kLog);
  ASSERT_TRUE(log.Add("línea"));
  // A folder that RunLog makes itself gets an access list for the system account and
  // Administrators only.
  EXPECT_TRUE(windows.files.entries.at(AsciiLower(kFolder)).administratorsOnly);
  // A folder that was already there keeps the access list it had.
  fake::FakeWindows again;
  again.files.PutDirectory(kFolder);
  RunLog second(again.system, kLog);
  ASSERT_TRUE(second.Add("línea"));
  EXPECT_FALSE(again.files.entries.at(AsciiLower(kFolder)).administratorsOnly);
}

TEST(RunLog, APathThatIsNotFullOrWhoseParentIsMissingWritesNothing) {
  // A bare name, a relative path, and a full path whose parent folders do not exist. Each is
  // refused without creating anything.
  for (const char* path : {"noctara.log", "Temp\\noctara.log", "Z:\\no\\hay\\noctara.log"}) {
    SCOPED_TRACE(path);
    fake::FakeWindows windows;
    RunLog log(windows.system, path);
    EXPECT_FALSE(log.Add("línea"));
    EXPECT_FALSE(windows.files.Exists(path));
  }
}

}  // namespace
}  // namespace noctara
