/*
 * Builds the FTiempos page from the shared profile controls, finding each added or named control
 * by its literal name, and keeps the boxes and two check boxes in step with the proposed values.
 * RestoreProposedValues runs at creation and on BRest and ends in NoProfileSwitch. ArrangeControls
 * runs on every show: it picks Valencian or Spanish texts from globals_.language, then fits fonts
 * and places controls. BCont validates before advancing, and Settings() reads the boxes as they
 * stand.
 */
#include "installer/UTiempos.h"

#include "installer/ProposedSettings.h"
#include "installer/WizardPage.h"
#include "installer/WizardTexts.h"
#include "profilesettings/ProfileSettingsForm.h"
#include "profilesettings/ProfileSettingsValidation.h"
#include "ui/Control.h"
#include "ui/View.h"

namespace noctara::installer {
namespace {

using ui::Control;
using ui::ControlKind;
namespace settings = profilesettings;

int Bottom(const Control& control) { return control.Top() + control.Height(); }

}  // namespace

TFTiempos::TFTiempos(ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer)
    : app_(app), globals_(globals), sequencer_(sequencer), form_(app, "FTiempos") {
  PrepareWizardPage(form_, sequencer_);
  settings::BuildSettingsControls(form_);
  Control& gp2 = form_.Find("GP2");
  // The hint starts in Spanish; SetTexts replaces it with the chosen language on each show.
  form_.Add(ControlKind::CheckBox, "CBNoHibernar", {}, &form_.Find("GPHib"))
      .SetHint(Text(TextId::NoHibernationHint, Language::Spanish));
  form_.Add(ControlKind::CheckBox, "CBNoperf", {}, &gp2).onClick = [this] { CBNoperfClick(); };
  AddWizardButtons(
      form_, &gp2, [this] { BVolverClick(); }, [this] { BContClick(); });
  form_.Find("BRest").onClick = [this] { BRestClick(); };
  form_.onShow = [this] { ArrangeControls(); };
  // FormCreate goes through app_.Dispatch instead of a direct call, after every handler above is
  // attached.
  app_.Dispatch([this] { FormCreate(); });
}

void TFTiempos::FormCreate() { RestoreProposedValues(); }

void TFTiempos::RestoreProposedValues() {
  settings::FillProfileBoxes(form_, ProposedProfile());
  // GP1E2 is the box GetShutdownMinutes reads. Office proposes 30 minutes and any other type 15,
  // taken from the type current at the call.
  settings::SetNumber(form_, "GP1E2", ProposedShutdownMinutes(globals_.installationType));
  form_.Find("CBNoHibernar").SetChecked(false);
  form_.Find("CBNoperf").SetChecked(false);
  NoProfileSwitch();
}

void TFTiempos::NoProfileSwitch() {
  const bool profile = !form_.Find("CBNoperf").Checked();
  for (const settings::ProfileGroup& group : settings::kProfileGroups) {
    form_.Find(group.name).SetEnabled(profile).SetVisible(profile);
  }
  form_.Find("BRest").SetVisible(profile);
  // When unchecked, this stops here. When checked, the hidden groups are refilled with the
  // proposed profile and hibernation turned back on, so Settings() hands on those values and not
  // earlier typing.
  if (profile) return;
  // With no profile the page still hands on the proposed values, hibernation on.
  settings::FillProfileBoxes(form_, ProposedProfile());
  form_.Find("CBNoHibernar").SetChecked(false);
}

bool TFTiempos::ValidateSettings() const { return settings::ValidateSettings(form_); }

void TFTiempos::ArrangeControls() {
  form_.SetSize(800, 600);
  ApplyLanguage();
  settings::PlaceShutdownGroup(form_);
  const int size = settings::FitProfileFonts(form_);

  const Control& hibernateLabel = form_.Find("GPHibE1");
  const Control& separator = form_.Find("BvHib");
  Control& noHibernation = form_.Find("CBNoHibernar").SetFont(settings::LabelFont(size));
  // The font is set before measuring because MeasureText uses it: a digit 16 high gives 20.
  const int boxHeight = app_.GetView().MeasureText("0", noHibernation.GetFont()).height + 4;
  // The box sits 6 pixels under GPHibE1 and ends 5 pixels before BvHib. With the label at 20 and
  // the separator at 300, the width is 275.
  noHibernation.SetBounds(
      {hibernateLabel.Left(), Bottom(hibernateLabel) + 6, separator.Left() - 5 - hibernateLabel.Left(), boxHeight});

  settings::PlaceButtons(form_, kWizardButtonWidth);
  // BVolver is looked up after PlaceButtons so its top and left are the placed ones. At left 515,
  // CBNoperf spans 16 to 507.
  const Control& back = form_.Find("BVolver");
  form_.Find("CBNoperf")
      .SetFont(settings::LabelFont(size))
      .SetBounds({16, back.Top(), back.Left() - 8 - 16, boxHeight});
}

void TFTiempos::ApplyLanguage() {
  // Any language other than Valencian gets the Spanish texts.
  if (globals_.language == Language::Valencian) {
    SetValencianTexts();
  } else {
    SetSpanishTexts();
  }
}

void TFTiempos::SetSpanishTexts() { SetTexts(Language::Spanish); }

void TFTiempos::SetValencianTexts() { SetTexts(Language::Valencian); }

void TFTiempos::SetTexts(Language language) {
  settings::ApplySharedLanguage(form_, language);
  auto set = [&](const char* control, TextId id) { form_.Find(control).SetText(Text(id, language)); };
  set("CBNoHibernar", TextId::NoHibernation);
  form_.Find("CBNoHibernar").SetHint(Text(TextId::NoHibernationHint, language));
  set("CBNoperf", TextId::NoProfile);
  set("BVolver", TextId::Back);
  set("BCont", TextId::Continue);
}

std::int32_t TFTiempos::Number(const std::string& box) const {
  // Unparsable or empty text yields 0.
  return ui::ParseBoxNumber(form_.Find(box).Text()).value_or(0);
}

std::int32_t TFTiempos::GetShutdownMinutes() const { return Number("GP1E2"); }

PowerProfile TFTiempos::GetProfileTimeouts() const {
  PowerProfile profile;
  for (const settings::ProfileGroup& group : settings::kProfileGroups) {
    // The box names are the group name with E2 for mains and E6 for battery: a group named X reads
    // XE2 and XE6.
    profile.*group.mains = Number(std::string(group.name) + "E2");
    profile.*group.battery = Number(std::string(group.name) + "E6");
  }
  return profile;
}

// Ticked means no hibernation and returns 0; unticked returns 1.
int TFTiempos::GetHibernation() const { return form_.Find("CBNoHibernar").Checked() ? 0 : 1; }

int TFTiempos::GetApplyProfile() const { return form_.Find("CBNoperf").Checked() ? 0 : 1; }

std::string TFTiempos::GetLanguageName() const { return LanguageName(globals_.language); }

std::string TFTiempos::GetInstallationTypeName() const { return InstallationTypeName(globals_.installationType); }

InstallerSettings TFTiempos::Settings() const {
  InstallerSettings settings;
  settings.language = globals_.language;
  settings.type = globals_.installationType;
  settings.shutdownMinutes = GetShutdownMinutes();
  settings.defaultProfile = GetProfileTimeouts();
  settings.hibernation = GetHibernation();
  settings.applyProfile = GetApplyProfile();
  return settings;
}

void TFTiempos::BRestClick() { RestoreProposedValues(); }

void TFTiempos::CBNoperfClick() { NoProfileSwitch(); }

void TFTiempos::BContClick() {
  if (!ValidateSettings()) {
    app_.ShowMessage(ui::MessageKind::Warning, settings::InvalidSettingsText(globals_.language));
    return;
  }
  // If no next page is set, valid settings leave the page as it is.
  if (nextPage_ != nullptr) sequencer_.Advance(form_, *nextPage_);
}

void TFTiempos::BVolverClick() { form_.Close(); }

}  // namespace noctara::installer
