#pragma once
// The part the profile tool's window and the installer's settings page have in common: the
// shutdown group, the profile group with its four mains/battery rows and the restore button,
// their texts, their layout with the font fitting, and filling the boxes from a profile. Each
// program adds its own buttons and rules around it.
#include <cstdint>
#include <string>

#include "common/profile/PowerProfile.h"
#include "common/text/Language.h"
#include "profilesettings/ProfileSettingsControls.h"
#include "ui/Form.h"

namespace noctara::profilesettings {

constexpr std::int32_t kLowestMinutes = 5;
constexpr std::int32_t kHighestMinutes = 60;
constexpr int kButtonFontSize = 10;
constexpr int kButtonHeight = 25;
constexpr int kBackButtonWidth = 125;

// A row of minutes: its caption, its number box, the box's up-down and the unit after them.
struct MinutesRow {
  const char* label;
  const char* box;
  const char* arrows;
  const char* unit;
};

inline constexpr MinutesRow kShutdownRow{kGP1E1, kGP1E2, kGP1E3, kGP1E4};

// A profile group: a row on mains, a separator, a row on battery.
struct ProfileGroup {
  const char* name;
  MinutesRow onMains;
  const char* separator;
  MinutesRow onBattery;
  int top;
  int height;
  std::int32_t PowerProfile::*mains;
  std::int32_t PowerProfile::*battery;
};

// A group to two lines, so that the four read as a table.
// clang-format off
inline constexpr ProfileGroup kProfileGroups[] = {
    {kGPMon, {kGPMonE1, kGPMonE2, kGPMonE3, kGPMonE4}, kBvMon,
     {kGPMonE5, kGPMonE6, kGPMonE7, kGPMonE8}, 32, 57, &PowerProfile::Monitor_AC, &PowerProfile::Monitor_DC},
    {kGPDisco, {kGPDiscoE1, kGPDiscoE2, kGPDiscoE3, kGPDiscoE4}, kBvDisco,
     {kGPDiscoE5, kGPDiscoE6, kGPDiscoE7, kGPDiscoE8}, 96, 57, &PowerProfile::Disco_AC, &PowerProfile::Disco_DC},
    {kGPSusp, {kGPSuspE1, kGPSuspE2, kGPSuspE3, kGPSuspE4}, kBvSusp,
     {kGPSuspE5, kGPSuspE6, kGPSuspE7, kGPSuspE8}, 160, 57, &PowerProfile::Susp_AC, &PowerProfile::Susp_DC},
    {kGPHib, {kGPHibE1, kGPHibE2, kGPHibE3, kGPHibE4}, kBvHib,
     {kGPHibE5, kGPHibE6, kGPHibE7, kGPHibE8}, 224, 73, &PowerProfile::Hib_AC, &PowerProfile::Hib_DC},
};
// clang-format on

ui::Font LabelFont(int size);
ui::Font BlueFont(int size);

// Panel1; GP1 with Image1, GP1E1 to GP1E5 and the two emblems; GP2 with the four profile groups
// and BRest. The up-downs run from 5 to 60.
void BuildSettingsControls(ui::Form& form);

// The window caption and every shared caption; shows the emblem of the language.
void ApplySharedLanguage(ui::Form& form, Language language);

// The fixed frames and the shutdown group's row and emblems; the labels must hold their texts.
// The row's font shrinks from 12 points, never below the floor, until it ends before the emblem.
void PlaceShutdownGroup(ui::Form& form);
// Lays the shutdown row out at a font size; true when it ends a gap before the emblem.
bool FitShutdownRow(ui::Form& form, int size);

// Lays a profile group out at a font size; true when both of its halves fit.
bool FitProfileGroup(ui::Form& form, const std::string& group, int size);
// From 12 points down, never below a readable floor, until every group fits; all four end with
// the same size, which is returned.
int FitProfileFonts(ui::Form& form);

// BRest across GP2; the program's continue button (of the given width) at the bottom right of
// the profile groups and its back button 15 pixels left of it; the three in bold at size 10.
void PlaceButtons(ui::Form& form, ui::Control& back, ui::Control& next, int continueWidth);

// The box shows the value as it is; its up-down takes it within its range.
void SetNumber(ui::Form& form, const MinutesRow& row, std::int32_t value);
void FillProfileBoxes(ui::Form& form, const PowerProfile& profile);
// The eight values as the up-downs hold them.
PowerProfile ProfileFromUpDowns(const ui::Form& form);

}  // namespace noctara::profilesettings
