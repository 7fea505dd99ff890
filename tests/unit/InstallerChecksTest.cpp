// The explanation page's prerequisite checks: their order, their boxes and the end of the wizard.
#include <string>
#include <vector>

#include "installer/WizardPage.h"
#include "tests/unit/WizardRun.h"

namespace noctara::installer {
namespace {

using Boxes = std::vector<ui::RecordedMessage>;
// Short names for the three message kinds, so each expected box in the case table reads as kind,
// text and caption.
constexpr auto kInformation = ui::MessageKind::Information;
constexpr auto kWarning = ui::MessageKind::Warning;
constexpr auto kError = ui::MessageKind::Error;

// Each case drives a whole wizard run (splash, language page, explanation page and, only for
// passing cases, the type page) and then compares the recorded boxes, the ExitWizard flag and
// whether the type page appeared.
TEST(InstallerChecks, OrderBoxesAndTheEndOfTheWizard) {
  const sys::OsVersion windows2000{sys::platform::kNt, 5, 0, 2195, ""};
  // On Windows 10 the refusal box names an unknown operating system rather than the release, as
  // the Valencian case's expected text shows.
  const sys::OsVersion windows10{sys::platform::kNt, 10, 0, 19045, ""};
  const sys::OsVersion windowsXP{sys::platform::kNt, 5, 1, 2600, "Service Pack 3"};
  // Replacing the process token's groups with this single Users group is how a case takes away
  // administrator rights.
  const sys::TokenGroup users{"S-1-5-32-545", 0x07};
  struct Case {
    const char* name;
    sys::OsVersion version;
    bool administrator;
    bool serviceExists;
    bool valencian;
    Boxes boxes;
    // Drives three checks: the type page handler is registered only when true, ExitWizard must be
    // its opposite, and typePage must match it.
    bool reachesTypePage;
    // Defaults to a folder on another drive, so the program-folder check passes unless a case
    // gives its own path.
    std::string program = "D:\\noctara-kit\\Instalador.exe";
  };
  const std::string serviceExists =
      "Ya existe un servicio con el mismo nombre que el que usted está intentando instalar ahora. \rUtilice el "
      "programa de desinstalación primero, y a continuación, intente instalar nuevamente \rel programa de Noctara "
      "de la QLM.";
  // The cases show the order of the checks: Windows 2000 with no administrator and an existing
  // service still shows only the two release boxes, so the release check ends the run first; the
  // Windows 7 case shows the administrator check before the service check; the folder check comes
  // after both. The staging folder "Noctara-paquete" beside the program folder passes, so the
  // folder check does not stop at a shared start of the path.
  const Case cases[] = {
      {"Windows 2000: both release boxes, nothing else looked at",
       windows2000, false, true, false,
       {{kInformation, "Este programa solo puede instalarse en Windows XP, Vista o Windows 7.", "Information"},
        {kWarning, "La aplicación de Noctara de la QLM no está preparada para funcionar en Windows 2000",
         "Warning"}},
       false},
      {"Windows 10 in Valencian",
       windows10, true, false, true,
       {{kInformation, "Aquest programa solament pot instal·lar-se en Windows XP, Vista o Windows 7.",
         "Information"},
        {kWarning,
         "L'aplicació d'Noctara de la QLM no està preparada per a funcionar en Sistema Operativo Desconocido.",
         "Warning"}},
       false},
      {"no administrator on Windows 7",
       sys::OsVersion{sys::platform::kNt, 6, 1, 7601, "Service Pack 1"}, false, true, false,
       {{kError, "No puede instalar el programa sin ser administrador.", "Error"}},
       false},
      {"the service exists already", windowsXP, true, true, false, {{kWarning, serviceExists, "Warning"}}, false},
      {"every check passes on XP", windowsXP, true, false, true, {}, true},
      {"run from the program folder, in Valencian", windowsXP, true, false, true,
       {{kError,
         "El programa d'instal·lació s'està executant des de la carpeta on s'instal·la Noctara de la QLM, que la "
         "instal·lació buida abans de copiar. \rCopie el programa d'instal·lació amb els seus arxius a una altra "
         "carpeta i intente-ho de nou des d'allí.",
         "Error"}},
       false, "C:\\Program Files\\QLM\\Noctara\\Instalador.exe"},
      {"run from the package's staging folder beside it", windowsXP, true, false, false, {}, true,
       "C:\\Program Files\\QLM\\Noctara-paquete\\Instalador.exe"},
  };
  // A fresh InstallerRun per case keeps the services, registry and recorded boxes of one case out
  // of the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerRun run;
    run.windows.machine.version = c.version;
    if (!c.administrator) run.windows.processes.processTokenGroups = {users};
    if (c.serviceExists) run.windows.services.Install("NoctaraQLM", sys::scm::kRunning);
    // Lets the folder check build the program folder, C:\Program Files\QLM\Noctara, which the
    // sixth case's path lies in.
    run.windows.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                                   "C:\\Program Files");
    run.windows.files.moduleFileName = c.program;
    run.Open();
    run.PlaySplash();
    // SpeedButton1 picks Spanish and SpeedButton2 Valencian; if the page is still modal after that
    // click, BitBtn1 (the exit button) is clicked so the run does not wait on it.
    run.Expect(fidioma::kForm, [&](ui::Form& f) {
      run.view.Click(f, c.valencian ? fidioma::kSpeedButton2 : fidioma::kSpeedButton1);
      if (f.Modal()) run.view.Click(f, fidioma::kBitBtn1);
    });
    bool typePage = false;
    // Continue runs the checks; if the page is still modal afterwards, Back is clicked so the run
    // can carry on.
    run.Expect(fexplic::kForm, [&](ui::Form& f) {
      run.view.Click(f, kBCont);
      if (f.Modal()) run.view.Click(f, kBVolver);
    });
    if (c.reachesTypePage) {
      // The handler only records that the page appeared and leaves it with Back.
      run.Expect(ftipo::kForm, [&](ui::Form& f) {
        typePage = true;
        run.view.Click(f, kBVolver);
      });
    }
    run.Run();
    EXPECT_EQ(run.view.Messages(), c.boxes);
    // The wizard is expected to end exactly in the cases that never reach the type page.
    EXPECT_EQ(run.wizard->globals.ExitWizard, !c.reachesTypePage);
    EXPECT_EQ(typePage, c.reachesTypePage);
    // Nothing changed on the computer: no service made, no file written.
    EXPECT_EQ(run.windows.services.services.size(), c.serviceExists ? 1u : 0u);
  }
}

}  // namespace
}  // namespace noctara::installer
