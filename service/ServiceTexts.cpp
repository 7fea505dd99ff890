#include "service/ServiceTexts.h"

namespace noctara {
namespace {

constexpr TextEntry<ServiceText> Es(ServiceText id, const char* spanish) { return {id, spanish, spanish}; }

using T = ServiceText;
constexpr TextEntry<ServiceText> kTexts[] = {
    Es(T::Starting, "Iniciando el servicio de Noctara de la QLM ..."),
    Es(T::VersionPrefix, "Versión de Noctara: "),
    Es(T::OperatingSystemPrefix, "Sistema Operativo: "),
    Es(T::MustStop,
       "Windows ha iniciado el servicio, pero la propia configuración del programa de Noctara le exige detenerse."),
    Es(T::AutoShutdownOff,
       "El servicio está corriendo en memoria, pero sus funciones de apagado automático cuando el ordenador está "
       "fuera de uso, han sido desactivadas."),
    Es(T::ProfilesOff,
       "El servicio está corriendo en memoria, pero sus funciones de gestión de los perfiles de ahorro energético "
       "han sido desactivadas."),
    Es(T::ConfigurationLoaded, "Configuración cargada desde el Registro de Windows."),
    Es(T::ConfigurationReread,
       "Servicio Noctara QLM: La configuración ha cambiado y se ha vuelto a cargar desde el Registro de Windows."),
    Es(T::SilentStart,
       "Iniciando servicio de Noctara de la QLM. No se enviaran más mensajes al Visor de Sucesos debido a la "
       "configuración silenciosa que se ha especificado."),
    Es(T::ExcludedHoursInvalidPrefix, "El valor Apagado_Horas_Excluidas \""),
    Es(T::ExcludedHoursInvalidSuffix,
       "\" no es válido y se ignora: el ordenador se podrá apagar a cualquier hora. Escriba las horas como "
       "07:45-15:00 o 02:00-04:00,13:00-14:00."),
    Es(T::RegistryReadFailurePrefix, "Error al leer en Registro, función GetRegistryData: Clave: "),

    Es(T::SettingPrefix, "Servicio Noctara QLM: El valor "),
    Es(T::SettingWrongType, " no está guardado con el tipo que le corresponde; se toma "),
    Es(T::SettingOutOfRange, ") está fuera de rango; se toma "),
    Es(T::SettingsAutoShutdown, "Servicio Noctara QLM: Configuración en uso: apagado automático "),
    Es(T::SettingsIdleMinutes, ", tras "),
    Es(T::Minute, " minuto"),
    Es(T::Minutes, " minutos"),
    Es(T::SettingsNotice, " sin usuario, con un aviso de "),
    Es(T::SettingsTrialMode, "; modo de prueba "),
    Es(T::SettingsExcludedHours, "; horas sin apagado: "),
    Es(T::SettingsNoHours, "ninguna"),
    Es(T::SettingsReport, "; informe de ahorro "),
    Es(T::Yes, "sí"),
    Es(T::No, "no"),
    Es(T::NoticeLimitPrefix, "Servicio Noctara QLM: Apagado_Tiempo_Espera es de "),
    Es(T::NoticeLimitSuffix, " minutos, pero esta versión de Windows admite como mucho 10; se usan 10 minutos."),

    Es(T::Stopping, "Finalizando servicio de noctara de la QLM. Servicio detenido."),
    Es(T::ShutdownOrdered, "Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador."),
    Es(T::TrialShutdown, "Servicio Noctara QLM: Modo de prueba. Se habría dado la orden de apagar el ordenador."),
    Es(T::LogonPrefix, "Servicio Noctara QLM: Inicio de Sesión de "),
    Es(T::Woken,
       "Servicio Noctara QLM: El ordenador ha salido de la suspensión. Los minutos sin usuario se cuentan de nuevo "
       "desde ahora."),
    Es(T::ServiceErrorPrefix, "Error en el servicio NoctaraQLM: "),

    Es(T::CommandPrefix, "Comando: "),
    Es(T::ErrorPrefix, "Error: "),
    Es(T::ShellOutOfResources, "Sin recursos"),
    Es(T::ShellFileNotFound, "Fichero no encontrado"),
    Es(T::ShellPathNotFound, "Ruta no encontrada"),
    Es(T::ShellAccessDenied, "Acceso denegado"),
    Es(T::ShellBadExecutable, "Fichero ejecutable dañado"),
    Es(T::ShellSharingViolation, "Violación por compartición de memoria"),
    Es(T::ShellBadAssociation, "Asociación de fichero incorrecta"),
    Es(T::ShellDdeError, "DDE error"),
    Es(T::ShellUnknown, "Desconocido"),
    Es(T::CommandRefusedPrefix, "El comando de apagado \""),
    Es(T::CommandRefusedSuffix,
       "\" no se acepta: escriba el nombre de un programa de la carpeta del sistema o su ruta completa."),
    Es(T::CommandExitCodePrefix, "El comando de apagado ha terminado con el código "),
    Es(T::CommandNotEnded, "El comando de apagado no ha terminado en 10 segundos."),
    Es(T::ShutdownAborted,
       "Servicio Noctara QLM: Un usuario ha iniciado sesión durante el aviso de apagado. Se ha cancelado la orden de "
       "apagar el ordenador; los minutos sin usuario se cuentan de nuevo."),
    Es(T::SessionListUnavailable,
       "Servicio Noctara QLM: No se puede obtener la lista de sesiones de Windows (servicio de Terminal Server "
       "detenido). El apagado solo comprobará si hay un escritorio abierto."),
    Es(T::OrderWithdrawnPrefix, "Servicio Noctara QLM: Se ha anulado la orden de apagado pendiente porque "),
    Es(T::WithdrawnStop, "el servicio se detiene."),
    Es(T::WithdrawnPause, "el servicio se ha pausado."),
    Es(T::WithdrawnDisabled, "el servicio se ha desactivado."),
    Es(T::WithdrawnWake, "el ordenador ha salido de la suspensión."),
    Es(T::OrderWatched,
       "Servicio Noctara QLM: La orden de apagado no ha terminado en 10 segundos; se vigila como una orden dada."),
    Es(T::ShutdownScheduledElsewhere,
       "Servicio Noctara QLM: Ya hay un apagado programado por otro programa; no se da la orden."),
    Es(T::BusyPrefix, "Servicio Noctara QLM: No se apaga el ordenador: "),
    Es(T::BusyTooLongPrefix, "Servicio Noctara QLM: El ordenador lleva más de 4 horas sin apagarse: "),
    Es(T::BusyInstaller, "Windows Installer está instalando."),
    Es(T::BusyUpdate, "Windows Update está instalando actualizaciones."),
    Es(T::BusyKeepAwake, "un programa ha pedido que el sistema siga encendido."),
    Es(T::BusyProgramPrefix, "se está ejecutando "),
    Es(T::UpdateUnknown,
       "Servicio Noctara QLM: No se puede saber si Windows Update está instalando; se sigue sin esa comprobación."),

    Es(T::SavingsStopPrefix, "Servicio Noctara QLM: El ordenador ha estado apagado "),
    Es(T::SavingsStopSuffix, " horas desde la última orden de apagado."),
    Es(T::SavingsClockBack,
       "Servicio Noctara QLM: La última orden de apagado consta como posterior a la hora actual (el reloj se ha "
       "atrasado); no se suma nada al ahorro."),
    Es(T::SavingsNotSwitchedOff,
       "Servicio Noctara QLM: El ordenador no llegó a apagarse tras la última orden de apagado; no se suma nada al "
       "ahorro."),
    Es(T::SavingsGapTooLong,
       "Servicio Noctara QLM: Han pasado más de 31 días desde la última orden de apagado; no se suma nada al ahorro."),
    Es(T::SavingsTotalPrefix, " Total acumulado: "),
    Es(T::SavingsTotalMiddle, " horas apagado, unos "),
    Es(T::SavingsTotalSuffix, " kWh ahorrados con "),
    Es(T::SavingsWattsSuffix, " W."),
    Es(T::SavingsNotStored, "Servicio Noctara QLM: No se ha podido guardar el registro del ahorro energético: "),
    Es(T::SavingsTotalUnreadable,
       "Servicio Noctara QLM: El valor minutos_apagado_total no es un número válido o es demasiado grande; no se "
       "modifica y no se suma nada al ahorro."),

    Es(T::ScriptAltered, "No se puede aplicar el perfil. El script ha sido modificado."),
    Es(T::UserPrefix, "El usuario "),
    Es(T::UserHasProfileSuffix, " ya tenía un perfil anterior que será respetado."),
    Es(T::UserIsNewSuffix, " es nuevo y no tiene perfil energético previo."),
    Es(T::UserRecordIsLinkSuffix,
       " tiene como perfil energético un enlace del Registro, que no se sigue: se aplica el perfil por defecto."),
    Es(T::UserRecordFaultsSuffix,
       " tiene en su perfil energético valores que no son tiempos válidos; se aplican como 0 (nunca): "),
    Es(T::FaultMissing, " no está"),
    Es(T::FaultWrongType, " no está guardado como número (REG_DWORD)"),
    Es(T::FaultOutOfRange, ") no está entre 0 y "),
    Es(T::FaultSeparator, "; "),
    Es(T::RecordOfAnotherPrefix, "Servicio Noctara QLM: El perfil energético de "),
    Es(T::RecordOfAnotherSuffix, " no es de ese usuario (lo creó otra cuenta); se aplica el perfil por defecto."),
    Es(T::WrongInstallationType, "Tipo de instalación erróneo."),

    Es(T::SessionWarnPrefix, "Servicio Noctara QLM: Nadie usa el ordenador desde hace "),
    Es(T::SessionWarnMiddle, " con la sesión de "),
    Es(T::SessionWarnHibernateSuffix, " abierta: se avisa de que se hibernará."),
    Es(T::SessionWarnSwitchOffSuffix, " abierta: se avisa de que se apagará."),
    Es(T::SessionPostponedPrefix, "Servicio Noctara QLM: "),
    Es(T::SessionPostponedHibernateSuffix, " ha pospuesto una hora la hibernación."),
    Es(T::SessionPostponedSwitchOffSuffix, " ha pospuesto una hora el apagado."),
    Es(T::SessionWarningCancelled, "Servicio Noctara QLM: Se ha cancelado el aviso: alguien ha usado el ordenador."),
    Es(T::SessionHibernatePrefix, "Servicio Noctara QLM: Se hiberna el ordenador con la sesión de "),
    Es(T::SessionSwitchOffPrefix, "Servicio Noctara QLM: Se apaga el ordenador con la sesión de "),
    Es(T::SessionOpenSuffix, " abierta."),
    Es(T::SessionHibernatedPrefix, "Servicio Noctara QLM: El ordenador ha estado hibernado "),
    Es(T::SessionHibernatedSuffix, " horas con la sesión abierta."),
    Es(T::SessionHibernationUnavailable,
       "Servicio Noctara QLM: No se puede hibernar: la hibernación no está disponible en este ordenador."),
    Es(T::SessionHibernationFailedPrefix, "Servicio Noctara QLM: No se ha podido hibernar el ordenador: "),
    Es(T::SessionPipeSquatted,
       "Servicio Noctara QLM: Otro programa ha creado antes que el servicio la canalización de los avisos a las "
       "sesiones; no se actuará sobre los ordenadores con la sesión abierta hasta que se reinicie Windows."),

    Es(T::BoxCaption, "Vatigard"),
    Es(T::Installed, "El servicio NoctaraQLM se ha instalado correctamente."),
    Es(T::NotInstalledPrefix, "No se ha podido instalar el servicio NoctaraQLM: "),
    Es(T::Uninstalled, "El servicio NoctaraQLM se ha desinstalado correctamente."),
    Es(T::NotUninstalledPrefix, "No se ha podido desinstalar el servicio NoctaraQLM: "),
};
static_assert(TextTableInOrder(kTexts), "every service text, in the order of its id");

}  // namespace

const char* TextOf(ServiceText id) { return TextIn(kTexts, id, Language::Spanish); }

}  // namespace noctara
