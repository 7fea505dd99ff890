#include "profiletool/UTiempos.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "common/InteractiveUser.h"
#include "common/Language.h"
#include "ui/Pictures.h"
#include "common/ProfileScript.h"
#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/ServiceControl.h"
#include "common/Text.h"
#include "ui/View.h"

namespace noctara::profiletool {
namespace {

using ui::Bounds;
using ui::Control;
using ui::ControlKind;

constexpr std::int32_t kLowestMinutes = 5;
constexpr std::int32_t kHighestMinutes = 60;
constexpr int kLargestFontSize = 12;
// The fitting stops here whatever happens: smaller would be unreadable, and the loop must end.
constexpr int kSmallestFontSize = 6;
constexpr int kShutdownFontSize = 12;
// Room between the end of the shutdown row and the emblem.
constexpr int kEmblemGap = 8;
constexpr int kGroupCaptionFontSize = 10;
constexpr int kButtonFontSize = 10;
constexpr int kUpDownWidth = 17;
constexpr int kNumberBoxWidth = 52;

// A profile group: its controls are named after it (GPMonE1 ... GPMonE8), its separator apart.
struct ProfileGroup {
  const char* name;
  const char* separator;
  int top;
  int height;
  std::int32_t PowerProfile::*mains;
  std::int32_t PowerProfile::*battery;
};

constexpr ProfileGroup kProfileGroups[] = {
    {"GPMon", "BvMon", 32, 57, &PowerProfile::Monitor_AC, &PowerProfile::Monitor_DC},
    {"GPDisco", "BvDisco", 96, 57, &PowerProfile::Disco_AC, &PowerProfile::Disco_DC},
    {"GPSusp", "BvSusp", 160, 57, &PowerProfile::Susp_AC, &PowerProfile::Susp_DC},
    {"GPHib", "BvHib", 224, 73, &PowerProfile::Hib_AC, &PowerProfile::Hib_DC},
};

const ProfileGroup& GroupNamed(const std::string& name) {
  for (const ProfileGroup& group : kProfileGroups) {
    if (name == group.name) return group;
  }
  throw std::invalid_argument("No profile group " + name);
}

ui::Font LabelFont(int size) { return {"Arial", size, true, ui::color::kBlack}; }
ui::Font BlueFont(int size) { return {"Arial", size, true, ui::color::kBlue}; }

int Right(const Control& control) { return control.Left() + control.Width(); }
int Bottom(const Control& control) { return control.Top() + control.Height(); }

}  // namespace

TFTiempos::TFTiempos(sys::System& system, ui::Application& app)
    : system_(system), app_(app), form_(app, "FTiempos"), timer1_(form_.AddTimer("Timer1", 100, false)) {
  BuildControls();
  app_.Dispatch([this] { FormCreate(); });
}

void TFTiempos::BuildControls() {
  form_.SetBorder(ui::BorderStyle::Fixed).SetCloseBox(true);
  Control& panel = form_.Add(ControlKind::Panel, "Panel1", {});
  panel.SetBevels(ui::BevelStyle::Raised, ui::BevelStyle::Lowered);

  Control& gp1 = form_.Add(ControlKind::GroupBox, "GP1", {}, &panel).SetFont(BlueFont(kGroupCaptionFontSize));
  form_.Add(ControlKind::Picture, "Image1", {0, 0, 135, 89}, &gp1).SetPicture(ui::picture::kLaptops);
  form_.Add(ControlKind::Label, "GP1E1", {}, &gp1);
  Control& shutdownBox = form_.Add(ControlKind::Edit, "GP1E2", {}, &gp1).SetReadOnly(true);
  form_.Add(ControlKind::UpDown, "GP1E3", {}, &gp1)
      .SetRange(kLowestMinutes, kHighestMinutes)
      .SetAssociate(shutdownBox)
      .SetEnabled(false);
  form_.Add(ControlKind::Label, "GP1E4", {}, &gp1);
  form_.Add(ControlKind::Label, "GP1E5", {}, &gp1).SetFont(LabelFont(kShutdownFontSize));
  form_.Add(ControlKind::Picture, "Esc_Cast", {0, 0, 105, 105}, &gp1).SetPicture(ui::picture::kEmblemSpanish);
  form_.Add(ControlKind::Picture, "Esc_Val", {0, 0, 105, 105}, &gp1).SetPicture(ui::picture::kEmblemValencian);

  Control& gp2 = form_.Add(ControlKind::GroupBox, "GP2", {}, &panel).SetFont(BlueFont(kGroupCaptionFontSize));
  for (const ProfileGroup& group : kProfileGroups) BuildProfileGroup(gp2, group.name, group.separator);

  Control& restore = form_.Add(ControlKind::Button, "BRest", {}, &gp2).SetPicture(ui::picture::kGlyphRestore);
  Control& exit = form_.Add(ControlKind::Button, "BVolver", {}, &gp2).SetPicture(ui::picture::kGlyphExit);
  Control& save = form_.Add(ControlKind::Button, "BCont", {}, &gp2).SetPicture(ui::picture::kGlyphSave);
  save.SetDefault(true);
  restore.onClick = [this] { BRestClick(); };
  exit.onClick = [this] { BVolverClick(); };
  save.onClick = [this] { BContClick(); };
  timer1_.onTimer = [this] { Timer1Timer(); };
}

void TFTiempos::BuildProfileGroup(Control& parent, const std::string& group, const std::string& separator) {
  Control& frame = form_.Add(ControlKind::GroupBox, group, {}, &parent).SetFont(BlueFont(kGroupCaptionFontSize));
  auto label = [&](const char* part) {
    form_.Add(ControlKind::Label, group + part, {}, &frame).SetFont(LabelFont(kLargestFontSize));
  };
  auto number = [&](const char* box, const char* arrows) {
    Control& edit = form_.Add(ControlKind::Edit, group + box, {}, &frame).SetFont(BlueFont(kLargestFontSize));
    form_.Add(ControlKind::UpDown, group + arrows, {}, &frame)
        .SetRange(kLowestMinutes, kHighestMinutes)
        .SetAssociate(edit);
  };
  label("E1");
  number("E2", "E3");
  label("E4");
  form_.Add(ControlKind::Bevel, separator, {}, &frame);
  label("E5");
  number("E6", "E7");
  label("E8");
}

void TFTiempos::FormCreate() {
  Load();
  ArrangeControls();
  RunStartupChecks();
}

void TFTiempos::Load() {
  userName_ = GetInteractiveUser(system_);
  profile_ = ReadUserProfile(system_, userName_);
  FillFromDefaultProfile(system_, profile_);
  shutdownMinutes_ = RegistryInteger(system_, schema::kRootKey, schema::kIdleMinutes);
  language_ = InstalledLanguage(system_);
}

void TFTiempos::RunStartupChecks() {
  const WindowTexts& texts = TextsFor(language_);
  bool refused = false;
  if (!ServiceInstalled(system_)) {
    app_.ShowMessage(ui::MessageKind::Error, texts.notInstalled);
    refused = true;
  }
  if (AsciiLower(RegistryString(system_, schema::kProfilesKey, schema::kInstallationType)) == "aula") {
    app_.ShowMessage(ui::MessageKind::Error, texts.classroom);
    refused = true;
  }
  if (refused) {
    timer1_.SetEnabled(true);
    return;
  }

  if (RegistryInteger(system_, schema::kRootKey, schema::kStartService) == 0) {
    app_.ShowMessage(ui::MessageKind::Warning, texts.serviceDisabled);
  }
  // Wide enough that two stored extremes cannot add up to 2 by overflowing.
  const std::int64_t applied = std::int64_t{RegistryInteger(system_, schema::kProfilesKey, schema::kApplyProfiles)} +
                               RegistryInteger(system_, schema::kProfilesKey, schema::kApplyAtLogon);
  if (applied != 2) app_.ShowMessage(ui::MessageKind::Warning, texts.profilesDisabled);
  if (RegistryInteger(system_, schema::kProfilesKey, schema::kNoSavingProfile) == 1) {
    app_.ShowMessage(ui::MessageKind::Warning, texts.maximumAvailability);
  }
  if (RegistryInteger(system_, schema::kDefaultProfileKey, schema::kHibernation) == 0) {
    app_.ShowMessage(ui::MessageKind::Warning, texts.noHibernation);
  }
}

void TFTiempos::ArrangeControls() {
  form_.SetSize(800, 600);
  ApplyLanguage();

  form_.Find("Panel1").SetBounds({8, 8, 776, 553});
  Control& gp1 = form_.Find("GP1").SetBounds({16, 16, 744, 137});
  form_.Find("Image1").SetBounds({16, 32, 135, 89});
  Control& gp2 = form_.Find("GP2").SetBounds({16, 168, 745, 369});

  for (const char* name : {"Esc_Cast", "Esc_Val"}) {
    Control& emblem = form_.Find(name);
    emblem.SetBounds(
        {gp1.Width() - 20 - emblem.Width(), (gp1.Height() - emblem.Height()) / 2, emblem.Width(), emblem.Height()});
  }
  int size = kShutdownFontSize;
  while (!FitShutdownRow(size) && size > kSmallestFontSize) --size;
  Control& before = form_.Find("GP1E1");
  form_.Find("GP1E5").SetBounds({before.Left(), Bottom(before) + 10, 0, 0});

  FitProfileFonts();

  for (const char* name : {"BRest", "BCont", "BVolver"}) form_.Find(name).SetFont(LabelFont(kButtonFontSize));
  form_.Find("BRest").SetBounds({16, 302, 709, 25});
  Control& save = form_.Find("BCont").SetBounds({Right(form_.Find("GPHib")) - 200, gp2.Height() - 10 - 25, 200, 25});
  form_.Find("BVolver").SetBounds({save.Left() - 15 - 125, save.Top(), 125, 25});

  FillBoxes();
}

void TFTiempos::ApplyLanguage() {
  const bool valencian = language_ == Language::Valencian;
  form_.Find("Esc_Cast").SetVisible(!valencian);
  form_.Find("Esc_Val").SetVisible(valencian);
  if (valencian) {
    SetValencianTexts();
  } else {
    SetSpanishTexts();
  }
}

void TFTiempos::SetSpanishTexts() { SetTexts(TextsFor(Language::Spanish)); }

void TFTiempos::SetValencianTexts() { SetTexts(TextsFor(Language::Valencian)); }

void TFTiempos::SetTexts(const WindowTexts& texts) {
  form_.SetCaption(texts.caption);
  auto set = [this](const std::string& name, const char* text) { form_.Find(name).SetText(text); };
  set("GP1", texts.shutdownGroup);
  set("GP1E1", texts.shutdownAfter);
  set("GP1E4", texts.minutes);
  set("GP1E5", texts.nobodyLoggedOn);
  set("GP2", texts.profileGroup);
  set("GPMon", texts.monitorGroup);
  set("GPMonE1", texts.monitorAfter);
  set("GPMonE5", texts.onBatteryOff);
  set("GPDisco", texts.diskGroup);
  set("GPDiscoE1", texts.diskAfter);
  set("GPDiscoE5", texts.onBatteryOff);
  set("GPSusp", texts.standbyGroup);
  set("GPSuspE1", texts.standbyAfter);
  set("GPSuspE5", texts.onBatteryStandby);
  set("GPHib", texts.hibernateGroup);
  set("GPHibE1", texts.hibernateAfter);
  set("GPHibE5", texts.onBatteryHibernate);
  for (const ProfileGroup& group : kProfileGroups) {
    set(std::string(group.name) + "E4", texts.minutes);
    set(std::string(group.name) + "E8", texts.minutes);
  }
  set("BRest", texts.restore);
  set("BVolver", texts.exit);
  set("BCont", texts.saveAndExit);
}

void TFTiempos::FitProfileFonts() {
  int size = kLargestFontSize;
  for (const ProfileGroup& group : kProfileGroups) {
    while (!FitProfileGroup(group.name, size) && size > kSmallestFontSize) --size;
  }
  for (const ProfileGroup& group : kProfileGroups) FitProfileGroup(group.name, size);
}

bool TFTiempos::FitShutdownRow(int size) {
  Control& before = form_.Find("GP1E1").SetFont(LabelFont(size));
  Control& box = form_.Find("GP1E2").SetFont(BlueFont(size));
  Control& unit = form_.Find("GP1E4").SetFont(LabelFont(size));
  before.SetBounds({Right(form_.Find("Image1")) + 33, 30, 0, 0});
  box.SetBounds({Right(before) + 8, 25, kNumberBoxWidth, NumberBoxHeight(size)});
  Control& arrows = form_.Find("GP1E3").SetBounds({Right(box), box.Top(), kUpDownWidth, box.Height()});
  unit.SetBounds({Right(arrows) + 8, before.Top(), 0, 0});
  // Both emblems stand at the same place.
  return Right(unit) + kEmblemGap <= form_.Find("Esc_Cast").Left();
}

bool TFTiempos::FitProfileGroup(const std::string& group, int size) {
  const ProfileGroup& layout = GroupNamed(group);
  auto find = [&](const char* part) -> Control& { return form_.Find(group + part); };
  for (const char* label : {"E1", "E4", "E5", "E8"}) find(label).SetFont(LabelFont(size));
  for (const char* box : {"E2", "E6"}) find(box).SetFont(BlueFont(size));

  Control& frame = form_.Find(group).SetBounds({16, layout.top, 710, layout.height});
  const int boxWidth = form_.Find("GP1E2").Width();
  const int boxHeight = NumberBoxHeight(size);

  Control& mainsLabel = find("E1").SetBounds({16, 25, 0, 0});
  Control& mainsBox = find("E2").SetBounds({Right(mainsLabel) + 8, 21, boxWidth, boxHeight});
  Control& mainsArrows = find("E3").SetBounds({Right(mainsBox), mainsBox.Top(), kUpDownWidth, mainsBox.Height()});
  Control& mainsUnit = find("E4").SetBounds({Right(mainsArrows) + 8, mainsLabel.Top(), 0, 0});
  Control& separator = form_.Find(layout.separator).SetBounds({320, 8, 9, layout.height - 10});
  Control& batteryLabel = find("E5").SetBounds({Right(separator) + 5, mainsLabel.Top(), 0, 0});
  Control& batteryBox = find("E6").SetBounds({Right(batteryLabel) + 8, mainsBox.Top(), boxWidth, boxHeight});
  Control& batteryArrows =
      find("E7").SetBounds({Right(batteryBox), batteryBox.Top(), kUpDownWidth, batteryBox.Height()});
  Control& batteryUnit = find("E8").SetBounds({Right(batteryArrows) + 8, mainsLabel.Top(), 0, 0});

  return separator.Left() >= Right(mainsUnit) && frame.Width() >= Right(batteryUnit);
}

// A line of the box's font and room for its frame.
int TFTiempos::NumberBoxHeight(int size) const { return app_.GetView().MeasureText("0", BlueFont(size)).height + 8; }

void TFTiempos::FillBoxes() {
  // The arrows stop at the bounds, but the box shows a stored value as it is.
  auto fill = [this](const std::string& box, const std::string& arrows, std::int32_t value) {
    form_.Find(arrows).SetPosition(value);
    form_.Find(box).SetText(std::to_string(value));
  };
  fill("GP1E2", "GP1E3", shutdownMinutes_);
  for (const ProfileGroup& group : kProfileGroups) {
    const std::string name = group.name;
    fill(name + "E2", name + "E3", profile_.*group.mains);
    fill(name + "E6", name + "E7", profile_.*group.battery);
  }
}

bool TFTiempos::InRange(std::int32_t value) { return value >= kLowestMinutes && value <= kHighestMinutes; }

bool TFTiempos::ValidateSettings() const {
  static const char* const kBoxes[] = {"GPMonE2",  "GPMonE6", "GPDiscoE2", "GPDiscoE6", "GPSuspE2",
                                       "GPSuspE6", "GPHibE2", "GPHibE6",   "GP1E2"};
  std::map<std::string, std::int32_t> numbers;
  for (const char* box : kBoxes) {
    // Read as the box's up-down reads it, so the number checked is the number saved.
    const std::optional<int> number = ui::ParseBoxNumber(form_.Find(box).Text());
    if (!number) return false;
    numbers[box] = *number;
  }
  if (numbers["GPSuspE2"] >= numbers["GPHibE2"] || numbers["GPSuspE6"] >= numbers["GPHibE6"]) return false;
  return std::all_of(numbers.begin(), numbers.end(), [](const auto& entry) { return InRange(entry.second); });
}

std::string TFTiempos::InvalidSettingsText() const {
  const WindowTexts& texts = TextsFor(language_);
  return texts.invalidBelow + std::to_string(kLowestMinutes) + texts.invalidAbove + std::to_string(kHighestMinutes) +
         texts.invalidIntervals + "\r" + texts.invalidReminder;
}

void TFTiempos::BRestClick() {
  profile_ = PowerProfile();
  FillFromDefaultProfile(system_, profile_);
  FillBoxes();
}

void TFTiempos::BContClick() {
  if (!ValidateSettings()) {
    app_.ShowMessage(ui::MessageKind::Warning, InvalidSettingsText());
    return;
  }
  for (const ProfileGroup& group : kProfileGroups) {
    profile_.*group.mains = form_.Find(std::string(group.name) + "E3").Position();
    profile_.*group.battery = form_.Find(std::string(group.name) + "E7").Position();
  }
  // Written back unchanged; a user without write access to the key just writes nothing here.
  WriteRegistryValue(system_, sys::RegRoot::LocalMachine, schema::kRootKey, schema::kIdleMinutes,
                     std::to_string(shutdownMinutes_), kRegInteger);
  WriteUserProfile(system_, userName_, profile_);
  // An altered or missing script leaves the profile stored but not applied, silently.
  ApplyProfile(system_, profile_, ScriptLaunch::ThroughShell, system_.shell.GetActiveWindow());
  form_.Close();
}

void TFTiempos::BVolverClick() { form_.Close(); }

void TFTiempos::Timer1Timer() { form_.Close(); }

}  // namespace noctara::profiletool
