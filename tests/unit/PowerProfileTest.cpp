/*
 * Tests the registry side of per-user power profiles against a fake registry. It covers the key
 * path built from a user name and when a record counts as present. It also covers how the eight
 * timeouts and the default profile are read, with 0 for any value that cannot be read, and how a
 * write lays out its values and date. Write failures and the one-line summary are checked too.
 * Records are subkeys of one users key, matched by name without regard to letter case, and every
 * test must close each key it opens.
 */
#include <gtest/gtest.h>

#include "common/profile/PowerProfile.h"
#include "common/windows/SystemError.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/ProfileSamples.h"

namespace noctara {
namespace {

using fake::FakeRegistry;
using samples::Distinct;
using samples::DistinctTimeouts;
using samples::Fields;
using sys::RegRoot;

const std::string kUsers = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios";
const std::string kDefaults = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto";

class PowerProfileTest : public ::testing::Test {
 protected:
  // A key left open by any read or write path fails the test.
  void TearDown() override { EXPECT_EQ(windows_.OpenHandles(), 0) << "a key was left open"; }
  fake::FakeWindows windows_;
  FakeRegistry& registry_ = windows_.registry;
  sys::System& system_ = windows_.system;
};

TEST_F(PowerProfileTest, UserKeyIsTheUsersKeyPlusTheNameAsGiven) {
  // The name is appended as given, with its spaces and accents and no case folding.
  EXPECT_EQ(UserProfileKey("Ana María"), kUsers + "\\Ana María");
  EXPECT_EQ(UserProfileKey("nadie"), kUsers + "\\nadie");
}

TEST_F(PowerProfileTest, UserHasProfileTable) {
  registry_.CreateKeyPath(kUsers + "\\vacio");
  registry_.SetString(kUsers + "\\ana", "fecha", "16/12/2026 8:00:00");
  registry_.SetDword(kUsers + "\\numero", "fecha", 7);
  samples::Store(registry_, kUsers + "\\cortado", Distinct(0));  // a write cut off before its date
  registry_.SetString(kUsers + "\\sinfecha", "fecha", "");
  samples::Store(registry_, kUsers + "\\cerrado", Distinct(0));
  registry_.SetString(kUsers + "\\cerrado", "fecha", "16/12/2026 8:00:00");
  // Refusing Open makes this key unreadable even though it holds a full, dated record, so its case
  // below expects false.
  registry_.Refuse(RegRoot::LocalMachine, kUsers + "\\cerrado", FakeRegistry::Refusal::Open);

  struct Case {
    const char* user;
    bool has;
  };
  // Only a key whose "fecha" is a non-empty string counts as a profile. Values without a date, an
  // empty or wrong-typed date, and an unreadable key all count as no profile.
  const Case cases[] = {
      {"vacio", false},    // a key with no values at all
      {"cortado", false},  // every value but the date: a record whose writing was cut off
      {"sinfecha", false},
      {"ana", true},       // names that differ in letter case are one record
      {"ANA", true},
      {"numero", false},   // "fecha" of another type: the user counts as new
      {"cerrado", false},  // a key that cannot be read
      {"pedro", false},
  };
  for (const Case& c : cases) EXPECT_EQ(UserHasProfile(system_, c.user), c.has) << c.user;
}

TEST_F(PowerProfileTest, ReadUserProfileTakesEachFieldByNameAndZeroForWhatCannotBeRead) {
  samples::Store(registry_, kUsers + "\\ana", DistinctTimeouts(10));
  // Reading as "Ana" finds the record stored as "ana".
  EXPECT_EQ(Fields(ReadUserProfile(system_, "Ana")), Fields(DistinctTimeouts(10)));

  registry_.CreateKeyPath(kUsers + "\\vacio");
  // An empty key and an absent one both give the all-zero PowerProfile.
  EXPECT_EQ(Fields(ReadUserProfile(system_, "vacio")), Fields(PowerProfile()));
  EXPECT_EQ(Fields(ReadUserProfile(system_, "pedro")), Fields(PowerProfile()));

  // A value of another type reads as 0, like a missing one.
  samples::Store(registry_, kUsers + "\\luis", DistinctTimeouts(10));
  // The string "12" is not parsed as a number, so Monitor_DC still reads as 0.
  registry_.SetString(kUsers + "\\luis", "Monitor_DC", "12");
  // These four bytes would be 17 as a little-endian DWORD, but with the REG_BINARY type they also
  // read as 0.
  registry_.SetRaw(kUsers + "\\luis", "Hib_AC", sys::regtype::kBinary, {17, 0, 0, 0});
  PowerProfile expected = DistinctTimeouts(10);
  expected.Monitor_DC = 0;
  expected.Hib_AC = 0;
  EXPECT_EQ(Fields(ReadUserProfile(system_, "luis")), Fields(expected));
}

TEST_F(PowerProfileTest, ZeroUserValuesTakeTheDefaultOnlyWhenFilled) {
  samples::Store(registry_, kDefaults, DistinctTimeouts(10));
  registry_.SetDword(kDefaults, "Hibernacion", 1);
  PowerProfile own;
  own.Monitor_AC = 5;
  own.Susp_DC = 60;
  samples::Store(registry_, kUsers + "\\ana", own);

  // The service's way: the record as stored, a zero meaning never.
  PowerProfile profile = ReadUserProfile(system_, "ana");
  EXPECT_EQ(Fields(profile), Fields(own));

  // The profile tool's way: the zeros take the defaults, the user's own values stay.
  FillFromDefaultProfile(system_, profile);
  // Only fields equal to 0 are replaced. Monitor_AC 5 and Susp_DC 60 stay, and the other six come
  // from DistinctTimeouts(10).
  PowerProfile expected = DistinctTimeouts(10);
  expected.Monitor_AC = 5;
  expected.Susp_DC = 60;
  EXPECT_EQ(Fields(profile), Fields(expected));
}

TEST_F(PowerProfileTest, DefaultProfileIsTheStoredValuesOrZero) {
  // With no defaults key, every field reads as 0.
  EXPECT_EQ(Fields(ReadDefaultRecord(system_).profile), Fields(PowerProfile()));
  samples::Store(registry_, kDefaults, DistinctTimeouts(10));
  // Susp_AC stored as a string reads as 0 here too, while the other seven defaults come through.
  registry_.SetString(kDefaults, "Susp_AC", "15");
  PowerProfile expected = DistinctTimeouts(10);
  expected.Susp_AC = 0;
  EXPECT_EQ(Fields(ReadDefaultRecord(system_).profile), Fields(expected));
}

TEST_F(PowerProfileTest, WriteCreatesTheKeyWithEightValuesInExternalOrderThenTheDate) {
  WriteUserProfile(system_, "José", Distinct(10));
  const std::string key = kUsers + "\\José";
  // The date is written last, so a write cut off before it leaves a record that UserHasProfile
  // does not count, as the "cortado" case shows.
  const std::vector<std::string> order = {"Monitor_AC", "Monitor_DC", "Disco_AC", "Disco_DC", "Susp_AC",
                                          "Susp_DC",    "Hib_AC",     "Hib_DC",   "fecha"};
  EXPECT_EQ(registry_.ValueNames(key), order);
  EXPECT_EQ(Fields(samples::Stored(registry_, key)), Fields(Distinct(10))) << "every value a REG_DWORD";
  EXPECT_EQ(registry_.ValueType(key, "fecha"), sys::regtype::kSz);
  EXPECT_TRUE(UserHasProfile(system_, "José"));
}

TEST_F(PowerProfileTest, DateIsShortDateAndLongTimeExceptAtMidnightToTheSecond) {
  struct Case {
    sys::LocalTime time;
    const char* fecha;
  };
  // The date is day/month/year with zero padding, and the hour is unpadded. A time of exactly
  // 0:00:00 drops the time part. Milliseconds are ignored, so 0:00:00.999 still prints the date
  // alone while 0:00:01 prints the time.
  const Case cases[] = {
      {{2026, 12, 16, 8, 5, 9, 0}, "16/12/2026 8:05:09"},
      {{2027, 1, 2, 0, 0, 0, 0}, "02/01/2027"},
      {{2027, 1, 2, 0, 0, 0, 999}, "02/01/2027"},
      {{2027, 1, 2, 0, 0, 1, 0}, "02/01/2027 0:00:01"},
      {{2027, 1, 2, 0, 1, 0, 0}, "02/01/2027 0:01:00"},
      {{2027, 1, 2, 1, 0, 0, 0}, "02/01/2027 1:00:00"},
  };
  for (const Case& c : cases) {
    // Each case overwrites the same record, so the check reads the date that was just written.
    windows_.clock.Set(c.time);
    WriteUserProfile(system_, "ana", PowerProfile());
    EXPECT_EQ(registry_.GetString(kUsers + "\\ana", "fecha"), c.fecha);
  }
}

TEST_F(PowerProfileTest, WriteUnderAnotherSpellingUpdatesTheSameRecord) {
  samples::Store(registry_, kUsers + "\\ana", PowerProfile());
  WriteUserProfile(system_, "ANA", Distinct(10));
  // Writing as "ANA" reuses the existing "ana" subkey rather than adding a second one.
  EXPECT_EQ(registry_.SubkeyNames(kUsers).size(), 1u);
  EXPECT_EQ(Fields(samples::Stored(registry_, kUsers + "\\ana")), Fields(Distinct(10)));
}

// Refusing write access to the key makes the write a silent no-op. Refusing a value write throws
// SystemError. In both cases no value is left behind.
TEST_F(PowerProfileTest, WriteSkipsAKeyItCannotOpenAndStopsAtARefusedValue) {
  registry_.CreateKeyPath(kUsers + "\\ana");
  registry_.Refuse(RegRoot::LocalMachine, kUsers + "\\ana", FakeRegistry::Refusal::WriteOpen);
  EXPECT_NO_THROW(WriteUserProfile(system_, "ana", Distinct(10)));
  EXPECT_TRUE(registry_.ValueNames(kUsers + "\\ana").empty());

  registry_.CreateKeyPath(kUsers + "\\luis");
  registry_.Refuse(RegRoot::LocalMachine, kUsers + "\\luis", FakeRegistry::Refusal::ValueWrite);
  EXPECT_THROW(WriteUserProfile(system_, "luis", Distinct(10)), SystemError);
  EXPECT_TRUE(registry_.ValueNames(kUsers + "\\luis").empty());
}

TEST_F(PowerProfileTest, SummaryListsTheValuesInExternalOrder) {
  // Distinct(10) holds 11 to 17 and -18 for Hib_DC, so the summary prints each field's number as
  // stored, negatives included.
  EXPECT_EQ(ProfileSummary(Distinct(10)),
            "Parámetros del perfil de ahorro energético: [Monitor_AC, 11], [Monitor_DC, 12], [Disco_AC, 13], "
            "[Disco_DC, 14], [Susp_AC, 15], [Susp_DC, 16], [Hib_AC, 17], [Hib_DC, -18]");
  EXPECT_EQ(ProfileSummary(PowerProfile()),
            "Parámetros del perfil de ahorro energético: [Monitor_AC, 0], [Monitor_DC, 0], [Disco_AC, 0], "
            "[Disco_DC, 0], [Susp_AC, 0], [Susp_DC, 0], [Hib_AC, 0], [Hib_DC, 0]");
}

}  // namespace
}  // namespace noctara
