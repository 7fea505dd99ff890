#include "service/NoctaraQLM.h"

#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "common/SystemQueries.h"
#include "common/Text.h"
#include "Version.h"

namespace noctara {
TNoctaraQLM::TNoctaraQLM(sys::System& system, ServiceControlQueue& controls) : system_(system), controls_(controls) {
  system_.registryDataFailure = [this](const std::string& keyPath) {
    WriteEventLog("Error al leer en Registro, función GetRegistryData: Clave: " + keyPath, kEventInformation);
  };
}

TNoctaraQLM::~TNoctaraQLM() { system_.registryDataFailure = nullptr; }

void TNoctaraQLM::ServiceStart(bool& started) {
  using namespace schema;
  NoSavingProfile = PowerProfile();
  LogStart = RegistryInteger(system_, kRootKey, kLogStart) != 0;
  if (LogStart) {
    WriteEventLog("Iniciando el servicio de Noctara de la QLM ...", kEventInformation);
    WriteEventLog(std::string("Versión de Noctara: ") + kNoctaraVersion, kEventInformation);
    WriteEventLog("Sistema Operativo: " + WindowsVersionName(system_), kEventInformation);
  }
  ServiceEnabled = RegistryInteger(system_, kRootKey, kStartService) != 0;
  if (!ServiceEnabled) {
    WriteEventLog(
        "Windows ha iniciado el servicio, pero la propia configuración del programa de Noctara le exige detenerse.",
        kEventWarning);
  } else {
    AutoShutdown = RegistryInteger(system_, kRootKey, kAutoShutdown) != 0;
    IdleMinutes = RegistryInteger(system_, kRootKey, kIdleMinutes);
    ShutdownDelayMinutes = RegistryInteger(system_, kRootKey, kShutdownDelay);
    ShutdownCommand = RegistryString(system_, kRootKey, kShutdownCommand);
    if (IdleMinutes <= 0) IdleMinutes = 5;
    if (!AutoShutdown && LogStart) {
      WriteEventLog(
          "El servicio está corriendo en memoria, pero sus funciones de apagado automático cuando el ordenador está "
          "fuera de uso, han sido desactivadas.",
          kEventWarning);
    }
    ApplyProfiles = RegistryInteger(system_, kProfilesKey, kApplyProfiles) != 0;
    if (!ApplyProfiles && LogStart) {
      WriteEventLog(
          "El servicio está corriendo en memoria, pero sus funciones de gestión de los perfiles de ahorro energético "
          "han sido desactivadas.",
          kEventWarning);
    }
    ApplyAtLogon = RegistryInteger(system_, kProfilesKey, kApplyAtLogon) != 0;
    NoSavingInClassrooms = RegistryInteger(system_, kProfilesKey, kNoSavingProfile) != 0;
    LogProfiles = RegistryInteger(system_, kProfilesKey, kLogProfiles) != 0;
    Installation = AsciiLower(RegistryString(system_, kProfilesKey, kInstallationType));
    DefaultProfile = ReadDefaultProfile(system_);
    if (LogStart) {
      WriteEventLog("Configuración cargada desde el Registro de Windows.", kEventInformation);
    } else {
      WriteEventLog(
          "Iniciando servicio de Noctara de la QLM. No se enviaran más mensajes al Visor de Sucesos debido a la "
          "configuración silenciosa que se ha especificado.",
          kEventInformation);
    }
  }
  started = true;
}

void TNoctaraQLM::ServiceStop(bool& stopped) { stopped = true; }

void TNoctaraQLM::WriteEventLog(const std::string& text, EventType type) {
  // Registered around every single event: nothing stays open between events.
  const sys::Handle source = system_.eventLog.RegisterEventSource(schema::kServiceName);
  if (source == sys::kNoHandle) return;
  system_.eventLog.ReportEvent(source, type, 0, 1, {text});
  system_.eventLog.DeregisterEventSource(source);
}

}  // namespace noctara
