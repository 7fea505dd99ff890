// The wizard's chain of pages over the fake view: going on and back, the close box, Alt+F4 and
// the exit button, and every page speaking the language chosen last.
#include <string>
#include <vector>

#include "tests/unit/AnotherCopy.h"
#include "installer/install/InstallTexts.h"
#include "Version.h"
#include "installer/WizardPage.h"
#include "tests/unit/WizardRun.h"
#include "installer/WizardTexts.h"
#include "profilesettings/ProfileSettingsControls.h"

namespace noctara::installer {
namespace {

using namespace profilesettings;

using Log = std::vector<std::string>;
using Script = std::function<void(ui::Form&)>;

TEST(InstallerWizard, TheTextsNameTheReleaseBeingBuilt) {
  const std::string release = kNoctaraRelease;
  for (const Language language : {Language::Spanish, Language::Valencian}) {
    EXPECT_NE(std::string(Text(TextId::ExplicRelease, language)).find("Noctara v." + release + " - "), std::string::npos);
    EXPECT_NE(std::string(InstallTextIn(InstallText::WrongKit, language)).find("(noctara-" + release + "-win64)."),
              std::string::npos);
  }
}

TEST(InstallerWizard, OneInstallerOrUninstallerAtATime) {
  {
    SCOPED_TRACE("another copy running: a box in both languages and no page");
    InstallerRun run;
    AnotherCopyHoldsTheLock(run.windows);
    run.Open();
    run.Run();
    ASSERT_EQ(run.view.Messages().size(), 1u);
    EXPECT_EQ(run.view.Messages()[0].kind, ui::MessageKind::Warning);
    EXPECT_EQ(run.view.Messages()[0].text, InstallTextInBoth(SetupText::AnotherCopy));
    EXPECT_NE(run.view.Messages()[0].text.find("Ja s'està executant"), std::string::npos);
    EXPECT_EQ(run.windows.OpenHandles(), 0);
  }
  {
    SCOPED_TRACE("a second copy started while the wizard runs is refused, and the first lets go at its end");
    InstallerRun run;
    run.Open();
    run.Expect(finicio::kForm, [&run](ui::Form& splash) {
      EXPECT_TRUE(InstanceLock(run.windows.system).AnotherCopyRuns());
      for (int tick = 0; tick < 10; ++tick) run.view.FireTimer(splash, finicio::kTimer1);
    });
    run.Expect(fidioma::kForm, [&run](ui::Form& page) { run.view.Click(page, fidioma::kBitBtn1); });
    run.Run();
    EXPECT_TRUE(run.view.Messages().empty());
    EXPECT_TRUE(InstanceLock(run.windows.system).Held());
    EXPECT_EQ(run.windows.OpenHandles(), 0);
  }
}

TEST(InstallerWizard, PagesCreatedOnceInOrderWithTheTitleAndFlagsAllFalse) {
  InstallerRun run;
  Wizard& wizard = run.Open();
  EXPECT_EQ(run.app.Title(), "NoctaraQLM");
  EXPECT_EQ(wizard.globals.language, Language::Spanish);
  EXPECT_EQ(wizard.globals.installationType, InstallationType::Classroom);
  EXPECT_FALSE(wizard.globals.ExitWizard);
  // FormCreate of the settings page has already proposed the classroom values.
  EXPECT_EQ(wizard.FTiempos.Form().Find(kGP1E2).Text(), "15");
  for (ui::Form* page : {&wizard.FIdioma.Form(), &wizard.FExplic.Form(), &wizard.FTipo.Form(),
                         &wizard.FTiempos.Form()}) {
    EXPECT_TRUE(page->KeyPreview()) << page->Name();
  }
  EXPECT_FALSE(wizard.FIdioma.Form().CloseBox());
  EXPECT_EQ(wizard.FInicio.Form().Border(), ui::BorderStyle::None);
}

TEST(InstallerWizard, NavigationExitAndUnwinding) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, Script>> pages;  // after the splash
    Log logTail;                                         // the last entries of the view's log
    bool exitWizard;
  };
  ui::FakeView* view = nullptr;  // set per run, for the scripts
  auto click = [&view](const char* control) { return [&view, control](ui::Form& f) { view->Click(f, control); }; };
  auto altF4 = [&view](ui::Form& f) { view->PressKey(f, "", ui::key::kF4, ui::shift::kAlt); };
  auto closeBox = [&view](ui::Form& f) { view->ClickCloseBox(f); };
  const Case cases[] = {
      {"exit button on the language page",
       {{fidioma::kForm, click(fidioma::kBitBtn1)}},
       {"modal FIdioma", "close FIdioma", "close FInicio"},
       false},
      {"Alt+F4 on the language page",
       {{fidioma::kForm, altF4}},
       {"modal FIdioma", "close FIdioma", "close FInicio"},
       true},
      {"Alt+F4 on the type page ends every page",
       {{fidioma::kForm, click(fidioma::kSpeedButton1)}, {fexplic::kForm, click(kBCont)}, {ftipo::kForm, altF4}},
       {"modal FTipo", "close FTipo", "close FExplic", "close FIdioma", "close FInicio"},
       true},
      {"Alt+F4 with Ctrl held as well",
       {{fidioma::kForm, click(fidioma::kSpeedButton1)},
        {fexplic::kForm,
         [&view](ui::Form& f) { view->PressKey(f, "", ui::key::kF4, ui::shift::kAlt | ui::shift::kCtrl); }}},
       {"modal FExplic", "close FExplic", "close FIdioma", "close FInicio"},
       true},
      {"the type page's close box returns to the explanation page",
       {{fidioma::kForm,
         [&view](ui::Form& f) {
           view->Click(f, fidioma::kSpeedButton1);
           view->Click(f, fidioma::kBitBtn1);
         }},
        {fexplic::kForm,
         [&view](ui::Form& f) {
           view->Click(f, kBCont);
           EXPECT_TRUE(f.Visible());
           view->Click(f, kBVolver);
         }},
        {ftipo::kForm, closeBox}},
       {"modal FTipo", "close FTipo", "show FExplic", "close FExplic", "show FIdioma", "close FIdioma",
        "close FInicio"},
       false},
      {"Alt+F4 on the settings page",
       {{fidioma::kForm, click(fidioma::kSpeedButton2)},
        {fexplic::kForm, click(kBCont)},
        {ftipo::kForm,
         [&view](ui::Form& f) {
           view->Click(f, ftipo::kCBDesp);
           view->Click(f, kBCont);
         }},
        {ftiempos::kForm, altF4}},
       {"close FTiempos", "close FTipo", "close FExplic", "close FIdioma", "close FInicio"},
       true},
      {"F4 without Alt does nothing",
       {{fidioma::kForm,
         [&view](ui::Form& f) {
           view->PressKey(f, "", ui::key::kF4, ui::shift::kNone);
           EXPECT_TRUE(f.Modal());
           view->Click(f, fidioma::kBitBtn1);
         }}},
       {"modal FIdioma", "close FIdioma", "close FInicio"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerRun run;
    view = &run.view;
    run.Open();
    run.PlaySplash();
    for (const auto& [page, script] : c.pages) run.Expect(page, script);
    run.Run();
    const Log& log = run.view.Log();
    ASSERT_GE(log.size(), c.logTail.size());
    EXPECT_EQ(Log(log.end() - static_cast<long>(c.logTail.size()), log.end()), c.logTail);
    EXPECT_EQ(run.wizard->globals.ExitWizard, c.exitWizard);
    EXPECT_TRUE(run.view.Messages().empty()) << run.view.Messages().front().text;
  }
}

TEST(InstallerWizard, EveryLaterPageSpeaksTheLanguageChosenLast) {
  InstallerRun run;
  run.Open();
  run.PlaySplash();
  std::vector<std::string> seen;
  auto note = [&](ui::Form& f, const std::string& control) { seen.push_back(f.Caption() + "|" + f.Find(control).Text()); };
  auto toSettingsAndBack = [&](ui::Form& f) {
    run.view.Click(f, kBCont);  // explanation -> type
    run.view.Click(f, kBVolver);
  };
  run.Expect(fidioma::kForm, [&](ui::Form& f) {
    run.view.Click(f, fidioma::kSpeedButton1);
    run.view.Click(f, fidioma::kSpeedButton2);
    run.view.Click(f, fidioma::kBitBtn1);
  });
  for (int visit = 0; visit < 2; ++visit) {
    run.Expect(fexplic::kForm, toSettingsAndBack);
    run.Expect(ftipo::kForm, [&](ui::Form& f) {
      note(f, kBVolver);
      if (!f.Find(ftipo::kCBAula).Checked()) run.view.Click(f, ftipo::kCBAula);
      run.view.Click(f, kBCont);
      run.view.Click(f, kBVolver);
    });
    run.Expect(ftiempos::kForm, [&, visit](ui::Form& f) {
      note(f, kGPSuspE5);
      EXPECT_EQ(f.Find(kEsc_Val).Visible(), visit == 1);
      EXPECT_EQ(f.Find(kEsc_Cast).Visible(), visit == 0);
      run.view.Click(f, kBVolver);
    });
  }
  run.Run();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Seleccione el tipo de instalación|Volver",
                      "Configuración Personalizada. Parámetros de Ahorro Energético del ordenador.|Empleando "
                      "baterías, suspenderlo en",
                      "Seleccione el tipus d'instal·lació|Tornar",
                      "Configuració Personalitzada. Paràmetres d'Estalvi Energètic de l'ordinador.|Emprant bateries, "
                      "suspendre-ho en ",
                  }));
}

TEST(InstallerWizard, ComingBackShowsAPageAsItWasLeft) {
  InstallerRun run;
  run.Open();
  run.PlaySplash();
  run.Expect(fidioma::kForm, [&](ui::Form& f) {
    run.view.Click(f, fidioma::kSpeedButton1);
    run.view.Click(f, fidioma::kBitBtn1);
  });
  run.Expect(fexplic::kForm, [&](ui::Form& f) {
    run.view.Click(f, kBCont);
    run.view.ClickCloseBox(f);
  });
  run.Expect(ftipo::kForm, [&](ui::Form& f) {
    run.view.Click(f, ftipo::kCBDesp);
    run.view.Click(f, kBCont);
    EXPECT_TRUE(f.Find(ftipo::kCBDesp).Checked());
    run.view.Click(f, kBCont);
    run.view.ClickCloseBox(f);
  });
  run.Expect(ftiempos::kForm, [&](ui::Form& f) {
    run.view.Type(f, kGPHibE2, "44");
    run.view.Click(f, ftiempos::kCBNoHibernar);
    run.view.Click(f, kBVolver);
  });
  run.Expect(ftiempos::kForm, [&](ui::Form& f) {
    EXPECT_EQ(f.Find(kGPHibE2).Text(), "44");
    EXPECT_TRUE(f.Find(ftiempos::kCBNoHibernar).Checked());
    EXPECT_EQ(f.Find(kGP1E2).Text(), "30");
    run.view.ClickCloseBox(f);
  });
  run.Run();
  EXPECT_FALSE(run.wizard->globals.ExitWizard);
}

}  // namespace
}  // namespace noctara::installer
