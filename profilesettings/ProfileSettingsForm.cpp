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

constexpr int kLargestFontSize = 12;
// The fitting stops here whatever happens: smaller would be unreadable, and the loop must end.
constexpr int kSmallestFontSize = 6;
constexpr int kShutdownFontSize = 12;
// Room between the end of the shutdown row and the emblem.
constexpr int kEmblemGap = 8;
constexpr int kGroupCaptionFontSize = 10;
constexpr int kUpDownWidth = 17;
constexpr int kNumberBoxWidth = 52;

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
  return form.App().GetView().MeasureText("0", BlueFont(size)).height + 8;
}

void BuildProfileGroup(ui::Form& form, Control& parent, const ProfileGroup& layout) {
  const std::string group = layout.name;
  Control& frame = form.Add(ControlKind::GroupBox, group, {}, &parent).SetFont(BlueFont(kGroupCaptionFontSize));
  auto label = [&](const char* part) {
    form.Add(ControlKind::Label, group + part, {}, &frame).SetFont(LabelFont(kLargestFontSize));
  };
  auto number = [&](const char* box, const char* arrows) {
    Control& edit = form.Add(ControlKind::Edit, group + box, {}, &frame).SetFont(BlueFont(kLargestFontSize));
    form.Add(ControlKind::UpDown, group + arrows, {}, &frame)
        .SetRange(kLowestMinutes, kHighestMinutes)
        .SetAssociate(edit);
  };
  label("E1");
  number("E2", "E3");
  label("E4");
  form.Add(ControlKind::Bevel, layout.separator, {}, &frame);
  label("E5");
  number("E6", "E7");
  label("E8");
}

}  // namespace

ui::Font LabelFont(int size) { return {"Arial", size, true, ui::color::kBlack}; }
ui::Font BlueFont(int size) { return {"Arial", size, true, ui::color::kBlue}; }

void BuildSettingsControls(ui::Form& form) {
  Control& panel = form.Add(ControlKind::Panel, "Panel1", {});
  panel.SetBevels(ui::BevelStyle::Raised, ui::BevelStyle::Lowered);

  Control& gp1 = form.Add(ControlKind::GroupBox, "GP1", {}, &panel).SetFont(BlueFont(kGroupCaptionFontSize));
  form.Add(ControlKind::Picture, "Image1", {0, 0, 135, 89}, &gp1).SetPicture(ui::picture::kLaptops);
  // The row's fonts are set when it is fitted.
  form.Add(ControlKind::Label, "GP1E1", {}, &gp1);
  Control& shutdownBox = form.Add(ControlKind::Edit, "GP1E2", {}, &gp1);
  form.Add(ControlKind::UpDown, "GP1E3", {}, &gp1).SetRange(kLowestMinutes, kHighestMinutes).SetAssociate(shutdownBox);
  form.Add(ControlKind::Label, "GP1E4", {}, &gp1);
  form.Add(ControlKind::Label, "GP1E5", {}, &gp1).SetFont(LabelFont(kShutdownFontSize));
  form.Add(ControlKind::Picture, "Esc_Cast", {0, 0, 105, 105}, &gp1).SetPicture(ui::picture::kEmblemSpanish);
  form.Add(ControlKind::Picture, "Esc_Val", {0, 0, 105, 105}, &gp1).SetPicture(ui::picture::kEmblemValencian);

  Control& gp2 = form.Add(ControlKind::GroupBox, "GP2", {}, &panel).SetFont(BlueFont(kGroupCaptionFontSize));
  for (const ProfileGroup& group : kProfileGroups) BuildProfileGroup(form, gp2, group);
  form.Add(ControlKind::Button, "BRest", {}, &gp2).SetPicture(ui::picture::kGlyphRestore);
}

void ApplySharedLanguage(ui::Form& form, Language language) {
  const bool valencian = language == Language::Valencian;
  form.Find("Esc_Cast").SetVisible(!valencian);
  form.Find("Esc_Val").SetVisible(valencian);

  form.SetCaption(Text(TextId::Caption, language));
  auto set = [&](const std::string& name, TextId id) { form.Find(name).SetText(Text(id, language)); };
  set("GP1", TextId::ShutdownGroup);
  set("GP1E1", TextId::ShutdownAfter);
  set("GP1E4", TextId::Minutes);
  set("GP1E5", TextId::NobodyLoggedOn);
  set("GP2", TextId::ProfileGroup);
  set("GPMon", TextId::MonitorGroup);
  set("GPMonE1", TextId::MonitorAfter);
  set("GPMonE5", TextId::OnBatteryOff);
  set("GPDisco", TextId::DiskGroup);
  set("GPDiscoE1", TextId::DiskAfter);
  set("GPDiscoE5", TextId::OnBatteryOff);
  set("GPSusp", TextId::StandbyGroup);
  set("GPSuspE1", TextId::StandbyAfter);
  set("GPSuspE5", TextId::OnBatteryStandby);
  set("GPHib", TextId::HibernateGroup);
  set("GPHibE1", TextId::HibernateAfter);
  set("GPHibE5", TextId::OnBatteryHibernate);
  for (const ProfileGroup& group : kProfileGroups) {
    set(std::string(group.name) + "E4", TextId::Minutes);
    set(std::string(group.name) + "E8", TextId::Minutes);
  }
  set("BRest", TextId::Restore);
}

void PlaceShutdownGroup(ui::Form& form) {
  form.Find("Panel1").SetBounds({8, 8, 776, 553});
  Control& gp1 = form.Find("GP1").SetBounds({16, 16, 744, 137});
  form.Find("Image1").SetBounds({16, 32, 135, 89});
  form.Find("GP2").SetBounds({16, 168, 745, 369});

  for (const char* name : {"Esc_Cast", "Esc_Val"}) {
    Control& emblem = form.Find(name);
    emblem.SetBounds(
        {gp1.Width() - 20 - emblem.Width(), (gp1.Height() - emblem.Height()) / 2, emblem.Width(), emblem.Height()});
  }
  int size = kShutdownFontSize;
  while (!FitShutdownRow(form, size) && size > kSmallestFontSize) --size;
  const Control& before = form.Find("GP1E1");
  form.Find("GP1E5").SetBounds({before.Left(), Bottom(before) + 10, 0, 0});
}

bool FitShutdownRow(ui::Form& form, int size) {
  Control& before = form.Find("GP1E1").SetFont(LabelFont(size));
  Control& box = form.Find("GP1E2").SetFont(BlueFont(size));
  Control& unit = form.Find("GP1E4").SetFont(LabelFont(size));
  before.SetBounds({Right(form.Find("Image1")) + 33, 30, 0, 0});
  box.SetBounds({Right(before) + 8, 25, kNumberBoxWidth, NumberBoxHeight(form, size)});
  Control& arrows = form.Find("GP1E3").SetBounds({Right(box), box.Top(), kUpDownWidth, box.Height()});
  unit.SetBounds({Right(arrows) + 8, before.Top(), 0, 0});
  // Both emblems stand at the same place.
  return Right(unit) + kEmblemGap <= form.Find("Esc_Cast").Left();
}

bool FitProfileGroup(ui::Form& form, const std::string& group, int size) {
  const ProfileGroup& layout = GroupNamed(group);
  auto find = [&](const char* part) -> Control& { return form.Find(group + part); };
  for (const char* label : {"E1", "E4", "E5", "E8"}) find(label).SetFont(LabelFont(size));
  for (const char* box : {"E2", "E6"}) find(box).SetFont(BlueFont(size));

  Control& frame = form.Find(group).SetBounds({16, layout.top, 710, layout.height});
  const int boxWidth = form.Find("GP1E2").Width();
  const int boxHeight = NumberBoxHeight(form, size);

  Control& mainsLabel = find("E1").SetBounds({16, 25, 0, 0});
  Control& mainsBox = find("E2").SetBounds({Right(mainsLabel) + 8, 21, boxWidth, boxHeight});
  Control& mainsArrows = find("E3").SetBounds({Right(mainsBox), mainsBox.Top(), kUpDownWidth, mainsBox.Height()});
  Control& mainsUnit = find("E4").SetBounds({Right(mainsArrows) + 8, mainsLabel.Top(), 0, 0});
  Control& separator = form.Find(layout.separator).SetBounds({320, 8, 9, layout.height - 10});
  Control& batteryLabel = find("E5").SetBounds({Right(separator) + 5, mainsLabel.Top(), 0, 0});
  Control& batteryBox = find("E6").SetBounds({Right(batteryLabel) + 8, mainsBox.Top(), boxWidth, boxHeight});
  Control& batteryArrows =
      find("E7").SetBounds({Right(batteryBox), batteryBox.Top(), kUpDownWidth, batteryBox.Height()});
  Control& batteryUnit = find("E8").SetBounds({Right(batteryArrows) + 8, mainsLabel.Top(), 0, 0});

  return separator.Left() >= Right(mainsUnit) && frame.Width() >= Right(batteryUnit);
}

int FitProfileFonts(ui::Form& form) {
  int size = kLargestFontSize;
  for (const ProfileGroup& group : kProfileGroups) {
    while (!FitProfileGroup(form, group.name, size) && size > kSmallestFontSize) --size;
  }
  for (const ProfileGroup& group : kProfileGroups) FitProfileGroup(form, group.name, size);
  return size;
}

void PlaceButtons(ui::Form& form, int continueWidth) {
  for (const char* name : {"BRest", "BCont", "BVolver"}) form.Find(name).SetFont(LabelFont(kButtonFontSize));
  const Control& gp2 = form.Find("GP2");
  form.Find("BRest").SetBounds({16, 302, 709, kButtonHeight});
  Control& next = form.Find("BCont").SetBounds(
      {Right(form.Find("GPHib")) - continueWidth, gp2.Height() - 10 - kButtonHeight, continueWidth, kButtonHeight});
  form.Find("BVolver").SetBounds({next.Left() - 15 - kBackButtonWidth, next.Top(), kBackButtonWidth, kButtonHeight});
}

void SetNumber(ui::Form& form, const std::string& box, std::int32_t value) {
  Control& edit = form.Find(box);
  // The up-down is named after its box: E2 with E3, E6 with E7.
  const std::string arrows = box.substr(0, box.size() - 1) + static_cast<char>(box.back() + 1);
  form.Find(arrows).SetPosition(value);
  edit.SetText(std::to_string(value));
}

void FillProfileBoxes(ui::Form& form, const PowerProfile& profile) {
  for (const ProfileGroup& group : kProfileGroups) {
    SetNumber(form, std::string(group.name) + "E2", profile.*group.mains);
    SetNumber(form, std::string(group.name) + "E6", profile.*group.battery);
  }
}

PowerProfile ProfileFromUpDowns(const ui::Form& form) {
  PowerProfile profile;
  for (const ProfileGroup& group : kProfileGroups) {
    profile.*group.mains = form.Find(std::string(group.name) + "E3").Position();
    profile.*group.battery = form.Find(std::string(group.name) + "E7").Position();
  }
  return profile;
}

}  // namespace noctara::profilesettings
