#pragma once
// A form's timer: fires onTimer every interval while enabled, whether or not the form is on screen.
#include <functional>
#include <string>

namespace noctara::ui {

class Form;

class Timer {
 public:
  Timer(Form& form, std::string name, int intervalMs, bool enabled);
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  Form& Owner() const { return form_; }
  const std::string& Name() const { return name_; }
  int Interval() const { return intervalMs_; }
  void SetInterval(int intervalMs);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  std::function<void()> onTimer;

 private:
  void Changed();

  Form& form_;
  const std::string name_;
  int intervalMs_;
  bool enabled_;
};

}  // namespace noctara::ui
