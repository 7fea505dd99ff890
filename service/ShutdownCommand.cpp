// The shutdown order: the configured command started through the shell, and what its failure
// means in words.
#include <cstdint>

#include "service/NoctaraQLM.h"

namespace noctara {
namespace {

constexpr std::int32_t kMaxDelayMinutes = 120;

// ShellExecute's failure values, as the event names them.
const char* ShellErrorText(std::intptr_t result) {
  switch (result) {
    case 0:
    case 8: return "Sin recursos";
    case 2: return "Fichero no encontrado";
    case 3: return "Ruta no encontrada";
    case 5: return "Acceso denegado";
    case 11: return "Fichero ejecutable dañado";
    case 26: return "Violación por compartición de memoria";
    case 27:
    case 31: return "Asociación de fichero incorrecta";
    case 28:
    case 29:
    case 30: return "DDE error";
    default: return "Desconocido";
  }
}

}  // namespace

void TNoctaraQLM::IssueShutdownCommand() {
  if (ShutdownDelayMinutes > kMaxDelayMinutes) ShutdownDelayMinutes = kMaxDelayMinutes;
  // The product wraps like the signed 32-bit number it is.
  const auto delaySeconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(ShutdownDelayMinutes) * 60u);
  const std::string arguments = "-s -f -t " + std::to_string(delaySeconds);
  WriteEventLog("Comando: " + ShutdownCommand + " " + arguments, kEventInformation);
  const std::intptr_t result =
      system_.shell.ShellExecute(sys::kNoHandle, "open", ShutdownCommand, arguments, "", sys::show::kMinimize);
  if (result > 32) return;
  WriteEventLog(std::string("Error: ") + ShellErrorText(result), kEventError);
}

}  // namespace noctara
