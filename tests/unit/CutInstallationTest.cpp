// An installation cut off after any of its steps (the installer killed, the computer switched
// off): the uninstaller, in its window or unattended, leaves nothing of the system behind, and a
// new installation afterwards works.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/settings/RegistrySchema.h"
#include "common/setup/ServiceControl.h"
#include "common/text/Text.h"
#include "installer/UnattendedInstall.h"
#include "installer/install/RunInstallation.h"
#include "tests/fake/FakeView.h"
#include "tests/unit/InstallerTest.h"
#include "ui/Application.h"
#include "uninstaller/UnattendedUninstall.h"
#include "uninstaller/UninstallProgressWindow.h"

namespace noctara {
namespace {

using installer::InstallStep;

const std::string kLog = "C:\\Temp\\noctara.log";
const std::string kSystem = installer::kSystem;
const std::string kProgramFolder = installer::kProgramFolder;
const std::string kShortcutFolder = installer::kCommonPrograms + "\\Noctara de la QLM";
const std::string kRunOnce = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";

// The process ends where it stands: nothing after the throw runs.
struct PowerCut {};

// Shows nothing, and cuts the run once the given step's actions have run.
class CutAfter : public installer::StepDisplay {
 public:
  explicit CutAfter(InstallStep step) : step_(step) {}
  void StepBegins(InstallStep) override {}
  void StepEnds(InstallStep step) override {
    if (step == step_) throw PowerCut{};
  }
  void ShowFinalNotice() override {}
  void ShowWarning(const std::string&) override {}
  void ShowError(const std::string&) override {}
  void Note(const std::string&) override {}

 private:
  InstallStep step_;
};

// A Windows 7 with the kit, no service of ours, an administrator; the service program registers
// the service with /install and removes it with /uninstall, as the real one does.
struct Computer {
  Computer() {
    installer::ArrangeKit(windows);
    windows.services.services.clear();
    windows.processes.processTokenGroups = {{"S-1-5-32-544", 0x0F}};
    windows.files.CreateDirectory("C:\\Temp");
    windows.files.moduleFileName = installer::kKit + "\\Instalador.exe";
    windows.shell.onStart = [this](const fake::FakeShell::Execution& run) {
      if (AsciiLower(run.file) != AsciiLower(kSystem + "\\vatigard.exe")) return;
      if (run.parameters == "/install /silent") windows.services.Install("NoctaraQLM");
      if (run.parameters == "/uninstall /silent") windows.services.services.erase("noctaraqlm");
    };
  }

  void InstallCutAfter(InstallStep step) {
    CutAfter display(step);
    EXPECT_THROW(installer::RunInstallation(windows.system, installer::OfficeSettings(),
                                            {installer::kInstallerStyle, "", installer::kKit + "\\"}, display),
                 PowerCut);
  }

  int UninstallQuietly() {
    return uninstaller::RunUnattendedUninstallation(
        windows.system, uninstaller::ParseUninstallerCommand({"/quiet", "/log=" + kLog}));
  }

  // The window's run to its end; what it said.
  std::vector<ui::RecordedMessage> UninstallInTheWindow() {
    ui::FakeView view;
    ui::Application app(view, "NoctaraQLM");
    uninstaller::UninstallProgressWindow window(windows.system, app);
    view.QueueModal(uninstaller::funinstall::kForm, [&view](ui::Form& form) {
      view.FireTimer(form, uninstaller::funinstall::kTimer1);
      view.FireTimer(form, uninstaller::funinstall::kTimer2);
    });
    app.Run(window.Form());
    EXPECT_FALSE(window.Form().Modal());
    return view.Messages();
  }

  int InstallQuietly() {
    return installer::RunUnattendedInstallation(
        windows.system, installer::ParseInstallerCommand({"/quiet", "/tipo=despacho", "/log=" + kLog}),
        {installer::kInstallerStyle, "", ""});
  }

  // Everything of the system the computer still holds, but the program folder that the run-once
  // command removes at the next logon.
  std::vector<std::string> LeftOfOurs() {
    std::vector<std::string> left;
    if (windows.services.Find("NoctaraQLM")) left.push_back("service");
    for (const std::string& file : {kSystem + "\\vatigard.exe", kSystem + "\\noctara.dll", kShortcutFolder}) {
      if (windows.files.Exists(file)) left.push_back(file);
    }
    for (const std::string& key :
         {std::string("\\SOFTWARE\\QLM\\Noctara"), std::string("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM"),
          std::string("\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\NoctaraQLM")}) {
      if (windows.registry.KeyExists(key)) left.push_back(key);
    }
    if (windows.files.Exists(kProgramFolder) && !windows.registry.ValueExists(kRunOnce, "BorrarNoctaraQLM")) {
      left.push_back("the program folder, with no removal scheduled");
    }
    return left;
  }

  fake::FakeWindows windows;
};

TEST(CutInstallation, TheUninstallerCleansUpAfterACutAtAnyStepAndANewInstallationWorks) {
  const InstallStep cuts[] = {InstallStep::Checks, InstallStep::CopyFiles, InstallStep::Registry,
                              InstallStep::InstallService, InstallStep::StartService};
  for (const InstallStep cut : cuts) {
    for (const bool inTheWindow : {false, true}) {
      SCOPED_TRACE("cut after step " + std::to_string(static_cast<int>(cut) + 1) +
                   (inTheWindow ? ", removed in the window" : ", removed unattended"));
      Computer computer;
      computer.InstallCutAfter(cut);
      if (inTheWindow) {
        EXPECT_EQ(computer.UninstallInTheWindow(), std::vector<ui::RecordedMessage>{});
      } else {
        EXPECT_EQ(computer.UninstallQuietly(), uninstaller::exitcode::kRemoved)
            << computer.windows.files.Content(kLog);
      }
      EXPECT_EQ(computer.LeftOfOurs(), std::vector<std::string>{});

      EXPECT_EQ(computer.InstallQuietly(), installer::exitcode::kInstalled) << computer.windows.files.Content(kLog);
      const auto* service = computer.windows.services.Find("NoctaraQLM");
      ASSERT_NE(service, nullptr);
      EXPECT_EQ(service->status.currentState, sys::scm::kRunning);
      EXPECT_TRUE(computer.windows.files.Exists(kProgramFolder + "\\desinstalar.exe"));
      EXPECT_TRUE(computer.windows.files.Exists(kSystem + "\\vatigard.exe"));
      EXPECT_FALSE(computer.windows.registry.ValueExists(kRunOnce, "BorrarNoctaraQLM"))
          << "the next logon must not remove the new installation";
    }
  }
}

}  // namespace
}  // namespace noctara
