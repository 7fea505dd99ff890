// What the profile tool's window says in each language, and how it looks.
#include <string>

#include "tests/unit/ProfileToolTest.h"
#include "profilesettings/ProfileSettingsControls.h"

namespace noctara::profiletool {
namespace {

using namespace ftiempos;
using namespace profilesettings;

// Texts are compared exactly, including the trailing space in the Valencian suspend label.
TEST(ProfileToolTexts, EveryControlInBothLanguages) {
  const struct {
    const char* control;
    const char* spanish;
    const char* valencian;
  } texts[] = {
      {kGP1, "Apagado total del ordenador", "Apagat total de l'ordinador"},
      {kGP1E1, "El ordenador se apagará tras", "L'ordinador s'apagarà després de"},
      {kGP1E4, "minutos", "minuts"},
      {kGP1E5, "(Sin que nadie haya iniciado sesión)", "(Sense que ningú haja iniciat sessió)"},
      {kGP2, "Perfil de Ahorro Energético", "Perfil d'Estalvi Energètic"},
      {kGPMon, "Monitor", "Monitor"},
      {kGPMonE1, "Apagar monitor tras", "Apagar monitor després de"},
      {kGPMonE5, "Empleando baterías, apagarlo a los", "Emprant bateries, apagar-ho als"},
      {kGPDisco, "Disco Duro", "Disc Dur"},
      {kGPDiscoE1, "Apagar disco duro tras", "Apagar disc dur després de"},
      {kGPDiscoE5, "Empleando baterías, apagarlo a los", "Emprant bateries, apagar-ho als"},
      {kGPSusp, "Suspender el ordenador", "Suspendre l'ordinador"},
      {kGPSuspE1, "Suspender tras", "Suspendre després de"},
      {kGPSuspE5, "Empleando baterías, suspenderlo en", "Emprant bateries, suspendre-ho en "},
      {kGPHib, "Hibernar el ordenador", "Hibernar l'ordinador"},
      {kGPHibE1, "Hibernar tras", "Hibernar després de"},
      {kGPHibE5, "Empleando baterías, hibernarlo en", "Emprant bateries, hibernar-ho en"},
      {kBRest, "Restablecer los parámetros propuestos por el programa de instalación.",
       "Restablir els paràmetres proposats pel programa d'instal·lació."},
      {kBVolver, "Salir", "Eixir"},
      {kBCont, "Guardar y Salir", "Salvar i eixir"},
  };
  // A fresh tool for each language, since the language is read from idioma when the window opens.
  for (const bool spanish : {true, false}) {
    SCOPED_TRACE(spanish ? "Spanish" : "Valencian");
    OfficeTool tool;
    // "valencia" is not "castellano", so it gives Valencian.
    tool.windows.registry.SetString(kProfiles, "idioma", spanish ? "castellano" : "valencia");
    tool.Open();
    for (const auto& t : texts) EXPECT_EQ(tool.Text(t.control), spanish ? t.spanish : t.valencian) << t.control;
    // Each unit label's name is built by appending E4 or E8 to its group's name. That covers eight
    // labels, and all of them must read minutos or minuts.
    for (const char* group : {kGPMon, kGPDisco, kGPSusp, kGPHib}) {
      for (const char* unit : {"E4", "E8"}) {
        EXPECT_EQ(tool.Text(std::string(group) + unit), spanish ? "minutos" : "minuts") << group << unit;
      }
    }
  }
}

// Only the default castellano installation is checked; the fonts are not compared across
// languages.
TEST(ProfileToolTexts, BlueCaptionsAndNumbersBlackLabelsBoldButtonsWithPictures) {
  OfficeTool tool;
  tool.Open();
  // Each checked control must use bold Arial in the given color.
  auto expectFont = [&](const std::string& control, ui::Color color) {
    const ui::Font& font = tool.Find(control).GetFont();
    EXPECT_EQ(font.name, "Arial") << control;
    EXPECT_TRUE(font.bold) << control;
    EXPECT_EQ(font.color, color) << control;
  };
  for (const char* group : {kGP1, kGP2, kGPMon, kGPDisco, kGPSusp, kGPHib}) expectFont(group, ui::color::kBlue);
  // A sample of labels from each group; all must be black, while group captions and number boxes
  // are blue.
  for (const char* label : {kGP1E1, kGP1E4, kGP1E5, kGPMonE1, kGPDiscoE4, kGPSuspE5, kGPHibE8}) {
    expectFont(label, ui::color::kBlack);
  }
  for (const char* box : {kGP1E2, kGPMonE2, kGPDiscoE6, kGPSuspE2, kGPHibE6}) expectFont(box, ui::color::kBlue);
  // Buttons are only checked for bold text at size 10 and a non-empty picture; their font name and
  // color are not checked.
  for (const char* button : {kBRest, kBCont, kBVolver}) {
    EXPECT_TRUE(tool.Find(button).GetFont().bold) << button;
    EXPECT_EQ(tool.Find(button).GetFont().size, 10) << button;
    EXPECT_FALSE(tool.Find(button).Picture().empty()) << button;
  }
  // The Guardar y Salir button is the form's default button.
  EXPECT_TRUE(tool.Find(kBCont).IsDefault());
}

}  // namespace
}  // namespace noctara::profiletool
