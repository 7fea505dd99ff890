#pragma once
#include "common/system/Clock.h"

namespace noctara::win32 {

class Win32Clock : public sys::Clock {
 public:
  sys::LocalTime Now() override;
  void Sleep(std::uint32_t milliseconds) override;
  std::uint32_t GetTickCount() override;
  std::uint64_t GetTickCount64() override;
  std::string FormatShortDate(const sys::LocalTime& time) override;
  std::string FormatLongTime(const sys::LocalTime& time) override;
};

}  // namespace noctara::win32
