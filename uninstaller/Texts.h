#pragma once
// Everything the uninstaller's window says, by id; it speaks Spanish only. What the installer says
// too is in common/setup/SetupTexts.h.
namespace noctara::uninstaller {

enum class TextId {
  Caption,
  Title,
  StopBox,
  UnregisterBox,
  FilesBox,
  RegistryBox,
  EndBox,
  LeaveNotice,
  StopStep,
  UnregisterStep,
  FilesStep,
  RegistryStep,
  EndStep,
  Uninstall,
  Exit,
  NotAdministrator,
  WrongBuild,
  // Followed by what is left, as "el servicio NoctaraQLM, el archivo C:\...\noctara.dll", and a full stop.
  LeftBehind,
  PowerKeysKept,
  // What an upgrade keeps, said before it is kept; and a record it does not keep, by its name.
  KeepStep,
  NothingToKeep,
  RecordLeftOut,
  Count
};

const char* Text(TextId id);

}  // namespace noctara::uninstaller
