#pragma once
// FInicio, the splash and the program's main window: a borderless picture that plays the slides
// found in the current folder's "imagenes" every half second, pauses two seconds, then hands over
// to the language page; when that returns, the splash closes and the program ends.
#include <string>
#include <vector>

#include "common/system/System.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Timer.h"

namespace noctara::installer {

// The window, its picture and its timer by the names they were designed with.
namespace finicio {
inline constexpr char kForm[] = "FInicio";
inline constexpr char kImagen[] = "Imagen";
inline constexpr char kTimer1[] = "Timer1";
}  // namespace finicio

class SplashWindow {
 public:
  static constexpr int kSlideCount = 9;

  // Builds the window and runs FormCreate, which starts the show.
  SplashWindow(sys::System& system, ui::Application& app);
  // FormDestroy: the slides go with the splash.
  ~SplashWindow();
  SplashWindow(const SplashWindow&) = delete;
  SplashWindow& operator=(const SplashWindow&) = delete;

  ui::Form& Form() { return form_; }
  void SetLanguagePage(ui::Form& page) { languagePage_ = &page; }

  const std::string& ImageFolder() const { return imageFolder_; }

  void FormCreate();
  void PrepareSplash();
  void LoadSlides();
  void Timer1Timer();

 private:
  sys::System& system_;
  ui::Application& app_;
  ui::Form form_;
  ui::Timer& timer1_;
  ui::Form* languagePage_ = nullptr;
  std::string imageFolder_;
  std::vector<std::string> slides_;
  int slideTick_ = 0;
};

}  // namespace noctara::installer
