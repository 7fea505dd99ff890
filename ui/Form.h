#pragma once
// A window of the program: its controls and timers, declared by page code before it is first
// shown, looked up by name, and shown by the application's view. Forms are centred on the screen.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/Control.h"
#include "ui/Timer.h"
#include "ui/Types.h"

namespace noctara::ui {

class Application;

enum class BorderStyle {
  Fixed,  // caption, not resizable
  None,   // no caption nor frame (splash)
};

class Form {
 public:
  Form(Application& app, std::string name);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  Application& App() const { return app_; }
  const std::string& Name() const { return name_; }

  const std::string& Caption() const { return caption_; }
  Form& SetCaption(std::string caption);
  // Outer size of the window, frame and caption included, unless ClientSized: then the size of
  // the area inside them.
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool ClientSized() const { return clientSized_; }
  Form& SetSize(int width, int height);
  Form& SetClientSize(int width, int height);
  // Border and close box take effect when the window is next created.
  BorderStyle Border() const { return border_; }
  Form& SetBorder(BorderStyle border);
  bool CloseBox() const { return closeBox_; }
  Form& SetCloseBox(bool closeBox);
  // The form sees every key before the focused control does.
  bool KeyPreview() const { return keyPreview_; }
  Form& SetKeyPreview(bool keyPreview);
  // Above every window that is not topmost itself; takes effect when the window is next created.
  bool Topmost() const { return topmost_; }
  Form& SetTopmost(bool topmost);

  // Parent: a panel or group box of this form, or nullptr for the form itself.
  Control& Add(ControlKind kind, std::string name, Bounds bounds, Control* parent = nullptr);
  // Throws std::invalid_argument for an unknown name.
  Control& Find(const std::string& name) const;
  // In the order they were added: parents before children.
  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  Control* DefaultButton() const;

  Timer& AddTimer(std::string name, int intervalMs, bool enabled);
  Timer& FindTimer(const std::string& name) const;
  const std::vector<std::unique_ptr<Timer>>& Timers() const { return timers_; }

  bool Visible() const { return visible_; }
  bool Modal() const { return modal_; }
  // Returns once the form has been closed.
  void ShowModal();
  void Show();
  void Hide();
  // Fires onClose, hides the form and ends its modal display.
  void Close();
  void Repaint();

  // Each time the form becomes visible.
  std::function<void()> onShow;
  std::function<void()> onClose;
  // Asked before the close box or Alt+F4 closes the form; false keeps it open.
  std::function<bool()> onCloseQuery;
  // Keys: with KeyPreview on (or no control focused) before the focused control; key 0 swallows.
  std::function<void(int& key, ShiftState shift)> onKeyDown;

  // What the view reports. Handlers run through the application's Dispatch.
  void HandleShown();
  void HandleCloseRequest();  // close box, Alt+F4 reaching the window
  void HandleClick(Control& control);
  void HandleTextEdited(Control& edit, std::string text);
  void HandleUpDown(Control& upDown, int delta);
  // True when a handler swallowed the key.
  bool HandleKeyDown(Control* focused, int key, ShiftState shift);
  void HandleTimer(Timer& timer);

  // Called by controls whose state changed.
  void ControlChanged(Control& control);
  void DefaultChanged(Control& button);

 private:
  void Changed();
  // The outer size, or the client area's with clientSized.
  Form& Resize(int width, int height, bool clientSized);

  Application& app_;
  const std::string name_;
  std::string caption_;
  int width_ = 640;
  int height_ = 480;
  bool clientSized_ = false;
  BorderStyle border_ = BorderStyle::Fixed;
  bool closeBox_ = true;
  bool keyPreview_ = false;
  bool topmost_ = false;
  bool visible_ = false;
  bool modal_ = false;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<std::unique_ptr<Timer>> timers_;
};

}  // namespace noctara::ui
