#include "service/PendingOrder.h"

#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/Removal.h"

namespace noctara {
namespace {

// No notice is longer than two hours; a noted end further off is no note of ours.
constexpr std::int64_t kLongestNoticeMs = 2 * 60 * 60 * 1000;

}  // namespace

// The end is kept on the 32-bit tick count, which every process of the system shares (the 64-bit
// one is extended per process on XP): a difference of two counts is right across its wrap.
bool NotePendingOrder(sys::System& system, std::int32_t noticeSeconds) {
  const std::uint32_t end = system.clock.GetTickCount() + static_cast<std::uint32_t>(noticeSeconds) * 1000u;
  sys::Handle key = sys::kNoHandle;
  if (system.registry.CreateVolatileKey(sys::RegRoot::LocalMachine, schema::kPendingOrderKey, sys::keyaccess::kSetValue,
                                        &key) != sys::error::kSuccess) {
    return false;
  }
  const std::vector<std::uint8_t> data{static_cast<std::uint8_t>(end), static_cast<std::uint8_t>(end >> 8),
                                       static_cast<std::uint8_t>(end >> 16), static_cast<std::uint8_t>(end >> 24)};
  const bool noted =
      system.registry.SetValue(key, schema::kNoticeEndTick, sys::regtype::kDword, data) == sys::error::kSuccess;
  system.registry.CloseKey(key);
  return noted;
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
