#include "common/system/win32/Win32Clock.h"

#include "common/system/win32/WindowsHeader.h"

#include "common/system/win32/WideText.h"

#if _WIN32_WINNT < 0x0600
// Not declared for XP; the 32-bit programs carry an import slot of their own that extends
// GetTickCount where kernel32 lacks it.
extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64(void);
#endif

namespace noctara::win32 {
namespace {

SYSTEMTIME ToSystemTime(const sys::LocalTime& time) {
  SYSTEMTIME st{};
  st.wYear = static_cast<WORD>(time.year);
  st.wMonth = static_cast<WORD>(time.month);
  st.wDay = static_cast<WORD>(time.day);
  st.wHour = static_cast<WORD>(time.hour);
  st.wMinute = static_cast<WORD>(time.minute);
  st.wSecond = static_cast<WORD>(time.second);
  st.wMilliseconds = static_cast<WORD>(time.millisecond);
  return st;
}

}  // namespace

sys::LocalTime Win32Clock::Now() {
  SYSTEMTIME st;
  GetLocalTime(&st);
  return sys::LocalTime{st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds};
}

void Win32Clock::Sleep(std::uint32_t milliseconds) { ::Sleep(milliseconds); }

std::uint32_t Win32Clock::GetTickCount() { return ::GetTickCount(); }

std::uint64_t Win32Clock::GetTickCount64() { return ::GetTickCount64(); }

std::string Win32Clock::FormatShortDate(const sys::LocalTime& time) {
  const SYSTEMTIME st = ToSystemTime(time);
  wchar_t buffer[128];
  const int length = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &st, nullptr, buffer, 128);
  return length > 1 ? Utf8(buffer, static_cast<std::size_t>(length - 1)) : std::string();
}

std::string Win32Clock::FormatLongTime(const sys::LocalTime& time) {
  const SYSTEMTIME st = ToSystemTime(time);
  wchar_t buffer[128];
  const int length = GetTimeFormatW(LOCALE_USER_DEFAULT, 0, &st, nullptr, buffer, 128);
  return length > 1 ? Utf8(buffer, static_cast<std::size_t>(length - 1)) : std::string();
}

}  // namespace noctara::win32
