#pragma once
// A power profile: eight timeouts in minutes, 0 meaning never. In memory in this field order;
// everywhere outside the record (registry writes, summary, script arguments) in the external
// order Monitor_AC, Monitor_DC, Disco_AC, Disco_DC, Susp_AC, Susp_DC, Hib_AC, Hib_DC.
// The stored form: eight REG_DWORD values named like the fields, under the default-profile key
// and under one key per user, the user's key also holding the REG_SZ "fecha" of its last write.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/system/System.h"

namespace noctara {

struct PowerProfile {
  std::int32_t Disco_AC = 0;
  std::int32_t Disco_DC = 0;
  std::int32_t Monitor_AC = 0;
  std::int32_t Monitor_DC = 0;
  std::int32_t Hib_AC = 0;
  std::int32_t Hib_DC = 0;
  std::int32_t Susp_AC = 0;
  std::int32_t Susp_DC = 0;
};

// A field and the registry value that stores it.
struct ProfileField {
  const char* name;
  std::int32_t PowerProfile::*value;
};

// The eight fields in the external order.
extern const std::array<ProfileField, 8> kProfileFieldsExternalOrder;

// The eight values in the external order, and back.
std::array<std::int32_t, 8> ExternalOrderValues(const PowerProfile& profile);
PowerProfile FromExternalOrderValues(const std::array<std::int32_t, 8>& values);

// The user's record key; the name is used as given (key names ignore letter case anyway).
std::string UserProfileKey(const std::string& userName);

// True when the user's key opens for reading and holds its "fecha" as non-empty text: the date is
// written last, so a record without it is one whose writing was cut off, and counts as absent.
bool UserHasProfile(sys::System& system, const std::string& userName);
// True when the user's record is a registry link (one a user made to lead the service elsewhere).
bool UserProfileIsLink(sys::System& system, const std::string& userName);

// The longest timeout the programs hand to powercfg: a day. A stored value below 0 or above it is
// no timeout (a record edited by hand, or by another tool) and reads as 0, never.
inline constexpr std::int32_t kLongestTimeoutMinutes = 1440;
bool IsTimeout(std::int32_t minutes);

// A field of a stored record that reads as 0 because its value is not a timeout.
struct ProfileFault {
  enum class Kind { Missing, WrongType, OutOfRange };
  const char* name;  // the value's name
  Kind kind;
  std::int32_t stored = 0;  // the number, for OutOfRange
};

// A record as read: every field a timeout, and what was wrong with the others.
struct ProfileRecord {
  PowerProfile profile;
  std::vector<ProfileFault> faults;  // in external order
};

// The user's stored values; a value missing, of another type or size, or out of range is 0 and a
// fault.
ProfileRecord ReadUserRecord(sys::System& system, const std::string& userName);
PowerProfile ReadUserProfile(sys::System& system, const std::string& userName);

// The default profile's values as in effect (a policy's over the installer's). A missing value
// is 0 as ever, without a fault; one of another type or out of range is 0 and a fault.
ProfileRecord ReadDefaultRecord(sys::System& system);

// Each field that is 0 takes the default's (0 where that is missing or no timeout).
void FillFromDefaultProfile(sys::System& system, PowerProfile& profile);

// The eight values in external order, then "fecha". False, with nothing more written, when the
// record's key can be neither opened nor created (one another account made and closed); a refused
// write raises SystemError and leaves the rest unwritten.
bool WriteUserProfile(sys::System& system, const std::string& userName, const PowerProfile& profile);

// The event text that lists the eight values in external order.
std::string ProfileSummary(const PowerProfile& profile);

}  // namespace noctara
