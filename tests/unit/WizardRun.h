#pragma once
// One run of the installer wizard over its own fake Windows and fake view: Windows 7, its Program
// Files folder, an administrator, no service of our name, unless a test says otherwise.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Application.h"
#include "tests/fake/FakeView.h"
#include "tests/fake/FakeWindows.h"
#include "ui/Form.h"
#include "installer/Wizard.h"

namespace noctara::installer {

inline const sys::TokenGroup kAdministrators{"S-1-5-32-544", 0x0F};

struct InstallerRun {
  InstallerRun() {
    windows.processes.processTokenGroups = {kAdministrators};
    windows.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir",
                               "C:\\Program Files");
  }

  Wizard& Open() { return wizard.emplace(windows.system, app); }
  // What the user does on each page, in the order the pages are shown modally.
  void Expect(const std::string& page, std::function<void(ui::Form&)> script) {
    view.QueueModal(page, std::move(script));
  }
  // The splash's ten ticks: the slides, then the language page.
  void PlaySplash() {
    Expect(finicio::kForm, [this](ui::Form& splash) {
      for (int tick = 0; tick < 10; ++tick) view.FireTimer(splash, finicio::kTimer1);
    });
  }
  void Run() { wizard->Run(); }

  fake::FakeWindows windows;
  ui::FakeView view;
  ui::Application app{view, kApplicationTitle, kMessageTitles};
  std::optional<Wizard> wizard;
};

}  // namespace noctara::installer
