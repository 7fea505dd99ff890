#pragma once
// How a run of the installation shows its progress: the installation page marks its step
// labels; an unattended run could write the same to a log.
#include <string>

namespace noctara::installer {

enum class InstallStep { Checks, CopyFiles, Registry, InstallService, StartService, Finished, Count };

class StepDisplay {
 public:
  virtual ~StepDisplay() = default;
  virtual void StepBegins(InstallStep step) = 0;
  virtual void StepEnds(InstallStep step) = 0;
  // That nothing more is to be done and no restart is needed.
  virtual void ShowFinalNotice() = 0;
  virtual void ShowWarning(const std::string& text) = 0;
  // A program the run could not start, in the system's words.
  virtual void ShowError(const std::string& text) = 0;
  // Shortfalls the system works without (hibernation on a PC that has none): the window shows
  // them as any other; an unattended run logs them and still succeeds.
  virtual void ShowHarmlessWarning(const std::string& text) { ShowWarning(text); }
  virtual void ShowHarmlessError(const std::string& text) { ShowError(text); }
  // Something a step had to force to do its part (a key a user had closed, taken over): no
  // failure, but what the administrator should know.
  virtual void Note(const std::string& text) = 0;
};

}  // namespace noctara::installer
