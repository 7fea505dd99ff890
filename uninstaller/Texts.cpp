#include "uninstaller/Texts.h"

#include "Version.h"
#include "common/text/TextTable.h"

namespace noctara::uninstaller {
namespace {

constexpr auto kWrongBuild = JoinTexts(
    "Este es el desinstalador de 32 bits y Windows es de 64 bits. Utilice el desinstalador de la carpeta de 64 "
    "bits (",
    kNoctaraKit64, ").");

using T = TextId;
constexpr TextEntry<TextId> kTexts[] = {
    {T::Caption, "Desinstalación del Noctara de la QLM."},
    {T::Title, "Aplicación de Noctara de la QLM."},
    {T::StopBox, "Deteniendo el servicio de Noctara de la QLM."},
    {T::UnregisterBox, "Desinstalando el servicio."},
    {T::FilesBox, "Eliminando archivos copiados al disco duro."},
    {T::RegistryBox, "Eliminando información del Registro."},
    {T::EndBox, "Desinstalación Finalizada."},
    {T::LeaveNotice, "Para salir sin desinstalar pulse Alt + F4"},
    {T::StopStep, "Deteniendo servicio de Noctara de la QLM ..."},
    {T::UnregisterStep, "Desinstalando servicio ..."},
    {T::FilesStep, "Eliminando archivos copiados anteriormente ..."},
    {T::RegistryStep, "Borrando información del Registro de Windows ..."},
    {T::EndStep, "El proceso ha finalizado."},
    {T::Uninstall, "Desinstalar"},
    {T::Exit, "Salir"},
    {T::NotAdministrator, "No puede desinstalar la aplicacion si no es administrador de su ordenador."},
    {T::WrongBuild, kWrongBuild.data()},
    {T::LeftBehind, "No se ha podido eliminar todo Noctara de la QLM. Sigue en el ordenador: "},
    {T::PowerKeysKept,
     "No se han podido retirar los permisos que la instalación concedió en Windows XP: los usuarios interactivos "
     "conservan el control total de las claves de energía de Windows "
     "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Controls Folder\\PowerCfg y "
     "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Power."},
    {T::KeepStep,
     "Conservando los perfiles de los usuarios, el ahorro registrado y la configuración para la nueva versión ..."},
    {T::NothingToKeep, "No hay configuración de Noctara de la QLM que conservar."},
    {T::RecordLeftOut,
     "No se conserva el perfil de {}: lo creó otra cuenta en su nombre o está cerrado a los administradores."},
};
static_assert(TextTableComplete(kTexts), "every text of the uninstaller, in the order of its id");

}  // namespace

const char* Text(TextId id) { return TextIn(kTexts, id); }

}  // namespace noctara::uninstaller
