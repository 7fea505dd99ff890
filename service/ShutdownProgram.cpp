#include "service/ShutdownProgram.h"

#include "common/windows/SystemQueries.h"

namespace noctara {
namespace {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool HasUnsafeCharacter(const std::string& command) {
  for (const char c : command) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 0x20 || code == 0x7F || c == '"') return true;
  }
  return false;
}

bool IsAbsolute(const std::string& command) {
  if (command.size() >= 3 && IsLetter(command[0]) && command[1] == ':' && IsSeparator(command[2])) return true;
  return command.size() >= 3 && IsSeparator(command[0]) && IsSeparator(command[1]) && !IsSeparator(command[2]);
}

bool IsBareName(const std::string& command) {
  return command.find_first_of("\\/:") == std::string::npos && command.find_first_not_of('.') != std::string::npos;
}

}  // namespace

std::optional<std::string> ShutdownProgramPath(sys::System& system, const std::string& command) {
  if (command.empty() || HasUnsafeCharacter(command)) return std::nullopt;
  if (IsAbsolute(command)) return command;
  if (!IsBareName(command)) return std::nullopt;
  const bool hasExtension = command.find('.') != std::string::npos;
  return GetSystemDir(system) + "\\" + command + (hasExtension ? "" : ".exe");
}

}  // namespace noctara
