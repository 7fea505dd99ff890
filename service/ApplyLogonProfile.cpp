#include "service/ApplyLogonProfile.h"

#include <string>
#include <vector>

#include "common/events/EventTexts.h"
#include "common/profile/PowerProfile.h"
#include "common/profile/ProfileScript.h"
#include "common/profile/RecordOwnership.h"
#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"

namespace noctara {
namespace {

void Apply(IdleShutdownService& service, const PowerProfile& profile) {
  using Outcome = ProfileApplication::Outcome;
  const ProfileApplication applied =
      ApplyProfile(service.System(), profile, ScriptLaunch::AsConsoleUser, sys::kNoHandle);
  if (applied.outcome == Outcome::ProgramFilesUnknown) {
    // Said as the registry read that failed; without the folder there is no script to trust.
    service.WriteEventLog(TextOf(EventText::RegistryReadFailure, {schema::kWindowsCurrentVersionKey}),
                          kEventInformation);
  }
  if (applied.outcome != Outcome::Started) {
    service.WriteEventLog(TextOf(EventText::ScriptAltered), kEventError);
  } else if (service.Settings().LogProfiles) {
    service.WriteEventLog(ProfileSummary(profile), kEventInformation);
  }
}

// What is wrong in a user's record, value by value, as one warning.
std::string FaultsText(const std::string& shownName, const std::vector<ProfileFault>& faults) {
  std::string list;
  const char* separator = "";
  for (const ProfileFault& fault : faults) {
    list += separator;
    switch (fault.kind) {
      case ProfileFault::Kind::Missing:
        list += TextOf(EventPart::FaultMissing, {fault.name});
        break;
      case ProfileFault::Kind::WrongType:
        list += TextOf(EventPart::FaultWrongType, {fault.name});
        break;
      case ProfileFault::Kind::OutOfRange:
        list += TextOf(EventPart::FaultOutOfRange,
                       {fault.name, std::to_string(fault.stored), std::to_string(kLongestTimeoutMinutes)});
        break;
    }
    separator = TextOf(EventPart::FaultSeparator);
  }
  return TextOf(EventText::UserRecordFaults, {shownName, list});
}

void ApplyOfficeProfile(IdleShutdownService& service, const InteractiveAccount& account) {
  sys::System& system = service.System();
  const ServiceSettings& settings = service.Settings();
  const std::string& user = account.name;
  const std::string shownName = AsciiUpper(user);
  if (UserProfileIsLink(system, user)) {
    // Somebody made the record lead elsewhere: neither read nor written through.
    service.WriteEventLog(TextOf(EventText::UserRecordIsLink, {shownName}), kEventWarning);
    Apply(service, settings.DefaultProfile);
    return;
  }
  if (UserRecordOwnership(system, user, account.sid) == RecordOwnership::Another) {
    // A user may make keys below the records: one made before the user's first logon, in his
    // name, would give him another's values and could refuse him his own saves.
    service.WriteEventLog(TextOf(EventText::RecordOfAnother, {shownName}), kEventWarning);
    Apply(service, settings.DefaultProfile);
    return;
  }
  if (UserHasProfile(system, user)) {
    if (settings.LogProfiles) {
      service.WriteEventLog(TextOf(EventText::UserHasProfile, {shownName}), kEventInformation);
    }
    // A damaged record is applied as far as it goes, and said; it is left as it is for the user to
    // save again with the profile tool.
    const ProfileRecord record = ReadUserRecord(system, user);
    if (!record.faults.empty()) service.WriteEventLog(FaultsText(shownName, record.faults), kEventWarning);
    Apply(service, record.profile);
  } else {
    if (settings.LogProfiles) {
      service.WriteEventLog(TextOf(EventText::UserIsNew, {shownName}), kEventInformation);
    }
    Apply(service, settings.DefaultProfile);
    // Stored even when the script failed its test: from now on he is a returning user.
    WriteUserProfile(system, user, settings.DefaultProfile);
  }
}

}  // namespace

void ApplyLogonProfile(IdleShutdownService& service, const InteractiveAccount& user) {
  const ServiceSettings& settings = service.Settings();
  if (settings.Installation == "despacho") {
    ApplyOfficeProfile(service, user);
  } else if (settings.Installation == "aula") {
    // The no-saving profile: every timeout 0, never.
    Apply(service, settings.NoSavingInClassrooms ? PowerProfile() : settings.DefaultProfile);
  } else {
    service.WriteEventLog(TextOf(EventText::WrongInstallationType), kEventError);
  }
}

}  // namespace noctara
