// Instalador.exe's command line: every switch, its values, the proposed values for what is left
// out, and the page's own check of the numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "installer/InstallerSwitches.h"

namespace noctara::installer {
namespace {

using Timeouts = std::array<std::int32_t, 8>;
constexpr Timeouts kProposedTimeouts{10, 5, 15, 10, 20, 15, 30, 20};

TEST(InstallerSwitches, NoArgumentOpensTheWizardAndAQuestionMarkThePrintedUsage) {
  EXPECT_EQ(ParseInstallerCommand({}).mode, InstallerMode::Wizard);
  for (const char* help : {"/?", "-?"}) {
    EXPECT_EQ(ParseInstallerCommand({"/quiet", help}).mode, InstallerMode::Usage) << help;
  }
  const std::string usage = InstallerUsage();
  for (const char* name : {"/quiet", "/tipo=aula|despacho", "/idioma", "/minutos", "/perfil", "/sinperfil",
                           "/sinhibernar", "/prueba", "/horas_excluidas", "/informe_ahorro", "/vatios", "/log",
                           "6 falló un paso", "7 ya se está ejecutando el instalador o el desinstalador."}) {
    EXPECT_NE(usage.find(name), std::string::npos) << name;
  }
}

TEST(InstallerSwitches, GoodCommandsGiveTheChoicesAndTheProposedValuesForTheRest) {
  struct Case {
    std::vector<std::string> arguments;
    bool office;
    Language language;
    std::int32_t minutes;
    Timeouts timeouts;
    std::int32_t applyProfile;
    std::int32_t hibernation;
    std::string log;
  };
  const Case cases[] = {
      {{"/quiet", "/tipo=aula"}, false, Language::Spanish, 15, kProposedTimeouts, 1, 1, ""},
      // As the package passes it: capitals in the value, and the names in any case after "-".
      {{"-QUIET", "/Tipo=Despacho"}, true, Language::Spanish, 30, kProposedTimeouts, 1, 1, ""},
      {{"/quiet", "/tipo=despacho", "/IDIOMA=Valenciano", "/minutos=45", "/log=C:\\Temp\\instalación.log"},
       true, Language::Valencian, 45, kProposedTimeouts, 1, 1, "C:\\Temp\\instalación.log"},
      {{"/tipo=aula", "/perfil=5,6,7,8,9,10,11,12", "/sinhibernar", "/quiet"},
       false, Language::Spanish, 15, {5, 6, 7, 8, 9, 10, 11, 12}, 1, 0, ""},
      {{"/quiet", "/tipo=aula", "/sinperfil", "/idioma=castellano"},
       false, Language::Spanish, 15, kProposedTimeouts, 0, 1, ""},
      {{"/quiet", "/tipo=aula", "/minutos=5", "/perfil=60,60,60,60,59,59,60,60"},
       false, Language::Spanish, 5, {60, 60, 60, 60, 59, 59, 60, 60}, 1, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const InstallerCommand command = ParseInstallerCommand(c.arguments);
    ASSERT_EQ(command.mode, InstallerMode::Unattended) << command.error;
    EXPECT_EQ(command.settings.type == InstallationType::Office, c.office);
    EXPECT_EQ(command.settings.language, c.language);
    EXPECT_EQ(command.settings.shutdownMinutes, c.minutes);
    EXPECT_EQ(ExternalOrderValues(command.settings.defaultProfile), c.timeouts);
    EXPECT_EQ(command.settings.applyProfile, c.applyProfile);
    EXPECT_EQ(command.settings.hibernation, c.hibernation);
    EXPECT_EQ(command.logPath, c.log);
    EXPECT_FALSE(command.settings.field.trialMode);
    EXPECT_FALSE(command.settings.field.energyReport);
    EXPECT_FALSE(command.settings.field.excludedHours);
    EXPECT_FALSE(command.settings.field.powerWatts);
  }
}

TEST(InstallerSwitches, FieldSettingsAreTakenOnlyWhenGiven) {
  const InstallerCommand command = ParseInstallerCommand(
      {"/quiet", "/tipo=aula", "/PRUEBA", "/horas_excluidas=07:45-15:00,22:00-06:30", "/informe_ahorro", "/vatios=85"});
  ASSERT_EQ(command.mode, InstallerMode::Unattended) << command.error;
  const FieldSettings& field = command.settings.field;
  EXPECT_TRUE(field.trialMode);
  EXPECT_EQ(field.excludedHours, "07:45-15:00,22:00-06:30");
  EXPECT_TRUE(field.energyReport);
  EXPECT_EQ(field.powerWatts, 85);
}

TEST(InstallerSwitches, ThePackageGivesItsProductCode) {
  const InstallerCommand command =
      ParseInstallerCommand({"/quiet", "/tipo=aula", "/paquete={E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8}"});
  ASSERT_EQ(command.mode, InstallerMode::Unattended) << command.error;
  EXPECT_EQ(command.settings.packageCode, "{E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8}");
  EXPECT_EQ(ParseInstallerCommand({"/quiet", "/tipo=aula"}).settings.packageCode, "");
}

TEST(InstallerSwitches, BadCommandsAreRefusedWithTheReason) {
  const std::string invalidNumbers = "No se admiten valores menores a 5";  // the settings page's own message
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;  // a part of the error
  };
  const Case cases[] = {
      {{"/tipo=aula"}, "Falta /quiet"},
      {{"/quiet"}, "Falta /tipo"},
      {{"/quiet", "/tipo=laboratorio"}, "/tipo: \"laboratorio\""},
      {{"/quiet", "/tipo"}, "/tipo necesita un valor"},
      {{"/quiet", "/tipo="}, "/tipo necesita un valor"},
      {{"/quiet=1", "/tipo=aula"}, "/quiet no lleva valor"},
      {{"/quiet", "/tipo=aula", "/silencio"}, "desconocido: \"/silencio\""},
      {{"/quiet", "/tipo=aula", "aula"}, "no reconocido: \"aula\""},
      {{"/quiet", "/tipo=aula", "/tipo=despacho"}, "/tipo aparece dos veces"},
      {{"/quiet", "/tipo=aula", "/idioma=ingles"}, "/idioma: \"ingles\""},
      {{"/quiet", "/tipo=aula", "/minutos=diez"}, "/minutos: \"diez\""},
      {{"/quiet", "/tipo=aula", "/minutos=-5"}, "/minutos: \"-5\""},
      {{"/quiet", "/tipo=aula", "/minutos=4"}, invalidNumbers},
      {{"/quiet", "/tipo=aula", "/minutos=61"}, invalidNumbers},
      {{"/quiet", "/tipo=aula", "/perfil=10,5,15,10,20,15,30"}, "ocho números"},
      {{"/quiet", "/tipo=aula", "/perfil=10,5,15,10,20,15,30,20,5"}, "ocho números"},
      {{"/quiet", "/tipo=aula", "/perfil=10,5,15,10,20,,30,20"}, "ocho números"},
      {{"/quiet", "/tipo=aula", "/perfil=10,5,15,10,30,15,30,20"}, invalidNumbers},  // stand-by not before hibernation
      {{"/quiet", "/tipo=aula", "/perfil=10,5,15,10,20,25,30,20"}, invalidNumbers},  // the same on battery
      {{"/quiet", "/tipo=aula", "/perfil=4,5,15,10,20,15,30,20"}, invalidNumbers},
      {{"/quiet", "/tipo=aula", "/sinperfil", "/perfil=10,5,15,10,20,15,30,20"}, "sobran"},
      {{"/quiet", "/tipo=aula", "/sinperfil", "/sinhibernar"}, "sobran"},
      {{"/quiet", "/tipo=aula", "/horas_excluidas=25:00-26:00"}, "/horas_excluidas"},
      {{"/quiet", "/tipo=aula", "/vatios=0"}, "/vatios: \"0\""},
      {{"/quiet", "/tipo=aula", "/vatios=2001"}, "/vatios: \"2001\""},
      {{"/quiet", "/tipo=aula", "/log"}, "/log necesita un valor"},
      // Only a product code: anything else would reach the uninstall entry's command line.
      {{"/quiet", "/tipo=aula", "/paquete={E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8} /x"}, "/paquete"},
      {{"/quiet", "/tipo=aula", "/paquete=E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8"}, "/paquete"},
      {{"/quiet", "/tipo=aula", "/paquete={e66ebac2-39d3-46cf-9e34-3f9fcad233d8}"}, "/paquete"},
      {{"/quiet", "/tipo=aula", "/paquete={E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8}&calc"}, "/paquete"},
      // A /log smuggled into a package property's value comes before the package's own.
      {{"/quiet", "/tipo=Aula", "/log=C:\\Users\\Public\\x.log", "/log=C:\\Windows\\Temp\\i.log"},
       "/log aparece dos veces"},
      {{"/quiet", "/log=C:\\x.log", "/tipo=aula", "/LOG=C:\\x.log"}, "/log aparece dos veces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const InstallerCommand command = ParseInstallerCommand(c.arguments);
    EXPECT_EQ(command.mode, InstallerMode::BadSwitches);
    EXPECT_NE(command.error.find(c.reason), std::string::npos) << command.error;
    EXPECT_EQ(command.logPath, "") << "a refused command line writes no log";
  }
  EXPECT_EQ(ParseInstallerCommand({"/log=C:\\x.log", "/quiet", "/tipo=otro"}).logPath, "")
      << "not even one given before the wrong value";
}

}  // namespace
}  // namespace noctara::installer
