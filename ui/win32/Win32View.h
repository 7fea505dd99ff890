#pragma once
// The real windows behind the form model. One per program, made before any form is shown.
#include <memory>

#include "ui/View.h"

namespace noctara::ui {

// Whether the view writes the layout report that the variable NOCTARA_LAYOUT_REPORT names. Never
// in a program that runs elevated: whoever starts it chooses its environment, and so the path.
enum class LayoutReport { Off, FromEnvironment };

class Win32View final : public View {
 public:
  explicit Win32View(LayoutReport layoutReport = LayoutReport::Off);
  ~Win32View() override;
  Win32View(const Win32View&) = delete;
  Win32View& operator=(const Win32View&) = delete;

  TextSize MeasureText(const std::string& text, const Font& font) override;
  void ControlChanged(Control& control) override;
  void FormChanged(Form& form) override;
  void FormDestroyed(Form& form) override;
  void ShowModal(Form& form) override;
  void Show(Form& form) override;
  void Hide(Form& form) override;
  void Close(Form& form) override;
  void Repaint(Form& form) override;
  void TimerChanged(Timer& timer) override;
  void ShowMessage(MessageKind kind, const std::string& text, const std::string& caption) override;
  bool LoadJpegPicture(const std::string& name, const std::vector<std::uint8_t>& bytes) override;
  void ReleasePicture(const std::string& name) override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace noctara::ui
