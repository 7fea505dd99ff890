#include "avisoqlm/WarningWindow.h"

#include "avisoqlm/WarningTexts.h"
#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"

namespace noctara::aviso {
namespace {

constexpr int kLineWidth = 62;
constexpr int kMargin = 12;
constexpr int kLineHeight = 16;
constexpr int kButtonWidth = 150;
constexpr int kButtonHeight = 25;
constexpr int kClientWidth = 420;

std::size_t Letters(const std::string& text) {
  std::size_t letters = 0;
  for (const char c : text) letters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return letters;
}

}  // namespace

std::vector<std::string> Lines(const std::string& sentence, std::size_t width) {
  std::vector<std::string> lines(1);
  std::size_t at = 0;
  while (at < sentence.size()) {
    std::size_t end = sentence.find(' ', at);
    if (end == std::string::npos) end = sentence.size();
    const std::string word = sentence.substr(at, end - at);
    if (!lines.back().empty() && Letters(lines.back()) + 1 + Letters(word) > width) lines.emplace_back();
    lines.back() += (lines.back().empty() ? "" : " ") + word;
    at = end + 1;
  }
  return lines;
}

WarningWindow::WarningWindow(sys::System& system, ui::Application& app)
    : system_(system), form_(app, kFAviso), link_(system), language_(InstalledLanguage(system)) {
  form_.SetCaption(TextIn(WarningText::Caption, language_)).SetCloseBox(false).SetTopmost(true);
  const int buttonsTop = kMargin + kSentenceLines * kLineHeight + kMargin;
  form_.SetClientSize(kClientWidth, buttonsTop + kButtonHeight + kMargin);
  for (int line = 1; line <= kSentenceLines; ++line) {
    form_.Add(ui::ControlKind::Label, kLAviso + std::to_string(line),
              {kMargin, kMargin + (line - 1) * kLineHeight, kClientWidth - 2 * kMargin, kLineHeight});
  }
  ui::Control& postpone =
      form_.Add(ui::ControlKind::Button, kBPosponer,
                {kClientWidth / 2 - kButtonWidth - kMargin / 2, buttonsTop, kButtonWidth, kButtonHeight});
  postpone.SetText(TextIn(WarningText::Postpone, language_));
  postpone.onClick = [this] { Answer(PostponeMessage()); };
  ui::Control& now = form_.Add(ui::ControlKind::Button, kBAhora,
                               {kClientWidth / 2 + kMargin / 2, buttonsTop, kButtonWidth, kButtonHeight});
  now.onClick = [this] { Answer(ActNowMessage()); };
  ui::Timer& second = form_.AddTimer(kTSegundo, 1000, true);
  second.onTimer = [this] { OnSecond(); };
  // Nothing is seen until the service asks.
  form_.onShow = [this] {
    if (!shown_) form_.Hide();
  };
}

bool WarningWindow::Settling(std::uint32_t lastInput) const {
  // Also once the warning has gone: the appearance stays no input. Unsigned: right across the
  // count's wrap.
  return shownAtTick_ && static_cast<std::uint32_t>(lastInput - *shownAtTick_) <= kSettlingMilliseconds;
}

std::uint64_t WarningWindow::IdleMilliseconds() {
  std::uint32_t lastInput = 0;
  if (!system_.sessions.GetLastInputTick(&lastInput)) return 0;
  if (!countedInput_ || !Settling(lastInput)) countedInput_ = lastInput;
  return static_cast<std::uint32_t>(system_.clock.GetTickCount() - *countedInput_);
}

bool WarningWindow::RunValuePresent() {
  return ReadStoredValue(system_, schema::kRunKey, schema::kSessionProgramValue).kind != StoredValue::Kind::Absent;
}

void WarningWindow::OnSecond() {
  const Exchange exchange = link_.Report(IdleMilliseconds());
  if (shown_ && secondsLeft_ > 0) --secondsLeft_;
  for (const WarningRequest& request : exchange.requests) {
    if (request.show) {
      ShowWarning(request);
    } else {
      CloseWarning();
    }
  }
  if (shown_) Refresh();
  if (!exchange.lost) return;
  // The service went: a restart comes back to us; a removal took the Run value first.
  CloseWarning();
  if (!RunValuePresent()) form_.Close();
}

void WarningWindow::ShowWarning(const WarningRequest& request) {
  if (!shown_) shownAtTick_ = system_.clock.GetTickCount();
  shown_ = request;
  secondsLeft_ = request.secondsLeft;
  form_.Find(kBAhora).SetText(
      TextIn(request.hibernate ? WarningText::HibernateNow : WarningText::SwitchOffNow, language_));
  Refresh();
  form_.Show();
}

void WarningWindow::CloseWarning() {
  if (!shown_) return;
  shown_.reset();
  form_.Hide();
}

void WarningWindow::Answer(const std::string& message) {
  link_.Send(message);
  CloseWarning();
}

void WarningWindow::Refresh() {
  const std::vector<std::string> lines =
      Lines(WarningSentence(language_, shown_->hibernate, shown_->idleMinutes, secondsLeft_), kLineWidth);
  for (int line = 1; line <= kSentenceLines; ++line) {
    const std::size_t index = static_cast<std::size_t>(line - 1);
    form_.Find(kLAviso + std::to_string(line)).SetText(index < lines.size() ? lines[index] : "");
  }
}

}  // namespace noctara::aviso
