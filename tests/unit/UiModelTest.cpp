// The form model: self-sizing labels, up-downs bound to edit boxes, lookup and the default button.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/Application.h"
#include "tests/fake/FakeView.h"
#include "ui/Form.h"

namespace noctara::ui {
namespace {

// Members are built in the order they are declared, so the view exists before the application that
// uses it, and the application before the form.
class UiModelTest : public ::testing::Test {
 protected:
  FakeView view;
  Application app{view, "Noctara"};
  Form form{app, "Main"};
};

struct LabelCase {
  std::string text;
  int size;
  int width;  // code points x round(size x 0.6)
  int height;
};

TEST_F(UiModelTest, SelfSizingLabelMeasuresItsTextInItsFont) {
  // At size 10 each code point is 6 pixels. At size 8, round(4.8) = 5 gives 13 x 5 = 65, and at
  // size 14, round(8.4) = 8 gives 7 x 8 = 56. The accented letter counts once although it takes
  // two bytes, and an empty text still keeps the full height.
  const LabelCase cases[] = {
      {"", 10, 0, 13},
      {"Minutos", 10, 42, 13},
      {"Configuración", 10, 78, 13},  // 13 code points in 14 bytes
      {"Configuración", 8, 65, 11},
      {"Minutos", 14, 56, 19},
  };
  // One label serves every case, so each font and text change must measure again; the requested
  // 200x50 gives way to the measurement, while the position 16, 24 stays.
  Control& label = form.Add(ControlKind::Label, "Label1", {16, 24, 200, 50});
  for (const auto& c : cases) {
    label.SetFont({"Arial", c.size, true, color::kBlack}).SetText(c.text);
    EXPECT_EQ(label.GetBounds(), (Bounds{16, 24, c.width, c.height})) << c.text << " at " << c.size;
  }
}

TEST_F(UiModelTest, SelfSizingLabelFollowsAFontChangeAndIgnoresRequestedSize) {
  Control& label = form.Add(ControlKind::Label, "Label1", {0, 0, 0, 0}).SetText("Configuración");
  label.SetFont({"Arial", 10, true, color::kBlue});
  EXPECT_EQ(label.Width(), 78);
  // On a self-sizing label SetBounds keeps only the position, and the measured size wins.
  label.SetBounds({5, 6, 300, 40});
  EXPECT_EQ(label.GetBounds(), (Bounds{5, 6, 78, 13}));
  // Layout arithmetic reads the width right after the text changes.
  label.SetText("Perfil");
  // Six characters at 6 pixels each.
  EXPECT_EQ(label.Width(), 36);
}

TEST_F(UiModelTest, LabelWithoutAutoSizeAndOtherControlsKeepTheirBounds) {
  // With auto-size turned off before the text is set, the label keeps the given box; the button
  // never resizes to its text either.
  Control& fixed = form.Add(ControlKind::Label, "Fixed", {1, 2, 300, 40}).SetAutoSize(false).SetText("Texto largo");
  Control& button = form.Add(ControlKind::Button, "Save", {10, 20, 90, 25}).SetText("Guardar los cambios");
  EXPECT_EQ(fixed.GetBounds(), (Bounds{1, 2, 300, 40}));
  EXPECT_EQ(button.GetBounds(), (Bounds{10, 20, 90, 25}));
}

class UiUpDownTest : public UiModelTest {
 protected:
  // Runs after the members below are set up, so both controls exist; binding copies the position
  // 10 into the box.
  UiUpDownTest() { upDown.SetRange(5, 60).SetPosition(10).SetAssociate(edit); }
  // Declared after the base's form, so the form is ready when these controls are added.
  Control& edit = form.Add(ControlKind::Edit, "Minutes", {10, 10, 40, 21});
  Control& upDown = form.Add(ControlKind::UpDown, "MinutesUpDown", {50, 10, 16, 21});
};

TEST_F(UiUpDownTest, BindingShowsThePositionInTheBox) {
  EXPECT_EQ(edit.Text(), "10");
  upDown.SetPosition(25);
  EXPECT_EQ(edit.Text(), "25");
  // Above the top of the range, 60, the position is clamped, and the box shows the clamped value.
  upDown.SetPosition(99);
  EXPECT_EQ(upDown.Position(), 60);
  EXPECT_EQ(edit.Text(), "60");
}

// The cases run in order on the same pair, and their results depend on that order. A text that is
// not a number, such as "abc", "-" or "+-7", leaves the position where the case before put it: 5
// after "2", 60 after "60", 40 after "+40". Numbers outside 5 to 60 are clamped, and blanks around
// a number are accepted. In every case the box keeps the text exactly as typed.
TEST_F(UiUpDownTest, PositionFollowsTheNumberInTheBoxAndTheTextStaysAsTyped) {
  const struct {
    std::string text;
    int position;
  } cases[] = {
      {"30", 30}, {" 45 ", 45}, {"75", 60}, {"2", 5}, {"abc", 5}, {"", 5}, {"12x", 5}, {"60", 60}, {"-", 60},
      {"+40", 40}, {"+", 40}, {"+-7", 40}, {"4 0", 40}, {"040", 40}, {"-3", 5},
  };
  for (const auto& c : cases) {
    edit.SetText(c.text);
    EXPECT_EQ(edit.Text(), c.text);
    EXPECT_EQ(upDown.Position(), c.position) << '"' << c.text << '"';
  }
}

// Each step starts from the number in the box. "75" is held at 60, so +1 stays at 60 and -1 gives
// 59.
TEST_F(UiUpDownTest, ArrowsStepByOneWithinTheRangeWithoutWrapping) {
  const struct {
    std::string before;
    int delta;
    std::string after;
  } cases[] = {
      {"30", +1, "31"}, {"30", -1, "29"}, {"60", +1, "60"}, {"5", -1, "5"}, {"75", +1, "60"}, {"75", -1, "59"},
  };
  int clicks = 0;
  // The handler counts every arrow press, including those that leave the value unchanged, so six
  // cases give six calls.
  upDown.onClick = [&clicks] { ++clicks; };
  for (const auto& c : cases) {
    edit.SetText(c.before);
    form.HandleUpDown(upDown, c.delta);
    EXPECT_EQ(edit.Text(), c.after) << c.before << " " << c.delta;
    EXPECT_EQ(upDown.Position(), std::stoi(c.after));
  }
  EXPECT_EQ(clicks, 6);
}

TEST_F(UiUpDownTest, OnlyAnUpDownBindsToAnEditBox) {
  Control& label = form.Add(ControlKind::Label, "Label1", {});
  // Only an edit box can be the associate, and only an up-down can bind to one.
  EXPECT_THROW(upDown.SetAssociate(label), std::invalid_argument);
  EXPECT_THROW(edit.SetAssociate(edit), std::invalid_argument);
}

TEST_F(UiModelTest, ControlsAreFoundByNameAndNestOnlyInContainers) {
  Control& group = form.Add(ControlKind::GroupBox, "GP2", {8, 8, 300, 200});
  Control& inner = form.Add(ControlKind::GroupBox, "GP2a", {8, 20, 140, 80}, &group);
  Control& edit = form.Add(ControlKind::Edit, "Edit1", {8, 20, 40, 21}, &inner);
  EXPECT_EQ(&form.Find("Edit1"), &edit);
  EXPECT_EQ(form.Find("Edit1").Parent(), &inner);
  EXPECT_THROW(form.Find("Edit2"), std::invalid_argument);
  // Names are unique across the whole form, not per container, so Edit1 is refused at the top even
  // though the first one lies two groups down.
  EXPECT_THROW(form.Add(ControlKind::Edit, "Edit1", {}), std::invalid_argument);
  // An edit box cannot hold controls.
  EXPECT_THROW(form.Add(ControlKind::Label, "Label1", {}, &edit), std::invalid_argument);
  Form other(app, "Other");
  // A parent that belongs to another form is refused.
  EXPECT_THROW(other.Add(ControlKind::Label, "Label1", {}, &group), std::invalid_argument);
}

TEST_F(UiModelTest, HiddenOrDisabledContainerHidesOrDisablesWhatItHolds) {
  Control& group = form.Add(ControlKind::GroupBox, "GP1", {});
  Control& button = form.Add(ControlKind::Button, "Save", {}, &group);
  EXPECT_TRUE(button.Showing());
  group.SetVisible(false);
  // Visible reports the control's own flag, Showing also looks at its containers, and Usable looks
  // at their enabled state.
  EXPECT_TRUE(button.Visible());
  EXPECT_FALSE(button.Showing());
  group.SetVisible(true).SetEnabled(false);
  EXPECT_TRUE(button.Showing());
  EXPECT_FALSE(button.Usable());
}

TEST_F(UiModelTest, OneDefaultButtonPerForm) {
  Control& save = form.Add(ControlKind::Button, "Save", {}).SetDefault(true);
  Control& exit = form.Add(ControlKind::Button, "Exit", {});
  EXPECT_EQ(form.DefaultButton(), &save);
  // Making Exit the default clears Save's flag, so a form has at most one default button.
  exit.SetDefault(true);
  EXPECT_FALSE(save.IsDefault());
  EXPECT_EQ(form.DefaultButton(), &exit);
  exit.SetDefault(false);
  // Clearing the only default leaves the form with none.
  EXPECT_EQ(form.DefaultButton(), nullptr);
}

TEST_F(UiModelTest, MemoIsClearedAndRefilledLineByLine) {
  Control& memo = form.Add(ControlKind::Memo, "Log", {});
  memo.AddLine("Copiando archivos").AddLine("Listo");
  // ClearLines returns the memo, so the refill chains onto it.
  memo.ClearLines().AddLine("Instalación completada");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{"Instalación completada"}));
}

}  // namespace
}  // namespace noctara::ui
