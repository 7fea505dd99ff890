// A window laid out like the profile tool's, to look at the window layer under Windows or Wine.
#include <windows.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/Pictures.h"
#include "ui/win32/Win32View.h"

using namespace noctara::ui;

namespace {

// The bold black font of field captions, unit words and buttons; kCaptionFont differs only in
// colour and captions the group boxes.
const Font kLabelFont{"Arial", 9, true, color::kBlack};
const Font kCaptionFont{"Arial", 9, true, color::kBlue};

// A caption, a number box with its arrows, and a unit, on one row of a group box.
Control& AddMinutes(Form& form, Control& group, const std::string& name, const std::string& caption, int top,
                    bool readOnly) {
  // A label sizes itself to its text, so its width is known only after SetText. The box goes 8
  // pixels past it, and the 17-pixel up-down sits flush against the 40-pixel box, leaving a
  // 7-pixel gap before the unit at boxLeft + 64.
  Control& label =
      form.Add(ControlKind::Label, name + "Label", {12, top + 3, 0, 0}, &group).SetFont(kLabelFont).SetText(caption);
  const int boxLeft = label.Left() + label.Width() + 8;
  Control& box = form.Add(ControlKind::Edit, name, {boxLeft, top, 40, 22}, &group)
                     .SetFont({"Arial", 9, true, color::kBlue})
                     .SetReadOnly(readOnly);
  // The range is set before the position, so 15 lies inside 5..60. SetAssociate then writes the
  // position into the box, so the box starts out showing "15". The name suffix "UpDown" is what
  // BuildConfirm looks the arrows up by.
  form.Add(ControlKind::UpDown, name + "UpDown", {boxLeft + 40, top, 17, 22}, &group)
      .SetRange(5, 60)
      .SetPosition(15)
      .SetAssociate(box);
  form.Add(ControlKind::Label, name + "Unit", {boxLeft + 64, top + 3, 0, 0}, &group)
      .SetFont(kLabelFont)
      .SetText("minutos");
  return box;
}

void BuildConfirm(Form& confirm, Form& main) {
  // With no close box, the dialog closes only through its buttons; Yes is the default button, so
  // Enter answers it.
  confirm.SetCaption("Restaurar").SetSize(420, 170).SetCloseBox(false);
  confirm.Add(ControlKind::Label, "Question", {20, 24, 0, 0})
      .SetFont({"Arial", 10, true, color::kBlack})
      .SetText("¿Restaurar los valores de fábrica?");
  Control& yes = confirm.Add(ControlKind::Button, "Yes", {90, 80, 110, 30}).SetText("Sí").SetDefault(true);
  Control& no = confirm.Add(ControlKind::Button, "No", {210, 80, 110, 30}).SetText("No");
  yes.SetFont(kLabelFont).onClick = [&confirm, &main] {
    // Each reset goes through SetPosition, which also rewrites the bound box. If a name is not
    // found, Find throws, the handler stops before Close, and Dispatch shows the error with the
    // dialog still open.
    for (const char* name : {"MonitorUpDown", "MainsUpDown", "BatteryUpDown"}) main.Find(name).SetPosition(15);
    confirm.Close();
    main.App().ShowMessage(MessageKind::Warning, "Se han restaurado los valores de fábrica.");
  };
  no.SetFont(kLabelFont).onClick = [&confirm] { confirm.Close(); };
}

void BuildMain(Form& form, Form& confirm) {
  form.SetCaption("Noctara - Configuración Personalizada").SetSize(800, 600).SetKeyPreview(true);
  Control& panel = form.Add(ControlKind::Panel, "Panel1", {4, 4, 786, 568});
  panel.SetBevels(BevelStyle::Raised, BevelStyle::Lowered);

  Control& title = form.Add(ControlKind::Label, "Title", {0, 20, 0, 0}, &panel)
                       .SetFont({"Arial", 16, true, color::kBlue})
                       .SetText("Configuración Personalizada");
  // The autosized title has already measured itself, so its width can centre it in the 786-pixel
  // panel.
  title.SetLeft((panel.Width() - title.Width()) / 2);
  form.Add(ControlKind::Picture, "Laptops", {24, 12, 135, 89}, &panel).SetPicture(picture::kLaptops);
  // Both emblems share one spot and the second starts hidden; the shared click handler flips both,
  // so exactly one shows at any time.
  Control& spanish = form.Add(ControlKind::Picture, "EmblemES", {panel.Width() - 129, 8, 105, 105}, &panel)
                         .SetPicture(picture::kEmblemSpanish);
  Control& valencian = form.Add(ControlKind::Picture, "EmblemVA", {panel.Width() - 129, 8, 105, 105}, &panel)
                           .SetPicture(picture::kEmblemValencian)
                           .SetVisible(false);
  spanish.onClick = valencian.onClick = [&spanish, &valencian] {
    spanish.SetVisible(!spanish.Visible());
    valencian.SetVisible(!valencian.Visible());
  };

  Control& gp1 =
      form.Add(ControlKind::GroupBox, "GP1", {24, 130, 352, 110}, &panel).SetFont(kCaptionFont).SetText("Monitor");
  AddMinutes(form, gp1, "Monitor", "Apagar el monitor tras", 32, true);
  form.Add(ControlKind::Label, "Hint", {12, 72, 0, 0}, &gp1).SetText("Use las flechas para cambiar el tiempo.");

  form.Add(ControlKind::Bevel, "Separator", {392, 130, 2, 330}, &panel);

  Control& gp2 = form.Add(ControlKind::GroupBox, "GP2", {408, 130, 352, 330}, &panel)
                     .SetFont(kCaptionFont)
                     .SetText("Suspensión del equipo");
  Control& mains = form.Add(ControlKind::GroupBox, "GP2a", {12, 28, 328, 90}, &gp2)
                       .SetFont(kCaptionFont)
                       .SetText("Con corriente alterna");
  AddMinutes(form, mains, "Mains", "Suspender tras", 36, false);
  Control& battery =
      form.Add(ControlKind::GroupBox, "GP2b", {12, 134, 328, 90}, &gp2).SetFont(kCaptionFont).SetText("Con batería");
  AddMinutes(form, battery, "Battery", "Suspender tras", 36, false);

  // With the default range 0..100, steps of 2 every 100 ms fill the bar in 50 ticks. The position
  // lands exactly on Max, so the equality test stops the timer.
  Control& progress = form.Add(ControlKind::ProgressBar, "Progress", {24, 270, 352, 18}, &panel);
  Timer& timer = form.AddTimer("Timer1", 100, true);
  timer.onTimer = [&progress, &timer] {
    progress.SetPosition(progress.Position() + 2);
    if (progress.Position() == progress.Max()) timer.SetEnabled(false);
  };

  Control& save = form.Add(ControlKind::Button, "Save", {184, 500, 130, 34}, &panel)
                      .SetFont(kLabelFont)
                      .SetText("Guardar")
                      .SetPicture(picture::kGlyphSave)
                      .SetDefault(true);
  Control& restore = form.Add(ControlKind::Button, "Restore", {328, 500, 130, 34}, &panel)
                         .SetFont(kLabelFont)
                         .SetText("Restaurar")
                         .SetPicture(picture::kGlyphRestore);
  Control& exit = form.Add(ControlKind::Button, "Exit", {472, 500, 130, 34}, &panel)
                      .SetFont(kLabelFont)
                      .SetText("Salir")
                      .SetPicture(picture::kGlyphExit);

  save.onClick = [&form] {
    // The up-down follows the box only while the box holds a number, clamped to 5..60, so a
    // mismatch with atoi flags bad input. "75" gives position 60 against 75, and "abc" keeps the
    // old position against 0. Dispatch shows the thrown error.
    const std::string minutes = form.Find("Mains").Text();
    if (form.Find("MainsUpDown").Position() != std::atoi(minutes.c_str())) {
      throw std::runtime_error("El tiempo con corriente alterna debe estar entre 5 y 60 minutos");
    }
    form.App().ShowMessage(MessageKind::Information, "Configuración guardada: " + minutes + " minutos.");
  };
  restore.onClick = [&confirm] { confirm.ShowModal(); };
  exit.onClick = [&form] { form.Close(); };
  form.onKeyDown = [&form](int& key, ShiftState shift) {
    // With KeyPreview on, the form sees Alt+F4 first; setting key to 0 keeps it from the focused
    // control's handler and makes HandleKeyDown report it swallowed.
    if (key == key::kF4 && shift == shift::kAlt) {
      key = 0;
      form.App().ShowMessage(MessageKind::Information, "Use el botón Salir para cerrar.");
    }
  };
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Win32View view;
  Application app(view, "Noctara");
  // Each form's handlers hold references to the other, so both are built before Run and live until
  // WinMain returns; Run returns once the main form is closed.
  Form main(app, "Main");
  Form confirm(app, "Confirm");
  BuildMain(main, confirm);
  BuildConfirm(confirm, main);
  app.Run(main);
  return 0;
}
