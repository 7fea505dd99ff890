#pragma once
// The five steps of a removal, in the order the window shows them and the unattended run logs
// them: one list for both, so the two can never remove different things.
#include <string>

#include "common/setup/ProgramRun.h"
#include "common/system/System.h"
#include "uninstaller/UninstallerSwitches.h"

namespace noctara::uninstaller {

enum class UninstallStep { StopService, UnregisterService, DeleteFiles, DeleteKeys, Finished };

// Told when each step begins (before its actions) and when its actions have run.
class UninstallDisplay {
 public:
  virtual ~UninstallDisplay() = default;
  virtual void StepBegins(UninstallStep step) = 0;
  virtual void StepEnds(UninstallStep step) = 0;
  // Something a step did not do: the window shows a warning, an unattended run logs it and fails.
  virtual void ShowWarning(const std::string& text) = 0;
  // A program the steps could not start, in the system's words.
  virtual void ShowError(const std::string& text) = 0;
  // Something a step had to force to do its part (a key a user had closed, taken over): no
  // failure, but what the administrator should know.
  virtual void Note(const std::string& text) = 0;
};

// What the window's label says while the step runs.
const char* StepText(UninstallStep step);

// Every step, the programs it starts in the given style. No step tests whether an earlier one
// worked, but a program that cannot start or ends with an error and, on Windows XP, permissions
// that could not be taken back are said through the display; an error raised by an action (SystemError) ends the
// steps there. A removal also deletes a copy an earlier upgrade kept, but not one a newer
// version's package has just made for its installation; a removal for an upgrade leaves it.
void RunUninstallationSteps(sys::System& system, const ProgramStyle& style, UninstallDisplay& display,
                            UninstallPurpose purpose = UninstallPurpose::Removal);

}  // namespace noctara::uninstaller
