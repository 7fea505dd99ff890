// The Wine scripts find our windows and controls through the UI driver by their names, spelled
// there in shell. Every name they give the driver must be one the programs' windows have, so that
// renaming a control here cannot leave a Wine script looking for a control that is gone.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "avisoqlm/WarningWindow.h"
#include "installer/Wizard.h"
#include "profiletool/ProfileWindow.h"
#include "tests/fake/FakeView.h"
#include "tests/fake/FakeWindows.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "uninstaller/UninstallProgressWindow.h"

namespace noctara {
namespace {

namespace fs = std::filesystem;

struct DriverTarget {
  std::string where;  // the script and the command, for the failure's message
  std::string form;
  std::optional<std::string> control;
};

// The shell scripts of the source tree, build and output folders left out.
std::vector<fs::path> Scripts() {
  std::vector<fs::path> scripts;
  fs::recursive_directory_iterator it(NOCTARA_SOURCE_DIR), end;
  for (; it != end; ++it) {
    const std::string name = it->path().filename().string();
    const bool passedOver = name[0] == '.' || name.rfind("build", 0) == 0 || name == "artifacts" || name == "dist";
    if (it->is_directory() && passedOver) {
      it.disable_recursion_pending();
    } else if (it->is_regular_file() && it->path().extension() == ".sh") {
      scripts.push_back(it->path());
    }
  }
  return scripts;
}

// Every "driver VERB FORM [CONTROL]" whose names are written out rather than held in variables.
std::vector<DriverTarget> DriverTargets() {
  const std::regex onControl(R"(\bdriver\s+(click|text|checked|ticked|position|set)\s+(F[A-Za-z]+)\s+([A-Za-z_]\w*))");
  const std::regex onForm(R"(\bdriver\s+(wait|gone|caption|controls|close|altf4)\s+(F[A-Za-z]+)\b)");
  std::vector<DriverTarget> targets;
  for (const fs::path& script : Scripts()) {
    std::ifstream file(script);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    const std::string name = script.filename().string();
    for (auto m = std::sregex_iterator(text.begin(), text.end(), onControl); m != std::sregex_iterator(); ++m) {
      targets.push_back({name + ": " + m->str(), (*m)[2], (*m)[3].str()});
    }
    for (auto m = std::sregex_iterator(text.begin(), text.end(), onForm); m != std::sregex_iterator(); ++m) {
      targets.push_back({name + ": " + m->str(), (*m)[2], std::nullopt});
    }
  }
  return targets;
}

bool Has(const ui::Form& form, const std::string& control) {
  for (const auto& each : form.Controls()) {
    if (each->Name() == control) return true;
  }
  return false;
}

TEST(WineDriverNames, EveryFormAndControlTheScriptsNameIsOneOfOurWindows) {
  fake::FakeWindows windows;
  ui::FakeView view;
  ui::Application installerApp(view, installer::kApplicationTitle, installer::kMessageTitles);
  installer::Wizard wizard(windows.system, installerApp);
  ui::Application toolApp(view, "PerfilQLM");
  profiletool::ProfileWindow tool(windows.system, toolApp);
  ui::Application uninstallerApp(view, "NoctaraQLM");
  uninstaller::UninstallProgressWindow uninstall(windows.system, uninstallerApp);
  ui::Application avisoApp(view, "AvisoQLM");
  aviso::WarningWindow aviso(windows.system, avisoApp);
  const std::vector<const ui::Form*> forms = {
      &wizard.FInicio.Form(), &wizard.FIdioma.Form(),  &wizard.FExplic.Form(), &wizard.FTipo.Form(),
      &wizard.FTiempos.Form(), &wizard.FInstala.Form(), &tool.Form(),           &uninstall.Form(),
      &aviso.Form()};

  const std::vector<DriverTarget> targets = DriverTargets();
  ASSERT_FALSE(targets.empty()) << "no driver command found in the scripts: has the way they call it changed?";
  for (const DriverTarget& target : targets) {
    bool found = false;
    for (const ui::Form* form : forms) {
      if (form->Name() == target.form && (!target.control || Has(*form, *target.control))) found = true;
    }
    EXPECT_TRUE(found) << target.where;
  }
}

}  // namespace
}  // namespace noctara
