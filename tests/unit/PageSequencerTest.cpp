// A chain of three pages over the fake view: back returns one page, the exit flag unwinds all.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/Application.h"
#include "tests/fake/FakeView.h"
#include "ui/Form.h"
#include "ui/PageSequencer.h"

namespace noctara::ui {
namespace {

using Log = std::vector<std::string>;

// Closing C by its box shows B again and closes it, then does the same for A. Alt+F4 and ExitFrom
// instead set the exit flag, so B and A close without being shown again.
TEST(PageSequencer, BackReturnsOnePageAndTheExitFlagUnwindsTheChain) {
  struct Case {
    const char* name;
    std::function<void(FakeView&, PageSequencer&, Form&)> onLast;
    Log log;
    bool exiting;
  };
  const Case cases[] = {
      {"closed", [](FakeView& view, PageSequencer&, Form& f) { view.ClickCloseBox(f); },
       {"modal A", "hide A", "modal B", "hide B", "modal C", "close C", "show B", "close B", "show A", "close A"},
       false},
      {"Alt+F4", [](FakeView& view, PageSequencer&, Form& f) { view.PressKey(f, "", key::kF4, shift::kAlt); },
       {"modal A", "hide A", "modal B", "hide B", "modal C", "close C", "close B", "close A"}, true},
      {"ended by the page", [](FakeView&, PageSequencer& sequencer, Form& f) { sequencer.ExitFrom(f); },
       {"modal A", "hide A", "modal B", "hide B", "modal C", "close C", "close B", "close A"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeView view;
    Application app(view, "Noctara");
    bool exitFlag = false;
    PageSequencer sequencer(exitFlag);
    Form a(app, "A"), b(app, "B"), last(app, "C");
    for (Form* page : {&a, &b, &last}) sequencer.WatchExitKey(*page);
    // goOnTo builds the action queued for a page. It advances from f to next, and once that
    // returns, the test closes f by its box only while f is still modal.
    auto goOnTo = [&](Form& next) {
      return [&](Form& f) {
        sequencer.Advance(f, next);
        if (f.Modal()) view.ClickCloseBox(f);
      };
    };
    view.QueueModal("A", goOnTo(b));
    view.QueueModal("B", goOnTo(last));
    view.QueueModal("C", [&](Form& f) { c.onLast(view, sequencer, f); });
    // Running A starts the chain. Each queued action fires when its page's modal loop starts, so
    // the whole chain, with every hide, show and close in the log, happens inside this one call.
    app.Run(a);
    EXPECT_EQ(view.Log(), c.log);
    EXPECT_EQ(sequencer.Exiting(), c.exiting);
    // WatchExitKey is expected to leave key preview switched on; page A is the one checked.
    EXPECT_TRUE(a.KeyPreview());
  }
}

}  // namespace
}  // namespace noctara::ui
