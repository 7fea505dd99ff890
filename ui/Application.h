#pragma once
// The program: its title, its view, and the rule that an error escaping an event handler ends up
// in an error box instead of ending the program.
#include <functional>
#include <string>

#include "ui/Types.h"

namespace noctara::ui {

class Form;
class View;

// The caption of the program's message boxes: its title, or the standard name of the box's kind
// ("Information", "Warning", "Error"). The box of an error that escaped an event always carries
// the program's title.
enum class MessageTitles { ProgramTitle, ByKind };

class Application {
 public:
  Application(View& view, std::string title, MessageTitles titles = MessageTitles::ProgramTitle);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  View& GetView() const { return view_; }
  const std::string& Title() const { return title_; }

  // Shows the main form and returns when it has been closed.
  void Run(Form& mainForm);

  // A message box with one OK button, captioned as the program asked.
  void ShowMessage(MessageKind kind, const std::string& text);
  void ShowErrorBox(const std::string& message);

  // Runs an event handler; a std::exception escaping it is shown in the error box.
  void Dispatch(const std::function<void()>& handler);

 private:
  View& view_;
  const std::string title_;
  const MessageTitles titles_;
};

}  // namespace noctara::ui
