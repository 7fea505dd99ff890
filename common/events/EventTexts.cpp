#include "common/events/EventTexts.h"

#include "common/text/Sentence.h"

namespace noctara {
namespace {

using T = EventText;
constexpr TextEntry<EventText> kSentences[] = {
    {T::Starting, "Iniciando el servicio de Noctara de la QLM ..."},
    {T::Version, "Versión de Noctara: {}"},
    {T::OperatingSystem, "Sistema Operativo: {}"},
    {T::MustStop,
     "Windows ha iniciado el servicio, pero la propia configuración del programa de Noctara le exige detenerse."},
    {T::AutoShutdownOff,
     "El servicio está corriendo en memoria, pero sus funciones de apagado automático cuando el ordenador está "
     "fuera de uso, han sido desactivadas."},
    {T::ProfilesOff,
     "El servicio está corriendo en memoria, pero sus funciones de gestión de los perfiles de ahorro energético "
     "han sido desactivadas."},
    {T::ConfigurationLoaded, "Configuración cargada desde el Registro de Windows."},
    {T::ConfigurationReread,
     "Servicio Noctara QLM: La configuración ha cambiado y se ha vuelto a cargar desde el Registro de Windows."},
    {T::SilentStart,
     "Iniciando servicio de Noctara de la QLM. No se enviaran más mensajes al Visor de Sucesos debido a la "
     "configuración silenciosa que se ha especificado."},
    {T::ExcludedHoursInvalid,
     "El valor Apagado_Horas_Excluidas \"{}\" no es válido y se ignora: el ordenador se podrá apagar a cualquier "
     "hora. Escriba las horas como 07:45-15:00 o 02:00-04:00,13:00-14:00."},
    {T::RegistryReadFailure, "Error al leer en Registro, función GetRegistryData: Clave: {}"},
    {T::SettingWrongType,
     "Servicio Noctara QLM: El valor {} no está guardado con el tipo que le corresponde; se toma {}."},
    {T::SettingOutOfRange, "Servicio Noctara QLM: El valor {} ({}) está fuera de rango; se toma {}."},
    {T::SettingsInUse,
     "Servicio Noctara QLM: Configuración en uso: apagado automático {}, tras {} sin usuario, con un aviso de {}; "
     "modo de prueba {}; horas sin apagado: {}; informe de ahorro {}."},
    {T::NoticeLimit,
     "Servicio Noctara QLM: Apagado_Tiempo_Espera es de {} minutos, pero esta versión de Windows admite como "
     "mucho 10; se usan 10 minutos."},

    {T::Stopping, "Finalizando servicio de noctara de la QLM. Servicio detenido."},
    {T::ShutdownOrdered, "Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador."},
    {T::TrialShutdown, "Servicio Noctara QLM: Modo de prueba. Se habría dado la orden de apagar el ordenador."},
    {T::Logon, "Servicio Noctara QLM: Inicio de Sesión de {}"},
    {T::Woken,
     "Servicio Noctara QLM: El ordenador ha salido de la suspensión. Los minutos sin usuario se cuentan de nuevo "
     "desde ahora."},
    {T::ServiceError, "Error en el servicio NoctaraQLM: {}"},

    {T::Command, "Comando: {} {}"},
    {T::Error, "Error: {}"},
    {T::CommandRefused,
     "El comando de apagado \"{}\" no se acepta: escriba el nombre de un programa de la carpeta del sistema o su "
     "ruta completa."},
    {T::CommandExitCode, "El comando de apagado ha terminado con el código {}."},
    {T::CommandNotEnded, "El comando de apagado no ha terminado en 10 segundos."},
    {T::ShutdownAborted,
     "Servicio Noctara QLM: Un usuario ha iniciado sesión durante el aviso de apagado. Se ha cancelado la orden de "
     "apagar el ordenador; los minutos sin usuario se cuentan de nuevo."},
    {T::SessionListUnavailable,
     "Servicio Noctara QLM: No se puede obtener la lista de sesiones de Windows (servicio de Terminal Server "
     "detenido). El apagado solo comprobará si hay un escritorio abierto."},

    {T::OrderWithdrawn, "Servicio Noctara QLM: Se ha anulado la orden de apagado pendiente porque {}"},
    {T::OrderWatched,
     "Servicio Noctara QLM: La orden de apagado no ha terminado en 10 segundos; se vigila como una orden dada."},
    {T::ShutdownScheduledElsewhere,
     "Servicio Noctara QLM: Ya hay un apagado programado por otro programa; no se da la orden."},
    {T::Busy, "Servicio Noctara QLM: No se apaga el ordenador: {}"},
    {T::BusyTooLong, "Servicio Noctara QLM: El ordenador lleva más de 4 horas sin apagarse: {}"},
    {T::UpdateUnknown,
     "Servicio Noctara QLM: No se puede saber si Windows Update está instalando; se sigue sin esa comprobación."},

    {T::SavingsStop, "Servicio Noctara QLM: El ordenador ha estado apagado {} horas desde la última orden de apagado."},
    {T::SavingsClockBack,
     "Servicio Noctara QLM: La última orden de apagado consta como posterior a la hora actual (el reloj se ha "
     "atrasado); no se suma nada al ahorro."},
    {T::SavingsNotSwitchedOff,
     "Servicio Noctara QLM: El ordenador no llegó a apagarse tras la última orden de apagado; no se suma nada al "
     "ahorro."},
    {T::SavingsGapTooLong,
     "Servicio Noctara QLM: Han pasado más de 31 días desde la última orden de apagado; no se suma nada al ahorro."},
    {T::SavingsNotStored, "Servicio Noctara QLM: No se ha podido guardar el registro del ahorro energético: {}"},
    {T::SavingsTotalUnreadable,
     "Servicio Noctara QLM: El valor minutos_apagado_total no es un número válido o es demasiado grande; no se "
     "modifica y no se suma nada al ahorro."},

    {T::ScriptAltered, "No se puede aplicar el perfil. El script ha sido modificado."},
    {T::UserHasProfile, "El usuario {} ya tenía un perfil anterior que será respetado."},
    {T::UserIsNew, "El usuario {} es nuevo y no tiene perfil energético previo."},
    {T::UserRecordIsLink,
     "El usuario {} tiene como perfil energético un enlace del Registro, que no se sigue: se aplica el perfil por "
     "defecto."},
    {T::UserRecordFaults,
     "El usuario {} tiene en su perfil energético valores que no son tiempos válidos; se aplican como 0 (nunca): "
     "{}."},
    {T::RecordOfAnother,
     "Servicio Noctara QLM: El perfil energético de {} no es de ese usuario (lo creó otra cuenta); se aplica el "
     "perfil por defecto."},
    {T::WrongInstallationType, "Tipo de instalación erróneo."},
};
static_assert(TextTableComplete(kSentences), "every event's sentence, in the order of its id");

using P = EventPart;
constexpr TextEntry<EventPart> kParts[] = {
    {P::Minute, "{} minuto"},
    {P::Minutes, "{} minutos"},
    {P::NoHours, "ninguna"},
    {P::Yes, "sí"},
    {P::No, "no"},
    {P::ShellOutOfResources, "Sin recursos"},
    {P::ShellFileNotFound, "Fichero no encontrado"},
    {P::ShellPathNotFound, "Ruta no encontrada"},
    {P::ShellAccessDenied, "Acceso denegado"},
    {P::ShellBadExecutable, "Fichero ejecutable dañado"},
    {P::ShellSharingViolation, "Violación por compartición de memoria"},
    {P::ShellBadAssociation, "Asociación de fichero incorrecta"},
    {P::ShellDdeError, "DDE error"},
    {P::ShellUnknown, "Desconocido"},
    {P::WithdrawnStop, "el servicio se detiene."},
    {P::WithdrawnPause, "el servicio se ha pausado."},
    {P::WithdrawnDisabled, "el servicio se ha desactivado."},
    {P::WithdrawnWake, "el ordenador ha salido de la suspensión."},
    {P::BusyInstaller, "Windows Installer está instalando."},
    {P::BusyUpdate, "Windows Update está instalando actualizaciones."},
    {P::BusyKeepAwake, "un programa ha pedido que el sistema siga encendido."},
    {P::BusyProgram, "se está ejecutando {}."},
    {P::SavingsTotal, " Total acumulado: {} horas apagado, unos {} kWh ahorrados con {} W."},
    {P::FaultMissing, "{} no está"},
    {P::FaultWrongType, "{} no está guardado como número (REG_DWORD)"},
    {P::FaultOutOfRange, "{} ({}) no está entre 0 y {}"},
    {P::FaultSeparator, "; "},
};
static_assert(TextTableComplete(kParts), "every part of an event, in the order of its id");

}  // namespace

const char* TextOf(EventText id) { return TextIn(kSentences, id); }
const char* TextOf(EventPart id) { return TextIn(kParts, id); }

std::string TextOf(EventText id, std::initializer_list<std::string_view> values) { return Filled(TextOf(id), values); }

std::string TextOf(EventPart id, std::initializer_list<std::string_view> values) { return Filled(TextOf(id), values); }

}  // namespace noctara
