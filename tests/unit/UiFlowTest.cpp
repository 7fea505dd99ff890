// Running forms over the fake view: modal displays, message and error boxes, timers and keys.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "tests/fake/FakeView.h"
#include "ui/Form.h"

namespace noctara::ui {
namespace {

using Log = std::vector<std::string>;

// Members are built in the order they are declared: the view, then the application on it, then
// Main, then the Save button added to Main. Moving a declaration above what it uses would make it
// use an object that is not built yet. events records Main's show and close hooks.
class UiFlowTest : public ::testing::Test {
 protected:
  UiFlowTest() {
    main.onShow = [this] { events.push_back("shown"); };
    main.onClose = [this] { events.push_back("closing"); };
  }
  FakeView view;
  Application app{view, "Noctara"};
  Form main{app, "Main"};
  Control& save = main.Add(ControlKind::Button, "Save", {10, 10, 90, 25}).SetText("Guardar");
  Log events;
};

// An exception from a click handler does not escape Run. It becomes an error box titled with the
// application name, its text ending in a full stop added by the application, and the form stays
// modal until the close box is clicked.
TEST_F(UiFlowTest, ErrorEscapingAHandlerShowsTheErrorBoxAndTheFormCarriesOn) {
  save.onClick = [] { throw std::runtime_error("No se pudo escribir en el registro"); };
  view.QueueModal("Main", [this](Form& form) {
    view.Click(form, "Save");
    EXPECT_TRUE(form.Modal());
    view.ClickCloseBox(form);
  });
  app.Run(main);
  EXPECT_EQ(view.Messages(),
            (std::vector<RecordedMessage>{{MessageKind::Error, "No se pudo escribir en el registro.", "Noctara"}}));
  EXPECT_FALSE(main.Modal());
}

// Each ShowModal takes the next queued script for its form. Options is shown inside Save's
// handler, so its script runs nested and its box falls between the two boxes of the outer handler.
// Main's onShow fires once and onClose once.
TEST_F(UiFlowTest, ScriptedModalFlowsNestAndMessagesAreRecordedInOrder) {
  Form options(app, "Options");
  options.Add(ControlKind::Button, "Accept", {}).onClick = [&] {
    app.ShowMessage(MessageKind::Warning, "Se reiniciará el equipo");
    options.Close();
  };
  save.onClick = [&] {
    app.ShowMessage(MessageKind::Information, "Configuración guardada");
    options.ShowModal();
    app.ShowMessage(MessageKind::Information, "De vuelta");
  };
  view.QueueModal("Main", [this](Form& form) {
    view.Click(form, "Save");
    form.Close();
  });
  view.QueueModal("Options", [this](Form& form) { view.Click(form, "Accept"); });

  app.Run(main);

  EXPECT_EQ(view.Messages(), (std::vector<RecordedMessage>{
                                 {MessageKind::Information, "Configuración guardada", "Noctara"},
                                 {MessageKind::Warning, "Se reiniciará el equipo", "Noctara"},
                                 {MessageKind::Information, "De vuelta", "Noctara"},
                             }));
  EXPECT_EQ(view.Log(), (Log{"modal Main", "modal Options", "close Options", "close Main"}));
  EXPECT_EQ(events, (Log{"shown", "closing"}));
}

// Hide and Show do not end the modal loop. Show fires onShow again, and a click on the hidden form
// raises logic_error.
TEST_F(UiFlowTest, HidingAndShowingKeepsTheModalDisplay) {
  view.QueueModal("Main", [this](Form& form) {
    form.Hide();
    EXPECT_THROW(view.Click(form, "Save"), std::logic_error);
    form.Show();
    form.Repaint();
    EXPECT_TRUE(form.Modal());
    form.Close();
  });
  main.ShowModal();
  EXPECT_EQ(view.Log(), (Log{"modal Main", "hide Main", "show Main", "repaint Main", "close Main"}));
  EXPECT_EQ(events, (Log{"shown", "shown", "closing"}));
}

// A script that returns with the form still open makes ShowModal raise and leaves the form not
// modal. The second call raises because the only queued script was used up.
TEST_F(UiFlowTest, ScriptThatLeavesTheFormOpenOrIsMissingIsAnError) {
  view.QueueModal("Main", [](Form&) {});
  EXPECT_THROW(main.ShowModal(), std::logic_error);
  EXPECT_FALSE(main.Modal());
  EXPECT_THROW(main.ShowModal(), std::logic_error);
}

// The timer starts disabled, so firing it raises. The handler disables it on the third tick, after
// which the view reports it stopped and a fourth firing raises again.
TEST_F(UiFlowTest, TimerFiresWhileEnabledAndStopsWhenDisabled) {
  Timer& timer = main.AddTimer("Timer1", 100, false);
  int ticks = 0;
  timer.onTimer = [&] {
    if (++ticks == 3) timer.SetEnabled(false);
  };
  EXPECT_THROW(view.FireTimer(main, "Timer1"), std::logic_error);
  timer.SetEnabled(true);
  for (int i = 0; i < 3; ++i) view.FireTimer(main, "Timer1");
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(view.TimerRunning(timer));
  EXPECT_THROW(view.FireTimer(main, "Timer1"), std::logic_error);
}

// The box changes state before onClick runs, so the first click reads checked and the second
// unchecked.
TEST_F(UiFlowTest, CheckBoxTogglesBeforeItsClickHandlerRuns) {
  Control& box = main.Add(ControlKind::CheckBox, "Restart", {}).SetText("Reiniciar al terminar");
  box.onClick = [&] { events.push_back(box.Checked() ? "checked" : "unchecked"); };
  view.QueueModal("Main", [this](Form& form) {
    view.Click(form, "Restart");
    view.Click(form, "Restart");
    form.Close();
  });
  main.ShowModal();
  EXPECT_EQ(events, (Log{"shown", "checked", "unchecked", "closing"}));
}

// Adds a focused Edit1 whose key handler logs each key code it receives.
class UiKeyTest : public UiFlowTest {
 protected:
  UiKeyTest() {
    edit.onKeyDown = [this](int& key, ShiftState) { events.push_back("edit " + std::to_string(key)); };
  }
  Control& edit = main.Add(ControlKind::Edit, "Edit1", {10, 40, 40, 21});
};

// With preview, the form's handler runs first, logged as 115 for F4 and 65 for 'A'. Zeroing the
// key keeps F4 from the edit and keeps the form open, while 'A' goes on to the edit.
TEST_F(UiKeyTest, KeyPreviewSeesAltF4BeforeTheControlAndCanSwallowIt) {
  main.SetKeyPreview(true);
  main.onKeyDown = [this](int& key, ShiftState shift) {
    events.push_back("form " + std::to_string(key));
    if (key == key::kF4 && shift == shift::kAlt) key = 0;
  };
  view.QueueModal("Main", [this](Form& form) {
    view.PressKey(form, "Edit1", key::kF4, shift::kAlt);
    EXPECT_TRUE(form.Modal());
    view.PressKey(form, "Edit1", 'A', shift::kNone);
    form.Close();
  });
  main.ShowModal();
  EXPECT_EQ(events, (Log{"shown", "form 115", "form 65", "edit 65", "closing"}));
}

// Without preview the form's handler never runs. Alt+F4 reaches the edit unswallowed and closes
// the form, so the script needs no Close.
TEST_F(UiKeyTest, WithoutKeyPreviewOnlyTheFocusedControlSeesTheKeyAndAltF4Closes) {
  main.onKeyDown = [this](int& key, ShiftState) { events.push_back("form " + std::to_string(key)); };
  view.QueueModal("Main", [this](Form& form) { view.PressKey(form, "Edit1", key::kF4, shift::kAlt); });
  main.ShowModal();
  EXPECT_EQ(events, (Log{"shown", "edit 115", "closing"}));
}

// Return clicks nothing before Save is made the default button, clicks Save once after that, and
// clicks nothing once the edit zeroes the key, for one click in all.
TEST_F(UiKeyTest, EnterClicksTheDefaultButtonUnlessSwallowed) {
  int clicks = 0;
  save.onClick = [&clicks] { ++clicks; };
  view.QueueModal("Main", [this](Form& form) {
    view.PressKey(form, "Edit1", key::kReturn, shift::kNone);
    save.SetDefault(true);
    view.PressKey(form, "Edit1", key::kReturn, shift::kNone);
    edit.onKeyDown = [](int& key, ShiftState) { key = 0; };
    view.PressKey(form, "Edit1", key::kReturn, shift::kNone);
    form.Close();
  });
  main.ShowModal();
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace noctara::ui
