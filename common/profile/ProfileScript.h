#pragma once
// The installed profile script: where it lies, whether it is one of the two we ship (MD5), its
// command line, and starting it through cmd.exe without waiting.
#include <string>

#include "common/profile/PowerProfile.h"
#include "common/system/System.h"

namespace noctara {

// The Program Files folder joined with QLM\Noctara\powercfg_qlmenergy.cmd, recomputed at each use.
// Empty text for an empty folder; a folder that cannot be read raises SystemError.
std::string ProfileScriptPath(sys::System& system);

// True only for an existing, non-empty, readable file of at most 255 characters of path whose
// upper-case MD5 text equals expected exactly.
bool FileMatchesDigest(sys::Files& files, const std::string& path, const std::string& expected);

// The script matches either shipped variant, whatever Windows runs.
bool ScriptIsIntact(sys::System& system);

// /c "<script path>" and the eight values in external order, one blank between each.
std::string ProfileScriptArguments(sys::System& system, const PowerProfile& profile);

// How a program starts the script: the service as the console user, the profile tool (which
// already runs as that user) through the shell with its window as owner.
enum class ScriptLaunch { AsConsoleUser, ThroughShell };

// What became of a profile handed to the script; each program words it its own way.
struct ProfileApplication {
  enum class Outcome {
    Started,              // cmd.exe was asked to run the script (whether or not the start worked)
    ScriptNotIntact,      // nothing started
    ProgramFilesUnknown,  // the folder could not be read: no script is looked for, rather than one
                          // relative to the current drive's root
  };
  Outcome outcome = Outcome::Started;
  sys::ErrorCode programFilesFailure = sys::error::kSuccess;  // why the folder is unknown
};

// Starts cmd.exe hidden with the script and the profile when the script is intact, without
// waiting. ownerWindow is used by the shell launch only.
ProfileApplication ApplyProfile(sys::System& system, const PowerProfile& profile, ScriptLaunch launch,
                                sys::Handle ownerWindow);

}  // namespace noctara
