#include "installer/SplashWindow.h"

#include <cstdio>

#include "common/text/Text.h"
#include "ui/JpegFrame.h"
#include "ui/Pictures.h"
#include "ui/View.h"

namespace noctara::installer {
namespace {

constexpr int kSplashWidth = 462;
constexpr int kSplashHeight = 172;
constexpr int kSlideIntervalMs = 500;
constexpr int kClosingPauseMs = 2000;
// A slide fills 462 x 172 pixels, a few tens of kilobytes; a photograph straight from a camera
// still fits, a file copied there by mistake (a disc image, a video) is not read at all.
constexpr std::uint64_t kLargestSlideBytes = 4u << 20;

// img01.jpg to img09.jpg.
std::string SlideFileName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "img%2.2d.jpg", number);
  return name;
}

}  // namespace

SplashWindow::SplashWindow(sys::System& system, ui::Application& app)
    : system_(system),
      app_(app),
      form_(app, finicio::kForm),
      timer1_(form_.AddTimer(finicio::kTimer1, kSlideIntervalMs, true)) {
  form_.SetBorder(ui::BorderStyle::None).SetCloseBox(false);
  form_.Add(ui::ControlKind::Picture, finicio::kImagen, {0, 0, kSplashWidth, kSplashHeight})
      .SetPicture(ui::picture::kSplash)
      .SetVisible(false);
  timer1_.onTimer = [this] { Timer1Timer(); };
  app_.Dispatch([this] { FormCreate(); });
}

SplashWindow::~SplashWindow() {
  for (const std::string& slide : slides_) app_.GetView().ReleasePicture(slide);
}

void SplashWindow::FormCreate() {
  timer1_.SetEnabled(false);
  PrepareSplash();
  LoadSlides();
  timer1_.SetInterval(kSlideIntervalMs);
  form_.Repaint();
  timer1_.SetEnabled(true);
}

void SplashWindow::PrepareSplash() {
  ui::Control& image = form_.Find(finicio::kImagen);
  image.SetVisible(true).SetBounds({0, 0, image.Width(), image.Height()});
  form_.SetClientSize(image.Width(), image.Height());
  imageFolder_ = JoinPath(system_.files.GetCurrentDirectory(), "imagenes") + "\\";
  slides_.clear();
  slideTick_ = 0;
}

void SplashWindow::LoadSlides() {
  for (int number = 1; number <= kSlideCount; ++number) {
    const std::string name = SlideFileName(number);
    // A missing, unreadable or oversized file, or one that is no JPEG picture of a size a window
    // can use, is skipped without a word: the splash shows what remains, or its own picture.
    sys::FileInfo info;
    if (!system_.files.GetFileInfo(imageFolder_ + name, &info) || info.isDirectory || info.size > kLargestSlideBytes) {
      continue;
    }
    std::vector<std::uint8_t> bytes;
    if (!system_.files.ReadFile(imageFolder_ + name, &bytes) || !ui::IsDecodableJpeg(bytes)) continue;
    if (app_.GetView().LoadJpegPicture(name, bytes)) slides_.push_back(name);
  }
}

void SplashWindow::Timer1Timer() {
  if (slideTick_ >= kSlideCount) {
    timer1_.SetEnabled(false);
    // The last picture stays on screen; the pause takes no input.
    system_.clock.Sleep(kClosingPauseMs);
    form_.Hide();
    if (languagePage_ != nullptr) languagePage_->ShowModal();
    form_.Close();
    return;
  }
  if (slideTick_ < static_cast<int>(slides_.size())) {
    // The window keeps its size: a larger slide is cut off at its edge.
    form_.Find(finicio::kImagen).SetPicture(slides_[static_cast<std::size_t>(slideTick_)]);
    form_.Repaint();
  }
  ++slideTick_;
}

}  // namespace noctara::installer
