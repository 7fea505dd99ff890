#pragma once
// The windows of one form while it is on screen: created from the model, kept in step with it,
// and turning what the user does into the form's Handle* calls.
#include <windows.h>

#include <string>
#include <vector>

#include "ui/Form.h"
#include "ui/win32/Painting.h"

namespace noctara::ui::win32 {

class NativeForm {
 public:
  static void RegisterClasses();
  // The form that a window (the form's own or any control's on it) belongs to; nullptr if none.
  static NativeForm* Of(HWND window);

  NativeForm(Form& form, HWND owner, Fonts& fonts, Pictures& pictures);
  ~NativeForm();
  NativeForm(const NativeForm&) = delete;
  NativeForm& operator=(const NativeForm&) = delete;

  Form& Model() const { return form_; }
  HWND Window() const { return window_; }
  HWND Owner() const { return owner_; }
  // Closed: a modal display running for it stops.
  bool Ended() const { return ended_; }
  void End() { ended_ = true; }

  void Apply(const Control& control);
  void ApplyForm();
  // nullptr for the form's own window or a window that is not one of its controls.
  Control* ControlOf(HWND window) const;
  // The picture of the same container that a control marked to lie over a picture lies on.
  const Control* PictureUnder(const Control& control) const;

 private:
  static LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnCommand(WPARAM wParam);
  HWND Create(const Control& control, int id);
  int IdOf(const Control& control) const;
  HWND WindowOf(const Control& control) const;
  Control* ControlById(int id) const;
  // The tooltip of a control's window, made with the first one the form needs.
  void SetHint(HWND window, const std::string& hint);

  Form& form_;
  HWND owner_;
  Fonts& fonts_;
  Pictures& pictures_;
  HWND window_ = nullptr;
  HWND tooltip_ = nullptr;
  std::vector<HWND> windows_;  // by the controls' order in the form
  bool ended_ = false;
  bool applying_ = false;  // our own changes to the controls are no user input
};

}  // namespace noctara::ui::win32
