// A window program's boxes go one way: those of the shared code, shown through the shell, reach
// the application like the program's own.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/ApplicationSystem.h"
#include "tests/fake/FakeView.h"
#include "tests/fake/FakeWindows.h"
#include "common/ProgramRun.h"

namespace noctara::ui {
namespace {

TEST(ApplicationSystem, ShellBoxesBecomeTheApplicationsOwnByTheirIcon) {
  const struct {
    std::uint32_t type;
    MessageKind kind;
  } cases[] = {
      {sys::mb::kOk, MessageKind::Information},
      {sys::mb::kOk | sys::mb::kIconInformation, MessageKind::Information},
      {sys::mb::kOk | sys::mb::kIconWarning, MessageKind::Warning},
      {sys::mb::kOk | sys::mb::kIconError, MessageKind::Error},
  };
  for (const auto& c : cases) {
    fake::FakeWindows windows;
    FakeView view;
    Application app(view, "NoctaraQLM", MessageTitles::ByKind);
    ApplicationSystem routed(windows.system, app);
    EXPECT_EQ(routed.System().shell.MessageBox(sys::kNoHandle, "texto", "otro título", c.type), 1);
    ASSERT_EQ(view.Messages().size(), 1u) << c.type;
    EXPECT_EQ(view.Messages()[0].kind, c.kind) << c.type;
    EXPECT_EQ(view.Messages()[0].text, "texto");
    EXPECT_TRUE(windows.shell.boxes.empty()) << "no box of the shell's own";
  }
}

TEST(ApplicationSystem, EverythingElseReachesTheRealShell) {
  fake::FakeWindows windows;
  FakeView view;
  Application app(view, "NoctaraQLM");
  ApplicationSystem routed(windows.system, app);
  windows.shell.AddProgram("C:\\herramienta.exe");
  RunAndWait(routed.System(), ProgramStyle{sys::show::kHide}, "C:\\herramienta.exe", "-x");
  ASSERT_EQ(windows.shell.executions.size(), 1u);
  EXPECT_EQ(windows.shell.executions[0].parameters, "-x");
  // A program that cannot start: the system's text in the program's error box, with its title.
  RunAndWait(routed.System(), ProgramStyle{sys::show::kHide}, "C:\\no\\existe.exe", "");
  EXPECT_EQ(view.Messages(),
            (std::vector<RecordedMessage>{{MessageKind::Error, "Error de sistema 2.", "NoctaraQLM"}}));
  EXPECT_TRUE(windows.shell.boxes.empty());
}

TEST(ApplicationSystem, AnEscapedErrorCarriesTheProgramsTitleWhateverTheOtherBoxesCarry) {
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
