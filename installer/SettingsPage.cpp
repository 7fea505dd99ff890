/*
 * Runs the wizard's settings page. It adds two check boxes and the wizard buttons to the shared
 * profile controls, fills the boxes with proposed values and reads them back for the installation.
 * Creation and the restore button both go through RestoreProposedValues, which ends in
 * NoProfileSwitch so the groups' visibility follows CBNoperf. Each show re-runs ArrangeControls.
 * Continuar validates before advancing, and Settings() gathers the boxes as they stand, together
 * with the globals' language and type.
 */
#include "installer/SettingsPage.h"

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
using namespace ftiempos;

int Bottom(const Control& control) { return control.Top() + control.Height(); }

}  // namespace

SettingsPage::SettingsPage(ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer)
    : app_(app), globals_(globals), sequencer_(sequencer), form_(app, kForm) {
  PrepareWizardPage(form_, sequencer_);
  settings::BuildSettingsControls(form_);
  Control& gp2 = form_.Find(settings::kGP2);
  // The hint starts in Spanish; SetTexts replaces it with the chosen language on every show.
  form_.Add(ControlKind::CheckBox, kCBNoHibernar, {}, &form_.Find(settings::kGPHib))
      .SetHint(Text(TextId::NoHibernationHint, Language::Spanish));
  form_.Add(ControlKind::CheckBox, kCBNoperf, {}, &gp2).onClick = [this] { CBNoperfClick(); };
  AddWizardButtons(
      form_, &gp2, [this] { BVolverClick(); }, [this] { BContClick(); });
  form_.Find(settings::kBRest).onClick = [this] { BRestClick(); };
  form_.onShow = [this] { ArrangeControls(); };
  // FormCreate goes through app_.Dispatch instead of being called here, after every handler above
  // is attached.
  app_.Dispatch([this] { FormCreate(); });
}

void SettingsPage::FormCreate() { RestoreProposedValues(); }

void SettingsPage::RestoreProposedValues() {
  settings::FillProfileBoxes(form_, ProposedProfile());
  // The minutes follow the type chosen at the time of the call: Office gets 30 and any other type
  // 15. ProposedProfile is the same for every type.
  settings::SetNumber(form_, settings::kShutdownRow, ProposedShutdownMinutes(globals_.installationType));
  form_.Find(kCBNoHibernar).SetChecked(false);
  form_.Find(kCBNoperf).SetChecked(false);
  NoProfileSwitch();
}

void SettingsPage::NoProfileSwitch() {
  const bool profile = !form_.Find(kCBNoperf).Checked();
  for (const settings::ProfileGroup& group : settings::kProfileGroups) {
    form_.Find(group.name).SetEnabled(profile).SetVisible(profile);
  }
  form_.Find(settings::kBRest).SetVisible(profile);
  // When checked, the groups are hidden and refilled with the proposed profile, with hibernation
  // on. Settings() then hands on those values rather than whatever was typed before.
  if (profile) return;
  // With no profile the page still hands on the proposed values, hibernation on.
  settings::FillProfileBoxes(form_, ProposedProfile());
  form_.Find(kCBNoHibernar).SetChecked(false);
}

bool SettingsPage::ValidateSettings() const { return settings::ValidateSettings(form_); }

void SettingsPage::ArrangeControls() {
  form_.SetSize(800, 600);
  SetTexts(globals_.language);
  settings::PlaceShutdownGroup(form_);
  const int size = settings::FitProfileFonts(form_);

  const Control& hibernateLabel = form_.Find(settings::kGPHibE1);
  const Control& separator = form_.Find(settings::kBvHib);
  Control& noHibernation = form_.Find(kCBNoHibernar).SetFont(settings::LabelFont(size));
  // The font is set first because the height is measured with it: a digit 16 pixels high gives a
  // box 20 high.
  const int boxHeight = app_.GetView().MeasureText("0", noHibernation.GetFont()).height + 4;
  // The box sits 6 pixels under the hibernation label and stops 5 pixels short of the separator.
  // With the label at 20 and the separator at 300, the width is 275.
  noHibernation.SetBounds(
      {hibernateLabel.Left(), Bottom(hibernateLabel) + 6, separator.Left() - 5 - hibernateLabel.Left(), boxHeight});

  Control& back = form_.Find(kBVolver);
  settings::PlaceButtons(form_, back, form_.Find(kBCont), kWizardButtonWidth);
  // This is placed after the buttons because it takes BVolver's top and ends 8 pixels left of it.
  // With BVolver at 515, it spans 16 to 507.
  form_.Find(kCBNoperf).SetFont(settings::LabelFont(size)).SetBounds({16, back.Top(), back.Left() - 8 - 16, boxHeight});
}

void SettingsPage::SetTexts(Language language) {
  settings::ApplySharedLanguage(form_, language);
  auto set = [&](const char* control, TextId id) { form_.Find(control).SetText(Text(id, language)); };
  set(kCBNoHibernar, TextId::NoHibernation);
  form_.Find(kCBNoHibernar).SetHint(Text(TextId::NoHibernationHint, language));
  set(kCBNoperf, TextId::NoProfile);
  set(kBVolver, TextId::Back);
  set(kBCont, TextId::Continue);
}

std::int32_t SettingsPage::Number(const std::string& box) const {
  // Text that does not parse reads as 0, so an empty box yields 0.
  return ui::ParseBoxNumber(form_.Find(box).Text()).value_or(0);
}

std::int32_t SettingsPage::GetShutdownMinutes() const { return Number(settings::kShutdownRow.box); }

PowerProfile SettingsPage::GetProfileTimeouts() const {
  PowerProfile profile;
  for (const settings::ProfileGroup& group : settings::kProfileGroups) {
    // Each group carries member pointers to its mains and battery fields, so the loop fills the
    // profile without naming fields.
    profile.*group.mains = Number(group.onMains.box);
    profile.*group.battery = Number(group.onBattery.box);
  }
  return profile;
}

// Checked means no hibernation: 0 when ticked, 1 otherwise. GetApplyProfile uses the same rule for
// CBNoperf.
int SettingsPage::GetHibernation() const { return form_.Find(kCBNoHibernar).Checked() ? 0 : 1; }

int SettingsPage::GetApplyProfile() const { return form_.Find(kCBNoperf).Checked() ? 0 : 1; }

std::string SettingsPage::GetLanguageName() const { return LanguageName(globals_.language); }

std::string SettingsPage::GetInstallationTypeName() const { return InstallationTypeName(globals_.installationType); }

InstallerSettings SettingsPage::Settings() const {
  InstallerSettings settings;
  settings.language = globals_.language;
  settings.type = globals_.installationType;
  settings.shutdownMinutes = GetShutdownMinutes();
  settings.defaultProfile = GetProfileTimeouts();
  settings.hibernation = GetHibernation();
  settings.applyProfile = GetApplyProfile();
  return settings;
}

void SettingsPage::BRestClick() { RestoreProposedValues(); }

void SettingsPage::CBNoperfClick() { NoProfileSwitch(); }

void SettingsPage::BContClick() {
  if (!ValidateSettings()) {
    app_.ShowMessage(ui::MessageKind::Warning, settings::InvalidSettingsText(globals_.language));
    return;
  }
  // With no next page set, valid settings leave the page where it is.
  if (nextPage_ != nullptr) sequencer_.Advance(form_, *nextPage_);
}

void SettingsPage::BVolverClick() { form_.Close(); }

}  // namespace noctara::installer
