#pragma once
// What the explanation, type and settings pages have alike: a fixed window with a close box that
// ends the installer on Alt+F4, and a back and a continue button of 125 x 25, the back button 15
// pixels left of the other.
#include <functional>

#include "ui/Form.h"
#include "ui/PageSequencer.h"

namespace noctara::installer {

// The two buttons' names, as every page with them was designed.
inline constexpr char kBVolver[] = "BVolver";
inline constexpr char kBCont[] = "BCont";

constexpr int kWizardButtonWidth = 125;
constexpr int kWizardButtonHeight = 25;
constexpr int kWizardButtonGap = 15;

void PrepareWizardPage(ui::Form& page, ui::PageSequencer& sequencer);
// BVolver and BCont, bold at size 10, with their pictures; texts are set with the language.
void AddWizardButtons(ui::Form& page, ui::Control* parent, std::function<void()> back, std::function<void()> next);
// BCont's right edge at `right`, its top at `top`; BVolver beside it.
void PlaceWizardButtons(ui::Form& page, int right, int top);

}  // namespace noctara::installer
