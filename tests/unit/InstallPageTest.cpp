/*
 * Tests for the wizard's install page, run against fake Windows and a fake view: where its
 * controls land for several picture sizes, which texts each language sets, how the step labels are
 * coloured while a run advances, and which ways of leaving the page end the wizard. The fixture
 * gives the page an application, a lambda that returns the current settings_, and a flag that the
 * page sets to end the wizard. Each test queues an action that the fake view performs once the
 * form is shown modally. Progress is watched through the fake clock's sleep hook, which fires six
 * times in each run. A last test covers the check that refuses the 32-bit kit on 64-bit Windows.
 */
#include <gtest/gtest.h>

#include "installer/Wizard.h"
#include "installer/install/InstallPage.h"
#include "installer/install/KitCheck.h"
#include "tests/fake/FakeView.h"
#include "tests/unit/InstallerTest.h"
#include "ui/Application.h"
#include "ui/LayoutCheck.h"

namespace noctara::installer {
namespace {

using namespace finstala;

using ui::Control;
using ui::Form;

// Bits 16-23 hold red, 8-15 green and 0-7 blue, which is how Labels() splits colours into
// channels.
constexpr ui::Color kYellow = 0xFFFF00;
// The order here is the order of Labels(), so index 1 is the copy step and index 2 is the registry
// step.
const char* const kStepLabels[] = {kLDelReg, kLCopyFiles, kLConfigReg, kLInstallServ, kLStartServ, kLEnd};

class InstallPageTest : public InstallerTest {
 protected:
  // A constructor body runs after member initialisation, so page_ already exists when the kit is
  // arranged in the fake system.
  InstallPageTest() { ArrangeKit(windows_); }

  // The state of each step label: "pending" (a light colour other than yellow, readable on the
  // dark picture), "yellow" or "YELLOW" (bold), or "dark" (anything else), with its text.
  std::vector<std::string> Labels() const {
    std::vector<std::string> states;
    for (const char* name : kStepLabels) {
      const Control& label = page_.Form().Find(name);
      const ui::Font& font = label.GetFont();
      // Example: 0xC0C0C0 gives 0xC0 in every channel, which is at least 0xA0, so it counts as
      // "pending". 0x808080 counts as "dark". Yellow is tested first, because its blue channel of
      // 0 would otherwise make it "dark".
      const auto channel = [&font](int shift) { return (font.color >> shift) & 0xFF; };
      const bool light = channel(16) >= 0xA0 && channel(8) >= 0xA0 && channel(0) >= 0xA0;
      const std::string colour =
          font.color == kYellow ? (font.bold ? "YELLOW" : "yellow") : (light ? "pending" : "dark");
      states.push_back(colour + " " + label.Text());
    }
    return states;
  }

  // True only when both Instalar and Volver accept clicks. One disabled button makes it false.
  bool ButtonsUsable() const {
    return page_.Form().Find(kBInstalar).Usable() && page_.Form().Find(kBVolver).Usable();
  }

  // Declaration order is initialisation order: view_ must exist before app_, and settings_ and
  // exitWizard_ before page_, which keeps a reference to the flag.
  ui::FakeView view_;
  // Captioned as the installer captions its boxes.
  ui::Application app_{view_, kApplicationTitle, kMessageTitles};
  InstallerSettings settings_ = OfficeSettings();
  bool exitWizard_ = false;
  // The lambda reads settings_ on each call, so a test that changes the language before
  // ArrangeControls sees the new language take effect.
  InstallPage page_{system_, app_, InstallationOptions{kInstallerStyle, "", ""}, [this] { return settings_; }, exitWizard_};
};

// In every case both buttons keep 30 pixels from the right edge and 50 from the bottom. For
// example, Instalar at 645 + 125 = 770, which is 800 - 30, and 525 + 25 = 550, which is 600 - 50.
// The label widths of 260 and 340 do not change with the picture.
TEST_F(InstallPageTest, LabelsAndButtonsFollowThePicturesSize) {
  struct Case {
    int width, height;
    ui::Bounds firstStep, titleTwo, back, install;
  };
  const Case cases[] = {
      {800, 600, {113, 25, 260, 16}, {453, 485, 340, 16}, {505, 525, 125, 25}, {645, 525, 125, 25}},
      {1000, 750, {141, 33, 260, 16}, {566, 608, 340, 16}, {705, 675, 125, 25}, {845, 675, 125, 25}},
      {640, 480, {90, 18, 260, 16}, {362, 386, 340, 16}, {345, 405, 125, 25}, {485, 405, 125, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    Form& form = page_.Form();
    // The form takes its size from kImage1, as the width and height checks below show.
    form.Find(kImage1).SetBounds({0, 0, c.width, c.height});
    // Twice: laying out again must not move anything further.
    for (int display = 0; display < 2; ++display) page_.ArrangeControls();
    EXPECT_EQ(form.Width(), c.width);
    EXPECT_EQ(form.Height(), c.height);
    EXPECT_EQ(form.Find(kLDelReg).GetBounds(), c.firstStep);
    EXPECT_EQ(form.Find(kLTitulo2).GetBounds(), c.titleTwo);
    EXPECT_EQ(form.Find(kBVolver).GetBounds(), c.back);
    EXPECT_EQ(form.Find(kBInstalar).GetBounds(), c.install);
  }
}

// Captions, button texts and the title follow the language, while the step labels show Spanish
// texts until a run rewrites them.
TEST_F(InstallPageTest, EachLanguageSetsItsTextsAndStepLabelsStartInSpanish) {
  struct Case {
    Language language;
    const char* caption;
    const char* back;
    const char* title;
  };
  const Case cases[] = {
      {Language::Spanish, "Instalación del Noctara de la QLM. Equipo de Sistemas - Quinta Liga de Municipios",
       "Volver", "Quinta Liga de Municipios"},
      {Language::Valencian, "Instal·lació de l'Noctara de la QLM. Equipo de Sistemas - Quinta Liga de Municipios",
       "Tornar", "Quinta Lliga de Municipis"},
  };
  for (const Case& c : cases) {
    settings_.language = c.language;
    page_.ArrangeControls();
    const Form& form = page_.Form();
    EXPECT_EQ(form.Caption(), c.caption);
    EXPECT_EQ(form.Find(kBVolver).Text(), c.back);
    EXPECT_EQ(form.Find(kBInstalar).Text(), "Instalar");
    EXPECT_EQ(form.Find(kLTitulo1).Text(), c.title);
    // The notice stays hidden until an installation has finished.
    EXPECT_FALSE(form.Find(kLAviso).Visible());
    // CheckLayout returns one entry for each layout problem it finds, so an empty list means every
    // control fits.
    EXPECT_EQ(ui::CheckLayout(form), std::vector<std::string>{});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"pending Realizando comprobaciones ...", "pending Copiando archivos ...",
                                                  "pending Modificando el Registro ....",
                                                  "pending Instalando el servicio ...", "pending Iniciando el servicio ...",
                                                  "pending Instalación finalizada."}));
  }
}

// Each sleep records the labels and the buttons' state at that moment, which gives one snapshot
// per step of the run.
TEST_F(InstallPageTest, InstallMarksEachStepWhileItRunsThenEndsTheWizard) {
  settings_.language = Language::Valencian;
  std::vector<std::vector<std::string>> seen;
  std::vector<bool> buttons;
  windows_.clock.onSleep = [&] {
    seen.push_back(Labels());
    buttons.push_back(ButtonsUsable());
  };
  // The queued action runs when the form named kForm is shown modally, so clicking Instalar starts
  // the whole run inside ShowModal.
  view_.QueueModal(kForm, [this](Form& form) { view_.Click(form, kBInstalar); });
  page_.Form().ShowModal();

  ASSERT_EQ(seen.size(), 6u);
  // During the copy step: the first done, the second running, the rest untouched.
  EXPECT_EQ(seen[1], (std::vector<std::string>{"yellow Realitzant comprovacions ...", "YELLOW Copiant arxius ...",
                                               "pending Modificando el Registro ....",
                                               "pending Instalando el servicio ...", "pending Iniciando el servicio ...",
                                               "pending Instalación finalizada."}));
  // After the last step every label is yellow and only the final one is bold.
  EXPECT_EQ(seen[5], (std::vector<std::string>{"yellow Realitzant comprovacions ...", "yellow Copiant arxius ...",
                                               "yellow Modificant el Registre ...", "yellow Instal·lant el Servei ...",
                                               "yellow Iniciant el Servei ...", "YELLOW Instal·lació finalitzada."}));
  // The buttons stay disabled during every step.
  EXPECT_EQ(buttons, std::vector<bool>(6, false));
  EXPECT_EQ(page_.Form().Find(kLAviso).Text(), "Instal·lació Finalitzada. No és necessari reiniciar l'ordinador.");
  EXPECT_TRUE(page_.Form().Find(kLAviso).Visible());
  EXPECT_EQ(ui::CheckLayout(page_.Form()), std::vector<std::string>{}) << "every step text and the notice fit";
  // Once the run is over, the last label loses its bold.
  EXPECT_EQ(Labels().back(), "yellow Instal·lació finalitzada.");
  EXPECT_TRUE(exitWizard_);
  EXPECT_FALSE(page_.Form().Modal());
  EXPECT_TRUE(view_.Messages().empty());
}

// A value write refused under the product key makes the registry step (label index 2) fail. The
// page then stays open with its buttons enabled, and shows one error box.
TEST_F(InstallPageTest, ARefusedWriteLeavesItsStepMarkedAndGivesTheButtonsBack) {
  windows_.registry.Refuse(sys::RegRoot::LocalMachine, "\\SOFTWARE\\QLM\\Noctara",
                           fake::FakeRegistry::Refusal::ValueWrite);
  std::vector<std::string> afterError;
  view_.QueueModal(kForm, [&](Form& form) {
    view_.Click(form, kBInstalar);
    EXPECT_TRUE(form.Modal()) << "the page must stay after an error";
    afterError = Labels();
    EXPECT_TRUE(ButtonsUsable());
    EXPECT_FALSE(page_.Running());
    view_.ClickCloseBox(form);
  });
  page_.Form().ShowModal();
  // The failed step stays bold yellow and the next step is never started.
  EXPECT_EQ(afterError[2], "YELLOW Modificando el Registro ...");
  EXPECT_EQ(afterError[3], "pending Instalando el servicio ...");
  ASSERT_EQ(view_.Messages().size(), 1u);
  EXPECT_EQ(view_.Messages()[0].kind, ui::MessageKind::Error);
  EXPECT_EQ(view_.Messages()[0].caption, "NoctaraQLM");
  // Here the close box ends the wizard, whereas closing before any run does not, as the leaving
  // test below shows.
  EXPECT_TRUE(exitWizard_) << "leaving the page after the error ends the wizard";
  EXPECT_TRUE(windows_.shell.executions.empty());
}

// On the second sleep a run is under way. Clicking a disabled button makes the fake view throw
// logic_error, calling BInstalarClick directly must not start another run, and both kinds of close
// request are held until the run ends.
TEST_F(InstallPageTest, NoSecondRunAndNoClosingWhileOneIsGoing) {
  int sleeps = 0;
  windows_.clock.onSleep = [&] {
    if (++sleeps != 2) return;
    Form& form = page_.Form();
    EXPECT_THROW(view_.Click(form, kBInstalar), std::logic_error) << "Instalar must be disabled";
    EXPECT_THROW(view_.Click(form, kBVolver), std::logic_error) << "Volver must be disabled";
    page_.BInstalarClick();
    view_.ClickCloseBox(form);
    view_.PressKey(form, "", ui::key::kF4, ui::shift::kAlt);
    EXPECT_TRUE(form.Modal()) << "a close request waits for the end of the run";
  };
  view_.QueueModal(kForm, [this](Form& form) { view_.Click(form, kBInstalar); });
  page_.Form().ShowModal();
  // Six sleeps means exactly one run, and an office run starts three programs.
  EXPECT_EQ(sleeps, 6) << "one run of six steps";
  EXPECT_EQ(windows_.shell.executions.size(), 3u);
  EXPECT_FALSE(page_.Form().Modal());
}

// Volver and the close box return without ending the wizard, while Alt+F4 ends it. In every case
// nothing is run or copied.
TEST_F(InstallPageTest, LeavingBeforeInstallingInstallsNothing) {
  struct Case {
    const char* what;
    std::function<void(ui::FakeView&, Form&)> leave;
    bool endsWizard;
  };
  const Case cases[] = {
      {"Volver", [](ui::FakeView& view, Form& form) { view.Click(form, kBVolver); }, false},
      {"close box", [](ui::FakeView& view, Form& form) { view.ClickCloseBox(form); }, false},
      {"Alt+F4", [](ui::FakeView& view, Form& form) { view.PressKey(form, kBInstalar, ui::key::kF4, ui::shift::kAlt); },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is shared by all cases, so the flag is reset before each one.
    exitWizard_ = false;
    view_.QueueModal(kForm, [&](Form& form) { c.leave(view_, form); });
    page_.Form().ShowModal();
    EXPECT_FALSE(page_.Form().Modal());
    EXPECT_EQ(exitWizard_, c.endsWizard);
  }
  EXPECT_TRUE(windows_.shell.executions.empty());
  EXPECT_FALSE(windows_.files.Exists(kSystem + "\\vatigard.exe"));
}

// With wow64 false the check passes silently. With wow64 true it returns false and shows one error
// box containing both language texts.
TEST(InstallerKitCheck, The32BitKitOn64BitWindowsRefusesNamingThe64BitKit) {
  for (const bool wow64 : {false, true}) {
    fake::FakeWindows windows;
    windows.machine.wow64 = wow64;
    ui::FakeView view;
    ui::Application app(view, "NoctaraQLM");
    EXPECT_EQ(CheckKitFitsWindows(windows.system, app), !wow64);
    ASSERT_EQ(view.Messages().size(), wow64 ? 1u : 0u);
    if (wow64) {
      const std::string& text = view.Messages()[0].text;
      EXPECT_EQ(view.Messages()[0].kind, ui::MessageKind::Error);
      EXPECT_NE(text.find("Utilice el instalador de la carpeta de 64 bits (noctara-2.0.1-win64)"), std::string::npos);
      EXPECT_NE(text.find("Utilitze l'instal·lador de la carpeta de 64 bits (noctara-2.0.1-win64)"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace noctara::installer
