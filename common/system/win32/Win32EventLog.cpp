#include "common/system/win32/Win32EventLog.h"

#include "common/system/win32/WindowsHeader.h"

#include "common/system/win32/WideText.h"

namespace noctara::win32 {

sys::Handle Win32EventLog::RegisterEventSource(const std::string& source) {
  return reinterpret_cast<sys::Handle>(RegisterEventSourceW(nullptr, Wide(source).c_str()));
}

bool Win32EventLog::ReportEvent(sys::Handle source, std::uint16_t type, std::uint16_t category, std::uint32_t eventId,
                                const std::vector<std::string>& strings) {
  // The "W" call keeps accents whatever the ANSI code page.
  std::vector<std::wstring> wide;
  for (const std::string& text : strings) wide.push_back(Wide(text));
  std::vector<const wchar_t*> pointers;
  for (const std::wstring& text : wide) pointers.push_back(text.c_str());
  return ReportEventW(reinterpret_cast<HANDLE>(source), type, category, eventId, nullptr,
                      static_cast<WORD>(pointers.size()), 0, pointers.empty() ? nullptr : pointers.data(),
                      nullptr) != FALSE;
}

bool Win32EventLog::DeregisterEventSource(sys::Handle source) {
  return ::DeregisterEventSource(reinterpret_cast<HANDLE>(source)) != FALSE;
}

}  // namespace noctara::win32
