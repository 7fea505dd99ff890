#pragma once
// SetACL's command line: the two forms the installer and the uninstaller pass, and nothing else.
//   -on "hklm\KEY" -ot reg -actn ace -ace "n:.\INTERACTIVE;p:full"      (or p:records)
//   -on "hklm\KEY" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl"
// Option names and words are matched without regard to letter case, as Windows tools do.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace noctara::setacl {

// The arguments of a whole Windows command line, program name left out, split the way the C
// runtime splits them: blanks separate, quotes group, backslashes only escape a quote.
std::vector<std::string> SplitArguments(const std::string& commandLine);

enum class Action {
  Grant,          // add access for the trustee, handed on to subkeys
  RemoveTrustee,  // remove every entry of the trustee
};

struct Command {
  Action action = Action::Grant;
  std::string objectName;  // as Windows names the key: "MACHINE\software\..."
  std::string trusteeSid;
  std::uint32_t access = 0;  // what a grant adds
};

// Nothing when the arguments are not one of the two forms.
std::optional<Command> ParseCommand(const std::vector<std::string>& arguments);

// What SetACL prints when it refuses a command line.
extern const char* const kUsage;

}  // namespace noctara::setacl
