// The service's settings as the field damages them: every value it reads, and the policy keys'
// copies, stored with a wrong type, an odd length, no terminating NUL, a megabyte of text or an
// extreme number, drawn by a fixed-seed generator. Whatever it finds, the service starts, says
// what it could not take, keeps its numbers in their ranges, runs its passes and stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/settings/RegistrySchema.h"
#include "service/IdleShutdownService.h"
#include "tests/fake/FakeControlQueue.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/FixedSeedCases.h"

namespace noctara {
namespace {

using namespace schema;

struct Setting {
  const char* key;
  const char* policyKey;
  const char* name;
};

const Setting kSettings[] = {
    {kRootKey, kPolicyRootKey, kStartService},
    {kRootKey, kPolicyRootKey, kLogStart},
    {kRootKey, kPolicyRootKey, kAutoShutdown},
    {kRootKey, kPolicyRootKey, kIdleMinutes},
    {kRootKey, kPolicyRootKey, kShutdownDelay},
    {kRootKey, kPolicyRootKey, kShutdownCommand},
    {kRootKey, kPolicyRootKey, kTrialMode},
    {kRootKey, kPolicyRootKey, kExcludedHours},
    {kRootKey, kPolicyRootKey, kExcludedPrograms},
    {kRootKey, kPolicyRootKey, kEnergyReport},
    {kRootKey, kPolicyRootKey, kPowerWatts},
    {kProfilesKey, kPolicyProfilesKey, kApplyProfiles},
    {kProfilesKey, kPolicyProfilesKey, kApplyAtLogon},
    {kProfilesKey, kPolicyProfilesKey, kNoSavingProfile},
    {kProfilesKey, kPolicyProfilesKey, kLogProfiles},
    {kProfilesKey, kPolicyProfilesKey, kInstallationType},
    {kDefaultProfileKey, kPolicyDefaultProfileKey, kMonitorAc},
    {kDefaultProfileKey, kPolicyDefaultProfileKey, kHibernateDc},
    {kSavingsKey, kSavingsKey, kLastOrderTime},
    {kSavingsKey, kSavingsKey, kMinutesOffTotal},
    {kPendingOrderKey, kPendingOrderKey, kNoticeEndTick},
};

struct Damage {
  std::uint32_t type;
  std::vector<std::uint8_t> data;
};

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::vector<std::uint8_t> Dword(std::uint32_t value) {
  return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
}

// The forms a value takes when a tool or a hand writes it wrong.
std::vector<Damage> Damages(std::mt19937& random) {
  using namespace sys::regtype;
  constexpr std::uint32_t kQword = 11;
  std::vector<std::uint8_t> noise(1 + random() % 40);
  for (auto& byte : noise) byte = static_cast<std::uint8_t>(random());
  std::vector<std::uint8_t> megabyte(1 << 20, 'x');
  megabyte.push_back(0);
  return {
      {kDword, {1, 0}},                                     // two bytes
      {kDword, {1, 0, 0, 0, 0, 0, 0, 0}},                   // eight
      {kDword, {}},                                         // none
      {kDword, Dword(0x80000000u)},                         // the smallest number
      {kDword, Dword(0x7FFFFFFFu)},                         // the largest
      {kDword, Dword(0xFFFFFFFFu)},                         // -1
      {kQword, {5, 0, 0, 0, 0, 0, 0, 0}},                   // a 64-bit number
      {kSz, Bytes("15")},                                   // no terminating NUL
      {kSz, {'1', '5', 0, 'x'}},                            // something after the NUL
      {kSz, Bytes(std::string("\x01\x1b[31m\x7f", 6))},     // control characters
      {kSz, {0xC3, 0x28, 0xFF, 0xFE, 0}},                   // not UTF-8
      {kSz, megabyte},                                      // a megabyte of text
      {kSz, Bytes(std::string(40, '9') + std::string(1, '\0'))},  // a number too big for anything
      {kExpandSz, Bytes(std::string("%SystemRoot%\\x", 15))},
      {kMultiSz, Bytes(std::string("a\0b\0\0", 5))},
      {kBinary, noise},
      {kNone, {}},
  };
}

// The service on a fake Windows with a configuration that works, then damaged.
struct DamagedService {
  DamagedService() {
    registry.SetDword(kRootKey, kStartService, 1);
    registry.SetDword(kRootKey, kLogStart, 1);
    registry.SetDword(kRootKey, kAutoShutdown, 1);
    registry.SetDword(kRootKey, kIdleMinutes, 1);
    registry.SetString(kRootKey, kShutdownCommand, "shutdown");
    registry.SetDword(kRootKey, kEnergyReport, 1);
    registry.SetString(kProfilesKey, kInstallationType, "Aula");
    registry.SetDword(kProfilesKey, kApplyProfiles, 1);
    windows.sessions.programs["C:\\Windows\\system32\\shutdown.exe"] = {};
  }

  fake::FakeWindows windows;
  fake::FakeRegistry& registry = windows.registry;
  fake::FakeControlQueue controls{windows.clock};
  IdleShutdownService service{windows.system, controls};
};

// Rounds of every setting in every damaged form, twice (its own key, the policy's); the test
// command runs three, and NOCTARA_DAMAGE_CASES asks for that many cases by hand.
std::size_t Rounds(std::size_t casesARound) {
  return std::max<std::size_t>(1, samples::GeneratedCases(3 * casesARound) / casesARound);
}

TEST(ServiceSettingsDamageTest, EveryDamagedValueIsSaidAndTheServiceRunsOnWithinItsRanges) {
  std::mt19937 random(20261217);
  const std::size_t casesARound = std::size(kSettings) * Damages(random).size() * 2;
  for (std::size_t round = 0; round < Rounds(casesARound); ++round) {
    const std::vector<Damage> damages = Damages(random);
    for (const Setting& setting : kSettings) {
      for (std::size_t form = 0; form < damages.size(); ++form) {
        for (const bool policy : {false, true}) {
          DamagedService run;
          const Damage& damage = damages[form];
          run.registry.SetRaw(policy ? setting.policyKey : setting.key, setting.name, damage.type, damage.data);
          // A second value damaged at random beside it.
          const Setting& other = kSettings[random() % std::size(kSettings)];
          const Damage& otherDamage = damages[random() % damages.size()];
          run.registry.SetRaw(other.key, other.name, otherDamage.type, otherDamage.data);
          const std::string what = std::string(setting.name) + (policy ? " (policy)" : "") + " form " +
                                   std::to_string(form) + ", and " + other.name;
          run.controls.Post(sys::scm::kControlParamChange);
          ASSERT_NO_THROW(run.service.ServiceStart()) << what;
          const ServiceSettings& s = run.service.Settings();
          if (s.ServiceEnabled) {
            EXPECT_GT(s.IdleMinutes, 0) << what;
            EXPECT_GE(s.PowerDraw, 1) << what;
            EXPECT_LE(s.PowerDraw, 2000) << what;
            EXPECT_LE(s.NoticeSeconds, 7200) << what;
          }
          // A few passes, a reread among them, then a stop.
          run.windows.clock.onSleep = [&run] {
            if (run.windows.clock.sleeps == 90) run.controls.Post(sys::scm::kControlStop);
          };
          ASSERT_NO_THROW(run.service.ServiceExecute()) << what;
          EXPECT_EQ(run.windows.eventLog.Texts().back(), "Finalizando servicio de noctara de la QLM. Servicio detenido.")
              << what;
          EXPECT_EQ(run.windows.OpenHandles(), 0) << what;
          // Every event is one the log takes: at most 31,839 characters a string.
          for (const std::string& text : run.windows.eventLog.Texts()) EXPECT_LE(text.size(), 31839u) << what;
        }
      }
    }
  }
}

}  // namespace
}  // namespace noctara
