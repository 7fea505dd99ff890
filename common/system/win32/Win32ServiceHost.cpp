#include "common/system/win32/Win32ServiceHost.h"

#include "common/system/win32/WindowsHeader.h"

#include "common/system/win32/WideText.h"

namespace noctara::win32 {
namespace {

std::function<void()>& ServiceMainSlot() {
  static std::function<void()> slot;
  return slot;
}

std::function<void(std::uint32_t, std::uint32_t)>& HandlerSlot() {
  static std::function<void(std::uint32_t, std::uint32_t)> slot;
  return slot;
}

void WINAPI ServiceMainEntry(DWORD, LPWSTR*) { ServiceMainSlot()(); }

// The extended handler: the only one that is told power events.
DWORD WINAPI HandlerEntry(DWORD control, DWORD eventType, LPVOID, LPVOID) {
  HandlerSlot()(control, eventType);
  return NO_ERROR;
}

}  // namespace

bool Win32ServiceHost::StartServiceCtrlDispatcher(const std::string& serviceName, std::function<void()> serviceMain) {
  ServiceMainSlot() = std::move(serviceMain);
  std::wstring name = Wide(serviceName);
  SERVICE_TABLE_ENTRYW table[] = {{&name[0], &ServiceMainEntry}, {nullptr, nullptr}};
  return StartServiceCtrlDispatcherW(table) != FALSE;
}

sys::Handle Win32ServiceHost::RegisterServiceCtrlHandler(
    const std::string& serviceName, std::function<void(std::uint32_t control, std::uint32_t eventType)> handler) {
  HandlerSlot() = std::move(handler);
  return reinterpret_cast<sys::Handle>(
      RegisterServiceCtrlHandlerExW(Wide(serviceName).c_str(), &HandlerEntry, nullptr));
}

bool Win32ServiceHost::SetServiceStatus(sys::Handle statusHandle, const sys::ServiceStatus& status) {
  SERVICE_STATUS raw{};
  raw.dwServiceType = status.serviceType;
  raw.dwCurrentState = status.currentState;
  raw.dwControlsAccepted = status.controlsAccepted;
  raw.dwWin32ExitCode = status.win32ExitCode;
  raw.dwServiceSpecificExitCode = status.serviceSpecificExitCode;
  raw.dwCheckPoint = status.checkPoint;
  raw.dwWaitHint = status.waitHint;
  return ::SetServiceStatus(reinterpret_cast<SERVICE_STATUS_HANDLE>(statusHandle), &raw) != FALSE;
}

void Win32ServiceHost::ExitProcess(std::uint32_t exitCode) { ::ExitProcess(exitCode); }

}  // namespace noctara::win32
