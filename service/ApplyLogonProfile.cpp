#include "service/ApplyLogonProfile.h"

#include <string>
#include <vector>

#include "common/profile/PowerProfile.h"
#include "common/profile/ProfileScript.h"
#include "common/profile/RecordOwnership.h"
#include "common/settings/RegistrySchema.h"
#include "common/text/Text.h"
#include "service/ServiceTexts.h"

namespace noctara {
namespace {

void Apply(IdleShutdownService& service, const PowerProfile& profile) {
  using Outcome = ProfileApplication::Outcome;
  const ProfileApplication applied =
      ApplyProfile(service.System(), profile, ScriptLaunch::AsConsoleUser, sys::kNoHandle);
  if (applied.outcome == Outcome::ProgramFilesUnknown) {
    // Said as the registry read that failed; without the folder there is no script to trust.
    service.WriteEventLog(
        TextOf(ServiceText::RegistryReadFailurePrefix) + std::string(schema::kWindowsCurrentVersionKey),
        kEventInformation);
  }
  if (applied.outcome != Outcome::Started) {
    service.WriteEventLog(TextOf(ServiceText::ScriptAltered), kEventError);
  } else if (service.Settings().LogProfiles) {
    service.WriteEventLog(ProfileSummary(profile), kEventInformation);
  }
}

// What is wrong in a user's record, value by value, as one warning.
std::string FaultsText(const std::string& shownName, const std::vector<ProfileFault>& faults) {
  std::string text = TextOf(ServiceText::UserPrefix) + shownName + TextOf(ServiceText::UserRecordFaultsSuffix);
  const char* separator = "";
  for (const ProfileFault& fault : faults) {
    text += separator;
    text += fault.name;
    switch (fault.kind) {
      case ProfileFault::Kind::Missing:
        text += TextOf(ServiceText::FaultMissing);
        break;
      case ProfileFault::Kind::WrongType:
        text += TextOf(ServiceText::FaultWrongType);
        break;
      case ProfileFault::Kind::OutOfRange:
        text += " (" + std::to_string(fault.stored) + TextOf(ServiceText::FaultOutOfRange) +
                std::to_string(kLongestTimeoutMinutes);
        break;
    }
    separator = TextOf(ServiceText::FaultSeparator);
  }
  return text + ".";
}

void ApplyOfficeProfile(IdleShutdownService& service, const InteractiveAccount& account) {
  sys::System& system = service.System();
  const ServiceSettings& settings = service.Settings();
  const std::string& user = account.name;
  const std::string shownName = AsciiUpper(user);
  if (UserProfileIsLink(system, user)) {
    // Somebody made the record lead elsewhere: neither read nor written through.
    service.WriteEventLog(TextOf(ServiceText::UserPrefix) + shownName + TextOf(ServiceText::UserRecordIsLinkSuffix),
                          kEventWarning);
    Apply(service, settings.DefaultProfile);
    return;
  }
  if (UserRecordOwnership(system, user, account.sid) == RecordOwnership::Another) {
    // A user may make keys below the records: one made before the user's first logon, in his
    // name, would give him another's values and could refuse him his own saves.
    service.WriteEventLog(
        TextOf(ServiceText::RecordOfAnotherPrefix) + shownName + TextOf(ServiceText::RecordOfAnotherSuffix),
        kEventWarning);
    Apply(service, settings.DefaultProfile);
    return;
  }
  if (UserHasProfile(system, user)) {
    if (settings.LogProfiles) {
      service.WriteEventLog(TextOf(ServiceText::UserPrefix) + shownName + TextOf(ServiceText::UserHasProfileSuffix),
                            kEventInformation);
    }
    // A damaged record is applied as far as it goes, and said; it is left as it is for the user to
    // save again with the profile tool.
    const ProfileRecord record = ReadUserRecord(system, user);
    if (!record.faults.empty()) service.WriteEventLog(FaultsText(shownName, record.faults), kEventWarning);
    Apply(service, record.profile);
  } else {
    if (settings.LogProfiles) {
      service.WriteEventLog(TextOf(ServiceText::UserPrefix) + shownName + TextOf(ServiceText::UserIsNewSuffix),
                            kEventInformation);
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
    service.WriteEventLog(TextOf(ServiceText::WrongInstallationType), kEventError);
  }
}

}  // namespace noctara
