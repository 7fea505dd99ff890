#include "installer/LanguagePage.h"

#include "installer/AboutAddress.h"
#include "ui/Pictures.h"

namespace noctara::installer {
namespace {

using ui::ControlKind;
using namespace fidioma;

constexpr int kClientWidth = 623;
constexpr int kClientHeight = 456;

ui::Font ButtonFont() { return {"Arial", 10, true, ui::color::kBlack}; }

}  // namespace

LanguagePage::LanguagePage(sys::System& system, ui::Application& app, WizardGlobals& globals, ui::PageSequencer& sequencer)
    : system_(system), globals_(globals), sequencer_(sequencer), form_(app, kForm) {
  form_.SetBorder(ui::BorderStyle::Fixed).SetCloseBox(false);
  form_.SetCaption("Selección del Idioma / Selección de la llengua");
  form_.SetClientSize(kClientWidth, kClientHeight);
  sequencer_.WatchExitKey(form_);

  ui::Control& group = form_.Add(ControlKind::GroupBox, kGB, {8, 8, 607, 392});
  group.SetText(" Selección del Idioma del instalador  / Selecció de la llengua del instal.lador")
      .SetFont({"Arial", 10, true, ui::color::kBlue});
  form_.Add(ControlKind::Button, kSpeedButton1, {90, 30, 200, 300}, &group)
      .SetPicture(ui::picture::kLanguageSpanish)
      .onClick = [this] { SpeedButton1Click(); };
  form_.Add(ControlKind::Button, kSpeedButton2, {317, 30, 200, 300}, &group)
      .SetPicture(ui::picture::kLanguageValencian)
      .onClick = [this] { SpeedButton2Click(); };
  form_.Add(ControlKind::Button, kBitBtn2, {466, 350, 125, 25}, &group)
      .SetText("&Acerca de")
      .SetFont(ButtonFont())
      .SetPicture(ui::picture::kGlyphAbout)
      .onClick = [this] { BitBtn2Click(); };
  form_.Add(ControlKind::Button, kBitBtn1, {8, 412, 607, 34})
      .SetText("Salir sin instalar el programa / Eixir sense instal.lar l'aplicació")
      .SetFont(ButtonFont())
      .SetPicture(ui::picture::kGlyphExit)
      .onClick = [this] { BitBtn1Click(); };
}

void LanguagePage::SpeedButton1Click() { Choose(Language::Spanish); }

void LanguagePage::SpeedButton2Click() { Choose(Language::Valencian); }

void LanguagePage::Choose(Language language) {
  globals_.language = language;
  if (nextPage_ != nullptr) sequencer_.Advance(form_, *nextPage_);
}

void LanguagePage::BitBtn2Click() {
  // The browser runs as the logged-on user, not with the installer's elevated rights, whenever his
  // desktop shell can start it. Whether a browser opened is not looked at.
  const std::string address = AboutAddress(system_);
  if (system_.shell.ShellExecuteAsDesktopUser("open", address, sys::show::kShowNormal)) return;
  system_.shell.ShellExecute(system_.shell.GetActiveWindow(), "open", address, "", "", sys::show::kShowNormal);
}

void LanguagePage::BitBtn1Click() { form_.Close(); }

}  // namespace noctara::installer
