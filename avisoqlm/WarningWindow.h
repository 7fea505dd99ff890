#pragma once
// The session program's one window: hidden until the service asks for the warning, then a small
// topmost window with the sentence, its countdown and the two answers. A timer each second tells
// the service the session's time without input and takes its requests; once the service has gone
// and the installation's Run value with it, the program ends.
//
// The session's last input counts for the warning only from a short settling time after the
// warning appeared (also once it has gone): a window of one's own appearing is no input, though
// some systems move the last input to it. A real key or move in that instant is missed once; the
// next one counts.
#include <cstdint>
#include <optional>
#include <vector>

#include "avisoqlm/ServiceLink.h"
#include "common/system/System.h"
#include "common/text/Language.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace noctara::aviso {

inline constexpr const char* kFAviso = "FAviso";
inline constexpr const char* kLAviso = "LAviso";  // followed by the line's number, from 1
inline constexpr const char* kBPosponer = "BPosponer";
inline constexpr const char* kBAhora = "BAhora";
inline constexpr const char* kTSegundo = "TSegundo";
inline constexpr int kSentenceLines = 4;
inline constexpr std::uint32_t kSettlingMilliseconds = 3000;

class WarningWindow {
 public:
  WarningWindow(sys::System& system, ui::Application& app);
  ui::Form& Form() { return form_; }
  // A second of the timer: what the timer runs.
  void OnSecond();
  bool Warning() const { return shown_.has_value(); }

 private:
  void ShowWarning(const WarningRequest& request);
  void CloseWarning();
  void Answer(const std::string& message);
  void Refresh();
  std::uint64_t IdleMilliseconds();
  bool Settling(std::uint32_t lastInput) const;
  bool RunValuePresent();

  sys::System& system_;
  ui::Form form_;
  ServiceLink link_;
  Language language_;
  std::optional<WarningRequest> shown_;
  std::int32_t secondsLeft_ = 0;
  std::optional<std::uint32_t> shownAtTick_;   // when the warning last appeared
  std::optional<std::uint32_t> countedInput_;  // the last input that counted
};

// The sentence cut at blanks into lines of at most width characters (UTF-8 letters count as one).
std::vector<std::string> Lines(const std::string& sentence, std::size_t width);

}  // namespace noctara::aviso
