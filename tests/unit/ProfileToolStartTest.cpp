// The profile tool at start: whose profile it loads, in which language it speaks, and the checks
// whose boxes come up before the window and may refuse to let it work.
#include <functional>
#include <string>
#include <vector>

#include "tests/unit/ProfileToolTest.h"
#include "profilesettings/ProfileSettingsControls.h"

namespace noctara::profiletool {
namespace {

using namespace ftiempos;
using namespace profilesettings;

using ui::MessageKind;
using ui::RecordedMessage;
using Messages = std::vector<RecordedMessage>;

// Spanish texts of the start-up boxes. Each is compared character by character with what the view
// records, so any change in spelling, accents or punctuation here must match the tool's own text.
const char kNotInstalledEs[] = "La aplicación de noctara no está instalada en este ordenador.";
const char kClassroomEs[] =
    "En aulas o laboratorios no se puede asignar un perfil energético a cada usuario. Es el mismo para todos.";
const char kServiceOffEs[] =
    "Cualquier cambio que efectúe no tendrá efecto, porque la aplicación de noctara está desactivada en este "
    "ordenador.";
const char kProfilesOffEs[] =
    "Los perfiles de ahorro energético están desactivados. Los cambios que haga no se aplicarán.";
const char kMaximumEs[] =
    "El ordenador está configurado ahora mismo en la modalidad de máxima disponibilidad. Ningún elemento del "
    "ordenador se apagará o pasará a bajo consumo. Aunque modifique su perfil energético, si no desactiva la "
    "modalidad de máxima disponibilidad, el ordenador no ahorrará energía y su perfil no se aplicará nunca.";
// The carriage return inside and the angle brackets around the section name are part of the
// expected text, so a box that breaks its lines differently fails the comparison.
const char kNoHibernationEs[] =
    "Durante la instalación indicó que no se activara la hibernación en el equipo. \rAsí que los valores que "
    "indique en el apartado de <Hibernar el ordenador> no serán tenidos en cuenta.";

// Both helpers build an expected box whose third field is "PerfilQLM", the same name OfficeTool
// passes to ui::Application; only the kind and the text differ between them.
RecordedMessage Error(const char* text) { return {MessageKind::Error, text, "PerfilQLM"}; }
RecordedMessage Warning(const char* text) { return {MessageKind::Warning, text, "PerfilQLM"}; }

// Every case starts from OfficeTool's office installation, changes one thing or a few, opens the
// tool, and checks which boxes come up, in order.
TEST(ProfileToolStartupChecks, Table) {
  // arrange edits the fake Windows before Open, boxes is the exact ordered list of expected boxes,
  // and refused says whether kTimer1 should be left running after Open.
  struct Case {
    const char* name;
    std::function<void(fake::FakeWindows&)> arrange;
    Messages boxes;
    bool refused;
  };
  // The inner closure captures key, name and value by copy, so it stays valid after dword returns
  // and the case array is built.
  auto dword = [](const std::string& key, const char* name, std::int32_t value) {
    return [=](fake::FakeWindows& w) { w.registry.SetDword(key, name, value); };
  };
  auto type = [](const char* text) {
    return [=](fake::FakeWindows& w) { w.registry.SetString(kProfiles, "Tipo_Instalacion", text); };
  };
  // With the list empty, no NoctaraQLM service is found, which is the "not installed" case.
  auto removeService = [](fake::FakeWindows& w) { w.services.services.clear(); };
  const Case cases[] = {
      {"office as installed", [](fake::FakeWindows&) {}, {}, false},
      {"service absent", removeService, {Error(kNotInstalledEs)}, true},
      {"a stopped service is installed", [](fake::FakeWindows& w) { w.services.Install("NoctaraQLM"); }, {}, false},
      {"classroom in capitals", type("AULA"), {Error(kClassroomEs)}, true},
      {"service absent in a classroom: both boxes, no warnings after them",
       [&](fake::FakeWindows& w) {
         // The service-off and hibernation-off settings would each raise a warning on their own;
         // the expected list holds only the two errors, so a refused start shows no warnings.
         removeService(w);
         type("Aula")(w);
         w.registry.SetDword(kRoot, "iniciar_servicio", 0);
         w.registry.SetDword(kDefaults, "Hibernacion", 0);
       },
       {Error(kNotInstalledEs), Error(kClassroomEs)},
       true},
      {"empty installation type", type(""), {}, false},
      {"a type only resembling a classroom", type("Aulas"), {}, false},
      {"service switched off", dword(kRoot, "iniciar_servicio", 0), {Warning(kServiceOffEs)}, false},
      {"service switch not an integer",
       [](fake::FakeWindows& w) { w.registry.SetString(kRoot, "iniciar_servicio", "1"); },
       {Warning(kServiceOffEs)},
       false},
      {"profiles 1 + at logon 0", dword(kProfiles, "aplicar_al_iniciar_sesion", 0), {Warning(kProfilesOffEs)}, false},
      {"profiles 2 + at logon 0: only the sum counts",
       [](fake::FakeWindows& w) {
         // The profiles warning depends on the sum of the two values: 2 + 0 = 2 shows nothing,
         // while 1 + 0 = 1 and 2 + 1 = 3 both warn. The defaults, 1 + 1, also give 2.
         w.registry.SetDword(kProfiles, "aplicar_perfil_energetico", 2);
         w.registry.SetDword(kProfiles, "aplicar_al_iniciar_sesion", 0);
       },
       {},
       false},
      {"profiles 2 + at logon 1", dword(kProfiles, "aplicar_perfil_energetico", 2), {Warning(kProfilesOffEs)}, false},
      {"a sum of 2 only by overflowing",
       [](fake::FakeWindows& w) {
         // -2^31 and -2^31 + 2: 32-bit arithmetic would wrap their sum round to 2.
         w.registry.SetDword(kProfiles, "aplicar_perfil_energetico", -0x7FFFFFFF - 1);
         // The expected warning means the sum is not taken in 32 bits: in wider arithmetic it is
         // -4294967294, which is not 2.
         w.registry.SetDword(kProfiles, "aplicar_al_iniciar_sesion", -0x7FFFFFFF + 1);
       },
       {Warning(kProfilesOffEs)},
       false},
      {"no saving exactly 1", dword(kProfiles, "aplicar_perfil_sin_ahorro", 1), {Warning(kMaximumEs)}, false},
      {"no saving 2 is not 1", dword(kProfiles, "aplicar_perfil_sin_ahorro", 2), {}, false},
      {"hibernation off", dword(kDefaults, "Hibernacion", 0), {Warning(kNoHibernationEs)}, false},
      {"every warning, in order, the switches unreadable",
       [](fake::FakeWindows& w) {
         // Values stored as strings count as not switched on. "1" here gives the service-off
         // warning. "1" in aplicar_perfil_energetico breaks the sum of 2, and "1" in Hibernacion
         // gives the hibernation warning.
         w.registry.SetString(kRoot, "iniciar_servicio", "1");
         w.registry.SetString(kProfiles, "aplicar_perfil_energetico", "1");
         // Set to exactly 1 so that all four warnings appear, which fixes their order: service,
         // profiles, maximum availability, hibernation.
         w.registry.SetDword(kProfiles, "aplicar_perfil_sin_ahorro", 1);
         w.registry.SetString(kDefaults, "Hibernacion", "1");
       },
       {Warning(kServiceOffEs), Warning(kProfilesOffEs), Warning(kMaximumEs), Warning(kNoHibernationEs)},
       false},
  };
  // A fresh OfficeTool for each case, so no registry change or open window carries over to the
  // next case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfficeTool tool;
    // arrange must run before Open, because Open builds the window and runs the start-up checks.
    c.arrange(tool.windows);
    tool.Open();
    EXPECT_EQ(tool.view.Messages(), c.boxes);
    EXPECT_TRUE(tool.view.Log().empty()) << "the boxes come up before the window is shown";
    // A refused start leaves kTimer1 running; the refused-window test below fires it to close the
    // window.
    EXPECT_EQ(tool.view.TimerRunning(tool.window->Form().FindTimer(kTimer1)), c.refused);
    // No registry or service handle may stay open, whether the start was refused or not.
    EXPECT_EQ(tool.windows.OpenHandles(), 0);
  }
}

// With idioma set to "valencia" the same boxes come up in Valencian, and in the same order as in
// Spanish.
TEST(ProfileToolStartupChecks, BoxesSpeakValencian) {
  OfficeTool refused;
  refused.windows.registry.SetString(kProfiles, "idioma", "valencia");
  refused.windows.services.services.clear();
  // Lower-case "aula" counts as a classroom too, like "AULA" and "Aula" above.
  refused.windows.registry.SetString(kProfiles, "Tipo_Instalacion", "aula");
  refused.Open();
  EXPECT_EQ(refused.view.Messages(),
            (Messages{
                Error("L'aplicació d'noctara no està instal·lada en aquest ordinador."),
                Error("En aules o laboratoris no es pot assignar un perfil energètic a cada usuari. És el mateix per "
                      "a tots."),
            }));

  OfficeTool warned;
  warned.windows.registry.SetString(kProfiles, "idioma", "valencia");
  warned.windows.registry.SetDword(kRoot, "iniciar_servicio", 0);
  // This makes the sum 1 + 1... no: the profiles default stays 1, so 1 + 0 = 1, not 2, and the
  // profiles warning appears.
  warned.windows.registry.SetDword(kProfiles, "aplicar_al_iniciar_sesion", 0);
  warned.windows.registry.SetDword(kProfiles, "aplicar_perfil_sin_ahorro", 1);
  warned.windows.registry.SetDword(kDefaults, "Hibernacion", 0);
  warned.Open();
  EXPECT_EQ(warned.view.Messages(),
            (Messages{
                Warning("Qualsevol canvi que efectue no tindrà efecte, perquè l'aplicació d'noctara està desactivada "
                        "en aquest ordinador."),
                Warning("Els perfils d'estalvi energètic estan desactivats. Els canvis que faça no s'aplicaran."),
                Warning("L'ordinador està configurat ara mateix en la modalitat de màxima disponibilitat. Cap "
                        "element de l'ordinador s'apagarà o passarà a baix consum. Encara que canvie el seu perfil "
                        "energètic, si no desactiva la modalitat de màxima disponibilitat, l'ordinador no estalviarà "
                        "energia i el seu perfil no s'aplicarà mai."),
                Warning("Durant la instal·lació va indicar que no s'activara la hibernació en l'equip. \rAixí que "
                        "els valors que indique en l'apartat de \"Hibernar l'ordinador\" no seran tinguts en "
                        "compte."),
            }));
}

// The fixture adds a TearDown check that no handle was left open after each test.
class ProfileToolStartTest : public ProfileToolTest {};

TEST_F(ProfileToolStartTest, RefusedWindowShowsThenClosesItselfWithoutWritingAnything) {
  windows.services.services.clear();
  windows.registry.SetString(kProfiles, "Tipo_Instalacion", "Aula");
  Open();
  // ASSERT stops the test before Show if the two refusal errors did not come up.
  ASSERT_EQ(view.Messages().size(), 2u);
  // The window is already visible when the timer fires. Firing kTimer1 is what closes it, and Show
  // needs the script to leave the window closed.
  Show([this](ui::Form& form) {
    EXPECT_TRUE(form.Visible());
    view.FireTimer(form, kTimer1);
  });
  // The only view events are the modal show and the close, and the message count is unchanged, so
  // no new box came up.
  EXPECT_EQ(view.Log(), (std::vector<std::string>{"modal FTiempos", "close FTiempos"}));
  EXPECT_EQ(view.Messages().size(), 2u);
  // A refused run writes no record for ana and runs nothing through the shell.
  EXPECT_FALSE(windows.registry.KeyExists(kAnaRecord));
  EXPECT_TRUE(windows.shell.executions.empty());
}

// Stored values that are missing, zero or not integers are replaced by the installed defaults. The
// arrows' position is held within 5 to 60: Susp_AC 3 shows "3" at position 5, and Hib_DC 90 shows
// "90" at position 60.
TEST_F(ProfileToolStartTest, ShowsTheUsersRecordCompletedFromTheDefaultsAndTheShutdownMinutes) {
  windows.registry.SetDword(kRoot, "apagado_tmax_no_login", 45);
  windows.registry.SetDword(kAnaRecord, "Monitor_AC", 25);
  windows.registry.SetDword(kAnaRecord, "Disco_DC", 0);  // stored as never: the default is shown
  windows.registry.SetDword(kAnaRecord, "Hib_DC", 90);   // out of bounds: shown as it is
  windows.registry.SetDword(kAnaRecord, "Susp_AC", 3);
  windows.registry.SetString(kAnaRecord, "Susp_DC", "7");  // not an integer: the default
  Open();
  EXPECT_EQ(window->UserName(), "ana");
  // Each row pairs a number box with its arrows control, the text expected in the box and the
  // position expected on the arrows.
  const struct {
    const char* box;
    const char* arrows;
    const char* text;
    int position;
  } expected[] = {
      {kGP1E2, kGP1E3, "45", 45},         {kGPMonE2, kGPMonE3, "25", 25},     {kGPMonE6, kGPMonE7, "5", 5},
      {kGPDiscoE2, kGPDiscoE3, "20", 20}, {kGPDiscoE6, kGPDiscoE7, "11", 11}, {kGPSuspE2, kGPSuspE3, "3", 5},
      {kGPSuspE6, kGPSuspE7, "15", 15},   {kGPHibE2, kGPHibE3, "60", 60},     {kGPHibE6, kGPHibE7, "90", 60},
  };
  for (const auto& e : expected) {
    EXPECT_EQ(Text(e.box), e.text) << e.box;
    EXPECT_EQ(Find(e.arrows).Position(), e.position) << e.arrows;
  }
}

TEST_F(ProfileToolStartTest, AnUnnamedTokenEditsTheRecordNamedNadieAndAMissingShutdownValueShowsZero) {
  // With no user SID on the process token, the tool edits the record named nadie, so Monitor_DC
  // shows nadie's 33 and not ana's 44.
  windows.processes.processUserSid.clear();
  windows.registry.SetDword(kProfiles + "\\Usuarios\\nadie", "Monitor_DC", 33);
  windows.registry.SetDword(kAnaRecord, "Monitor_DC", 44);
  // RemoveValue asserts that the key opens. Without apagado_tmax_no_login the shutdown box shows
  // "0", not a default.
  RemoveValue(windows.registry, kRoot, "apagado_tmax_no_login");
  Open();
  EXPECT_EQ(window->UserName(), "nadie");
  EXPECT_EQ(Text(kGPMonE6), "33");
  EXPECT_EQ(Text(kGP1E2), "0");
}

TEST_F(ProfileToolStartTest, TheToolEditsItsOwnUsersRecordWhoeverOwnsTheFirstDesktop) {
  // Fast user switching: luis's desktop comes first in the process list, ana runs the tool.
  windows.processes.EndAll("explorer.exe");
  // luis's account is registered so his SID resolves to a name, and his explorer.exe is started
  // first.
  windows.processes.AddAccount("S-1-5-21-7-7-7-1002", "luis");
  windows.processes.Start("explorer.exe", "S-1-5-21-7-7-7-1002");
  windows.processes.Start("explorer.exe", "S-1-5-21-7-7-7-1001");
  windows.registry.SetDword(kProfiles + "\\Usuarios\\luis", "Monitor_DC", 33);
  windows.registry.SetDword(kAnaRecord, "Monitor_DC", 44);
  Open();
  // The record comes from the SID on the tool's own process token, ana's, and not from the owner
  // of the first explorer.exe.
  EXPECT_EQ(window->UserName(), "ana");
  EXPECT_EQ(Text(kGPMonE6), "44");
}

// Only "castellano", in any letter case, gives Spanish. A trailing space, an empty string, another
// word, or a missing value all give Valencian.
TEST_F(ProfileToolStartTest, LanguageComesFromIdiomaAndOnlyCastellanoIsSpanish) {
  const struct {
    std::optional<std::string> idioma;
    Language language;
  } cases[] = {
      {"castellano", Language::Spanish},   {"CASTELLANO", Language::Spanish},    {"Castellano", Language::Spanish},
      {"valenciano", Language::Valencian}, {"castellano ", Language::Valencian}, {"", Language::Valencian},
      {"1", Language::Valencian},          {std::nullopt, Language::Valencian},
  };
  for (const auto& c : cases) {
    // value_or only labels the trace; the missing case is handled by removing the value below.
    SCOPED_TRACE(c.idioma.value_or("(missing)"));
    OfficeTool tool;
    if (c.idioma) {
      tool.windows.registry.SetString(kProfiles, "idioma", *c.idioma);
    } else {
      RemoveValue(tool.windows.registry, kProfiles, "idioma");
    }
    tool.Open();
    const bool spanish = c.language == Language::Spanish;
    EXPECT_EQ(tool.window->CurrentLanguage(), c.language);
    // The kEsc_Cast control is visible only in Spanish, and kEsc_Val only in Valencian.
    EXPECT_EQ(tool.Find(kEsc_Cast).Visible(), spanish);
    EXPECT_EQ(tool.Find(kEsc_Val).Visible(), !spanish);
    EXPECT_EQ(tool.window->Form().Caption(),
              spanish ? "Configuración Personalizada. Parámetros de Ahorro Energético del ordenador."
                      : "Configuració Personalitzada. Paràmetres d'Estalvi Energètic de l'ordinador.");
  }
}

}  // namespace
}  // namespace noctara::profiletool
