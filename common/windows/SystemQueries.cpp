#include "common/windows/SystemQueries.h"

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/system/Owned.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"

namespace noctara {
namespace {

constexpr std::uint32_t kMaxPath = 260;
constexpr const char* kAdministratorsSid = "S-1-5-32-544";

}  // namespace

WindowsVersion ClassifyWindowsVersion(const sys::OsVersion& version) {
  const auto major = version.major;
  const auto minor = version.minor;
  if (version.platformId == sys::platform::kWindows) {
    if (major == 4 && minor == 0) return 0;
    if (major == 4 && minor == 10) return version.servicePack.size() >= 2 && version.servicePack[1] == 'A' ? 2 : 1;
    if (major == 4 && minor == 90) return 3;
    return -1;
  }
  if (version.platformId == sys::platform::kNt) {
    if (major <= 4) return 4;
    if (major == 5 && minor == 0) return 5;
    if (major == 5 && minor == 1) return 6;
    if (major == 5 && minor == 2) return 7;
    if (major == 6 && minor == 0) return 8;
    if (major == 6 && minor == 1) return 9;
    return -1;
  }
  return -1;
}

WindowsVersion GetWindowsVersion(sys::System& system) {
  sys::OsVersion version;
  if (!system.machine.GetVersion(&version)) return -1;
  return ClassifyWindowsVersion(version);
}

std::string WindowsVersionName(WindowsVersion code) {
  switch (code) {
    case 0:
      return "Windows 95";
    case 1:
      return "Windows 98";
    case 2:
      return "Windows 98 Second Edition";
    case 3:
      return "Windows Millenium";
    case 4:
      return "Windows NT";
    case 5:
      return "Windows 2000";
    case 6:
      return "Windows XP";
    case 7:
      return "Windows 2003";
    case 8:
      return "Windows Vista";
    case 9:
      return "Windows 7";
    default:
      return "Sistema Operativo Desconocido.";
  }
}

std::string WindowsVersionName(sys::System& system) { return WindowsVersionName(GetWindowsVersion(system)); }

bool IsSupportedWindows(WindowsVersion code) {
  return code == kWindowsXP || code == kWindowsVista || code == kWindows7;
}

bool IsSupportedWindows(sys::System& system) { return IsSupportedWindows(GetWindowsVersion(system)); }

ProgramFilesDirRead ReadProgramFilesDir(sys::System& system) {
  const RegistryDataRead read =
      ReadRegistryData(system, sys::RegRoot::LocalMachine, schema::kWindowsCurrentVersionKey, schema::kProgramFilesDir);
  if (read.failure != sys::error::kSuccess) return {"", read.failure};
  const std::string folder = read.data.ToText();
  // Binary data may hold a NUL, which the shell's deletion would read as the end of one folder
  // and the start of the next.
  if (HasControlCharacter(folder)) return {"", sys::error::kBadPathname};
  return {folder, sys::error::kSuccess};
}

std::string GetProgramFilesDir(sys::System& system) {
  const ProgramFilesDirRead read = ReadProgramFilesDir(system);
  if (read.failure != sys::error::kSuccess) throw SystemError(system.machine.ErrorMessage(read.failure));
  return read.folder;
}

std::string GetSystemDir(sys::System& system) {
  std::string folder;
  const std::uint32_t length = system.machine.GetSystemDirectory(kMaxPath, &folder);
  if (length == 0) throw SystemError(system.machine.ErrorMessage(system.machine.GetLastError()));
  // A longer folder is never cut: it is an error, like a folder that cannot be read.
  if (length >= kMaxPath) throw SystemError(system.machine.ErrorMessage(sys::error::kInsufficientBuffer));
  return folder;
}

bool IsAdministrator(sys::System& system) {
  sys::Processes& processes = system.processes;
  sys::OwnedHandle token(processes);
  const sys::ErrorCode threadResult = processes.OpenThreadToken(sys::tokenaccess::kQuery, true, token.Receive());
  if (threadResult != sys::error::kSuccess) {
    if (threadResult != sys::error::kNoToken) return false;
    if (processes.OpenProcessToken(sys::kCurrentProcess, sys::tokenaccess::kQuery, token.Receive()) !=
        sys::error::kSuccess) {
      return false;
    }
  }
  // Asked for its size first: a technician in a few dozen domain groups has a long list.
  std::vector<sys::TokenGroup> groups;
  std::uint32_t neededBytes = 0;
  sys::ErrorCode read = processes.GetTokenGroups(token.get(), 0, &groups, &neededBytes);
  if (read == sys::error::kInsufficientBuffer)
    read = processes.GetTokenGroups(token.get(), neededBytes, &groups, &neededBytes);
  if (read != sys::error::kSuccess) return false;
  for (const sys::TokenGroup& group : groups) {
    // A filtered token keeps Administrators only to deny access: its holder is no administrator.
    if (group.sid == kAdministratorsSid && (group.attributes & sys::groupattr::kUseForDenyOnly) == 0) return true;
  }
  return false;
}

}  // namespace noctara
