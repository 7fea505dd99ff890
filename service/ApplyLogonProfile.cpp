#include "service/ApplyLogonProfile.h"

#include "common/PowerProfile.h"
#include "common/ProfileScript.h"
#include "common/Text.h"
#include "service/ServiceTexts.h"

namespace noctara {
namespace {

void Apply(TNoctaraQLM& service, const PowerProfile& profile) {
  if (!ApplyProfile(service.System(), profile, ScriptLaunch::AsConsoleUser, sys::kNoHandle)) {
    service.WriteEventLog(TextOf(ServiceText::ScriptAltered), kEventError);
  } else if (service.LogProfiles) {
    service.WriteEventLog(ProfileSummary(profile), kEventInformation);
  }
}

void ApplyOfficeProfile(TNoctaraQLM& service) {
  sys::System& system = service.System();
  const std::string shownName = AsciiUpper(service.CurrentUser);
  if (UserProfileIsLink(system, service.CurrentUser)) {
    // Somebody made the record lead elsewhere: neither read nor written through.
    service.WriteEventLog(TextOf(ServiceText::UserPrefix) + shownName + TextOf(ServiceText::UserRecordIsLinkSuffix),
                          kEventWarning);
    Apply(service, service.DefaultProfile);
    return;
  }
  if (UserHasProfile(system, service.CurrentUser)) {
    if (service.LogProfiles) {
      service.WriteEventLog(TextOf(ServiceText::UserPrefix) + shownName + TextOf(ServiceText::UserHasProfileSuffix),
                            kEventInformation);
    }
    service.UserProfile = ReadUserProfile(system, service.CurrentUser);
    Apply(service, service.UserProfile);
  } else {
    if (service.LogProfiles) {
      service.WriteEventLog(TextOf(ServiceText::UserPrefix) + shownName + TextOf(ServiceText::UserIsNewSuffix),
                            kEventInformation);
    }
    Apply(service, service.DefaultProfile);
    // Stored even when the script failed its test: from now on he is a returning user.
    WriteUserProfile(system, service.CurrentUser, service.DefaultProfile);
  }
}

}  // namespace

void ApplyLogonProfile(TNoctaraQLM& service) {
  if (service.Installation == "despacho") {
    ApplyOfficeProfile(service);
  } else if (service.Installation == "aula") {
    Apply(service, service.NoSavingInClassrooms ? service.NoSavingProfile : service.DefaultProfile);
  } else {
    service.WriteEventLog(TextOf(ServiceText::WrongInstallationType), kEventError);
  }
}

}  // namespace noctara
