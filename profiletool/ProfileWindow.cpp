/*
 * Runs the profile tool's window. It builds the shared settings controls plus an exit and a save
 * button, loads the user's profile and the shutdown minutes, then lays the form out and runs the
 * startup checks. Saving validates the boxes and writes the shutdown minutes back unless a policy
 * sets them. It then stores the profile taken from the up-downs as the user's record and applies
 * it through the profile script before closing. The timer only closes the form, and it is started
 * only when the checks refuse to go on.
 */
#include "profiletool/ProfileWindow.h"

#include "common/profile/InstallationType.h"
#include "common/profile/InteractiveUser.h"
#include "common/profile/ProfileScript.h"
#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/settings/SettingsInEffect.h"
#include "common/setup/ServiceControl.h"
#include "common/text/Language.h"
#include "common/text/Text.h"
#include "common/windows/SystemError.h"
#include "profilesettings/ProfileSettingsForm.h"
#include "profilesettings/ProfileSettingsValidation.h"
#include "ui/Pictures.h"

namespace noctara::profiletool {
namespace {

using ui::Control;
using ui::ControlKind;
namespace settings = profilesettings;
using namespace ftiempos;

constexpr int kSaveButtonWidth = 200;

}  // namespace

ProfileWindow::ProfileWindow(sys::System& system, ui::Application& app)
    : system_(system), app_(app), form_(app, kForm), timer1_(form_.AddTimer(kTimer1, 100, false)) {
  BuildControls();
  app_.Dispatch([this] { FormCreate(); });
}

void ProfileWindow::BuildControls() {
  form_.SetBorder(ui::BorderStyle::Fixed).SetCloseBox(true);
  settings::BuildSettingsControls(form_);
  // The shutdown minutes belong to the installation: shown here, never changed.
  form_.Find(settings::kShutdownRow.box).SetReadOnly(true);
  form_.Find(settings::kShutdownRow.arrows).SetEnabled(false);

  Control& gp2 = form_.Find(settings::kGP2);
  Control& exit = form_.Add(ControlKind::Button, kBVolver, {}, &gp2).SetPicture(ui::picture::kGlyphExit);
  Control& save = form_.Add(ControlKind::Button, kBCont, {}, &gp2).SetPicture(ui::picture::kGlyphSave);
  // As the default button, save is what Enter triggers.
  save.SetDefault(true);
  form_.Find(settings::kBRest).onClick = [this] { BRestClick(); };
  exit.onClick = [this] { BVolverClick(); };
  save.onClick = [this] { BContClick(); };
  timer1_.onTimer = [this] { Timer1Timer(); };
}

void ProfileWindow::FormCreate() {
  Load();
  ArrangeControls();
  RunStartupChecks();
}

void ProfileWindow::Load() {
  userName_ = OwnUserName(system_);
  profile_ = ReadUserProfile(system_, userName_);
  FillFromDefaultProfile(system_, profile_);
  // The minutes in effect: a policy's when Group Policy sets them.
  const SettingInEffect idle = ReadSettingInEffect(system_, schema::kRootKey, schema::kIdleMinutes);
  // A missing or non-integer value leaves 0, which is outside 5..60, so ValidSettings refuses
  // saving until a value is in range.
  shutdownMinutes_ = idle.value.kind == StoredValue::Kind::Integer ? idle.value.integer : 0;
  shutdownMinutesByPolicy_ = idle.source == SettingSource::Policy;
  language_ = InstalledLanguage(system_);
}

void ProfileWindow::RunStartupChecks() {
  auto text = [this](TextId id) { return Text(id, language_); };
  // Both refusals are checked, so a classroom installation without the service shows both errors.
  bool refused = false;
  if (!ServiceInstalled(system_)) {
    app_.ShowMessage(ui::MessageKind::Error, text(TextId::NotInstalled));
    refused = true;
  }
  if (InstallationTypeFromName(RegistryString(system_, schema::kProfilesKey, schema::kInstallationType)) ==
      InstallationType::Classroom) {
    app_.ShowMessage(ui::MessageKind::Error, text(TextId::Classroom));
    refused = true;
  }
  if (refused) {
    // The timer closes the form 100 ms later, and the warnings below are skipped.
    timer1_.SetEnabled(true);
    return;
  }

  if (RegistryInteger(system_, schema::kRootKey, schema::kStartService) == 0) {
    app_.ShowMessage(ui::MessageKind::Warning, text(TextId::ServiceDisabled));
  }
  // Wide enough that two stored extremes cannot add up to 2 by overflowing.
  const std::int64_t applied = std::int64_t{RegistryInteger(system_, schema::kProfilesKey, schema::kApplyProfiles)} +
                               RegistryInteger(system_, schema::kProfilesKey, schema::kApplyAtLogon);
  // Any sum other than 2 warns that the profiles are off.
  if (applied != 2) app_.ShowMessage(ui::MessageKind::Warning, text(TextId::ProfilesDisabled));
  if (RegistryInteger(system_, schema::kProfilesKey, schema::kNoSavingProfile) == 1) {
    app_.ShowMessage(ui::MessageKind::Warning, text(TextId::MaximumAvailability));
  }
  if (RegistryInteger(system_, schema::kDefaultProfileKey, schema::kHibernation) == 0) {
    app_.ShowMessage(ui::MessageKind::Warning, text(TextId::NoHibernation));
  }
}

void ProfileWindow::ArrangeControls() {
  form_.SetSize(800, 600);
  SetTexts(language_);
  // Order matters here. The texts come first because the fitting works from the labels.
  // PlaceShutdownGroup runs before FitProfileFonts, which takes the shutdown box's width.
  // PlaceButtons comes after, since it aligns to the fitted hibernation frame.
  settings::PlaceShutdownGroup(form_);
  settings::FitProfileFonts(form_);
  settings::PlaceButtons(form_, form_.Find(kBVolver), form_.Find(kBCont), kSaveButtonWidth);
  FillBoxes();
}

void ProfileWindow::SetTexts(Language language) {
  settings::ApplySharedLanguage(form_, language);
  form_.Find(kBVolver).SetText(Text(TextId::Exit, language));
  form_.Find(kBCont).SetText(Text(TextId::SaveAndExit, language));
}

bool ProfileWindow::FitProfileGroup(const std::string& group, int size) {
  return settings::FitProfileGroup(form_, group, size);
}

void ProfileWindow::FillBoxes() {
  settings::SetNumber(form_, settings::kShutdownRow, shutdownMinutes_);
  settings::FillProfileBoxes(form_, profile_);
}

bool ProfileWindow::InRange(std::int32_t value) { return settings::InRange(value); }

bool ProfileWindow::ValidateSettings() const { return settings::ValidateSettings(form_); }

void ProfileWindow::BRestClick() {
  // Starting from a fresh PowerProfile keeps nothing of the user's record; the shutdown box is
  // refilled with the unchanged shutdownMinutes_.
  profile_ = PowerProfile();
  FillFromDefaultProfile(system_, profile_);
  FillBoxes();
}

void ProfileWindow::BContClick() {
  // On failure nothing is stored or applied, and the window stays open.
  if (!ValidateSettings()) {
    app_.ShowMessage(ui::MessageKind::Warning, settings::InvalidSettingsText(language_));
    return;
  }
  // These are the up-down positions, read from the same boxes that validation just checked.
  profile_ = settings::ProfileFromUpDowns(form_);
  // Written back unchanged; a user without write access to the key just writes nothing here. A
  // policy's minutes are not the installer's value to overwrite.
  if (!shutdownMinutesByPolicy_) {
    WriteDword(system_, sys::RegRoot::LocalMachine, schema::kRootKey, schema::kIdleMinutes, shutdownMinutes_);
  }
  // The message shows the failing key as HKEY_LOCAL_MACHINE followed by the user's profile key,
  // between the two text parts.
  if (!WriteUserProfile(system_, userName_, profile_)) {
    // Nothing stored, so nothing applied; the window stays for the user to leave.
    app_.ShowMessage(ui::MessageKind::Error, Text(TextId::RecordNotWritable, language_) +
                                                 std::string("HKEY_LOCAL_MACHINE") + UserProfileKey(userName_) +
                                                 Text(TextId::RecordNotWritableSuffix, language_));
    return;
  }
  // An altered or missing script leaves the profile stored but not applied, silently; an unknown
  // Program Files folder is the system's error.
  const ProfileApplication applied =
      ApplyProfile(system_, profile_, ScriptLaunch::ThroughShell, system_.shell.GetActiveWindow());
  if (applied.outcome == ProfileApplication::Outcome::ProgramFilesUnknown) {
    // Only this outcome escapes as an exception; every other outcome goes on to close the window.
    throw SystemError(system_.machine.ErrorMessage(applied.programFilesFailure));
  }
  form_.Close();
}

void ProfileWindow::BVolverClick() { form_.Close(); }

void ProfileWindow::Timer1Timer() { form_.Close(); }

}  // namespace noctara::profiletool
