// The layout check: overlapping visible siblings and texts too big for their controls, measured
// with the fake metrics (Arial 10: 6 pixels a character, 13 high).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "tests/fake/FakeView.h"
#include "ui/Form.h"
#include "ui/LayoutCheck.h"
#include "ui/Pictures.h"

namespace noctara::ui {
namespace {

using Faults = std::vector<std::string>;

// Each case builds a form from nothing and expects exactly the list of faults, in order, that
// CheckLayout returns; an empty list means a layout the check accepts.
TEST(UiLayoutCheck, FindsOverlapsAndTextsThatDoNotFit) {
  const Font arial10{"Arial", 10, false, color::kBlack};
  struct Case {
    const char* name;
    std::function<void(Form&)> build;
    Faults faults;
  };
  // Adds a control with the Arial 10 font and the given text and returns it, so a case can go on
  // chaining setters such as SetVisible; a null parent puts the control straight on the form.
  auto add = [&arial10](Form& form, ControlKind kind, const char* name, Bounds bounds, const char* text,
                        Control* parent = nullptr) -> Control& {
    return form.Add(kind, name, bounds, parent).SetFont(arial10).SetText(text);
  };
  // A fault names the form, then either the two overlapping controls or the size the text needs
  // against the room left inside the control. The edit box E of 52x16 leaves 44x12, eight pixels
  // less across and four less down, which is too low for text 13 high. The fixed label keeps its
  // 65 width because auto-size is off before SetBounds, and eleven characters need 66.
  const Case cases[] = {
      {"side by side, edges touching",
       [&](Form& f) {
         // Zero sizes give way to the measured text. B starts at x 18, just where A's 18 pixels
         // end, and C starts at y 13, just below A, so edges that only touch are no overlap.
         add(f, ControlKind::Label, "A", {0, 0, 0, 0}, "Uno");  // 18 wide
         add(f, ControlKind::Label, "B", {18, 0, 0, 0}, "Dos");
         add(f, ControlKind::Label, "C", {0, 13, 0, 0}, "Tres");
       },
       {}},
      {"overlapping by a pixel",
       [&](Form& f) {
         // A covers x 0 to 49 and y 0 to 20.
         add(f, ControlKind::Edit, "A", {0, 0, 50, 21}, "");
         // B's corner at (49, 20) is A's last pixel, so one shared pixel is enough for a fault.
         add(f, ControlKind::Edit, "B", {49, 20, 50, 21}, "");
       },
       {"Main: A and B overlap"}},
      {"one of them hidden",
       [&](Form& f) {
         add(f, ControlKind::Edit, "A", {0, 0, 50, 21}, "");
         // A hidden sibling takes no part in the overlap check.
         add(f, ControlKind::Edit, "B", {10, 0, 50, 21}, "").SetVisible(false);
       },
       {}},
      {"inside a hidden container",
       [&](Form& f) {
         // The panel is hidden while its children keep their own flag, so the children count as
         // hidden too and their overlap is not reported.
         Control& panel = add(f, ControlKind::Panel, "P", {0, 0, 200, 100}, "").SetVisible(false);
         add(f, ControlKind::Edit, "A", {0, 0, 50, 21}, "", &panel);
         add(f, ControlKind::Edit, "B", {10, 0, 50, 21}, "", &panel);
       },
       {}},
      {"at the same place in different containers",
       [&](Form& f) {
         Control& left = add(f, ControlKind::Panel, "P1", {0, 0, 100, 100}, "");
         Control& right = add(f, ControlKind::Panel, "P2", {100, 0, 100, 100}, "");
         // A and B share coordinates, but each is placed within its own panel and only siblings
         // are compared; the panels themselves only touch at x 100.
         add(f, ControlKind::Edit, "A", {0, 0, 50, 21}, "", &left);
         add(f, ControlKind::Edit, "B", {0, 0, 50, 21}, "", &right);
       },
       {}},
      {"a control and its container",
       [&](Form& f) {
         Control& group = add(f, ControlKind::GroupBox, "G", {0, 0, 200, 100}, "Grupo");
         // A child lying inside its container is not an overlap.
         add(f, ControlKind::Edit, "A", {0, 0, 50, 21}, "", &group);
       },
       {}},
      {"a label marked to lie over a picture, and one not marked",
       [&](Form& f) {
         // Added without the helper, with no font or text, since the picture only needs its
         // bounds.
         f.Add(ControlKind::Picture, "Fondo", {0, 0, 135, 89}).SetPicture(picture::kLaptops);
         // The over-picture mark exempts Encima from overlapping the picture, while Tapa,
         // unmarked, is reported against Fondo.
         add(f, ControlKind::Label, "Encima", {10, 10, 0, 0}, "Hola").SetOverPicture(true);
         add(f, ControlKind::Label, "Tapa", {10, 40, 0, 0}, "Adios");
       },
       {"Main: Fondo and Tapa overlap"}},
      {"a fixed label too narrow",
       [&](Form& f) { add(f, ControlKind::Label, "L", {}, "Texto largo").SetAutoSize(false).SetBounds({0, 0, 65, 13}); },
       {"Main: the text of L needs 66x13 and has 65x13"}},
      {"a number box one pixel too low",
       [&](Form& f) { add(f, ControlKind::Edit, "E", {0, 0, 52, 16}, "30"); },
       {"Main: the text of E needs 12x13 and has 44x12"}},
      {"a button's text beside its glyph",
       [&](Form& f) {
         // Fifteen characters need 90 pixels, and without a glyph the 98-wide button gives room
         // enough.
         add(f, ControlKind::Button, "Sin", {0, 0, 98, 25}, "Guardar y Salir");
         // With a glyph the 117-wide button leaves only 89 by 21, 28 pixels taken across and four
         // down, one pixel short.
         add(f, ControlKind::Button, "Con", {0, 30, 117, 25}, "Guardar y Salir").SetPicture(picture::kGlyphSave);
       },
       {"Main: the text of Con needs 90x13 and has 89x21"}},
      {"a group caption and a check box text",
       [&](Form& f) {
         // A group box leaves 95 of its 111 pixels across to the caption, and all 40 of its
         // height.
         add(f, ControlKind::GroupBox, "G", {0, 0, 111, 40}, "Perfil de Ahorro");  // 96 wide
         // A check box leaves 101 of its 119 pixels across, the other 18 taken beside the text,
         // and its full height of 17.
         add(f, ControlKind::CheckBox, "C", {0, 50, 119, 17}, "Aplicar al inicio");  // 102 wide
       },
       {"Main: the text of G needs 96x13 and has 95x40", "Main: the text of C needs 102x13 and has 101x17"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh view, application and form per case keeps the names A and B from clashing between
    // cases; the form's name Main begins each fault.
    FakeView view;
    Application app{view, "Noctara"};
    Form form{app, "Main"};
    c.build(form);
    EXPECT_EQ(CheckLayout(form), c.faults);
  }
}

}  // namespace
}  // namespace noctara::ui
