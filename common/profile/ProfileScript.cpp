/*
 * Locates the shipped profile script under Program Files and checks it against the two expected
 * MD5 digests. It then starts the script through cmd.exe with the profile's eight values as
 * arguments. ApplyProfile reads the folder once and builds both the tested path and the command
 * line from that read, so the file checked is the file named to cmd.exe. ProfileScriptPath and the
 * helpers that use it read the folder again on each call.
 */
#include "common/profile/ProfileScript.h"

#include "ScriptDigests.h"
#include "common/profile/ConsoleUserLaunch.h"
#include "common/profile/MD5.h"
#include "common/text/Text.h"
#include "common/windows/SystemQueries.h"

namespace noctara {
namespace {

constexpr const char* kScriptInProgramFiles = "QLM\\Noctara\\powercfg_qlmenergy.cmd";
constexpr std::size_t kMaxScriptPathCharacters = 255;

// Characters, not bytes, of UTF-8 text.
std::size_t CharacterCount(const std::string& text) {
  std::size_t count = 0;
  // Bytes of the form 10xxxxxx continue a character and are not counted, so "é" (0xC3 0xA9) counts
  // as one.
  for (char byte : text) count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

bool IntactAt(sys::Files& files, const std::string& path) {
  // Either of the two digests is accepted.
  return FileMatchesDigest(files, path, kExpectedScriptDigests[0]) ||
         FileMatchesDigest(files, path, kExpectedScriptDigests[1]);
}

std::string ArgumentsFor(const std::string& path, const PowerProfile& profile) {
  // The path is quoted so that spaces survive, giving for example /c "<path>" 10 5 20 0 ... in
  // external order.
  std::string text = "/c \"" + path + "\"";
  for (const ProfileField& field : kProfileFieldsExternalOrder) text += " " + std::to_string(profile.*field.value);
  return text;
}

// An empty folder gives no path, rather than one relative to the current drive's root.
std::string ScriptIn(const std::string& programFiles) {
  // An empty folder gives an empty path, which FileMatchesDigest rejects.
  return programFiles.empty() ? "" : JoinPath(programFiles, kScriptInProgramFiles);
}

}  // namespace

std::string ProfileScriptPath(sys::System& system) { return ScriptIn(GetProgramFilesDir(system)); }

bool FileMatchesDigest(sys::Files& files, const std::string& path, const std::string& expected) {
  // Rejects an empty path, or one longer than 255 characters, before any file access.
  if (path.empty() || CharacterCount(path) > kMaxScriptPathCharacters) return false;
  sys::FileInfo info;
  // A file that cannot be described, or one of size 0, is refused before it is read.
  if (!files.GetFileInfo(path, &info) || info.size == 0) return false;
  std::vector<std::uint8_t> content;
  if (!files.ReadFile(path, &content)) return false;
  // MD5Hex gives upper-case hex and the comparison is exact, so an expected text in lower case
  // never matches.
  return MD5Hex(content) == expected;
}

bool ScriptIsIntact(sys::System& system) { return IntactAt(system.files, ProfileScriptPath(system)); }

std::string ProfileScriptArguments(sys::System& system, const PowerProfile& profile) {
  return ArgumentsFor(ProfileScriptPath(system), profile);
}

ProfileApplication ApplyProfile(sys::System& system, const PowerProfile& profile, ScriptLaunch launch,
                                sys::Handle ownerWindow) {
  using Outcome = ProfileApplication::Outcome;
  // One look at the Program Files folder serves the test and the command line.
  const ProgramFilesDirRead programFiles = ReadProgramFilesDir(system);
  // The folder's read error is passed back, and no path is built from it.
  if (programFiles.failure != sys::error::kSuccess) return {Outcome::ProgramFilesUnknown, programFiles.failure};
  const std::string path = ScriptIn(programFiles.folder);
  // An empty path ends here as ScriptNotIntact.
  if (!IntactAt(system.files, path)) return {Outcome::ScriptNotIntact};
  const std::string arguments = ArgumentsFor(path, profile);
  // Neither launch is awaited, and a failed start is not reported: the script passed its test.
  if (launch == ScriptLaunch::AsConsoleUser) {
    // The whole command line is one text: "cmd.exe " followed by the arguments.
    RunAsConsoleUser(system, "cmd.exe " + arguments);
  } else {
    // The window is hidden and the working folder is empty text; only this branch uses
    // ownerWindow.
    system.shell.ShellExecute(ownerWindow, "open", "cmd.exe", arguments, "", sys::show::kHide);
  }
  return {Outcome::Started};
}

}  // namespace noctara
