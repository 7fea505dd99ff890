#pragma once
// The order whose notice runs, kept where a service started again finds it and keeps watching it
// (after a crash and the failure actions' restart, say): a volatile key, which a restart of
// Windows clears along with the order itself.
#include <cstdint>
#include <optional>

#include "common/system/System.h"

namespace noctara {

// Notes that the notice ends noticeSeconds from now; a key that refuses it keeps nothing.
void NotePendingOrder(sys::System& system, std::int32_t noticeSeconds);
void ForgetPendingOrder(sys::System& system);
// The tick count (GetTickCount64) at which a noted order's notice ends; nothing when none is noted
// or its notice is over, and then the note is gone.
std::optional<std::uint64_t> FindPendingOrder(sys::System& system);

}  // namespace noctara
