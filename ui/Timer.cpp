#include "ui/Timer.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/View.h"

namespace noctara::ui {

Timer::Timer(Form& form, std::string name, int intervalMs, bool enabled)
    : form_(form), name_(std::move(name)), intervalMs_(intervalMs), enabled_(enabled) {}

void Timer::SetInterval(int intervalMs) {
  if (intervalMs_ == intervalMs) return;
  intervalMs_ = intervalMs;
  Changed();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  Changed();
}

void Timer::Changed() { form_.App().GetView().TimerChanged(*this); }

}  // namespace noctara::ui
