#include "ui/PageSequencer.h"

namespace noctara::ui {

void PageSequencer::Advance(Form& current, Form& next) {
  current.Hide();
  next.ShowModal();
  if (exitFlag_) {
    current.Close();
  } else {
    current.Show();
  }
}

void PageSequencer::ExitFrom(Form& page) {
  exitFlag_ = true;
  page.Close();
}

void PageSequencer::WatchExitKey(Form& page) {
  page.SetKeyPreview(true);
  page.onKeyDown = [this, &page](int& key, ShiftState shift) {
    if (key != key::kF4 || (shift & shift::kAlt) == 0) return;
    key = 0;
    ExitFrom(page);
  };
}

}  // namespace noctara::ui
