/*
 * Tests the SetACL replacement at two levels. The first level checks that the parser accepts
 * exactly the lines the installer and uninstaller pass, refuses every other form, and splits a
 * command line as the Windows runtime does. The second level runs whole lines through RunSetAcl
 * against a fake Windows and checks how the INTERACTIVE trustee's entries are added, merged or
 * removed on the users key. The fixture creates that key so it starts with the fake's default
 * list. The fake's write log shows whether a run rewrote the list, which is how the tests check
 * idempotence and that failures leave the key untouched.
 */
#include <gtest/gtest.h>

#include "tests/fake/FakeWindows.h"
#include "tools/setacl/KeyPermissions.h"
#include "tools/setacl/SetAcl.h"
#include "tools/setacl/SetAclCommandLine.h"

namespace noctara::sys {
// Entries read as in a failure message: "allow 0x2 0xf003f S-1-5-4".
void PrintTo(const AccessEntry& entry, std::ostream* out) {
  *out << (entry.type == acetype::kDeny ? "deny" : "allow") << std::hex << " 0x" << int{entry.flags} << " 0x"
       << entry.mask << std::dec << " " << entry.sid;
}
}  // namespace noctara::sys

namespace noctara::setacl {
namespace {

using sys::AccessEntry;
using sys::AccessList;
namespace aceflag = sys::aceflag;
namespace acetype = sys::acetype;

// Every accepted command must resolve ".\INTERACTIVE" to this SID, whatever the action (checked at
// the end of the acceptance loop).
constexpr const char* kInteractive = "S-1-5-4";
// The parsed object name: the "hklm" prefix becomes "MACHINE", and the rest of the path keeps the
// case it was given in.
constexpr const char* kUsersKey = "MACHINE\\software\\qlm\\noctara\\perfil_energetico\\usuarios";

// The lines the installer and the uninstaller pass, as the shell hands them over: the program's
// quoted path, a blank, the parameters.
std::string Line(const std::string& parameters) {
  // SplitArguments drops the first argument, so only the parameters reach ParseCommand; the first
  // splitting case shows a bare program name yields no arguments.
  return "\"C:\\Program Files\\QLM\\Noctara\\SetACL.exe\" " + parameters;
}

// The entry a full grant is expected to append: an allow with container-inherit as its only flag
// and the full-control mask.
const AccessEntry kInteractiveFull{acetype::kAllow, aceflag::kContainerInherit, kFullControl, kInteractive};

TEST(SetAclCommandLine, AcceptsEveryLineTheInstallerAndUninstallerPass) {
  struct Case {
    const char* parameters;
    Action action;
    const char* objectName;
    // Defaults to 0, so the removal cases also assert that a RemoveTrustee command carries no
    // access mask.
    std::uint32_t access = 0;
  };
  // The table covers lowercase "p:full", the mixed-case "P:Full" of an older installer (the
  // permission word is matched regardless of case), a double blank before -ace, and "p:records",
  // which must map to 0x2001F.
  const Case cases[] = {
      {R"(-on "hklm\software\microsoft\windows\currentversion\controls folder\powercfg" -ot reg -actn ace -ace "n:.\INTERACTIVE;p:full")",
       Action::Grant, "MACHINE\\software\\microsoft\\windows\\currentversion\\controls folder\\powercfg", 0xF003F},
      {R"(-on "hklm\system\currentcontrolset\control\session manager\power" -ot reg -actn ace -ace "n:.\INTERACTIVE;p:full")",
       Action::Grant, "MACHINE\\system\\currentcontrolset\\control\\session manager\\power", 0xF003F},
      // Two blanks before the second -ace.
      {R"(-on "hklm\software\qlm\noctara\perfil_energetico\usuarios" -ot reg -actn ace  -ace "n:.\INTERACTIVE;p:records")",
       Action::Grant, kUsersKey, 0x2001F},
      // What an older installer asked for.
      {R"(-on "hklm\software\qlm\noctara\perfil_energetico\usuarios" -ot reg -actn ace  -ace "n:.\INTERACTIVE;P:Full")",
       Action::Grant, kUsersKey, 0xF003F},
      {R"(-on "hklm\software\microsoft\windows\currentversion\controls folder\powercfg" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl")",
       Action::RemoveTrustee, "MACHINE\\software\\microsoft\\windows\\currentversion\\controls folder\\powercfg"},
      {R"(-on "hklm\system\currentcontrolset\control\session manager\power" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl")",
       Action::RemoveTrustee, "MACHINE\\system\\currentcontrolset\\control\\session manager\\power"},
      {R"(-on "hklm\software\qlm\noctara\perfil_energetico\usuarios" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl")",
       Action::RemoveTrustee, kUsersKey},
  };
  for (const Case& c : cases) {
    const std::optional<Command> command = ParseCommand(SplitArguments(Line(c.parameters)));
    // ASSERT, not EXPECT: the checks below dereference the optional, which would be undefined if
    // parsing failed.
    ASSERT_TRUE(command.has_value()) << c.parameters;
    EXPECT_EQ(command->action, c.action) << c.parameters;
    EXPECT_EQ(command->objectName, c.objectName) << c.parameters;
    EXPECT_EQ(command->trusteeSid, kInteractive) << c.parameters;
    EXPECT_EQ(command->access, c.access) << c.parameters;
  }
}

// Each line is refused for exactly one reason. The reasons are: empty, help, an unquoted key split
// at its blank, a hive other than hklm, the bare hive root, an object type other than reg, an
// unknown permission, another trustee, a missing permission, -trst with the ace action, a trustee
// action other than remtrst, the sacl target, a trailing option, and options out of their fixed
// order.
TEST(SetAclCommandLine, RefusesEveryOtherForm) {
  const char* const refused[] = {
      "",
      "-help",
      // The key unquoted: its blank splits it in two.
      R"(-on hklm\system\currentcontrolset\control\session manager\power -ot reg -actn ace -ace "n:.\INTERACTIVE;p:full")",
      R"(-on "hkcu\software\qlm" -ot reg -actn ace -ace "n:.\INTERACTIVE;p:full")",
      R"(-on "hklm\" -ot reg -actn ace -ace "n:.\INTERACTIVE;p:full")",
      R"(-on "hklm\software\qlm" -ot file -actn ace -ace "n:.\INTERACTIVE;p:full")",
      R"(-on "hklm\software\qlm" -ot reg -actn ace -ace "n:.\INTERACTIVE;p:read")",
      R"(-on "hklm\software\qlm" -ot reg -actn ace -ace "n:.\Everyone;p:full")",
      R"(-on "hklm\software\qlm" -ot reg -actn ace -ace "n:.\INTERACTIVE")",
      R"(-on "hklm\software\qlm" -ot reg -actn ace -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl")",
      R"(-on "hklm\software\qlm" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:cpytrst;w:dacl")",
      R"(-on "hklm\software\qlm" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:sacl")",
      R"(-on "hklm\software\qlm" -ot reg -actn ace -ace "n:.\INTERACTIVE;p:full" -rec yes)",
      R"(-ot reg -on "hklm\software\qlm" -actn ace -ace "n:.\INTERACTIVE;p:full")",
  };
  for (const char* parameters : refused) {
    EXPECT_FALSE(ParseCommand(SplitArguments(Line(parameters))).has_value()) << parameters;
  }
}

TEST(SetAclCommandLine, SplitsArgumentsAsTheWindowsRuntimeDoes) {
  struct Case {
    const char* line;
    std::vector<std::string> arguments;
  };
  const Case cases[] = {
      {"SetACL.exe", {}},
      {"SetACL.exe   a\tb  ", {"a", "b"}},
      {R"("C:\Program Files\SetACL.exe" "x y" z)", {"x y", "z"}},
      {R"(p a\b\c "d\e")", {"a\\b\\c", "d\\e"}},
      {R"(p a\\"b c" d)", {"a\\b c", "d"}},
      {R"(p a\"b "c\"d")", {"a\"b", "c\"d"}},
      {R"(p "ab"cd "")", {"abcd", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitArguments(c.line), c.arguments) << c.line;
}

// Each test gets a fresh fake Windows, so write counts and lists start from the fake's defaults.
class SetAclTest : public ::testing::Test {
 protected:
  // The key is created in mixed case, while the commands name it in lowercase under MACHINE.
  void SetUp() override { windows_.registry.CreateKeyPath("SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios"); }
  Outcome Run(const std::string& parameters) { return RunSetAcl(windows_.system, Line(parameters)); }
  // Returns only the entries; tests that care whether the key has a list at all read ListOf
  // directly.
  std::vector<AccessEntry> Entries() { return windows_.registrySecurity.ListOf(kUsersKey).entries; }

  fake::FakeWindows windows_;
};

// The full-control grant that an older installer passed; it still has to work so that removal can
// undo it.
const char kGrant[] =
    R"(-on "hklm\software\qlm\noctara\perfil_energetico\usuarios" -ot reg -actn ace  -ace "n:.\INTERACTIVE;p:full")";
// The grant the current installer passes.
const char kRecordsGrant[] =
    R"(-on "hklm\software\qlm\noctara\perfil_energetico\usuarios" -ot reg -actn ace  -ace "n:.\INTERACTIVE;p:records")";
const char kRevoke[] =
    R"(-on "hklm\software\qlm\noctara\perfil_energetico\usuarios" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl")";

// The first run appends the INTERACTIVE entry after the default entries. The second run finds an
// equal entry already present and must not write, so only one write is recorded.
TEST_F(SetAclTest, GrantAddsOneInheritableFullControlEntryAndIsIdempotent) {
  std::vector<AccessEntry> expected = fake::FakeRegistrySecurity::DefaultList().entries;
  expected.push_back(kInteractiveFull);

  EXPECT_EQ(Run(kGrant).exitCode, exitcode::kDone);
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(Run(kGrant).exitCode, exitcode::kDone);
  EXPECT_EQ(Entries(), expected);
  EXPECT_EQ(windows_.registrySecurity.writes.size(), 1u) << "the second grant rewrote the list";
}

// The new entry goes after the explicit deny and before the first inherited entry, keeping
// inherited entries last. In the second part, an existing entry for the same trustee with the
// lesser mask 0x20019 is raised to full control in place instead of gaining a duplicate.
TEST_F(SetAclTest, GrantMergesIntoALesserEntryAndKeepsInheritedEntriesLast) {
  const AccessEntry inherited{acetype::kAllow, aceflag::kContainerInherit | aceflag::kInherited, 0x20019, "S-1-5-11"};
  const AccessEntry denied{acetype::kDeny, 0, 0x2, "S-1-5-32-545"};
  windows_.registrySecurity.SetList(kUsersKey, AccessList{true, {denied, inherited}});
  ASSERT_EQ(Run(kGrant).exitCode, exitcode::kDone);
  EXPECT_EQ(Entries(), (std::vector<AccessEntry>{denied, kInteractiveFull, inherited}));

  AccessEntry readOnly = kInteractiveFull;
  readOnly.mask = 0x20019;
  windows_.registrySecurity.SetList(kUsersKey, AccessList{true, {readOnly}});
  ASSERT_EQ(Run(kGrant).exitCode, exitcode::kDone);
  EXPECT_EQ(Entries(), (std::vector<AccessEntry>{kInteractiveFull}));
}

// A key with no list (present false) grants everybody everything. Adding a list with one entry
// would restrict it, so the grant leaves the key as it is and writes nothing.
TEST_F(SetAclTest, GrantLeavesAKeyWithoutAListOpenToEverybody) {
  windows_.registrySecurity.SetList(kUsersKey, AccessList{false, {}});
  EXPECT_EQ(Run(kGrant).exitCode, exitcode::kDone);
  EXPECT_FALSE(windows_.registrySecurity.ListOf(kUsersKey).present);
  EXPECT_TRUE(windows_.registrySecurity.writes.empty());
}

// Removal drops the trustee's explicit allow and deny entries. It keeps other trustees' entries
// and the trustee's inherited entry, since the key does not own that entry. The second removal
// finds nothing to drop and must not add a write.
TEST_F(SetAclTest, RemovalTakesEveryEntryOfTheTrusteeSetOnTheKey) {
  const AccessEntry inherited{acetype::kAllow, aceflag::kContainerInherit | aceflag::kInherited, 0x20019, kInteractive};
  const AccessEntry denied{acetype::kDeny, 0, 0x2, kInteractive};
  const AccessEntry others{acetype::kAllow, 0, 0x20019, "S-1-5-11"};
  windows_.registrySecurity.SetList(kUsersKey, AccessList{true, {denied, kInteractiveFull, others, inherited}});
  EXPECT_EQ(Run(kRevoke).exitCode, exitcode::kDone);
  EXPECT_EQ(Entries(), (std::vector<AccessEntry>{others, inherited}));

  EXPECT_EQ(Run(kRevoke).exitCode, exitcode::kDone);
  EXPECT_EQ(windows_.registrySecurity.writes.size(), 1u) << "nothing left to remove, yet the list was rewritten";
}

TEST_F(SetAclTest, RecordsGrantKeepsDeletionLinksAndTheListsOwnershipFromUsers) {
  ASSERT_EQ(Run(kRecordsGrant).exitCode, exitcode::kDone);
  const std::vector<AccessEntry> entries = Entries();
  // Exactly one entry is added to the default list, and it is expected last.
  ASSERT_EQ(entries.size(), fake::FakeRegistrySecurity::DefaultList().entries.size() + 1);
  const AccessEntry& granted = entries.back();
  EXPECT_EQ(granted.type, acetype::kAllow);
  EXPECT_EQ(granted.flags, aceflag::kContainerInherit);
  EXPECT_EQ(granted.sid, kInteractive);
  // Read the key, query and set values, create and list subkeys, be told of changes.
  for (const std::uint32_t needed : {0x20000u, 0x1u, 0x2u, 0x4u, 0x8u, 0x10u}) {
    // Each needed right must be fully present in the granted mask.
    EXPECT_EQ(granted.mask & needed, needed) << std::hex << needed;
  }
  // Create links, delete, change the access list or the owner.
  for (const std::uint32_t withheld : {0x20u, 0x10000u, 0x40000u, 0x80000u}) {
    // Each withheld right must be entirely absent from the granted mask.
    EXPECT_EQ(granted.mask & withheld, 0u) << std::hex << withheld;
  }
}

TEST_F(SetAclTest, GrantThenRemovalGivesTheFirstListBack) {
  // This installer's grant, and the full control an older one gave.
  for (const char* grant : {kRecordsGrant, kGrant}) {
    const std::vector<AccessEntry> before = Entries();
    ASSERT_EQ(Run(grant).exitCode, exitcode::kDone) << grant;
    // Checks that the grant changed the list, so the equality after removal does not hold
    // trivially.
    ASSERT_NE(Entries(), before) << grant;
    EXPECT_EQ(Run(kRevoke).exitCode, exitcode::kDone) << grant;
    // Removal must restore the exact earlier list, order included, for both the current and the
    // older grant.
    EXPECT_EQ(Entries(), before) << grant;
  }
}

TEST_F(SetAclTest, FailuresAndRefusalsEndWithTheirOwnCodesAndChangeNothing) {
  // A line that stops after -ot parses as nothing and gets the usage code. The message must
  // describe the accepted form and both permission words.
  const Outcome usage = Run("-on \"hklm\\software\\qlm\" -ot reg");
  EXPECT_EQ(usage.exitCode, exitcode::kUsage);
  for (const char* said : {"-actn ace -ace \"n:.\\INTERACTIVE;p:<permiso>\"", "p:full ", "p:records ", "sin crear enlaces"}) {
    EXPECT_NE(usage.message.find(said), std::string::npos) << said << " in " << usage.message;
  }

  const Outcome missing =
      Run(R"(-on "hklm\software\qlm\otra" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl")");
  // A key that does not exist fails with kFailed rather than kUsage, and the message names the
  // object as parsed, MACHINE prefix included.
  EXPECT_EQ(missing.exitCode, exitcode::kFailed);
  EXPECT_NE(missing.message.find("MACHINE\\software\\qlm\\otra"), std::string::npos) << missing.message;

  windows_.registrySecurity.RefuseWrites(kUsersKey);
  // With writes refused, the grant fails, no write is logged, and the list still equals the
  // defaults.
  EXPECT_EQ(Run(kGrant).exitCode, exitcode::kFailed);
  EXPECT_TRUE(windows_.registrySecurity.writes.empty());
  EXPECT_EQ(Entries(), fake::FakeRegistrySecurity::DefaultList().entries);
}

}  // namespace
}  // namespace noctara::setacl
