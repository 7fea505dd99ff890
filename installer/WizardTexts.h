#pragma once
// What the explanation, type and settings pages say and the boxes they show, by id; the settings
// page's shared captions are in ProfileSettingsTexts.h.
#include "common/text/Language.h"

namespace noctara::installer {

enum class TextId {
  Back,      // BVolver of every page
  Continue,  // BCont of every page

  ExplicCaption,
  ExplicTitle,
  ExplicAim,
  ExplicHowItSaves,
  ExplicFuture,
  ExplicPresence,
  ExplicDeveloper,
  ExplicRelease,
  UnsupportedRelease,  // information box
  NotPreparedFor,      // warning box, followed by the release's name
  NotAdministrator,    // error box
  ServiceExists,       // warning box
  KitInProgramFolder,  // error box

  TipoCaption,
  TipoTitle,           // LTitulo
  Classrooms,          // CBAula
  ClassroomsShutdown,  // first line of MemoAula
  ClassroomsProfile,
  Offices,          // CBDesp
  OfficesShutdown,  // first line of MemoDesp
  OfficesChoice,
  OfficesRecommended,
  OfficesUtility,
  NoTypeChosen,  // warning box

  NoHibernation,  // CBNoHibernar
  NoHibernationHint,
  NoProfile,  // CBNoperf
  Count
};

const char* Text(TextId id, Language language);

}  // namespace noctara::installer
