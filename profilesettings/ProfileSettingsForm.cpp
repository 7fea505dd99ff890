/*
 * Builds, labels, lays out and fills the settings controls that the profile tool's window and the
 * installer's page share, finding each one by name through form.Find. The build step creates the
 * shutdown group and one group box per entry of kProfileGroups, and ApplySharedLanguage then sets
 * their texts. Layout must run in a fixed order. PlaceShutdownGroup places the frames, the emblems
 * and the shutdown row. FitProfileFonts then reads that row's box width to size the four groups,
 * and PlaceButtons aligns to the last group's frame. Values go in as up-down positions and box
 * texts and come back out from the up-down positions.
 */
#include "profilesettings/ProfileSettingsForm.h"

#include <stdexcept>

#include "profilesettings/ProfileSettingsTexts.h"
#include "ui/Application.h"
#include "ui/Pictures.h"
#include "ui/View.h"

namespace noctara::profilesettings {
namespace {

using ui::Control;
using ui::ControlKind;

// Both fitting loops start from this size and step down one point at a time.
constexpr int kLargestFontSize = 12;
// The fitting stops here whatever happens: smaller would be unreadable, and the loop must end.
constexpr int kSmallestFontSize = 6;
constexpr int kShutdownFontSize = 12;
// Room between the end of the shutdown row and the emblem.
constexpr int kEmblemGap = 8;
constexpr int kGroupCaptionFontSize = 10;
constexpr int kUpDownWidth = 17;
constexpr int kNumberBoxWidth = 52;

// An unknown group name throws std::invalid_argument, so a misspelt name cannot lay out some other
// group's controls.
const ProfileGroup& GroupNamed(const std::string& name) {
  for (const ProfileGroup& group : kProfileGroups) {
    if (name == group.name) return group;
  }
  throw std::invalid_argument("No profile group " + name);
}

int Right(const Control& control) { return control.Left() + control.Width(); }
int Bottom(const Control& control) { return control.Top() + control.Height(); }

// A line of the box's font and room for its frame.
int NumberBoxHeight(const ui::Form& form, int size) {
  // The height follows the size being tried, so a box shrinks along with its row.
  return form.App().GetView().MeasureText("0", BlueFont(size)).height + 8;
}

// The controls are added with empty bounds; FitProfileGroup gives them their places and their
// final font size.
void BuildMinutesRow(ui::Form& form, Control& frame, const MinutesRow& row) {
  form.Add(ControlKind::Label, row.label, {}, &frame).SetFont(LabelFont(kLargestFontSize));
  Control& edit = form.Add(ControlKind::Edit, row.box, {}, &frame).SetFont(BlueFont(kLargestFontSize));
  // The up-down is limited to 5..60 and tied to the box just created, so the edit has to be added
  // before it.
  form.Add(ControlKind::UpDown, row.arrows, {}, &frame).SetRange(kLowestMinutes, kHighestMinutes).SetAssociate(edit);
  form.Add(ControlKind::Label, row.unit, {}, &frame).SetFont(LabelFont(kLargestFontSize));
}

void BuildProfileGroup(ui::Form& form, Control& parent, const ProfileGroup& layout) {
  Control& frame = form.Add(ControlKind::GroupBox, layout.name, {}, &parent).SetFont(BlueFont(kGroupCaptionFontSize));
  BuildMinutesRow(form, frame, layout.onMains);
  form.Add(ControlKind::Bevel, layout.separator, {}, &frame);
  BuildMinutesRow(form, frame, layout.onBattery);
}

}  // namespace

ui::Font LabelFont(int size) { return {"Arial", size, true, ui::color::kBlack}; }
ui::Font BlueFont(int size) { return {"Arial", size, true, ui::color::kBlue}; }

void BuildSettingsControls(ui::Form& form) {
  Control& panel = form.Add(ControlKind::Panel, kPanel1, {});
  panel.SetBevels(ui::BevelStyle::Raised, ui::BevelStyle::Lowered);

  Control& gp1 = form.Add(ControlKind::GroupBox, kGP1, {}, &panel).SetFont(BlueFont(kGroupCaptionFontSize));
  // Only the picture's size counts here; PlaceShutdownGroup moves it, and its right edge is where
  // the shutdown row starts.
  form.Add(ControlKind::Picture, kImage1, {0, 0, 135, 89}, &gp1).SetPicture(ui::picture::kLaptops);
  // The row's fonts are set when it is fitted.
  form.Add(ControlKind::Label, kShutdownRow.label, {}, &gp1);
  Control& shutdownBox = form.Add(ControlKind::Edit, kShutdownRow.box, {}, &gp1);
  form.Add(ControlKind::UpDown, kShutdownRow.arrows, {}, &gp1)
      .SetRange(kLowestMinutes, kHighestMinutes)
      .SetAssociate(shutdownBox);
  form.Add(ControlKind::Label, kShutdownRow.unit, {}, &gp1);
  form.Add(ControlKind::Label, kGP1E5, {}, &gp1).SetFont(LabelFont(kShutdownFontSize));
  // Both emblems are 105 by 105 and end up at the same spot; ApplySharedLanguage shows only the
  // one for the language.
  form.Add(ControlKind::Picture, kEsc_Cast, {0, 0, 105, 105}, &gp1).SetPicture(ui::picture::kEmblemSpanish);
  form.Add(ControlKind::Picture, kEsc_Val, {0, 0, 105, 105}, &gp1).SetPicture(ui::picture::kEmblemValencian);

  Control& gp2 = form.Add(ControlKind::GroupBox, kGP2, {}, &panel).SetFont(BlueFont(kGroupCaptionFontSize));
  for (const ProfileGroup& group : kProfileGroups) BuildProfileGroup(form, gp2, group);
  form.Add(ControlKind::Button, kBRest, {}, &gp2).SetPicture(ui::picture::kGlyphRestore);
}

void ApplySharedLanguage(ui::Form& form, Language language) {
  const bool valencian = language == Language::Valencian;
  // Both emblems stay on the form for its whole life; changing the language only toggles which one
  // is visible.
  form.Find(kEsc_Cast).SetVisible(!valencian);
  form.Find(kEsc_Val).SetVisible(valencian);

  form.SetCaption(Text(TextId::Caption, language));
  auto set = [&](const char* name, TextId id) { form.Find(name).SetText(Text(id, language)); };
  set(kGP1, TextId::ShutdownGroup);
  set(kShutdownRow.label, TextId::ShutdownAfter);
  set(kShutdownRow.unit, TextId::Minutes);
  set(kGP1E5, TextId::NobodyLoggedOn);
  set(kGP2, TextId::ProfileGroup);
  set(kGPMon, TextId::MonitorGroup);
  set(kGPMonE1, TextId::MonitorAfter);
  set(kGPMonE5, TextId::OnBatteryOff);
  set(kGPDisco, TextId::DiskGroup);
  set(kGPDiscoE1, TextId::DiskAfter);
  set(kGPDiscoE5, TextId::OnBatteryOff);
  set(kGPSusp, TextId::StandbyGroup);
  set(kGPSuspE1, TextId::StandbyAfter);
  set(kGPSuspE5, TextId::OnBatteryStandby);
  set(kGPHib, TextId::HibernateGroup);
  set(kGPHibE1, TextId::HibernateAfter);
  set(kGPHibE5, TextId::OnBatteryHibernate);
  // Every group's E4 and E8 share the one Minutes text.
  for (const ProfileGroup& group : kProfileGroups) {
    set(group.onMains.unit, TextId::Minutes);
    set(group.onBattery.unit, TextId::Minutes);
  }
  set(kBRest, TextId::Restore);
}

void PlaceShutdownGroup(ui::Form& form) {
  // These are fixed frames for the 800 by 600 form. GP1's size decides where the emblems go, and
  // PlaceButtons later reads GP2's height.
  form.Find(kPanel1).SetBounds({8, 8, 776, 553});
  Control& gp1 = form.Find(kGP1).SetBounds({16, 16, 744, 137});
  form.Find(kImage1).SetBounds({16, 32, 135, 89});
  form.Find(kGP2).SetBounds({16, 168, 745, 369});

  // Each emblem is right-aligned 20 pixels inside GP1 and centred vertically: with GP1 744 by 137
  // and an emblem 105 by 105, left is 744 - 20 - 105 = 619 and top is (137 - 105) / 2 = 16. This
  // has to come before the fitting, which measures against the emblem's left edge.
  for (const char* name : {kEsc_Cast, kEsc_Val}) {
    Control& emblem = form.Find(name);
    emblem.SetBounds(
        {gp1.Width() - 20 - emblem.Width(), (gp1.Height() - emblem.Height()) / 2, emblem.Width(), emblem.Height()});
  }
  // The loop tries 12, 11 and so on, stopping at the first size that fits or at 6. At 6 the row
  // stays laid out even if it still reaches the emblem.
  int size = kShutdownFontSize;
  while (!FitShutdownRow(form, size) && size > kSmallestFontSize) --size;
  const Control& before = form.Find(kShutdownRow.label);
  // The note is placed 10 pixels below the label at whatever size the fitting ended with.
  form.Find(kGP1E5).SetBounds({before.Left(), Bottom(before) + 10, 0, 0});
}

// Each call resets the fonts and all four bounds, so the last call leaves the row at the size it
// was given. With Image1 at left 16 and width 135, the label starts at 151 + 33 = 184. The box
// sits 8 pixels right of the label and 5 pixels higher, 52 wide. The arrows touch the box at its
// height, and the unit follows 8 pixels on at the label's top.
bool FitShutdownRow(ui::Form& form, int size) {
  Control& before = form.Find(kShutdownRow.label).SetFont(LabelFont(size));
  Control& box = form.Find(kShutdownRow.box).SetFont(BlueFont(size));
  Control& unit = form.Find(kShutdownRow.unit).SetFont(LabelFont(size));
  before.SetBounds({Right(form.Find(kImage1)) + 33, 30, 0, 0});
  box.SetBounds({Right(before) + 8, 25, kNumberBoxWidth, NumberBoxHeight(form, size)});
  Control& arrows = form.Find(kShutdownRow.arrows).SetBounds({Right(box), box.Top(), kUpDownWidth, box.Height()});
  unit.SetBounds({Right(arrows) + 8, before.Top(), 0, 0});
  // Both emblems stand at the same place.
  return Right(unit) + kEmblemGap <= form.Find(kEsc_Cast).Left();
}

// PlaceShutdownGroup must have run first, because each group's boxes take the shutdown box's
// width, which only FitShutdownRow sets.
bool FitProfileGroup(ui::Form& form, const std::string& group, int size) {
  const ProfileGroup& layout = GroupNamed(group);
  const MinutesRow& mains = layout.onMains;
  const MinutesRow& battery = layout.onBattery;
  for (const char* label : {mains.label, mains.unit, battery.label, battery.unit}) {
    form.Find(label).SetFont(LabelFont(size));
  }
  for (const char* box : {mains.box, battery.box}) form.Find(box).SetFont(BlueFont(size));

  // Every frame is 710 wide at left 16, with its top and height from kProfileGroups, so the four
  // stack at tops 32, 96, 160 and 224.
  Control& frame = form.Find(group).SetBounds({16, layout.top, 710, layout.height});
  const int boxWidth = form.Find(kShutdownRow.box).Width();
  const int boxHeight = NumberBoxHeight(form, size);

  Control& mainsLabel = form.Find(mains.label).SetBounds({16, 25, 0, 0});
  Control& mainsBox = form.Find(mains.box).SetBounds({Right(mainsLabel) + 8, 21, boxWidth, boxHeight});
  Control& mainsArrows =
      form.Find(mains.arrows).SetBounds({Right(mainsBox), mainsBox.Top(), kUpDownWidth, mainsBox.Height()});
  Control& mainsUnit = form.Find(mains.unit).SetBounds({Right(mainsArrows) + 8, mainsLabel.Top(), 0, 0});
  // The separator sits at 320 in every group, so the battery halves all start at 320 + 9 + 5 =
  // 334. Its height is the frame's less 10: 47 for most groups and 63 for hibernation.
  Control& separator = form.Find(layout.separator).SetBounds({320, 8, 9, layout.height - 10});
  Control& batteryLabel = form.Find(battery.label).SetBounds({Right(separator) + 5, mainsLabel.Top(), 0, 0});
  Control& batteryBox =
      form.Find(battery.box).SetBounds({Right(batteryLabel) + 8, mainsBox.Top(), boxWidth, boxHeight});
  Control& batteryArrows =
      form.Find(battery.arrows).SetBounds({Right(batteryBox), batteryBox.Top(), kUpDownWidth, batteryBox.Height()});
  Control& batteryUnit = form.Find(battery.unit).SetBounds({Right(batteryArrows) + 8, mainsLabel.Top(), 0, 0});

  // The group fits when the mains unit ends at or before the separator and the battery unit ends
  // within the frame's 710 pixels.
  return separator.Left() >= Right(mainsUnit) && frame.Width() >= Right(batteryUnit);
}

// The size only goes down while walking the groups, so a later group can lower it below what an
// earlier one needed but never raise it again; the floor is 6.
int FitProfileFonts(ui::Form& form) {
  int size = kLargestFontSize;
  for (const ProfileGroup& group : kProfileGroups) {
    while (!FitProfileGroup(form, group.name, size) && size > kSmallestFontSize) --size;
  }
  // The earlier groups were last laid out at a larger size, so every group is laid out again at
  // the final one.
  for (const ProfileGroup& group : kProfileGroups) FitProfileGroup(form, group.name, size);
  return size;
}

void PlaceButtons(ui::Form& form, Control& back, Control& next, int continueWidth) {
  Control& restore = form.Find(kBRest);
  for (Control* button : {&restore, &next, &back}) button->SetFont(LabelFont(kButtonFontSize));
  const Control& gp2 = form.Find(kGP2);
  // FitProfileFonts must have placed kGPHib first, since the continue button is right-aligned to
  // that frame.
  restore.SetBounds({16, 302, 709, kButtonHeight});
  // With GP2 369 high, the top is 369 - 10 - 25 = 334. The hibernation frame ends at 16 + 710 =
  // 726, so a 200-wide continue button starts at 526 and the back button at 526 - 15 - 125 = 386.
  next.SetBounds(
      {Right(form.Find(kGPHib)) - continueWidth, gp2.Height() - 10 - kButtonHeight, continueWidth, kButtonHeight});
  back.SetBounds({next.Left() - 15 - kBackButtonWidth, next.Top(), kBackButtonWidth, kButtonHeight});
}

void SetNumber(ui::Form& form, const MinutesRow& row, std::int32_t value) {
  // The position goes in first and the text after, so the box ends up showing the value given,
  // whatever the up-down made of it.
  form.Find(row.arrows).SetPosition(value);
  form.Find(row.box).SetText(std::to_string(value));
}

void FillProfileBoxes(ui::Form& form, const PowerProfile& profile) {
  for (const ProfileGroup& group : kProfileGroups) {
    // The member pointers in each group pick which two profile fields its rows show.
    SetNumber(form, group.onMains, profile.*group.mains);
    SetNumber(form, group.onBattery, profile.*group.battery);
  }
}

// This reads the up-down positions, not the box texts.
PowerProfile ProfileFromUpDowns(const ui::Form& form) {
  PowerProfile profile;
  for (const ProfileGroup& group : kProfileGroups) {
    profile.*group.mains = form.Find(group.onMains.arrows).Position();
    profile.*group.battery = form.Find(group.onBattery.arrows).Position();
  }
  return profile;
}

}  // namespace noctara::profilesettings
