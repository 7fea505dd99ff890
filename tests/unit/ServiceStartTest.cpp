/*
 * Tests the service's start-up against a fake Windows: which events it writes, how it reads its
 * registry settings, and how it reports energy savings. Each case builds its own FakeService so
 * registry values, events and handles never carry over between cases. The registry is written
 * first, then Started() runs ServiceStart and returns the loaded settings, and the test checks the
 * event log, the registry and the settings. Most tests also check that start-up left no handle
 * open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "common/settings/ExcludedHours.h"
#include "common/settings/RegistrySchema.h"
#include "common/windows/SystemQueries.h"
#include "service/IdleShutdownService.h"
#include "tests/fake/FakeControlQueue.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {
namespace {

using namespace schema;

// Expected event texts, compared whole, so any change in the service's wording fails these tests.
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

// The settings event of a start with nothing but the automatic shutdown configured.
std::string Settings(const std::string& autoShutdown) {
  // The 5 minutes and the 0-minute warning are what the service takes when those values are
  // absent, as in StartUpEventsFollowTheConfiguration.
  return "Servicio Noctara QLM: Configuración en uso: apagado automático " + autoShutdown +
         ", tras 5 minutos sin usuario, con un aviso de 0 minutos; modo de prueba no; horas sin apagado: ninguna; "
         "informe de ahorro no.";
}

// Each event as "type|text".
std::vector<std::string> Events(const fake::FakeWindows& windows) {
  // Only the first string of each event is kept, so extra strings go unchecked.
  std::vector<std::string> events;
  for (const auto& event : windows.eventLog.events) {
    // at(0) throws for an event without strings, which fails the test instead of reading past the
    // end.
    events.push_back(std::to_string(event.type) + "|" + event.strings.at(0));
  }
  return events;
}

// The default profile 10 to 17 minutes, in external order.
void StoreDefaultProfile(fake::FakeRegistry& registry) {
  const char* names[] = {"Monitor_AC", "Monitor_DC", "Disco_AC", "Disco_DC", "Susp_AC", "Susp_DC", "Hib_AC", "Hib_DC"};
  // Stores Monitor_AC = 10 up to Hib_DC = 17, following the names' order; the policy test relies
  // on Monitor_AC 10, Monitor_DC 11 and Hib_DC 17.
  for (int i = 0; i < 8; ++i) registry.SetDword(kDefaultProfileKey, names[i], 10 + i);
}

// The service object on a fake Windows of its own.
struct FakeService {
  // The reference points into the service, so it is valid only while this FakeService lives.
  const ServiceSettings& Started() {
    service.ServiceStart();
    return service.Settings();
  }

  fake::FakeWindows windows;
  // The members are built in declaration order: the fake Windows first, then the queue on its
  // clock, then the service on both.
  fake::FakeControlQueue controls{windows.clock};
  IdleShutdownService service{windows.system, controls};
};

class ServiceStartTest : public ::testing::Test {
 protected:
  // Runs after every TEST_F body, so a handle leaked by start-up fails the test that caused it.
  void TearDown() override { EXPECT_EQ(windows_.OpenHandles(), 0) << "a handle was left open"; }

  FakeService fake_;
  // These references are bound after fake_, because they are declared after it.
  fake::FakeWindows& windows_ = fake_.windows;
  fake::FakeRegistry& registry_ = fake_.windows.registry;
};

// Type 4 is an information event and 2 a warning, as in the Windows event log. With Log_Inicio 0
// only one line is written, and with Iniciar_Servicio 0 the configuration is never loaded or
// logged.
TEST_F(ServiceStartTest, StartUpEventsFollowTheConfiguration) {
  struct Case {
    int logStart, startService, autoShutdown, applyProfiles;
    std::vector<std::string> events;
  };
  // Prefix a text with the event type that Events() puts before it.
  const auto I = [](const std::string& text) { return "4|" + text; };
  const auto W = [](const std::string& text) { return "2|" + text; };
  const Case cases[] = {
      {1, 1, 1, 1, {I(kLoading), I(kVersion), I(kSystem7), I(kLoaded), I(Settings("sí"))}},
      {1, 1, 0, 1, {I(kLoading), I(kVersion), I(kSystem7), W(kShutdownOff), I(kLoaded), I(Settings("no"))}},
      {1, 1, 1, 0, {I(kLoading), I(kVersion), I(kSystem7), W(kProfilesOff), I(kLoaded), I(Settings("sí"))}},
      {1, 1, 0, 0,
       {I(kLoading), I(kVersion), I(kSystem7), W(kShutdownOff), W(kProfilesOff), I(kLoaded), I(Settings("no"))}},
      {0, 1, 0, 0, {I(kSilent)}},
      {0, 1, 1, 1, {I(kSilent)}},
      {1, 0, 0, 0, {I(kLoading), I(kVersion), I(kSystem7), W(kMustStop)}},
      {0, 0, 1, 1, {W(kMustStop)}},
  };
  for (const Case& c : cases) {
    // A fresh fake for each case, since the fixture's fake_ would keep the previous case's
    // registry and events.
    FakeService fake;
    fake.windows.registry.SetDword(kRootKey, "Log_Inicio", c.logStart);
    fake.windows.registry.SetDword(kRootKey, "Iniciar_Servicio", c.startService);
    fake.windows.registry.SetDword(kRootKey, "Apagado_Automatico", c.autoShutdown);
    fake.windows.registry.SetDword(kProfilesKey, kApplyProfiles, c.applyProfiles);
    // The returned settings are not checked here; only the events are.
    fake.Started();
    EXPECT_EQ(Events(fake.windows), c.events) << "log_inicio " << c.logStart << ", iniciar_servicio "
                                              << c.startService << ", apagado_automatico " << c.autoShutdown
                                              << ", aplicar_perfil_energetico " << c.applyProfiles;
    EXPECT_EQ(fake.windows.OpenHandles(), 0) << "log_inicio " << c.logStart;
  }
}

TEST_F(ServiceStartTest, ADisabledServiceWarnsTwiceAndEndsWithoutAPassWhateverItLogs) {
  // Both logging settings must give the same two warnings and no pass.
  for (int logStart : {0, 1}) {
    FakeService fake;
    fake::FakeWindows& windows = fake.windows;
    windows.registry.SetDword(kRootKey, kLogStart, logStart);
    windows.registry.SetDword(kRootKey, kStartService, 0);
    windows.registry.SetDword(kRootKey, kAutoShutdown, 1);
    windows.registry.SetDword(kRootKey, kIdleMinutes, 30);
    windows.registry.SetString(kRootKey, kShutdownCommand, "shutdown");
    // The shutdown values stored above must not reach the settings, because a disabled service
    // stops before loading them.
    const ServiceSettings& settings = fake.Started();
    // Runs the service's main loop, which must end at once after the stop warning.
    fake.service.ServiceExecute();

    EXPECT_EQ(windows.eventLog.Texts(sys::eventtype::kWarning), (std::vector<std::string>{kMustStop, kStopping}));
    // No sleep and no process snapshot means the loop never ran a single pass.
    EXPECT_EQ(windows.clock.sleeps, 0u);
    EXPECT_EQ(std::count(windows.kernel.calls.begin(), windows.kernel.calls.end(), "CreateToolhelp32Snapshot"), 0)
        << "no pass was made";
    // The other settings keep their initial values.
    EXPECT_FALSE(settings.AutoShutdown);
    EXPECT_EQ(settings.IdleMinutes, 0);
    EXPECT_EQ(settings.ShutdownCommand, "");
    EXPECT_EQ(windows.OpenHandles(), 0) << "log_inicio " << logStart;
  }
}

TEST_F(ServiceStartTest, SettingsAreLoadedIntoTheFields) {
  // Log_Inicio is left absent so that LogStart reads as false.
  registry_.SetDword(kRootKey, kStartService, 1);
  // Any nonzero value switches the automatic shutdown on: 7 gives true.
  registry_.SetDword(kRootKey, "Apagado_Automatico", 7);
  registry_.SetDword(kRootKey, "Apagado_TMax_no_login", 25);
  registry_.SetDword(kRootKey, "Apagado_Tiempo_Espera", 200);
  registry_.SetString(kRootKey, "Apagado_Comando", "C:\\Herramientas\\apagar.exe");
  registry_.SetDword(kProfilesKey, kApplyProfiles, 1);
  registry_.SetDword(kProfilesKey, kApplyAtLogon, 1);
  registry_.SetDword(kProfilesKey, kNoSavingProfile, 1);
  registry_.SetDword(kProfilesKey, kLogProfiles, 1);
  // The installation type is stored in mixed case and read in lower case.
  registry_.SetString(kProfilesKey, kInstallationType, "DesPacho");
  StoreDefaultProfile(registry_);
  const ServiceSettings& s = fake_.Started();
  EXPECT_TRUE(s.ServiceEnabled);
  EXPECT_FALSE(s.LogStart);
  EXPECT_TRUE(s.AutoShutdown);
  EXPECT_EQ(s.IdleMinutes, 25);
  // 200 minutes is kept at start-up; any cap applies only when a shutdown is ordered.
  EXPECT_EQ(s.ShutdownDelayMinutes, 200) << "capped only when the order is given";
  EXPECT_EQ(s.ShutdownCommand, "C:\\Herramientas\\apagar.exe");
  EXPECT_TRUE(s.ApplyProfiles && s.ApplyAtLogon && s.NoSavingInClassrooms && s.LogProfiles);
  EXPECT_EQ(s.Installation, "despacho");
  const PowerProfile& d = s.DefaultProfile;
  EXPECT_EQ((std::vector<int>{d.Monitor_AC, d.Monitor_DC, d.Disco_AC, d.Disco_DC, d.Susp_AC, d.Susp_DC, d.Hib_AC,
                              d.Hib_DC}),
            (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17}));
}

// Each case starts from the same own values (20 idle minutes, "Despacho", profile 10 to 17) and
// adds policy values. Only the values present under a policy key replace the own ones.
TEST_F(ServiceStartTest, APolicyValueOverridesTheSameOwnValueOneByOne) {
  struct Case {
    const char* what;
    std::function<void(fake::FakeRegistry&)> arrange;
    std::function<bool(const ServiceSettings&)> taken;
  };
  const Case cases[] = {
      {"no policies: the own values", [](fake::FakeRegistry&) {},
       [](const ServiceSettings& s) { return s.IdleMinutes == 20 && s.Installation == "despacho"; }},
      {"a policy's idle minutes, the own type",
       [](fake::FakeRegistry& r) { r.SetDword(kPolicyRootKey, "Apagado_TMax_no_login", 45); },
       [](const ServiceSettings& s) { return s.IdleMinutes == 45 && s.Installation == "despacho"; }},
      {"a policy's 0 switches off what the own key switches on",
       [](fake::FakeRegistry& r) { r.SetDword(kPolicyRootKey, kAutoShutdown, 0); },
       [](const ServiceSettings& s) { return !s.AutoShutdown && s.IdleMinutes == 20; }},
      {"a policy's profile switch and type",
       [](fake::FakeRegistry& r) {
         // The policy switches profiles off and names another type, so both own values are
         // overridden.
         r.SetDword(kPolicyProfilesKey, kApplyProfiles, 0);
         r.SetString(kPolicyProfilesKey, kInstallationType, "Aula");
       },
       [](const ServiceSettings& s) { return !s.ApplyProfiles && s.Installation == "aula"; }},
      {"one default-profile value from the policy, the rest own",
       [](fake::FakeRegistry& r) { r.SetDword(kPolicyDefaultProfileKey, "Monitor_AC", 33); },
       [](const ServiceSettings& s) {
         // Only Monitor_AC comes from the policy; Monitor_DC 11 and Hib_DC 17 prove the other
         // values still come from the own key.
         return s.DefaultProfile.Monitor_AC == 33 && s.DefaultProfile.Monitor_DC == 11 &&
                s.DefaultProfile.Hib_DC == 17;
       }},
      {"an empty policy key changes nothing",
       [](fake::FakeRegistry& r) { r.CreateKeyPath(kPolicyDefaultProfileKey); },
       [](const ServiceSettings& s) { return s.IdleMinutes == 20 && s.DefaultProfile.Monitor_AC == 10; }},
  };
  for (const Case& c : cases) {
    FakeService fake;
    fake::FakeRegistry& registry = fake.windows.registry;
    registry.SetDword(kRootKey, kStartService, 1);
    registry.SetDword(kRootKey, kAutoShutdown, 1);
    registry.SetDword(kRootKey, kIdleMinutes, 20);
    registry.SetDword(kProfilesKey, kApplyProfiles, 1);
    registry.SetString(kProfilesKey, kInstallationType, "Despacho");
    StoreDefaultProfile(registry);
    // The case's policy values are written after the own ones, so both are present when the
    // service starts.
    c.arrange(registry);
    EXPECT_TRUE(c.taken(fake.Started())) << c.what;
    EXPECT_EQ(fake.windows.OpenHandles(), 0) << c.what;
  }
}

TEST_F(ServiceStartTest, IdleMinutesAndInstallationTypeTakeTheirDefaultsAndCase) {
  struct Case {
    // Each optional left empty means the value is not written at all.
    std::optional<std::int32_t> idleMinutes;  // none: absent
    std::optional<std::string> installation;
    std::int32_t expectedIdle;
    std::string expectedInstallation;
  };
  // Zero, negative or absent idle minutes give 5, while 1 is kept. The type is lowered but not
  // trimmed ("AULA " gives "aula "), and only ASCII letters change, so "ÁULA" gives "Áula". An
  // absent type is "".
  const Case cases[] = {
      {std::nullopt, "Aula", 5, "aula"},   {0, "AULA ", 5, "aula "},     {-3, "DESPACHO", 5, "despacho"},
      {1, "ÁULA", 1, "Áula"},               {60, std::nullopt, 60, ""},
  };
  for (const Case& c : cases) {
    FakeService fake;
    fake.windows.registry.SetDword(kRootKey, kStartService, 1);
    if (c.idleMinutes) fake.windows.registry.SetDword(kRootKey, kIdleMinutes, *c.idleMinutes);
    if (c.installation) fake.windows.registry.SetString(kProfilesKey, kInstallationType, *c.installation);
    const ServiceSettings& settings = fake.Started();
    // The expected installation is streamed so a failing line names its case.
    EXPECT_EQ(settings.IdleMinutes, c.expectedIdle) << c.expectedInstallation;
    EXPECT_EQ(settings.Installation, c.expectedInstallation);
    EXPECT_EQ(fake.windows.OpenHandles(), 0) << c.expectedInstallation;
  }
}

TEST_F(ServiceStartTest, AMalformedExcludedHoursTextIsReportedOnceAndIgnored) {
  struct Case {
    std::string text;
    bool valid;
  };
  // Accepted: empty or blank text, ranges crossing midnight such as 22:00-6:30, a one-digit hour,
  // and spaces around the parts. Rejected: missing minutes, hour 24, minute 60, an empty range, a
  // trailing comma, another separator, words, three times, or a sign.
  const Case cases[] = {
      {"", true},           {"   ", true},          {"07:45-15:00", true},     {"02:00-04:00,13:00-14:00", true},
      {"22:00-6:30", true}, {" 08:00 - 09:00 ", true}, {"07:45-15", false},    {"7-15", false},
      {"24:00-01:00", false}, {"07:60-08:00", false}, {"08:00-08:00", false}, {"08:00-09:00,", false},
      {"08:00-09:00;10:00-11:00", false}, {"de 8 a 9", false}, {"08:00-09:00-10:00", false}, {"+8:00-09:00", false},
  };
  for (const Case& c : cases) {
    FakeService fake;
    fake.windows.registry.SetDword(kRootKey, kStartService, 1);
    fake.windows.registry.SetString(kRootKey, kExcludedHours, c.text);
    fake.Started();
    // The warning quotes the text as it was stored, untrimmed.
    const std::vector<std::string> expected = {
        "El valor Apagado_Horas_Excluidas \"" + c.text +
        "\" no es válido y se ignora: el ordenador se podrá apagar a cualquier hora. Escriba las horas como "
        "07:45-15:00 o 02:00-04:00,13:00-14:00."};
    // Only one warning is expected for a bad text, and none for a good one.
    EXPECT_EQ(fake.windows.eventLog.Texts(sys::eventtype::kWarning),
              c.valid ? std::vector<std::string>{} : expected)
        << c.text;
  }
}

TEST_F(ServiceStartTest, ASettingOfTheWrongTypeIsSaidWithTheValueTakenInstead) {
  // Warning texts are built from this prefix and the wrong-type phrase, ending in the value
  // actually taken.
  const std::string prefix = "Servicio Noctara QLM: El valor ";
  const std::string wrongType = " no está guardado con el tipo que le corresponde; se toma ";
  struct Case {
    const char* what;
    std::function<void(fake::FakeRegistry&)> arrange;
    std::function<bool(const ServiceSettings&)> taken;
    std::vector<std::string> warnings;
  };
  // A text holding a number is parsed and trimmed (" 30 " gives 30) and the number is reported. A
  // text that is no number, or binary data, gives the default, and so does an out-of-range number.
  // A value of its right type that is in range produces no warning.
  const Case cases[] = {
      {"trial mode as the text 1: on, not off",
       [](fake::FakeRegistry& r) { r.SetString(kRootKey, kTrialMode, "1"); },
       [](const ServiceSettings& s) { return s.TrialMode; }, {prefix + "modo_prueba" + wrongType + "1."}},
      {"idle minutes as the text 30: 30, not 5",
       [](fake::FakeRegistry& r) { r.SetString(kRootKey, kIdleMinutes, " 30 "); },
       [](const ServiceSettings& s) { return s.IdleMinutes == 30; }, {prefix + "Apagado_TMax_no_login" + wrongType + "30."}},
      {"trial mode as a text that is no number: off, and said",
       [](fake::FakeRegistry& r) { r.SetString(kRootKey, kTrialMode, "sí"); },
       [](const ServiceSettings& s) { return !s.TrialMode; }, {prefix + "modo_prueba" + wrongType + "0."}},
      {"the report as binary data",
       [](fake::FakeRegistry& r) { r.SetRaw(kRootKey, kEnergyReport, sys::regtype::kBinary, {1, 0, 0, 0}); },
       [](const ServiceSettings& s) { return !s.EnergyReport; }, {prefix + "informe_ahorro" + wrongType + "0."}},
      {"excluded hours as a number",
       [](fake::FakeRegistry& r) { r.SetDword(kRootKey, kExcludedHours, 8); },
       [](const ServiceSettings& s) { return s.NoShutdownHoursText.empty(); },
       {prefix + "Apagado_Horas_Excluidas" + wrongType + "\"\"."}},
      {"a power draw out of range",
       [](fake::FakeRegistry& r) { r.SetDword(kRootKey, kPowerWatts, 5000); },
       [](const ServiceSettings& s) { return s.PowerDraw == 60; },
       {prefix + "potencia_vatios (5000) está fuera de rango; se toma 60."}},
      {"idle minutes 0", [](fake::FakeRegistry& r) { r.SetDword(kRootKey, kIdleMinutes, 0); },
       [](const ServiceSettings& s) { return s.IdleMinutes == 5; },
       {prefix + "Apagado_TMax_no_login (0) está fuera de rango; se toma 5."}},
      {"idle minutes as a text that is no number: the default, said once",
       [](fake::FakeRegistry& r) { r.SetString(kRootKey, kIdleMinutes, "media hora"); },
       [](const ServiceSettings& s) { return s.IdleMinutes == 5; }, {prefix + "Apagado_TMax_no_login" + wrongType + "5."}},
      {"settings absent or of their type: nothing said",
       [](fake::FakeRegistry& r) { r.SetDword(kRootKey, kPowerWatts, 150); },
       [](const ServiceSettings& s) { return s.PowerDraw == 150 && s.IdleMinutes == 5; }, {}},
  };
  for (const Case& c : cases) {
    FakeService fake;
    // Only the start switch is stored, so every other setting is absent apart from the case's own.
    fake.windows.registry.SetDword(kRootKey, kStartService, 1);
    c.arrange(fake.windows.registry);
    EXPECT_TRUE(c.taken(fake.Started())) << c.what;
    // Comparing the whole warning list also proves each warning is written only once.
    EXPECT_EQ(fake.windows.eventLog.Texts(sys::eventtype::kWarning), c.warnings) << c.what;
  }
}

TEST_F(ServiceStartTest, TheSettingsEventSaysWhatTheMonitorWorksWith) {
  registry_.SetDword(kRootKey, kLogStart, 1);
  registry_.SetDword(kRootKey, kStartService, 1);
  registry_.SetDword(kRootKey, kAutoShutdown, 1);
  registry_.SetDword(kRootKey, kIdleMinutes, 20);
  registry_.SetDword(kRootKey, kShutdownDelay, 2);
  registry_.SetDword(kRootKey, kTrialMode, 1);
  // The excluded hours are shown trimmed in the settings event.
  registry_.SetString(kRootKey, kExcludedHours, " 07:45-15:00 ");
  registry_.SetDword(kRootKey, kEnergyReport, 1);
  fake_.Started();
  // The settings event is the last one written at start-up.
  EXPECT_EQ(windows_.eventLog.Texts().back(),
            "Servicio Noctara QLM: Configuración en uso: apagado automático sí, tras 20 minutos sin usuario, con un "
            "aviso de 2 minutos; modo de prueba sí; horas sin apagado: 07:45-15:00; informe de ahorro sí.");
}

// The idle minutes and the warning are each set to 1 and then 2 minutes, to check both the
// singular and the plural.
TEST(ServiceSettingsEventTest, OneMinuteIsSaidInTheSingular) {
  const std::pair<std::int32_t, std::string> cases[] = {
      {1, ", tras 1 minuto sin usuario, con un aviso de 1 minuto;"},
      {2, ", tras 2 minutos sin usuario, con un aviso de 2 minutos;"},
  };
  for (const auto& [minutes, said] : cases) {
    FakeService fake;
    fake.windows.registry.SetDword(kRootKey, kLogStart, 1);
    fake.windows.registry.SetDword(kRootKey, kStartService, 1);
    fake.windows.registry.SetDword(kRootKey, kIdleMinutes, minutes);
    fake.windows.registry.SetDword(kRootKey, kShutdownDelay, minutes);
    fake.Started();
    // Only a substring is matched, so the rest of the event is free.
    EXPECT_NE(fake.windows.eventLog.Texts().back().find(said), std::string::npos) << fake.windows.eventLog.Texts().back();
  }
}

// Ticks of 3600000 ms mean one hour up, so the machine booted at 07:00 and the off time runs from
// the order to 07:00. For the first case, 22:00 to 07:00 is 9 h = 540 min; 600 + 540 = 1140 min =
// 19 h; 19 h × 100 W = 1,90 kWh. A 30-second night counts as 1 minute, shown as 0,02 h.
TEST(EnergySavingsTest, TheHoursOffSinceTheLastOrderAreAddedAndSaid) {
  // The fake machine started at 07:00 on 16 December 2026 and it is now 08:00.
  struct Case {
    const char* what;
    std::optional<std::int32_t> watts;
    std::optional<std::int32_t> total;  // minutes
    std::string order;
    std::optional<std::string> said;
    std::int32_t totalAfter;
    // The 64-bit time up; the wrapped case sets 50 days.
    std::uint64_t ticks = 3600000;  // the machine's time up
  };
  const std::string total = " Total acumulado: ";
  // A missing or out-of-range wattage means 60 W. An order later than now, more than 31 days old,
  // or after the boot adds nothing but still reports the stored total.
  const Case cases[] = {
      {"a night off", 100, 600, "2026-12-15 22:00:00",
       "Servicio Noctara QLM: El ordenador ha estado apagado 9,00 horas desde la última orden de apagado." + total +
           "19,00 horas apagado, unos 1,90 kWh ahorrados con 100 W.",
       1140},
      {"watts missing: 60", std::nullopt, std::nullopt, "2026-12-15 21:30:00",
       "Servicio Noctara QLM: El ordenador ha estado apagado 9,50 horas desde la última orden de apagado." + total +
           "9,50 horas apagado, unos 0,57 kWh ahorrados con 60 W.",
       570},
      {"watts out of range: 60", 2500, 0, "2026-12-16 06:59:30",
       "Servicio Noctara QLM: El ordenador ha estado apagado 0,02 horas desde la última orden de apagado." + total +
           "0,02 horas apagado, unos 0,00 kWh ahorrados con 60 W.",
       1},
      {"the clock put back", 60, 600, "2026-12-16 09:00:00",
       "Servicio Noctara QLM: La última orden de apagado consta como posterior a la hora actual (el reloj se ha "
       "atrasado); no se suma nada al ahorro." + total + "10,00 horas apagado, unos 0,60 kWh ahorrados con 60 W.",
       600},
      {"40 days", 60, 600, "2026-11-06 07:00:00",
       "Servicio Noctara QLM: Han pasado más de 31 días desde la última orden de apagado; no se suma nada al ahorro." +
           total + "10,00 horas apagado, unos 0,60 kWh ahorrados con 60 W.",
       600},
      {"the machine ran on after the order", 60, 600, "2026-12-16 07:30:00",
       "Servicio Noctara QLM: El ordenador no llegó a apagarse tras la última orden de apagado; no se suma nada al "
       "ahorro." + total + "10,00 horas apagado, unos 0,60 kWh ahorrados con 60 W.",
       600},
      // 50 days up: the 32-bit count has wrapped to under 7 hours, which would count 3 hours.
      {"a service restarted 50 days after the machine, the order not carried out", 60, 600, "2026-12-15 22:00:00",
       "Servicio Noctara QLM: El ordenador no llegó a apagarse tras la última orden de apagado; no se suma nada al "
       "ahorro." + total + "10,00 horas apagado, unos 0,60 kWh ahorrados con 60 W.",
       600, 50ULL * 24 * 3600000},
      {"no order noted", 60, 600, "", std::nullopt, 600},
      {"an order time nobody can read", 60, 600, "ayer por la noche", std::nullopt, 600},
  };
  // An unnoted or unreadable order writes no savings event and leaves the total as it was.
  for (const Case& c : cases) {
    FakeService fake;
    fake::FakeRegistry& registry = fake.windows.registry;
    registry.SetDword(kRootKey, kStartService, 1);
    registry.SetDword(kRootKey, kEnergyReport, 1);
    if (c.watts) registry.SetDword(kRootKey, kPowerWatts, *c.watts);
    if (c.total) registry.SetDword(kSavingsKey, kMinutesOffTotal, *c.total);
    if (!c.order.empty()) registry.SetString(kSavingsKey, kLastOrderTime, c.order);
    // The boot time is worked out from these ticks, which is what decides whether the order was
    // carried out.
    fake.windows.clock.SetTicks(c.ticks);
    fake.Started();
    const std::vector<std::string> texts = fake.windows.eventLog.Texts(sys::eventtype::kInformation);
    // When no event is expected, the last information event must differ from ""; otherwise it must
    // equal the expected text.
    EXPECT_EQ(texts.back() == c.said.value_or(""), c.said.has_value()) << c.what << ": " << texts.back();
    EXPECT_EQ(registry.GetDword(kSavingsKey, kMinutesOffTotal).value_or(0), c.totalAfter) << c.what;
    // The order time is removed in every case, so a later start cannot count the same night twice.
    EXPECT_FALSE(registry.ValueExists(kSavingsKey, kLastOrderTime)) << c.what << ": counted once only";
    EXPECT_EQ(fake.windows.OpenHandles(), 0) << c.what;
  }
}

TEST(EnergySavingsTest, ATotalThatCannotBeKeptUpToDateIsNeverOverwrittenNorItsNightLost) {
  const std::string unusable =
      "Servicio Noctara QLM: El valor minutos_apagado_total no es un número válido o es demasiado grande; no se "
      "modifica y no se suma nada al ahorro.";
  struct Case {
    const char* what;
    std::function<void(fake::FakeRegistry&)> arrange;
    std::vector<std::string> warnings;
    bool noteKept;
  };
  // The order's time is 22:00 the day before, as in the night-off case above.
  const Case cases[] = {
      {"the total refused: the order stays noted for the next start",
       [](fake::FakeRegistry& r) {
         r.SetDword(kSavingsKey, kMinutesOffTotal, 600);
         // A refused write fails with Windows error 5, access denied. The total is not changed,
         // and the order stays noted so the next start can count that night.
         r.Refuse(sys::RegRoot::LocalMachine, kSavingsKey, fake::FakeRegistry::Refusal::ValueWrite);
       },
       {"Servicio Noctara QLM: No se ha podido guardar el registro del ahorro energético: Error de sistema 5."}, true},
      {"a total stored as text", [](fake::FakeRegistry& r) { r.SetString(kSavingsKey, kMinutesOffTotal, "600"); },
       {unusable}, false},
      {"a total that would overflow",
       [](fake::FakeRegistry& r) { r.SetDword(kSavingsKey, kMinutesOffTotal, 2147483600); }, {unusable}, false},
      {"a negative total", [](fake::FakeRegistry& r) { r.SetDword(kSavingsKey, kMinutesOffTotal, -5); }, {unusable},
       false},
  };
  for (const Case& c : cases) {
    FakeService fake;
    fake::FakeRegistry& registry = fake.windows.registry;
    registry.SetDword(kRootKey, kStartService, 1);
    registry.SetDword(kRootKey, kEnergyReport, 1);
    registry.SetString(kSavingsKey, kLastOrderTime, "2026-12-15 22:00:00");
    c.arrange(registry);
    // The total is read in all three forms before start-up, so any rewrite, even to another type,
    // shows up below.
    const auto before = registry.ValueType(kSavingsKey, kMinutesOffTotal);
    const auto dword = registry.GetDword(kSavingsKey, kMinutesOffTotal);
    const auto text = registry.GetString(kSavingsKey, kMinutesOffTotal);
    fake.Started();
    EXPECT_EQ(fake.windows.eventLog.Texts(sys::eventtype::kWarning), c.warnings) << c.what;
    EXPECT_EQ(registry.ValueType(kSavingsKey, kMinutesOffTotal), before) << c.what;
    EXPECT_EQ(registry.GetDword(kSavingsKey, kMinutesOffTotal), dword) << c.what;
    EXPECT_EQ(registry.GetString(kSavingsKey, kMinutesOffTotal), text) << c.what;
    EXPECT_EQ(registry.ValueExists(kSavingsKey, kLastOrderTime), c.noteKept) << c.what;
  }
}

TEST(EnergySavingsTest, WithTheReportOffNothingIsTakenOrSaid) {
  FakeService fake;
  fake.windows.registry.SetDword(kRootKey, kStartService, 1);
  fake.windows.registry.SetString(kSavingsKey, kLastOrderTime, "2026-12-15 22:00:00");
  fake.Started();
  // With the report switch absent, start-up writes only the silent event and leaves the order note
  // in place.
  EXPECT_EQ(fake.windows.eventLog.Texts(), (std::vector<std::string>{kSilent}));
  EXPECT_TRUE(fake.windows.registry.ValueExists(kSavingsKey, kLastOrderTime));
}

TEST_F(ServiceStartTest, TheThirdStartUpEventNamesTheWindowsRelease) {
  registry_.SetDword(kRootKey, kLogStart, 1);
  // NT 5.1 is reported as Windows XP; the service pack does not appear in the text.
  windows_.machine.version = {sys::platform::kNt, 5, 1, 2600, "Service Pack 3"};
  fake_.Started();
  // Index 2 is the third event, after the loading and version events.
  EXPECT_EQ(windows_.eventLog.Texts().at(2), "Sistema Operativo: Windows XP");
}

TEST_F(ServiceStartTest, EveryEventIsOneStringUnderTheServicesSourceWithNothingLeftOpen) {
  // Written straight through WriteEventLog, without starting the service.
  fake_.service.WriteEventLog("Versión con acentos: ñ", kEventWarning);
  ASSERT_EQ(windows_.eventLog.events.size(), 1u);
  const auto& event = windows_.eventLog.events[0];
  EXPECT_EQ(event.source, "NoctaraQLM");
  EXPECT_EQ(event.type, 2);
  // Every event goes under category 0 and event id 1 with one string holding the whole text.
  EXPECT_EQ(event.category, 0);
  EXPECT_EQ(event.eventId, 1u);
  EXPECT_EQ(event.strings, (std::vector<std::string>{"Versión con acentos: ñ"}));

  // A source that cannot be registered loses the event and nothing else happens.
  windows_.eventLog.registrationFails = true;
  // No exception and no event are expected; the single earlier event is all that remains.
  fake_.service.WriteEventLog("perdido", kEventError);
  EXPECT_EQ(windows_.eventLog.events.size(), 1u);
}

}  // namespace
}  // namespace noctara
