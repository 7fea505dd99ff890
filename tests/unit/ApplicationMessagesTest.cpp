// The titles of a window program's boxes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "tests/fake/FakeView.h"

namespace noctara::ui {
namespace {

TEST(ApplicationMessages, AnEscapedErrorCarriesTheProgramsTitleWhateverTheOtherBoxesCarry) {
  for (const MessageTitles titles : {MessageTitles::ProgramTitle, MessageTitles::ByKind}) {
    FakeView view;
    Application app(view, "NoctaraQLM", titles);
    app.Dispatch([] { throw std::runtime_error("Acceso denegado"); });
    app.ShowMessage(MessageKind::Warning, "aviso");
    const std::string warningTitle = titles == MessageTitles::ByKind ? "Warning" : "NoctaraQLM";
    EXPECT_EQ(view.Messages(), (std::vector<RecordedMessage>{{MessageKind::Error, "Acceso denegado.", "NoctaraQLM"},
                                                             {MessageKind::Warning, "aviso", warningTitle}}));
  }
}

}  // namespace
}  // namespace noctara::ui
