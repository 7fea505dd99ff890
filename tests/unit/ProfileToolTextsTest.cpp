// What the profile tool's window says in each language, and how it looks.
#include <string>

#include "tests/unit/ProfileToolTest.h"

namespace noctara::profiletool {
namespace {

TEST(ProfileToolTexts, EveryControlInBothLanguages) {
  const struct {
    const char* control;
    const char* spanish;
    const char* valencian;
  } texts[] = {
      {"GP1", "Apagado total del ordenador", "Apagat total de l'ordinador"},
      {"GP1E1", "El ordenador se apagará tras", "L'ordinador s'apagarà després de"},
      {"GP1E4", "minutos", "minuts"},
      {"GP1E5", "(Sin que nadie haya iniciado sesión)", "(Sense que ningú haja iniciat sessió)"},
      {"GP2", "Perfil de Ahorro Energético", "Perfil d'Estalvi Energètic"},
      {"GPMon", "Monitor", "Monitor"},
      {"GPMonE1", "Apagar monitor tras", "Apagar monitor després de"},
      {"GPMonE5", "Empleando baterías, apagarlo a los", "Emprant bateries, apagar-ho als"},
      {"GPDisco", "Disco Duro", "Disc Dur"},
      {"GPDiscoE1", "Apagar disco duro tras", "Apagar disc dur després de"},
      {"GPDiscoE5", "Empleando baterías, apagarlo a los", "Emprant bateries, apagar-ho als"},
      {"GPSusp", "Suspender el ordenador", "Suspendre l'ordinador"},
      {"GPSuspE1", "Suspender tras", "Suspendre després de"},
      {"GPSuspE5", "Empleando baterías, suspenderlo en", "Emprant bateries, suspendre-ho en "},
      {"GPHib", "Hibernar el ordenador", "Hibernar l'ordinador"},
      {"GPHibE1", "Hibernar tras", "Hibernar després de"},
      {"GPHibE5", "Empleando baterías, hibernarlo en", "Emprant bateries, hibernar-ho en"},
      {"BRest", "Restablecer los parámetros propuestos por el programa de instalación.",
       "Restablir els paràmetres proposats pel programa d'instal·lació."},
      {"BVolver", "Salir", "Eixir"},
      {"BCont", "Guardar y Salir", "Salvar i eixir"},
  };
  for (const bool spanish : {true, false}) {
    SCOPED_TRACE(spanish ? "Spanish" : "Valencian");
    OfficeTool tool;
    tool.windows.registry.SetString(kProfiles, "idioma", spanish ? "castellano" : "valencia");
    tool.Open();
    for (const auto& t : texts) EXPECT_EQ(tool.Text(t.control), spanish ? t.spanish : t.valencian) << t.control;
    for (const char* group : {"GPMon", "GPDisco", "GPSusp", "GPHib"}) {
      for (const char* unit : {"E4", "E8"}) {
        EXPECT_EQ(tool.Text(std::string(group) + unit), spanish ? "minutos" : "minuts") << group << unit;
      }
    }
  }
}

TEST(ProfileToolTexts, BlueCaptionsAndNumbersBlackLabelsBoldButtonsWithPictures) {
  OfficeTool tool;
  tool.Open();
  auto expectFont = [&](const std::string& control, ui::Color color) {
    const ui::Font& font = tool.Find(control).GetFont();
    EXPECT_EQ(font.name, "Arial") << control;
    EXPECT_TRUE(font.bold) << control;
    EXPECT_EQ(font.color, color) << control;
  };
  for (const char* group : {"GP1", "GP2", "GPMon", "GPDisco", "GPSusp", "GPHib"}) expectFont(group, ui::color::kBlue);
  for (const char* label : {"GP1E1", "GP1E4", "GP1E5", "GPMonE1", "GPDiscoE4", "GPSuspE5", "GPHibE8"}) {
    expectFont(label, ui::color::kBlack);
  }
  for (const char* box : {"GP1E2", "GPMonE2", "GPDiscoE6", "GPSuspE2", "GPHibE6"}) expectFont(box, ui::color::kBlue);
  for (const char* button : {"BRest", "BCont", "BVolver"}) {
    EXPECT_TRUE(tool.Find(button).GetFont().bold) << button;
    EXPECT_EQ(tool.Find(button).GetFont().size, 10) << button;
    EXPECT_FALSE(tool.Find(button).Picture().empty()) << button;
  }
  EXPECT_TRUE(tool.Find("BCont").IsDefault());
}

}  // namespace
}  // namespace noctara::profiletool
