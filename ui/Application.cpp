/*
 * Sends the program's messages to the view: ordinary ones are captioned by kind or with the title,
 * as chosen at construction, and errors always with the title. Dispatch turns a std::exception
 * thrown by a handler into an error box.
 */
#include "ui/Application.h"

#include <exception>

#include "common/text/Text.h"
#include "ui/Form.h"
#include "ui/View.h"

namespace noctara::ui {

namespace {

std::string KindTitle(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return "Information";
    case MessageKind::Warning:
      return "Warning";
    case MessageKind::Error:
      return "Error";
  }
  // Reached only for a value outside the three named kinds; the caption is then empty.
  return {};
}

}  // namespace

Application::Application(View& view, std::string title, MessageTitles titles)
    : view_(view), title_(std::move(title)), titles_(titles) {}

void Application::Run(Form& mainForm) { mainForm.ShowModal(); }

void Application::ShowMessage(MessageKind kind, const std::string& text) {
  view_.ShowMessage(kind, text, titles_ == MessageTitles::ByKind ? KindTitle(kind) : title_);
}

void Application::ShowErrorBox(const std::string& message) {
  view_.ShowMessage(MessageKind::Error, EndSentence(message), title_);
}

void Application::Dispatch(const std::function<void()>& handler) {
  // Forms hand over handlers that may be unset. Exceptions not derived from std::exception are not
  // caught.
  if (!handler) return;
  try {
    handler();
  } catch (const std::exception& error) {
    ShowErrorBox(error.what());
  }
}

}  // namespace noctara::ui
