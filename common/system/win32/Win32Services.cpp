#include "common/system/win32/Win32Services.h"

#include "common/system/win32/WindowsHeader.h"

#include <vector>

#include "common/system/win32/WideText.h"

namespace noctara::win32 {
namespace {

SC_HANDLE H(sys::Handle handle) { return reinterpret_cast<SC_HANDLE>(handle); }
sys::Handle Ours(SC_HANDLE handle) { return reinterpret_cast<sys::Handle>(handle); }

void Copy(const SERVICE_STATUS& from, sys::ServiceStatus* to) {
  to->serviceType = from.dwServiceType;
  to->currentState = from.dwCurrentState;
  to->controlsAccepted = from.dwControlsAccepted;
  to->win32ExitCode = from.dwWin32ExitCode;
  to->serviceSpecificExitCode = from.dwServiceSpecificExitCode;
  to->checkPoint = from.dwCheckPoint;
  to->waitHint = from.dwWaitHint;
}

std::string Text(const wchar_t* text) { return text ? Utf8(text) : std::string(); }

// Empty text is "none" for the optional strings of CreateService.
const wchar_t* Optional(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

sys::Handle Win32Services::OpenSCManager(const std::string& machine, std::uint32_t access) {
  const std::wstring name = Wide(machine);
  return Ours(OpenSCManagerW(Optional(name), nullptr, access));
}

sys::Handle Win32Services::OpenService(sys::Handle manager, const std::string& name, std::uint32_t access) {
  return Ours(OpenServiceW(H(manager), Wide(name).c_str(), access));
}

sys::Handle Win32Services::CreateService(sys::Handle manager, const sys::ServiceConfig& config, std::uint32_t access) {
  const std::wstring name = Wide(config.serviceName);
  const std::wstring display = Wide(config.displayName);
  const std::wstring path = Wide(config.binaryPath);
  const std::wstring group = Wide(config.loadOrderGroup);
  const std::wstring account = Wide(config.account);
  // The dependency list is double-NUL terminated.
  std::wstring dependencies = Wide(config.dependencies);
  if (!dependencies.empty()) dependencies.push_back(L'\0');
  return Ours(CreateServiceW(H(manager), name.c_str(), display.c_str(), access, config.serviceType, config.startType,
                             config.errorControl, path.c_str(), Optional(group), nullptr,
                             dependencies.empty() ? nullptr : dependencies.c_str(), Optional(account), nullptr));
}

bool Win32Services::DeleteService(sys::Handle service) { return ::DeleteService(H(service)) != FALSE; }

bool Win32Services::QueryServiceStatus(sys::Handle service, sys::ServiceStatus* status) {
  SERVICE_STATUS raw{};
  if (!::QueryServiceStatus(H(service), &raw)) return false;
  Copy(raw, status);
  return true;
}

bool Win32Services::QueryServiceConfig(sys::Handle service, sys::ServiceConfig* config) {
  DWORD needed = 0;
  QueryServiceConfigW(H(service), nullptr, 0, &needed);
  if (needed == 0) return false;
  std::vector<BYTE> buffer(needed);
  auto* raw = reinterpret_cast<QUERY_SERVICE_CONFIGW*>(buffer.data());
  if (!QueryServiceConfigW(H(service), raw, needed, &needed)) return false;
  config->serviceType = raw->dwServiceType;
  config->startType = raw->dwStartType;
  config->errorControl = raw->dwErrorControl;
  config->binaryPath = Text(raw->lpBinaryPathName);
  config->loadOrderGroup = Text(raw->lpLoadOrderGroup);
  config->dependencies = Text(raw->lpDependencies);
  config->account = Text(raw->lpServiceStartName);
  config->displayName = Text(raw->lpDisplayName);
  return true;
}

bool Win32Services::StartService(sys::Handle service) { return StartServiceW(H(service), 0, nullptr) != FALSE; }

bool Win32Services::ControlService(sys::Handle service, std::uint32_t control, sys::ServiceStatus* status) {
  SERVICE_STATUS raw{};
  const bool done = ::ControlService(H(service), control, &raw) != FALSE;
  // These refusals still fill the record with the service's status.
  const DWORD error = done ? ERROR_SUCCESS : GetLastError();
  if (done || error == ERROR_SERVICE_NOT_ACTIVE || error == ERROR_SERVICE_CANNOT_ACCEPT_CTRL ||
      error == ERROR_INVALID_SERVICE_CONTROL) {
    Copy(raw, status);
  }
  SetLastError(error);
  return done;
}

bool Win32Services::CloseServiceHandle(sys::Handle handle) { return ::CloseServiceHandle(H(handle)) != FALSE; }

bool Win32Services::ChangeFailureActions(sys::Handle service, const sys::FailureActions& actions) {
  std::vector<SC_ACTION> list;
  for (const sys::FailureAction& action : actions.actions) {
    list.push_back(SC_ACTION{static_cast<SC_ACTION_TYPE>(action.type), action.delayMilliseconds});
  }
  SERVICE_FAILURE_ACTIONSW info{};
  info.dwResetPeriod = actions.resetPeriodSeconds;
  info.cActions = static_cast<DWORD>(list.size());
  info.lpsaActions = list.empty() ? nullptr : list.data();
  return ChangeServiceConfig2W(H(service), SERVICE_CONFIG_FAILURE_ACTIONS, &info) != FALSE;
}

bool Win32Services::ChangeFailureActionsFlag(sys::Handle service, bool onStopWithError) {
  // Named here by number: the XP headers lack it, and XP answers ERROR_INVALID_LEVEL.
  constexpr DWORD kFailureActionsFlag = 4;
  struct {
    BOOL failureActionsOnNonCrashFailures;
  } flag{onStopWithError ? TRUE : FALSE};
  return ChangeServiceConfig2W(H(service), kFailureActionsFlag, &flag) != FALSE;
}

}  // namespace noctara::win32
