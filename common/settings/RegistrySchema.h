#pragma once
// Where the configuration lives: every key path and value name, in one place, each name spelt as
// it is stored. Windows matches value names without regard to case, so a reader asking in another
// case would find the same value; everyone asks with these.
namespace noctara::schema {

// Keys under HKEY_LOCAL_MACHINE; a leading backslash means "from the root".
inline constexpr const char* kRootKey = "\\SOFTWARE\\QLM\\Noctara";
inline constexpr const char* kProfilesKey = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico";
inline constexpr const char* kDefaultProfileKey = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto";
inline constexpr const char* kUsersKey = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios";
// Group Policy's copy of the first three keys: owned by Group Policy, which writes and removes its
// values; a value there overrides the same value in the service's own key.
inline constexpr const char* kPoliciesKey = "\\SOFTWARE\\Policies";
inline constexpr const char* kPolicyRootKey = "\\SOFTWARE\\Policies\\QLM\\Noctara";
inline constexpr const char* kPolicyProfilesKey = "\\SOFTWARE\\Policies\\QLM\\Noctara\\Perfil_Energetico";
inline constexpr const char* kPolicyDefaultProfileKey =
    "\\SOFTWARE\\Policies\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto";
inline constexpr const char* kEventSourceKey =
    "\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\NoctaraQLM";
inline constexpr const char* kServiceKey = "\\SYSTEM\\CurrentControlSet\\Services\\NoctaraQLM";
inline constexpr const char* kUninstallKey = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM";
inline constexpr const char* kWindowsCurrentVersionKey = "\\Software\\Microsoft\\Windows\\CurrentVersion";
// The removal of the program folder that an uninstallation leaves for the next logon.
inline constexpr const char* kRunOnceKey = "\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RunOnce";
inline constexpr const char* kFolderRemovalValue = "BorrarNoctaraQLM";

// Root key values.
inline constexpr const char* kStartService = "iniciar_servicio";
inline constexpr const char* kLogStart = "log_inicio";
inline constexpr const char* kAutoShutdown = "Apagado_Automatico";
inline constexpr const char* kIdleMinutes = "Apagado_TMax_no_login";
inline constexpr const char* kShutdownDelay = "Apagado_Tiempo_Espera";
inline constexpr const char* kShutdownCommand = "Apagado_Comando";
inline constexpr const char* kTrialMode = "modo_prueba";
inline constexpr const char* kExcludedHours = "Apagado_Horas_Excluidas";
inline constexpr const char* kEnergyReport = "informe_ahorro";
inline constexpr const char* kPowerWatts = "potencia_vatios";
inline constexpr const char* kExcludedPrograms = "Apagado_Programas_Excluidos";

// The service's own key: what it keeps between runs to tell the energy saved.
inline constexpr const char* kSavingsKey = "\\SOFTWARE\\QLM\\Noctara\\Ahorro_Energetico";
inline constexpr const char* kLastOrderTime = "hora_ultima_orden";
inline constexpr const char* kMinutesOffTotal = "minutos_apagado_total";

// What an upgrade keeps of the configuration (records, energy records, settings), copied beside it
// before the old version's removal deletes it and put back by the next installation.
inline constexpr const char* kKeptDataParent = "\\SOFTWARE\\QLM";
inline constexpr const char* kKeptDataName = "Noctara-conservado";
inline constexpr const char* kKeptDataKey = "\\SOFTWARE\\QLM\\Noctara-conservado";
// The version of the program that made the copy.
inline constexpr const char* kKeptByVersion = "version";

// A volatile key of the service's, which a reboot clears: the order whose notice runs, so that a
// service started again keeps watching it. A subkey, so that the settings watch is not woken.
inline constexpr const char* kPendingOrderSubkey = "Orden_Pendiente";
inline constexpr const char* kPendingOrderKey = "\\SOFTWARE\\QLM\\Noctara\\Orden_Pendiente";
inline constexpr const char* kNoticeEndTick = "fin_aviso";

// Perfil_Energetico values.
inline constexpr const char* kApplyProfiles = "aplicar_perfil_energetico";
inline constexpr const char* kNoSavingProfile = "aplicar_perfil_sin_ahorro";
inline constexpr const char* kScreenSaverOffLoggedOut = "desactivar_protector_pantalla_con_sesion_cerrada";
inline constexpr const char* kScreenSaverOffAlways = "desactivar_protector_pantalla_permanentemente";
inline constexpr const char* kLanguage = "Idioma";
inline constexpr const char* kInstallationType = "Tipo_Instalacion";
inline constexpr const char* kApplyAtLogon = "aplicar_al_iniciar_sesion";
inline constexpr const char* kLogProfiles = "log_perfil_energetico";

// Config_Defecto and each user's record: the eight profile values, named like the record's fields.
inline constexpr const char* kMonitorAc = "Monitor_AC";
inline constexpr const char* kMonitorDc = "Monitor_DC";
inline constexpr const char* kDiskAc = "Disco_AC";
inline constexpr const char* kDiskDc = "Disco_DC";
inline constexpr const char* kStandByAc = "Susp_AC";
inline constexpr const char* kStandByDc = "Susp_DC";
inline constexpr const char* kHibernateAc = "Hib_AC";
inline constexpr const char* kHibernateDc = "Hib_DC";
// Config_Defecto's hibernation switch.
inline constexpr const char* kHibernation = "Hibernacion";

// Usuarios.
inline constexpr const char* kUsersNote = "Nota";
inline constexpr const char* kProfileDate = "fecha";

// Event source key values.
inline constexpr const char* kEventMessageFile = "EventMessageFile";
inline constexpr const char* kTypesSupported = "TypesSupported";

// Service key value.
inline constexpr const char* kServiceDescription = "Description";

// Uninstall entry values.
inline constexpr const char* kDisplayName = "DisplayName";
inline constexpr const char* kDisplayVersion = "DisplayVersion";
inline constexpr const char* kContact = "Contact";
inline constexpr const char* kComments = "Comments";
inline constexpr const char* kDisplayIcon = "DisplayIcon";
inline constexpr const char* kVersionMajor = "VersionMajor";
inline constexpr const char* kVersionMinor = "VersionMinor";
inline constexpr const char* kHelpLink = "HelpLink";
inline constexpr const char* kUrlInfoAbout = "URLInfoAbout";
inline constexpr const char* kNoModify = "NoModify";
inline constexpr const char* kNoRepair = "NoRepair";
inline constexpr const char* kInstallDate = "InstallDate";
inline constexpr const char* kPublisher = "Publisher";
inline constexpr const char* kEstimatedSize = "EstimatedSize";
inline constexpr const char* kUrlUpdateInfo = "URLUpdateInfo";
inline constexpr const char* kUninstallString = "UninstallString";
inline constexpr const char* kInstallLocation = "InstallLocation";

// Other keys' values.
inline constexpr const char* kProgramFilesDir = "ProgramFilesDir";
inline constexpr const char* kShellFoldersKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kCommonPrograms = "Common Programs";

inline constexpr const char* kServiceName = "NoctaraQLM";

}  // namespace noctara::schema
