#pragma once
// SetACL's command line: the two forms the installer and the uninstaller pass, and nothing else.
//   -on "hklm\KEY" -ot reg -actn ace -ace "n:.\INTERACTIVE;p:full"
//   -on "hklm\KEY" -ot reg -actn trustee -trst "n1:.\INTERACTIVE;ta:remtrst;w:dacl"
// Option names and words are matched without regard to letter case, as Windows tools do.
#include <optional>
#include <string>
#include <vector>

namespace noctara::setacl {

// The arguments of a whole Windows command line, program name left out, split the way the C
// runtime splits them: blanks separate, quotes group, backslashes only escape a quote.
std::vector<std::string> SplitArguments(const std::string& commandLine);

enum class Action {
  Grant,          // add full control for the trustee, handed on to subkeys
  RemoveTrustee,  // remove every entry of the trustee
};

struct Command {
  Action action = Action::Grant;
  std::string objectName;  // as Windows names the key: "MACHINE\software\..."
  std::string trusteeSid;
};

// Nothing when the arguments are not one of the two forms.
std::optional<Command> ParseCommand(const std::vector<std::string>& arguments);

// What SetACL prints when it refuses a command line.
extern const char* const kUsage;

}  // namespace noctara::setacl
