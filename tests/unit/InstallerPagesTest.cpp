// The type and settings pages' rules, the splash's timeline and the about address, over the fake
// view with the pages created as the program creates them.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "installer/AboutAddress.h"
#include "installer/WizardPage.h"
#include "installer/install/OrganisationTexts.h"
#include "profilesettings/ProfileSettingsControls.h"
#include "tests/unit/WizardRun.h"
#include "ui/LayoutCheck.h"

namespace noctara::installer {
namespace {

using namespace profilesettings;

// Each group's AC box (E2) and DC box (E6) for monitor, disc, stand-by and hibernation, then the
// shutdown minutes box.
const std::vector<std::string> kNumberBoxes = {kGPMonE2,  kGPMonE6, kGPDiscoE2, kGPDiscoE6, kGPSuspE2,
                                               kGPSuspE6, kGPHibE2, kGPHibE6,   kGP1E2};

// Texts joined by single spaces, so a blank box shows as a doubled space.
std::string Numbers(const ui::Form& page) {
  std::string numbers;
  for (const std::string& box : kNumberBoxes) numbers += (numbers.empty() ? "" : " ") + page.Find(box).Text();
  return numbers;
}

// The type and settings pages shown, as the user reaches them.
struct ShownPages : InstallerRun {
  // Shows both pages straight after Open, without playing the splash or the language page, so
  // tests can click on them directly.
  ShownPages() {
    Open();
    wizard->FTipo.Form().Show();
    wizard->FTiempos.Form().Show();
  }
  ui::Form& Tipo() { return wizard->FTipo.Form(); }
  ui::Form& Tiempos() { return wizard->FTiempos.Form(); }
};

// Before each click the settings page is disturbed (monitor 33, shutdown 44, no-profile ticked);
// every click must restore the eight proposed timeouts, which are the same for both types, untick
// no-profile and show the groups again, with shutdown 30 for offices and 15 for classrooms.
// Leaving no box ticked counts as an office installation.
TEST(InstallerTypePage, EveryClickSetsTheTypeAndRestoresTheProposedValues) {
  struct Step {
    const char* click;
    bool classrooms, offices, officeInstall;
    const char* shutdown;
  };
  const Step steps[] = {
      {ftipo::kCBDesp, false, true, true, "30"},
      {ftipo::kCBAula, true, false, false, "15"},   // ticking the other box unticks the first
      {ftipo::kCBAula, false, false, true, "30"},   // unticking the ticked box: offices, by the rule
      {ftipo::kCBDesp, false, true, true, "30"},
      {ftipo::kCBDesp, false, false, true, "30"},
  };
  ShownPages run;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.click);
    run.view.Type(run.Tiempos(), kGPMonE2, "33");
    run.view.Type(run.Tiempos(), kGP1E2, "44");
    run.view.Click(run.Tiempos(), ftiempos::kCBNoperf);
    run.view.Click(run.Tipo(), step.click);
    EXPECT_EQ(run.Tipo().Find(ftipo::kCBAula).Checked(), step.classrooms);
    EXPECT_EQ(run.Tipo().Find(ftipo::kCBDesp).Checked(), step.offices);
    EXPECT_EQ(run.wizard->globals.installationType == InstallationType::Office, step.officeInstall);
    EXPECT_EQ(Numbers(run.Tiempos()), std::string("10 5 15 10 20 15 30 20 ") + step.shutdown);
    EXPECT_FALSE(run.Tiempos().Find(ftiempos::kCBNoperf).Checked());
    EXPECT_TRUE(run.Tiempos().Find(kGPMon).Visible());
  }
}

// Continue is pressed first with no box ticked and then with both ticked, set directly with
// SetChecked so that clicking does not untick the other; each press gives the same warning and the
// page stays up.
TEST(InstallerTypePage, ContinueWarnsUnlessExactlyOneBoxIsTicked) {
  for (const bool valencian : {false, true}) {
    ShownPages run;
    run.wizard->globals.language = valencian ? Language::Valencian : Language::Spanish;
    run.view.Click(run.Tipo(), kBCont);
    run.Tipo().Find(ftipo::kCBAula).SetChecked(true);
    run.Tipo().Find(ftipo::kCBDesp).SetChecked(true);
    run.view.Click(run.Tipo(), kBCont);
    const char* text = valencian ? "No pot continuar sense triar un tipus d'instal·lació"
                                 : "No puede continuar sin elegir un tipo de instalación";
    EXPECT_EQ(run.view.Messages(), (std::vector<ui::RecordedMessage>{{ui::MessageKind::Warning, text, "Warning"},
                                                                     {ui::MessageKind::Warning, text, "Warning"}}));
    EXPECT_TRUE(run.Tipo().Visible());
  }
}

// The cases show the rules: each box takes a whole number from 5 to 60; blank, words and decimals
// fail; hibernation must be longer than stand-by on the same supply (the proposed stand-by AC of
// 20 against a hibernation AC of 20 fails, while a stand-by AC of 29 against the proposed 30
// passes); a leading space or plus sign is accepted.
TEST(InstallerSettingsPage, ValidateSettings) {
  struct Case {
    const char* box;
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {kGPMonE2, "", false},        {kGPDiscoE6, "diez", false}, {kGPSuspE2, "12.5", false},
      {kGP1E2, "4", false},         {kGP1E2, "61", false},       {kGPMonE6, "5", true},
      {kGPHibE6, "60", true},       {kGPMonE2, "60", true},      {kGPHibE2, "20", false},  // stand-by 20 = 20
      {kGPSuspE2, "29", true},      {kGPSuspE6, "20", false},    {kGPDiscoE2, "4", false},
      {kGPHibE6, " 30", true},  // read as its up-down reads it
      {kGPHibE6, "+40", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.box) + "=" + c.text);
    ShownPages run;
    run.view.Type(run.Tiempos(), c.box, c.text);
    EXPECT_EQ(run.wizard->FTiempos.ValidateSettings(), c.valid);
  }
  // Hibernation switched off changes nothing: stand-by must still come first.
  ShownPages run;
  run.view.Click(run.Tiempos(), ftiempos::kCBNoHibernar);
  run.view.Type(run.Tiempos(), kGPSuspE6, "25");
  // Stand-by DC 25 against the proposed hibernation DC 20 still fails with hibernation ticked off.
  EXPECT_FALSE(run.wizard->FTiempos.ValidateSettings());
}

TEST(InstallerSettingsPage, RefusedContinueWarnsInTheLanguageAndKeepsTheTexts) {
  for (const bool valencian : {false, true}) {
    ShownPages run;
    run.wizard->globals.language = valencian ? Language::Valencian : Language::Spanish;
    // "4x" is not a number; the warning must not change the typed text or leave the page.
    run.view.Type(run.Tiempos(), kGPMonE2, "4x");
    run.view.Click(run.Tiempos(), kBCont);
    const std::string text =
        valencian ? "No s'admeten valors menors a 5 minuts ni majors a 60 minuts per als intervals de temps.\r"
                    "Recorde que els temps de suspensió han de ser menors que els de hibernació, i no deixe cap camp "
                    "en blanc."
                  : "No se admiten valores menores a 5 minutos ni mayores a 60 minutos para los intervalos de "
                    "tiempo.\rRecuerde que los tiempos de suspensión deben ser menores que los de hibernación, y no "
                    "deje ningún campo en blanco.";
    EXPECT_EQ(run.view.Messages(),
              (std::vector<ui::RecordedMessage>{{ui::MessageKind::Warning, text, "Warning"}}));
    EXPECT_EQ(run.Tiempos().Find(kGPMonE2).Text(), "4x");
    EXPECT_TRUE(run.Tiempos().Visible());
  }
}

TEST(InstallerSettingsPage, NoProfileSwitchAndGetters) {
  ShownPages run;
  run.wizard->globals.installationType = InstallationType::Office;
  ui::Form& page = run.Tiempos();
  run.view.Type(page, kGP1E2, "45");
  run.view.Type(page, kGPSuspE2, "25");
  // Ticking no-hibernation alone turns the getter to 0.
  run.view.Click(page, ftiempos::kCBNoHibernar);
  EXPECT_EQ(run.wizard->FTiempos.GetHibernation(), 0);

  // Ticking no-profile hides the groups and the restore button, disables the hibernation group and
  // clears no-hibernation; the timeouts go back to their proposals (stand-by AC 25 back to 20)
  // while the typed shutdown 45 stays, and the page then validates.
  run.view.Click(page, ftiempos::kCBNoperf);
  for (const char* hidden : {kGPMon, kGPDisco, kGPSusp, kGPHib, kBRest}) {
    EXPECT_FALSE(page.Find(hidden).Showing()) << hidden;
  }
  EXPECT_FALSE(page.Find(kGPHib).Enabled());
  EXPECT_FALSE(page.Find(ftiempos::kCBNoHibernar).Checked());
  EXPECT_EQ(Numbers(page), "10 5 15 10 20 15 30 20 45");
  EXPECT_TRUE(run.wizard->FTiempos.ValidateSettings());

  const SettingsPage& tiempos = run.wizard->FTiempos;
  const PowerProfile profile = tiempos.GetProfileTimeouts();
  EXPECT_EQ(std::vector<int>({profile.Monitor_AC, profile.Monitor_DC, profile.Disco_AC, profile.Disco_DC,
                              profile.Susp_AC, profile.Susp_DC, profile.Hib_AC, profile.Hib_DC}),
            std::vector<int>({10, 5, 15, 10, 20, 15, 30, 20}));
  EXPECT_EQ(tiempos.GetShutdownMinutes(), 45);
  EXPECT_EQ(tiempos.GetApplyProfile(), 0);
  // 1 again, because the no-profile click cleared the no-hibernation tick.
  EXPECT_EQ(tiempos.GetHibernation(), 1);
  EXPECT_EQ(tiempos.GetInstallationTypeName(), "Despacho");
  EXPECT_EQ(tiempos.GetLanguageName(), "castellano");

  run.view.Click(page, ftiempos::kCBNoperf);
  EXPECT_TRUE(page.Find(kGPHib).Showing());
  EXPECT_TRUE(page.Find(kBRest).Showing());
  EXPECT_EQ(tiempos.GetApplyProfile(), 1);
  run.wizard->globals.language = Language::Valencian;
  run.wizard->globals.installationType = InstallationType::Classroom;
  // The name getters read the globals at each call, so changing language and type changes the
  // names without arranging the page again.
  EXPECT_EQ(tiempos.GetLanguageName(), "valenciano");
  EXPECT_EQ(tiempos.GetInstallationTypeName(), "Aula");
}

TEST(InstallerSettingsPage, RestoreAndTheArrowsStopAtTheBounds) {
  ShownPages run;
  ui::Form& page = run.Tiempos();
  // E3 and E7 are the monitor AC and DC arrows; sixty presses each way stop at 60 and 5 instead of
  // going past them.
  for (int i = 0; i < 60; ++i) run.view.PressArrow(page, kGPMonE3, +1);
  EXPECT_EQ(page.Find(kGPMonE2).Text(), "60");
  for (int i = 0; i < 60; ++i) run.view.PressArrow(page, kGPMonE7, -1);
  EXPECT_EQ(page.Find(kGPMonE6).Text(), "5");
  run.view.Type(page, kGP1E2, "50");
  run.view.Click(page, ftiempos::kCBNoHibernar);
  run.wizard->globals.installationType = InstallationType::Office;
  // Restore follows the type in the globals at the time of the click, hence the office's 30
  // minutes, and clears no-hibernation.
  run.view.Click(page, kBRest);
  EXPECT_EQ(Numbers(page), "10 5 15 10 20 15 30 20 30");
  EXPECT_FALSE(page.Find(ftiempos::kCBNoHibernar).Checked());
}

TEST(InstallerSettingsPage, LayoutEmblemAndFontFitting) {
  struct Case {
    bool valencian;
    int profileSize;
    const char* emblem;
  };
  // The profile controls use 12 points in Spanish and 10 in Valencian; Continue stays at 10 in
  // both.
  const Case cases[] = {{false, 12, kEsc_Cast}, {true, 10, kEsc_Val}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.emblem);
    ShownPages run;
    run.wizard->globals.language = c.valencian ? Language::Valencian : Language::Spanish;
    ui::Form& page = run.Tiempos();
    run.wizard->FTiempos.ArrangeControls();
    EXPECT_EQ(page.Width(), 800);
    EXPECT_EQ(page.Height(), 600);
    EXPECT_TRUE(page.Find(c.emblem).Visible());
    EXPECT_EQ(page.Find(kGPDiscoE5).GetFont().size, c.profileSize);
    EXPECT_EQ(page.Find(ftiempos::kCBNoHibernar).GetFont().size, c.profileSize);
    EXPECT_EQ(page.Find(ftiempos::kCBNoperf).GetFont().size, c.profileSize);
    EXPECT_EQ(page.Find(kBCont).GetFont().size, 10);
    // Continue 125 wide with its right edge on the hibernation group's, 10 above GP2's bottom;
    // back 15 to its left.
    EXPECT_EQ(page.Find(kBCont).GetBounds(), (ui::Bounds{601, 334, 125, 25}));
    // Back's left edge is 601 - 125 - 15 = 461.
    EXPECT_EQ(page.Find(kBVolver).GetBounds(), (ui::Bounds{461, 334, 125, 25}));
    // The check box under the hibernation label, up to 5 pixels before the separator.
    const ui::Control& noHibernation = page.Find(ftiempos::kCBNoHibernar);
    EXPECT_EQ(noHibernation.Left(), 16);
    // A right edge of 315 from a left of 16 makes the box 299 wide.
    EXPECT_EQ(noHibernation.Left() + noHibernation.Width(), 315);
    EXPECT_LE(noHibernation.Top() + noHibernation.Height(), page.Find(kGPHib).Height());
    const ui::Control& noProfile = page.Find(ftiempos::kCBNoperf);
    EXPECT_LE(noProfile.Left() + noProfile.Width(), page.Find(kBVolver).Left());
    EXPECT_FALSE(page.Find(ftiempos::kCBNoHibernar).Hint().empty());
  }
}

// The text area is Image1's width less Image2's and 48 more; the title starts at 16 points and
// shrinks until its text fits that width.
TEST(InstallerExplanationPage, TitleShrinksUntilItFitsTheTextArea) {
  for (const bool valencian : {false, true}) {
    InstallerRun run;
    run.Open();
    run.wizard->globals.language = valencian ? Language::Valencian : Language::Spanish;
    run.wizard->FExplic.ArrangeControls();
    ui::Form& page = run.wizard->FExplic.Form();
    const int textWidth = page.Find(fexplic::kImage1).Width() - page.Find(fexplic::kImage2).Width() - 48;
    const ui::Control& title = page.Find(fexplic::kTitle);
    EXPECT_LE(title.Width(), textWidth);
    // One point more would not fit (or the title is at its largest).
    ui::Font larger = title.GetFont();
    larger.size += 1;
    EXPECT_TRUE(title.GetFont().size == 16 || run.view.MeasureText(title.Text(), larger).width > textWidth);
    EXPECT_EQ(page.Find(fexplic::kMemo1).Lines().size(), 11u);  // six paragraphs, an empty line between each two
    EXPECT_EQ(page.Find(fexplic::kMemo1).Lines()[1], "");
    EXPECT_EQ(page.Find(fexplic::kMemo1).Width(), textWidth);
  }
}

TEST(InstallerExplanationPage, NamesTheOrganisationAsTheInstallationPageAndTheUninstallEntryDo) {
  const struct {
    bool valencian;
    const char* fullName;
  } cases[] = {{false, organisation::kFullNameSpanish}, {true, organisation::kFullNameValencian}};
  for (const auto& c : cases) {
    InstallerRun run;
    run.Open();
    run.wizard->globals.language = c.valencian ? Language::Valencian : Language::Spanish;
    run.wizard->FExplic.ArrangeControls();
    const ui::Form& page = run.wizard->FExplic.Form();
    const std::string named = std::string(c.fullName) + " (QLM)";
    // The organisation's full name followed by " (QLM)" must appear in the title and in exactly
    // one memo line.
    EXPECT_NE(page.Find(fexplic::kTitle).Text().find(named), std::string::npos) << page.Find(fexplic::kTitle).Text();
    const std::vector<std::string>& lines = page.Find(fexplic::kMemo1).Lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(named) != std::string::npos; }),
              1)
        << "the developer's paragraph";
  }
}

// A small picture as ImageMagick writes one, its frame header and all.
std::vector<std::uint8_t> Jpeg() {
  std::ifstream in(std::string(NOCTARA_SOURCE_DIR) + "/tests/unit/pictures/slide.jpg", std::ios::binary);
  // An unopenable file gives an empty vector.
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The splash looks in the current directory's imagenes folder, ticks every 500 ms and shows one
// available picture per tick, skipping missing numbers; with none it keeps the built-in "SPLASH".
// img01 and img02 hold the two short byte tables above, and the expected list shows both skipped
// like absent files. Once the pictures run out the last one stays, as img07 does from the second
// tick on.
TEST(InstallerSplash, SlideshowTimeline) {
  const std::string folder = "C:\\kit\\imagenes\\";
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files;
    std::vector<std::string> shownAtTicks;  // the picture after each of the first nine ticks
  };
  const std::string builtIn = "SPLASH";
  const std::vector<std::uint8_t> truncated = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
  const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> allNine;
  for (int i = 1; i <= 9; ++i) allNine.push_back({"img0" + std::to_string(i) + ".jpg", Jpeg()});
  const Case cases[] = {
      {"no folder", {}, std::vector<std::string>(9, builtIn)},
      {"only img03", {{"img03.jpg", Jpeg()}}, std::vector<std::string>(9, "img03.jpg")},
      {"all nine", allNine,
       {"img01.jpg", "img02.jpg", "img03.jpg", "img04.jpg", "img05.jpg", "img06.jpg", "img07.jpg", "img08.jpg",
        "img09.jpg"}},
      {"broken files are skipped",
       {{"img01.jpg", truncated}, {"img02.jpg", png}, {"img05.jpg", Jpeg()}, {"img07.jpg", Jpeg()}},
       {"img05.jpg", "img07.jpg", "img07.jpg", "img07.jpg", "img07.jpg", "img07.jpg", "img07.jpg", "img07.jpg",
        "img07.jpg"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstallerRun run;
    // With the current directory at C:\kit the slide folder becomes C:\kit\imagenes\.
    run.windows.files.currentDirectory = "C:\\kit";
    for (const auto& [name, bytes] : c.files) run.windows.files.PutFile(folder + name, bytes);
    Wizard& wizard = run.Open();
    EXPECT_EQ(wizard.FInicio.ImageFolder(), folder);
    ui::Form& splash = wizard.FInicio.Form();
    EXPECT_EQ(splash.Width(), 462);
    EXPECT_EQ(splash.Height(), 172);
    EXPECT_EQ(splash.FindTimer(finicio::kTimer1).Interval(), 500);
    std::vector<std::string> shown;
    bool languageShown = false;
    run.Expect(finicio::kForm, [&](ui::Form& f) {
      for (int tick = 0; tick < 9; ++tick) {
        run.view.FireTimer(f, finicio::kTimer1);
        shown.push_back(f.Find(finicio::kImagen).Picture());
      }
      EXPECT_EQ(run.windows.clock.sleptMilliseconds, 0u);
      // The tenth tick stops the timer; the 2000 ms pause is checked on the language page, where
      // the splash must already be hidden.
      run.view.FireTimer(f, finicio::kTimer1);  // the tenth: the pause, then the language page
      EXPECT_FALSE(run.view.TimerRunning(f.FindTimer(finicio::kTimer1)));
    });
    run.Expect(fidioma::kForm, [&](ui::Form& f) {
      languageShown = true;
      EXPECT_EQ(run.windows.clock.sleptMilliseconds, 2000u);
      EXPECT_FALSE(run.wizard->FInicio.Form().Visible());
      run.view.Click(f, fidioma::kBitBtn1);
    });
    run.Run();
    EXPECT_EQ(shown, c.shownAtTicks);
    EXPECT_TRUE(languageShown);
    const std::vector<std::string> log = run.view.Log();
    // The splash is closed last, after the language page has been left.
    EXPECT_EQ(log.back(), "close FInicio");
  }
  // The slides go with the splash.
  InstallerRun run;
  run.windows.files.PutFile("C:\\imagenes\\img04.jpg", Jpeg());
  run.Open();
  // A picture is loaded at Open, and destroying the wizard releases every loaded picture.
  EXPECT_EQ(run.view.LoadedPictures().size(), 1u);
  run.wizard.reset();
  EXPECT_TRUE(run.view.LoadedPictures().empty());
}

// The address comes from Instalador.ini beside the program, under an AcercaDe key in any case,
// with or without a section; an executable path, an address with a space or a missing key all fall
// back to the default address.
TEST(InstallerLanguagePage, AboutOpensTheConfiguredWebAddressOnly) {
  struct Case {
    const char* settings;  // nullptr: no settings file
    const char* opened;
  };
  const Case cases[] = {
      {nullptr, organisation::kDefaultAboutAddress},
      {"[Instalador]\r\nAcercaDe=https://noctara.example.org/info\r\n", "https://noctara.example.org/info"},
      {"acercade=http://intranet/noctara", "http://intranet/noctara"},
      {"AcercaDe=C:\\Windows\\system32\\calc.exe", organisation::kDefaultAboutAddress},
      {"AcercaDe=http://a b", organisation::kDefaultAboutAddress},
      {"Otra=1\r\n", organisation::kDefaultAboutAddress},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.settings == nullptr ? "no file" : c.settings);
    InstallerRun run;
    run.windows.files.moduleFileName = "D:\\kit\\Instalador.exe";
    if (c.settings != nullptr) run.windows.files.PutFile("D:\\kit\\Instalador.ini", c.settings);
    run.Open();
    run.wizard->FIdioma.Form().Show();
    run.view.Click(run.wizard->FIdioma.Form(), fidioma::kBitBtn2);
    // Exactly one open request, shown normally (show 1), per click.
    ASSERT_EQ(run.windows.shell.executions.size(), 1u);
    EXPECT_EQ(run.windows.shell.executions[0].verb, "open");
    EXPECT_EQ(run.windows.shell.executions[0].file, c.opened);
    EXPECT_EQ(run.windows.shell.executions[0].show, 1);
  }
}

// With a desktop shell present the request goes through it as "verb file show", and nothing is
// started directly.
TEST(InstallerLanguagePage, AboutOpensTheBrowserThroughTheLoggedOnUsersDesktopShellWhenThereIsOne) {
  InstallerRun run;
  run.windows.shell.desktopShell = true;
  run.Open();
  run.wizard->FIdioma.Form().Show();
  run.view.Click(run.wizard->FIdioma.Form(), fidioma::kBitBtn2);
  EXPECT_EQ(run.windows.shell.desktopExecutions,
            std::vector<std::string>{std::string("open ") + organisation::kDefaultAboutAddress + " 1"});
  EXPECT_TRUE(run.windows.shell.executions.empty()) << "the elevated installer started the browser itself";
}

TEST(InstallerLanguagePage, FixedBilingualTexts) {
  InstallerRun run;
  ui::Form& page = run.Open().FIdioma.Form();
  EXPECT_EQ(page.Caption(), "Selección del Idioma / Selección de la llengua");
  EXPECT_EQ(page.Find(fidioma::kGB).Text(),
            " Selección del Idioma del instalador  / Selecció de la llengua del instal.lador");
  EXPECT_EQ(page.Find(fidioma::kBitBtn2).Text(), "&Acerca de");
  EXPECT_EQ(page.Find(fidioma::kBitBtn1).Text(),
            "Salir sin instalar el programa / Eixir sense instal.lar l'aplicació");
  // Both language buttons are 200 by 300 pictures without text, and their pictures must differ.
  for (const char* button : {fidioma::kSpeedButton1, fidioma::kSpeedButton2}) {
    EXPECT_TRUE(page.Find(button).Text().empty()) << button;
    EXPECT_EQ(page.Find(button).Width(), 200);
    EXPECT_EQ(page.Find(button).Height(), 300);
  }
  EXPECT_NE(page.Find(fidioma::kSpeedButton1).Picture(), page.Find(fidioma::kSpeedButton2).Picture());
  // Width and height are checked as client sizes, 623 by 456.
  EXPECT_TRUE(page.ClientSized());
  EXPECT_EQ(page.Width(), 623);
  EXPECT_EQ(page.Height(), 456);
}

}  // namespace
}  // namespace noctara::installer

namespace noctara::installer {
namespace {

// Each of the four pages is arranged in both languages, and CheckLayout must report no problem for
// any of them.
TEST(InstallerLayout, NothingOverlapsOrIsCutInEitherLanguage) {
  for (const bool valencian : {false, true}) {
    SCOPED_TRACE(valencian ? "Valencian" : "Spanish");
    ShownPages run;
    run.wizard->globals.language = valencian ? Language::Valencian : Language::Spanish;
    run.wizard->FExplic.ArrangeControls();
    run.wizard->FTipo.ArrangeControls();
    run.wizard->FTiempos.ArrangeControls();
    for (ui::Form* page : {&run.wizard->FIdioma.Form(), &run.wizard->FExplic.Form(), &run.Tipo(), &run.Tiempos()}) {
      EXPECT_EQ(ui::CheckLayout(*page), std::vector<std::string>()) << page->Name();
    }
  }
}

}  // namespace
}  // namespace noctara::installer
