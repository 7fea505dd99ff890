#include "installer/InstallerSwitches.h"

#include <cctype>
#include <map>
#include <optional>

#include "common/settings/ExcludedHours.h"
#include "common/settings/PowerWatts.h"
#include "common/text/CommandSwitches.h"
#include "installer/ProposedSettings.h"
#include "profilesettings/ProfileSettingsValidation.h"

namespace noctara::installer {
namespace {

// Every switch, and whether it takes a value after "=".
const std::map<std::string, bool> kSwitches = {
    {"quiet", false},          {"tipo", true},         {"idioma", true}, {"minutos", true}, {"perfil", true},
    {"sinperfil", false},      {"sinhibernar", false}, {"log", true},    {"prueba", false}, {"horas_excluidas", true},
    {"informe_ahorro", false}, {"vatios", true},           {"paquete", true},
};

// A product code as Windows Installer writes it: {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, capitals.
bool IsProductCode(const std::string& text) {
  if (text.size() != 38 || text.front() != '{' || text.back() != '}') return false;
  for (std::size_t at = 1; at < 37; ++at) {
    const bool dash = at == 9 || at == 14 || at == 19 || at == 24;
    const char c = text[at];
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// Digits only, at most six of them: a minute or watt count, never a sign or a blank.
std::optional<std::int32_t> Number(const std::string& text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  for (const char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  }
  return std::stoi(text);
}

std::optional<std::array<std::int32_t, 8>> Timeouts(const std::string& text) {
  std::array<std::int32_t, 8> timeouts{};
  std::size_t start = 0;
  for (std::size_t i = 0; i < timeouts.size(); ++i) {
    const std::size_t comma = text.find(',', start);
    const bool last = i + 1 == timeouts.size();
    if ((comma == std::string::npos) != last) return std::nullopt;
    const std::optional<std::int32_t> number = Number(text.substr(start, last ? std::string::npos : comma - start));
    if (!number) return std::nullopt;
    timeouts[i] = *number;
    start = comma + 1;
  }
  return timeouts;
}

// A refused command line writes no log: the path came with the values that were refused.
InstallerCommand Bad(std::string error) {
  InstallerCommand command;
  command.mode = InstallerMode::BadSwitches;
  command.error = std::move(error);
  return command;
}

std::string WrongValue(const std::string& name, const std::string& value) {
  return "Valor no válido en /" + name + ": \"" + value + "\".";
}

}  // namespace

InstallerCommand ParseInstallerCommand(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {};
  CommandSwitches switches = ReadSwitches(arguments, kSwitches);
  if (switches.usage) {
    InstallerCommand usage;
    usage.mode = InstallerMode::Usage;
    return usage;
  }
  std::map<std::string, std::string>& given = switches.given;
  if (!switches.error.empty()) return Bad(switches.error);
  if (!switches.Has("quiet")) return Bad("Falta /quiet: sin él, el instalador se abre sin modificadores.");
  if (!switches.Has("tipo")) return Bad("Falta /tipo=aula o /tipo=despacho.");
  if (switches.Has("sinperfil") && (switches.Has("perfil") || switches.Has("sinhibernar"))) {
    return Bad("Con /sinperfil no se aplica perfil: sobran /perfil y /sinhibernar.");
  }

  InstallerCommand command;
  command.mode = InstallerMode::Unattended;
  InstallerSettings& settings = command.settings;
  const std::optional<InstallationType> type = InstallationTypeFromName(given["tipo"]);
  if (!type) return Bad(WrongValue("tipo", given["tipo"]));
  settings.type = *type;
  if (switches.Has("idioma")) {
    const std::optional<Language> language = LanguageFromName(given["idioma"]);
    if (!language) return Bad(WrongValue("idioma", given["idioma"]));
    settings.language = *language;
  }
  settings.shutdownMinutes = ProposedShutdownMinutes(settings.type);
  if (switches.Has("minutos")) {
    const std::optional<std::int32_t> minutes = Number(given["minutos"]);
    if (!minutes) return Bad(WrongValue("minutos", given["minutos"]));
    settings.shutdownMinutes = *minutes;
  }
  PowerProfile profile = ProposedProfile();
  if (switches.Has("perfil")) {
    const auto timeouts = Timeouts(given["perfil"]);
    if (!timeouts) return Bad(WrongValue("perfil", given["perfil"]) + " Se esperan ocho números separados por comas.");
    profile = FromExternalOrderValues(*timeouts);
  }
  if (!profilesettings::ValidSettings(settings.shutdownMinutes, profile)) {
    return Bad(profilesettings::InvalidSettingsText(settings.language));
  }
  settings.defaultProfile = profile;
  settings.applyProfile = switches.Has("sinperfil") ? 0 : 1;
  settings.hibernation = switches.Has("sinhibernar") ? 0 : 1;

  FieldSettings& field = settings.field;
  field.trialMode = switches.Has("prueba");
  field.energyReport = switches.Has("informe_ahorro");
  if (switches.Has("horas_excluidas")) {
    // Checked as the service reads it, so a text it would ignore is refused here.
    if (!ExcludedHours::Parse(given["horas_excluidas"])) {
      return Bad(WrongValue("horas_excluidas", given["horas_excluidas"]));
    }
    field.excludedHours = given["horas_excluidas"];
  }
  if (switches.Has("vatios")) {
    const std::optional<std::int32_t> watts = Number(given["vatios"]);
    // Checked as the service reads it too.
    if (!watts || !ValidPowerWatts(*watts)) return Bad(WrongValue("vatios", given["vatios"]));
    field.powerWatts = *watts;
  }
  if (switches.Has("paquete")) {
    if (!IsProductCode(given["paquete"])) return Bad(WrongValue("paquete", given["paquete"]));
    settings.packageCode = given["paquete"];
  }
  command.logPath = switches.Has("log") ? given["log"] : std::string();
  return command;
}

std::string InstallerUsage() {
  return "Instalación desatendida de Noctara:\r\n"
         "  Instalador.exe /quiet /tipo=aula|despacho [/idioma=castellano|valenciano] [/minutos=N]\r\n"
         "                 [/perfil=MAC,MDC,DAC,DDC,SAC,SDC,HAC,HDC] [/sinperfil] [/sinhibernar]\r\n"
         "                 [/prueba] [/horas_excluidas=HH:MM-HH:MM,...] [/informe_ahorro] [/vatios=N]\r\n"
         "                 [/log=FICHERO] [/paquete={CODIGO}]\r\n"
         "\r\n"
         "  /tipo            aula o despacho (obligatorio).\r\n"
         "  /idioma          castellano (por defecto) o valenciano.\r\n"
         "  /minutos         minutos sin usuario antes de apagar (aula 15, despacho 30).\r\n"
         "  /perfil          los ocho tiempos del perfil en minutos: monitor, disco, suspensión e\r\n"
         "                   hibernación, cada uno con corriente y con batería (10,5,15,10,20,15,30,20).\r\n"
         "  /sinperfil       no aplicar un perfil de ahorro energético.\r\n"
         "  /sinhibernar     desactivar la hibernación en el perfil.\r\n"
         "  /prueba          modo de prueba: el servicio no apaga, solo lo anota.\r\n"
         "  /horas_excluidas horas del día sin apagado, p. ej. 07:45-15:00.\r\n"
         "  /informe_ahorro  anotar la energía ahorrada.\r\n"
         "  /vatios          consumo del equipo encendido, de 1 a 2000.\r\n"
         "  /log             fichero donde anotar cada paso y su resultado.\r\n"
         "  /paquete         el código de producto del paquete de Windows Installer que instala:\r\n"
         "                   al desinstalar desde el Panel de control se quita también el paquete.\r\n"
         "\r\n"
         "Los tiempos van de 5 a 60 minutos y la suspensión debe ser anterior a la hibernación.\r\n"
         "Códigos de salida: 0 instalado, 2 modificador o valor no válido, 3 versión de Windows no\r\n"
         "admitida, 4 sin permisos de administrador, 5 el servicio ya existe, 6 falló un paso,\r\n"
         "7 ya se está ejecutando el instalador o el desinstalador. Con 2 no se escribe registro.\r\n"
         "Un registro que no se puede escribir (carpeta o fichero de otro usuario, un enlace) no detiene\r\n"
         "la instalación: se instala sin registro.\r\n";
}

}  // namespace noctara::installer
