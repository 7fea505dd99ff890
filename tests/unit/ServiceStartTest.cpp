#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "FakeControlQueue.h"
#include "FakeWindows.h"
#include "NoctaraQLM.h"
#include "RegistrySchema.h"
#include "SystemQueries.h"

namespace noctara {
namespace {

using namespace schema;

const std::string kLoading = "Iniciando el servicio de Noctara de la QLM ...";
const std::string kVersion = "Versión de Noctara: 2.0.1.1";
const std::string kSystem7 = "Sistema Operativo: Windows 7";
const std::string kMustStop =
    "Windows ha iniciado el servicio, pero la propia configuración del programa de Noctara le exige detenerse.";
const std::string kShutdownOff =
    "El servicio está corriendo en memoria, pero sus funciones de apagado automático cuando el ordenador está fuera "
    "de uso, han sido desactivadas.";
const std::string kProfilesOff =
    "El servicio está corriendo en memoria, pero sus funciones de gestión de los perfiles de ahorro energético han "
    "sido desactivadas.";
const std::string kLoaded = "Configuración cargada desde el Registro de Windows.";
const std::string kSilent =
    "Iniciando servicio de Noctara de la QLM. No se enviaran más mensajes al Visor de Sucesos debido a la "
    "configuración silenciosa que se ha especificado.";
const std::string kStopping = "Finalizando servicio de noctara de la QLM. Servicio detenido.";

// Each event as "type|text".
std::vector<std::string> Events(const fake::FakeWindows& windows) {
  std::vector<std::string> events;
  for (const auto& event : windows.eventLog.events) {
    events.push_back(std::to_string(event.type) + "|" + event.strings.at(0));
  }
  return events;
}

// The service object on a fake Windows of its own.
struct FakeService {
  TNoctaraQLM& Started() {
    bool started = false;
    service.ServiceStart(started);
    EXPECT_TRUE(started);
    return service;
  }

  fake::FakeWindows windows;
  fake::FakeControlQueue controls{windows.clock};
  TNoctaraQLM service{windows.system, controls};
};

class ServiceStartTest : public ::testing::Test {
 protected:
  void TearDown() override { EXPECT_EQ(windows_.OpenHandles(), 0) << "a handle was left open"; }

  FakeService fake_;
  fake::FakeWindows& windows_ = fake_.windows;
  fake::FakeRegistry& registry_ = fake_.windows.registry;
};

TEST_F(ServiceStartTest, StartUpEventsFollowTheConfiguration) {
  struct Case {
    int logStart, startService, autoShutdown, applyProfiles;
    std::vector<std::string> events;
  };
  const auto I = [](const std::string& text) { return "4|" + text; };
  const auto W = [](const std::string& text) { return "2|" + text; };
  const Case cases[] = {
      {1, 1, 1, 1, {I(kLoading), I(kVersion), I(kSystem7), I(kLoaded)}},
      {1, 1, 0, 1, {I(kLoading), I(kVersion), I(kSystem7), W(kShutdownOff), I(kLoaded)}},
      {1, 1, 1, 0, {I(kLoading), I(kVersion), I(kSystem7), W(kProfilesOff), I(kLoaded)}},
      {1, 1, 0, 0, {I(kLoading), I(kVersion), I(kSystem7), W(kShutdownOff), W(kProfilesOff), I(kLoaded)}},
      {0, 1, 0, 0, {I(kSilent)}},
      {0, 1, 1, 1, {I(kSilent)}},
      {1, 0, 0, 0, {I(kLoading), I(kVersion), I(kSystem7), W(kMustStop)}},
      {0, 0, 1, 1, {W(kMustStop)}},
  };
  for (const Case& c : cases) {
    FakeService fake;
    fake.windows.registry.SetDword(kRootKey, "Log_Inicio", c.logStart);
    fake.windows.registry.SetDword(kRootKey, "Iniciar_Servicio", c.startService);
    fake.windows.registry.SetDword(kRootKey, "Apagado_Automatico", c.autoShutdown);
    fake.windows.registry.SetDword(kProfilesKey, kApplyProfiles, c.applyProfiles);
    fake.Started();
    EXPECT_EQ(Events(fake.windows), c.events) << "log_inicio " << c.logStart << ", iniciar_servicio "
                                              << c.startService << ", apagado_automatico " << c.autoShutdown
                                              << ", aplicar_perfil_energetico " << c.applyProfiles;
    EXPECT_EQ(fake.windows.OpenHandles(), 0) << "log_inicio " << c.logStart;
  }
}

TEST_F(ServiceStartTest, ADisabledServiceWarnsTwiceAndEndsWithoutAPassWhateverItLogs) {
  for (int logStart : {0, 1}) {
    FakeService fake;
    fake::FakeWindows& windows = fake.windows;
    windows.registry.SetDword(kRootKey, kLogStart, logStart);
    windows.registry.SetDword(kRootKey, kStartService, 0);
    windows.registry.SetDword(kRootKey, kAutoShutdown, 1);
    windows.registry.SetDword(kRootKey, kIdleMinutes, 30);
    windows.registry.SetString(kRootKey, kShutdownCommand, "shutdown");
    TNoctaraQLM& service = fake.Started();
    service.ServiceExecute();

    EXPECT_EQ(windows.eventLog.Texts(sys::eventtype::kWarning), (std::vector<std::string>{kMustStop, kStopping}));
    EXPECT_EQ(windows.clock.sleeps, 0u);
    EXPECT_EQ(std::count(windows.kernel.calls.begin(), windows.kernel.calls.end(), "CreateToolhelp32Snapshot"), 0)
        << "no pass was made";
    // The other settings keep their initial values.
    EXPECT_FALSE(service.AutoShutdown);
    EXPECT_EQ(service.IdleMinutes, 0);
    EXPECT_EQ(service.ShutdownCommand, "");
    EXPECT_EQ(windows.OpenHandles(), 0) << "log_inicio " << logStart;
  }
}

TEST_F(ServiceStartTest, SettingsAreLoadedIntoTheFields) {
  registry_.SetDword(kRootKey, kStartService, 1);
  registry_.SetDword(kRootKey, "Apagado_Automatico", 7);
  registry_.SetDword(kRootKey, "Apagado_TMax_no_login", 25);
  registry_.SetDword(kRootKey, "Apagado_Tiempo_Espera", 200);
  registry_.SetString(kRootKey, "Apagado_Comando", "C:\\Herramientas\\apagar.exe");
  registry_.SetDword(kProfilesKey, kApplyProfiles, 1);
  registry_.SetDword(kProfilesKey, kApplyAtLogon, 1);
  registry_.SetDword(kProfilesKey, kNoSavingProfile, 1);
  registry_.SetDword(kProfilesKey, kLogProfiles, 1);
  registry_.SetString(kProfilesKey, kInstallationType, "DesPacho");
  const char* names[] = {"Monitor_AC", "Monitor_DC", "Disco_AC", "Disco_DC", "Susp_AC", "Susp_DC", "Hib_AC", "Hib_DC"};
  for (int i = 0; i < 8; ++i) registry_.SetDword(kDefaultProfileKey, names[i], 10 + i);
  fake_.service.NoSavingProfile.Hib_DC = 9;

  const TNoctaraQLM& s = fake_.Started();
  EXPECT_TRUE(s.ServiceEnabled);
  EXPECT_FALSE(s.LogStart);
  EXPECT_TRUE(s.AutoShutdown);
  EXPECT_EQ(s.IdleMinutes, 25);
  EXPECT_EQ(s.ShutdownDelayMinutes, 200) << "capped only when the order is given";
  EXPECT_EQ(s.ShutdownCommand, "C:\\Herramientas\\apagar.exe");
  EXPECT_TRUE(s.ApplyProfiles && s.ApplyAtLogon && s.NoSavingInClassrooms && s.LogProfiles);
  EXPECT_EQ(s.Installation, "despacho");
  const PowerProfile& d = s.DefaultProfile;
  EXPECT_EQ((std::vector<int>{d.Monitor_AC, d.Monitor_DC, d.Disco_AC, d.Disco_DC, d.Susp_AC, d.Susp_DC, d.Hib_AC,
                              d.Hib_DC}),
            (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
  const PowerProfile& n = s.NoSavingProfile;
  EXPECT_EQ((std::vector<int>{n.Monitor_AC, n.Monitor_DC, n.Disco_AC, n.Disco_DC, n.Susp_AC, n.Susp_DC, n.Hib_AC,
                              n.Hib_DC}),
            std::vector<int>(8, 0));
}

TEST_F(ServiceStartTest, IdleMinutesAndInstallationTypeTakeTheirDefaultsAndCase) {
  struct Case {
    std::optional<std::int32_t> idleMinutes;  // none: absent
    std::optional<std::string> installation;
    std::int32_t expectedIdle;
    std::string expectedInstallation;
  };
  const Case cases[] = {
      {std::nullopt, "Aula", 5, "aula"},   {0, "AULA ", 5, "aula "},     {-3, "DESPACHO", 5, "despacho"},
      {1, "ÁULA", 1, "Áula"},               {60, std::nullopt, 60, ""},
  };
  for (const Case& c : cases) {
    FakeService fake;
    fake.windows.registry.SetDword(kRootKey, kStartService, 1);
    if (c.idleMinutes) fake.windows.registry.SetDword(kRootKey, kIdleMinutes, *c.idleMinutes);
    if (c.installation) fake.windows.registry.SetString(kProfilesKey, kInstallationType, *c.installation);
    const TNoctaraQLM& service = fake.Started();
    EXPECT_EQ(service.IdleMinutes, c.expectedIdle) << c.expectedInstallation;
    EXPECT_EQ(service.Installation, c.expectedInstallation);
    EXPECT_EQ(fake.windows.OpenHandles(), 0) << c.expectedInstallation;
  }
}

TEST_F(ServiceStartTest, TheThirdStartUpEventNamesTheWindowsRelease) {
  registry_.SetDword(kRootKey, kLogStart, 1);
  windows_.machine.version = {sys::platform::kNt, 5, 1, 2600, "Service Pack 3"};
  fake_.Started();
  EXPECT_EQ(windows_.eventLog.Texts().at(2), "Sistema Operativo: Windows XP");
}

TEST_F(ServiceStartTest, EveryEventIsOneStringUnderTheServicesSourceWithNothingLeftOpen) {
  fake_.service.WriteEventLog("Versión con acentos: ñ", kEventWarning);
  ASSERT_EQ(windows_.eventLog.events.size(), 1u);
  const auto& event = windows_.eventLog.events[0];
  EXPECT_EQ(event.source, "NoctaraQLM");
  EXPECT_EQ(event.type, 2);
  EXPECT_EQ(event.category, 0);
  EXPECT_EQ(event.eventId, 1u);
  EXPECT_EQ(event.strings, (std::vector<std::string>{"Versión con acentos: ñ"}));

  // A source that cannot be registered loses the event and nothing else happens.
  windows_.eventLog.registrationFails = true;
  fake_.service.WriteEventLog("perdido", kEventError);
  EXPECT_EQ(windows_.eventLog.events.size(), 1u);
}

TEST_F(ServiceStartTest, AFailedRegistryDataReadBecomesAnInformationEvent) {
  EXPECT_EQ(GetProgramFilesDir(windows_.system), "");
  EXPECT_EQ(Events(windows_), (std::vector<std::string>{
                          "4|Error al leer en Registro, función GetRegistryData: Clave: " +
                          std::string(kWindowsCurrentVersionKey)}));
}

}  // namespace
}  // namespace noctara
