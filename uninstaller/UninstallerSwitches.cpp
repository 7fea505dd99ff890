/*
 * Turns the argument list into an UninstallerCommand. No arguments means Window mode, /? means
 * Usage, and anything else is either Unattended or BadSwitches with a Spanish message. Purpose and
 * log path are filled in only for Unattended, so a refused command carries the defaults: Removal
 * and no log.
 */
#include "uninstaller/UninstallerSwitches.h"

#include "common/text/CommandSwitches.h"

namespace noctara::uninstaller {

UninstallerCommand ParseUninstallerCommand(const std::vector<std::string>& arguments) {
  UninstallerCommand command;
  // An empty list keeps the defaults: Window mode, Removal, and no log.
  if (arguments.empty()) return command;
  // The second value in each pair marks whether the switch takes a value. Only log does, as
  // /log=FICHERO in the usage shows.
  const CommandSwitches switches =
      ReadSwitches(arguments, {{"quiet", false}, {"log", true}, {"actualizacion", false}, {"conservar", false}});
  if (switches.usage) {
    command.mode = UninstallerMode::Usage;
    return command;
  }
  // Only the first problem is kept: a reading error, then a missing /quiet, then the
  // /actualizacion and /conservar pair.
  command.error = switches.error;
  if (command.error.empty() && !switches.Has("quiet")) {
    command.error = "Falta /quiet: sin él, el desinstalador se abre sin modificadores.";
  }
  if (command.error.empty() && switches.Has("actualizacion") && switches.Has("conservar")) {
    command.error = "/actualizacion y /conservar no van juntos: /conservar no desinstala nada.";
  }
  // For example, "/quiet /conservar" gives Unattended with KeepOnly. "/conservar" alone gives
  // BadSwitches with the missing-/quiet message, and the purpose stays Removal.
  command.mode = command.error.empty() ? UninstallerMode::Unattended : UninstallerMode::BadSwitches;
  if (command.mode == UninstallerMode::Unattended && switches.Has("actualizacion")) {
    command.purpose = UninstallPurpose::Upgrade;
  }
  if (command.mode == UninstallerMode::Unattended && switches.Has("conservar")) {
    command.purpose = UninstallPurpose::KeepOnly;
  }
  // A refused command line writes no log: the path came with the switches that were refused.
  if (command.mode == UninstallerMode::Unattended && switches.Has("log")) command.logPath = switches.given.at("log");
  return command;
}

// The exit codes listed here are the exitcode constants 0, 2, 3, 4, 6 and 7. Changing one means
// changing this text too.
std::string UninstallerUsage() {
  return "Desinstalación desatendida de Noctara:\r\n"
         "  desinstalar.exe /quiet [/log=FICHERO]\r\n"
         "  desinstalar.exe /quiet /actualizacion [/log=FICHERO]\r\n"
         "  desinstalar.exe /quiet /conservar [/log=FICHERO]\r\n"
         "\r\n"
         "  /quiet          desinstalar sin ventana ni preguntas.\r\n"
         "  /actualizacion  desinstalar para instalar otra versión: se conservan los perfiles de los\r\n"
         "                  usuarios, el ahorro registrado y la configuración, que la nueva instalación\r\n"
         "                  recupera. Sin él se borra todo, también lo conservado antes.\r\n"
         "  /conservar      conservar solo eso, sin desinstalar nada.\r\n"
         "  /log            fichero donde anotar cada paso y su resultado.\r\n"
         "\r\n"
         "La carpeta del programa se borra al iniciar la siguiente sesión.\r\n"
         "Códigos de salida: 0 desinstalado por completo, 2 modificador no válido, 3 desinstalador de\r\n"
         "32 bits en Windows de 64 bits, 4 sin permisos de administrador, 6 falló un paso o algo sigue\r\n"
         "en el ordenador, 7 ya se está ejecutando el instalador o el desinstalador. Con /conservar, 0\r\n"
         "conservado (o nada que conservar) y 6 no se ha podido conservar; con /actualizacion, si no se\r\n"
         "puede conservar no se desinstala nada y termina con 6.\r\n"
         "Con 2 no se escribe registro. Un registro que no se puede escribir (carpeta o fichero de otro\r\n"
         "usuario, un enlace) no detiene la desinstalación: se desinstala sin registro.\r\n";
}

}  // namespace noctara::uninstaller
