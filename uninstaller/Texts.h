#pragma once
// Everything the uninstaller's window says; it speaks Spanish only.
#include "Version.h"
#include "common/text/TextTable.h"

namespace noctara::uninstaller::texts {

inline constexpr char kCaption[] = "Desinstalación del Noctara de la QLM.";
inline constexpr char kTitle[] = "Aplicación de Noctara de la QLM.";
inline constexpr char kStopBox[] = "Deteniendo el servicio de Noctara de la QLM.";
inline constexpr char kUnregisterBox[] = "Desinstalando el servicio.";
inline constexpr char kFilesBox[] = "Eliminando archivos copiados al disco duro.";
inline constexpr char kRegistryBox[] = "Eliminando información del Registro.";
inline constexpr char kEndBox[] = "Desinstalación Finalizada.";
inline constexpr char kLeaveNotice[] = "Para salir sin desinstalar pulse Alt + F4";
inline constexpr char kStopStep[] = "Deteniendo servicio de Noctara de la QLM ...";
inline constexpr char kUnregisterStep[] = "Desinstalando servicio ...";
inline constexpr char kFilesStep[] = "Eliminando archivos copiados anteriormente ...";
inline constexpr char kRegistryStep[] = "Borrando información del Registro de Windows ...";
inline constexpr char kEndStep[] = "El proceso ha finalizado.";
inline constexpr char kUninstall[] = "Desinstalar";
inline constexpr char kExit[] = "Salir";
inline constexpr char kNotAdministrator[] =
    "No puede desinstalar la aplicacion si no es administrador de su ordenador.";
inline constexpr auto kWrongBuild = JoinTexts(
    "Este es el desinstalador de 32 bits y Windows es de 64 bits. Utilice el desinstalador de la carpeta de 64 "
    "bits (",
    kNoctaraKit64, ").");
inline constexpr char kAnotherCopy[] =
    "Ya se está ejecutando el instalador o el desinstalador de Noctara de la QLM. Espere a que termine.";
// Followed by what is left, as "el servicio NoctaraQLM, el archivo C:\...\noctara.dll", and a full stop.
inline constexpr char kLeftBehind[] = "No se ha podido eliminar todo Noctara de la QLM. Sigue en el ordenador: ";

// Around the full name of a key below ours that its maker had closed to the administrators.
inline constexpr char kTakenOverPrefix[] = "Se ha tomado la propiedad de la clave ";
inline constexpr char kTakenOverSuffix[] =
    ", que la cuenta que la creó había cerrado a los administradores, para poder borrarla.";

// What an upgrade keeps, said before it is kept.
inline constexpr char kKeepStep[] =
    "Conservando los perfiles de los usuarios, el ahorro registrado y la configuración para la nueva versión ...";
inline constexpr char kNothingToKeep[] = "No hay configuración de Noctara de la QLM que conservar.";
// Around the name of a record an upgrade does not keep.
inline constexpr char kRecordLeftOutPrefix[] = "No se conserva el perfil de ";
inline constexpr char kRecordLeftOutSuffix[] =
    ": lo creó otra cuenta en su nombre o está cerrado a los administradores.";

// Followed by the step's text in quotes, a colon, the program, kProgramEndedWith and its exit code.
inline constexpr char kStepFailed[] = "No se ha completado el paso ";
inline constexpr char kProgramEndedWith[] = " terminó con el código ";
inline constexpr char kPowerKeysKept[] =
    "No se han podido retirar los permisos que la instalación concedió en Windows XP: los usuarios interactivos "
    "conservan el control total de las claves de energía de Windows "
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Controls Folder\\PowerCfg y "
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Power.";

}  // namespace noctara::uninstaller::texts
