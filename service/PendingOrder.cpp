#include "service/PendingOrder.h"

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/setup/Removal.h"
#include "common/system/Owned.h"
#include "common/windows/SystemError.h"

namespace noctara {
namespace {

// No notice is longer than two hours; a noted end further off is no note of ours.
constexpr std::int64_t kLongestNoticeMs = 2 * 60 * 60 * 1000;

}  // namespace

// The end is kept on the 32-bit tick count, which every process of the system shares (the 64-bit
// one is extended per process on XP): a difference of two counts is right across its wrap.
void NotePendingOrder(sys::System& system, std::int32_t noticeSeconds) {
  const std::uint32_t end = system.clock.GetTickCount() + static_cast<std::uint32_t>(noticeSeconds) * 1000u;
  // Made volatile first; the writer then opens the key as it is.
  {
    sys::OwnedKey key(system.registry);
    if (system.registry.CreateVolatileKey(sys::RegRoot::LocalMachine, schema::kPendingOrderKey,
                                          sys::keyaccess::kSetValue, key.Receive()) != sys::error::kSuccess) {
      return;
    }
  }
  try {
    WriteDword(system, sys::RegRoot::LocalMachine, schema::kPendingOrderKey, schema::kNoticeEndTick,
               static_cast<std::int32_t>(end));
  } catch (const SystemError&) {
    // Not kept: this process still watches the order; one started after it would not.
  }
}

void ForgetPendingOrder(sys::System& system) {
  DeleteRegKey(system, sys::RegRoot::LocalMachine, schema::kRootKey, schema::kPendingOrderSubkey);
}

std::optional<std::uint64_t> FindPendingOrder(sys::System& system) {
  const StoredValue noted = ReadStoredValue(system, schema::kPendingOrderKey, schema::kNoticeEndTick);
  if (noted.kind == StoredValue::Kind::Absent) return std::nullopt;
  const auto left = static_cast<std::int32_t>(static_cast<std::uint32_t>(noted.integer) - system.clock.GetTickCount());
  if (noted.kind != StoredValue::Kind::Integer || left <= 0 || left > kLongestNoticeMs) {
    ForgetPendingOrder(system);
    return std::nullopt;
  }
  return system.clock.GetTickCount64() + static_cast<std::uint64_t>(left);
}

}  // namespace noctara
