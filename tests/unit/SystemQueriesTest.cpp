/*
 * Checks the system query helpers against a fake Windows whose machine, registry and process
 * fields each case sets before the call: sorting the version into a code, a name and a supported
 * flag; reading ProgramFilesDir as stored, or refusing it; the length limit on the system folder;
 * and whether a token lists administrators. Each case builds its own FakeWindows, so nothing
 * carries from one row to the next. Many cases also require OpenHandles to be 0 afterwards, so
 * every key or token a helper opens must be closed again, on failure too. Failures are checked as
 * a thrown SystemError and, for ProgramFilesDir, also as the failure code of the read that does
 * not throw.
 */
#include <gtest/gtest.h>

#include <functional>

#include "common/settings/RegistrySchema.h"
#include "common/windows/SystemError.h"
#include "common/windows/SystemQueries.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {
namespace {

using sys::OsVersion;
namespace platform = sys::platform;

// The table fixes the sorting. On 4.10 only the CSD text " A " gives Second Edition, while "A" and
// " B" stay plain Windows 98. Unknown 4.x minors, NT 6.2 and later, and Win32s give -1 with the
// unknown name. Only XP, Vista and 7 are supported.
TEST(WindowsVersionTest, ClassificationTable) {
  struct Case {
    OsVersion version;
    int code;
    const char* name;
    bool supported;
  };
  const Case cases[] = {
      {{platform::kWindows, 4, 0, 950, ""}, 0, "Windows 95", false},
      {{platform::kWindows, 4, 10, 1998, ""}, 1, "Windows 98", false},
      {{platform::kWindows, 4, 10, 2222, " B"}, 1, "Windows 98", false},
      {{platform::kWindows, 4, 10, 2222, " A "}, 2, "Windows 98 Second Edition", false},
      {{platform::kWindows, 4, 10, 2222, "A"}, 1, "Windows 98", false},
      {{platform::kWindows, 4, 90, 3000, ""}, 3, "Windows Millenium", false},
      {{platform::kWindows, 4, 20, 0, ""}, -1, "Sistema Operativo Desconocido.", false},
      {{platform::kNt, 3, 51, 1057, ""}, 4, "Windows NT", false},
      {{platform::kNt, 4, 0, 1381, "Service Pack 6a"}, 4, "Windows NT", false},
      {{platform::kNt, 5, 0, 2195, ""}, 5, "Windows 2000", false},
      {{platform::kNt, 5, 1, 2600, "Service Pack 3"}, 6, "Windows XP", true},
      {{platform::kNt, 5, 2, 3790, ""}, 7, "Windows 2003", false},
      {{platform::kNt, 6, 0, 6002, "Service Pack 2"}, 8, "Windows Vista", true},
      {{platform::kNt, 6, 1, 7601, "Service Pack 1"}, 9, "Windows 7", true},
      {{platform::kNt, 6, 2, 9200, ""}, -1, "Sistema Operativo Desconocido.", false},
      {{platform::kNt, 10, 0, 19041, ""}, -1, "Sistema Operativo Desconocido.", false},
      {{platform::kWin32s, 1, 0, 0, ""}, -1, "Sistema Operativo Desconocido.", false},
  };
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    windows.machine.version = c.version;
    // The label holds only major and minor, so the three 4.10 rows are told apart in a failure
    // message by their order alone.
    const std::string label = std::to_string(c.version.major) + "." + std::to_string(c.version.minor);
    EXPECT_EQ(GetWindowsVersion(windows.system), c.code) << label;
    EXPECT_EQ(WindowsVersionName(windows.system), c.name) << label;
    EXPECT_EQ(IsSupportedWindows(windows.system), c.supported) << label;
  }
}

// A failed version query gets the same -1 and unknown name as an unrecognised version, and is
// never supported.
TEST(WindowsVersionTest, FailedQueryIsUnknown) {
  fake::FakeWindows windows;
  windows.machine.versionFails = true;
  EXPECT_EQ(GetWindowsVersion(windows.system), -1);
  EXPECT_EQ(WindowsVersionName(windows.system), "Sistema Operativo Desconocido.");
  EXPECT_FALSE(IsSupportedWindows(windows.system));
}

// The value comes back untouched: a trailing backslash is kept, an expandable string is not
// expanded, a lower-case value name is still found, and a DWORD of 7 comes back as its decimal
// text "7".
TEST(ProgramFilesDirTest, ValueIsReturnedAsStored) {
  struct Case {
    std::function<void(fake::FakeRegistry&)> arrange;
    std::string expected;
  };
  const std::string key = schema::kWindowsCurrentVersionKey;
  const Case cases[] = {
      {[&](fake::FakeRegistry& r) { r.SetString(key, "ProgramFilesDir", "C:\\Program Files"); }, "C:\\Program Files"},
      {[&](fake::FakeRegistry& r) { r.SetString(key, "ProgramFilesDir", "D:\\Programas\\"); }, "D:\\Programas\\"},
      {[&](fake::FakeRegistry& r) { r.SetString(key, "programfilesdir", "%SystemDrive%\\PF", sys::regtype::kExpandSz); },
       "%SystemDrive%\\PF"},
      {[&](fake::FakeRegistry& r) { r.SetDword(key, "ProgramFilesDir", 7); }, "7"},
  };
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    c.arrange(windows.registry);
    EXPECT_EQ(GetProgramFilesDir(windows.system), c.expected);
    EXPECT_EQ(windows.OpenHandles(), 0);
  }
}

// Binary data keeps its embedded NULs, so a terminating NUL or a NUL between two paths leaves a
// control character in the text, just as CR LF or a tab does, and each such value is refused.
TEST(ProgramFilesDirTest, AValueHoldingAControlCharacterIsNoFolder) {
  const std::string key = schema::kWindowsCurrentVersionKey;
  const auto bytes = [](const std::string& text) { return std::vector<std::uint8_t>(text.begin(), text.end()); };
  const std::vector<std::function<void(fake::FakeRegistry&)>> refused = {
      // Binary data is taken whole, NULs and all.
      [&](fake::FakeRegistry& r) { r.SetRaw(key, "ProgramFilesDir", sys::regtype::kBinary, bytes({"C:\\Program Files\0", 17})); },
      [&](fake::FakeRegistry& r) { r.SetRaw(key, "ProgramFilesDir", sys::regtype::kBinary, bytes({"C:\\PF\0D:\\x", 11})); },
      [&](fake::FakeRegistry& r) { r.SetString(key, "ProgramFilesDir", "C:\\Program Files\r\n"); },
      [&](fake::FakeRegistry& r) { r.SetString(key, "ProgramFilesDir", "C:\\Program\tFiles"); },
  };
  for (std::size_t i = 0; i < refused.size(); ++i) {
    SCOPED_TRACE(i);
    fake::FakeWindows windows;
    refused[i](windows.registry);
    // Both reads agree: the throwing one raises SystemError, and the other returns an empty folder
    // with kBadPathname.
    EXPECT_THROW(GetProgramFilesDir(windows.system), SystemError);
    const ProgramFilesDirRead read = ReadProgramFilesDir(windows.system);
    EXPECT_EQ(read.folder, "");
    EXPECT_EQ(read.failure, sys::error::kBadPathname);
  }
  fake::FakeWindows windows;
  // The string overload of bytes copies only the visible characters, so this binary value has no
  // NUL and is taken as the folder.
  windows.registry.SetRaw(key, "ProgramFilesDir", sys::regtype::kBinary, bytes("C:\\Programas"));
  EXPECT_EQ(GetProgramFilesDir(windows.system), "C:\\Programas") << "binary data without a NUL is a folder";
}

// The key exists but has no value. The throwing read raises, the other reports kCantRead rather
// than kBadPathname, and the opened key is still closed.
TEST(ProgramFilesDirTest, MissingValueRaisesInWindowProgramsAndIsAFailureOfTheRead) {
  fake::FakeWindows windows;
  windows.registry.CreateKeyPath(schema::kWindowsCurrentVersionKey);
  EXPECT_THROW(GetProgramFilesDir(windows.system), SystemError);
  const ProgramFilesDirRead read = ReadProgramFilesDir(windows.system);
  EXPECT_EQ(read.folder, "");
  EXPECT_EQ(read.failure, sys::error::kCantRead);
  EXPECT_EQ(windows.OpenHandles(), 0);
}

TEST(SystemDirTest, FolderThatFitsIsReturnedWhole) {
  fake::FakeWindows windows;
  windows.machine.systemDirectory = "C:\\WINDOWS\\system32";
  EXPECT_EQ(GetSystemDir(windows.system), "C:\\WINDOWS\\system32");
  // Three characters of "C:\" plus 256 make 259, which leaves room for the terminating NUL in a
  // 260-character buffer.
  windows.machine.systemDirectory = "C:\\" + std::string(256, 'x');  // 259 characters: still fits
  EXPECT_EQ(GetSystemDir(windows.system).size(), 259u);
}

TEST(SystemDirTest, TooLongOrUnreadableFolderIsAnError) {
  fake::FakeWindows windows;
  windows.machine.systemDirectory = "C:\\" + std::string(257, 'x');  // 260 characters: no room for the NUL
  EXPECT_THROW(GetSystemDir(windows.system), SystemError);

  // The error text must equal the fake machine's own message for kAccessDenied, so the helper has
  // to carry the system's message through unchanged.
  windows.machine.systemDirectoryFails = true;
  try {
    GetSystemDir(windows.system);
    FAIL() << "an unreadable folder must raise";
  } catch (const SystemError& error) {
    EXPECT_EQ(std::string(error.what()), windows.machine.ErrorMessage(sys::error::kAccessDenied));
  }
}

// Group lists for the token check. A present thread token decides alone, whatever the process
// token holds. Administrators marked deny-only never count. A failed process token with no thread
// token gives false. Over fifty domain groups ahead of Administrators must not stop the search.
TEST(IsAdministratorTest, TokenTable) {
  const sys::TokenGroup admins{"S-1-5-32-544", 0x0F};
  const sys::TokenGroup denyOnlyAdmins{"S-1-5-32-544", 0x10};
  const sys::TokenGroup users{"S-1-5-32-545", 0x07};
  const sys::TokenGroup everyone{"S-1-1-0", 0x07};
  // A domain technician: some fifty domain groups, several kilobytes of list, before Administrators.
  std::vector<sys::TokenGroup> technician{everyone, users};
  for (int rid = 1100; rid < 1150; ++rid) {
    technician.push_back({"S-1-5-21-1844237615-1977436387-1417001333-" + std::to_string(rid), 0x07});
  }
  // The copy is taken before admins is appended, so technicianWithoutRights and technicianFiltered
  // lack the plain Administrators entry.
  std::vector<sys::TokenGroup> technicianWithoutRights = technician;
  technician.push_back(admins);
  std::vector<sys::TokenGroup> technicianFiltered = technicianWithoutRights;
  technicianFiltered.push_back(denyOnlyAdmins);

  struct Case {
    const char* label;
    std::optional<std::vector<sys::TokenGroup>> thread;
    std::vector<sys::TokenGroup> process;
    bool processFails;
    bool expected;
  };
  const Case cases[] = {
      {"process token lists administrators", std::nullopt, {everyone, admins}, false, true},
      {"administrators for deny only do not count", std::nullopt, {users, denyOnlyAdmins}, false, false},
      {"plain user", std::nullopt, {everyone, users}, false, false},
      {"thread token decides", std::vector<sys::TokenGroup>{users}, {admins}, false, false},
      {"thread token of an administrator", std::vector<sys::TokenGroup>{admins}, {users}, false, true},
      {"no token at all", std::nullopt, {admins}, true, false},
      {"a technician in many domain groups", std::nullopt, technician, false, true},
      {"many domain groups and no administrators", std::nullopt, technicianWithoutRights, false, false},
      {"many domain groups, administrators for deny only", std::nullopt, technicianFiltered, false, false},
      {"thread token of many groups", technician, {users}, false, true},
  };
  for (const Case& c : cases) {
    fake::FakeWindows windows;
    windows.processes.threadTokenGroups = c.thread;
    windows.processes.processTokenGroups = c.process;
    windows.processes.processTokenFails = c.processFails;
    EXPECT_EQ(IsAdministrator(windows.system), c.expected) << c.label;
    EXPECT_EQ(windows.OpenHandles(), 0) << c.label;
  }
}

}  // namespace
}  // namespace noctara
