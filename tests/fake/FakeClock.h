#pragma once
// A wall clock that moves only when the code sleeps (or a test moves it), so a day of the service
// runs in milliseconds. A test can hook each sleep to change the world at a given time. The tick
// count moves with every sleep and with the machine's own sleep, not when the clock is set.
#include <cstdint>
#include <functional>

#include "common/system/Clock.h"

namespace noctara::fake {

class FakeClock : public sys::Clock {
 public:
  // 16 December 2026, 08:00:00.000 unless a test sets another time.
  FakeClock();

  void Set(const sys::LocalTime& time);
  // Moves the wall clock forward (or back, with a negative amount) without anybody sleeping.
  void Advance(std::int64_t milliseconds) { now_ += milliseconds; }
  // The machine asleep that long: wall clock and tick count both move on.
  void Suspend(std::uint32_t milliseconds) {
    now_ += milliseconds;
    ticks_ += milliseconds;
  }
  std::int64_t MillisecondsSinceStart() const { return now_ - start_; }
  std::uint64_t sleeps = 0;
  std::uint64_t sleptMilliseconds = 0;
  // Called after every sleep, with the clock already moved.
  std::function<void()> onSleep;

  sys::LocalTime Now() override;
  void Sleep(std::uint32_t milliseconds) override;
  std::uint32_t GetTickCount() override { return static_cast<std::uint32_t>(ticks_); }
  std::uint64_t GetTickCount64() override { return ticks_; }
  // Puts the count where a test wants it (near a wrap of the 32-bit count, say).
  void SetTicks(std::uint64_t ticks) { ticks_ = ticks; }
  // Spanish regional formats: dd/mm/yyyy and H:mm:ss.
  std::string FormatShortDate(const sys::LocalTime& time) override;
  std::string FormatLongTime(const sys::LocalTime& time) override;

 private:
  std::int64_t now_;  // milliseconds since 1 January 1970, local time
  std::int64_t start_;
  std::uint64_t ticks_ = 3600000;  // the machine started an hour before the clock's start
};

}  // namespace noctara::fake
