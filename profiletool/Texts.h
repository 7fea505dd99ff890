#pragma once
// What only the profile tool's window says, by id; the texts it shares with the installer's
// settings page are in ProfileSettingsTexts.h.
#include "common/text/Language.h"

namespace noctara::profiletool {

enum class TextId {
  Exit,         // BVolver
  SaveAndExit,  // BCont
  // Start-up checks.
  NotInstalled,
  Classroom,
  ServiceDisabled,
  ProfilesDisabled,
  MaximumAvailability,
  NoHibernation,
  // Saving.
  RecordNotWritable,  // followed by the record's key and RecordNotWritableSuffix
  RecordNotWritableSuffix,
  Count
};

const char* Text(TextId id, Language language);

}  // namespace noctara::profiletool
