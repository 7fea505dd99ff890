#pragma once
// An office installation as the profile tool finds it: the service registered and on, profiles
// applied at logon, hibernation on, the shipped script in place, and "ana" at the desktop.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "profiletool/ProfileWindow.h"
#include "tests/fake/FakeView.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/ProfileSamples.h"
#include "ui/Application.h"
#include "ui/Form.h"

namespace noctara::profiletool {

inline const std::string kRoot = "\\SOFTWARE\\QLM\\Noctara";
inline const std::string kProfiles = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico";
inline const std::string kDefaults = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto";
inline const std::string kAnaRecord = "\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios\\ana";
inline const std::string kScript = "C:\\Program Files\\QLM\\Noctara\\powercfg_qlmenergy.cmd";

// The default profile of the installation: every field different, all within 5 to 60.
inline PowerProfile InstalledDefaults() {
  PowerProfile p;
  p.Monitor_AC = 10;
  p.Monitor_DC = 5;
  p.Disco_AC = 20;
  p.Disco_DC = 11;
  p.Susp_AC = 30;
  p.Susp_DC = 15;
  p.Hib_AC = 60;
  p.Hib_DC = 45;
  return p;
}

inline void RemoveValue(fake::FakeRegistry& registry, const std::string& key, const std::string& name) {
  sys::Handle handle = sys::kNoHandle;
  ASSERT_EQ(registry.OpenKey(sys::RegRoot::LocalMachine, key, sys::keyaccess::kAllAccess, &handle),
            sys::error::kSuccess);
  EXPECT_EQ(registry.DeleteValue(handle, name), sys::error::kSuccess);
  registry.CloseKey(handle);
}

// One run of the tool over its own fake Windows and fake view.
struct OfficeTool {
  OfficeTool() {
    windows.services.Install("NoctaraQLM", sys::scm::kRunning);
    auto& registry = windows.registry;
    registry.SetDword(kRoot, "iniciar_servicio", 1);
    registry.SetDword(kRoot, "apagado_tmax_no_login", 30);
    registry.SetDword(kProfiles, "aplicar_perfil_energetico", 1);
    registry.SetDword(kProfiles, "aplicar_al_iniciar_sesion", 1);
    registry.SetDword(kProfiles, "aplicar_perfil_sin_ahorro", 0);
    registry.SetString(kProfiles, "idioma", "castellano");
    registry.SetString(kProfiles, "Tipo_Instalacion", "Despacho");
    samples::Store(registry, kDefaults, InstalledDefaults());
    registry.SetDword(kDefaults, "Hibernacion", 1);
    registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
    std::ifstream shipped(std::string(NOCTARA_SOURCE_DIR) + "/kit/powercfg_qlmenergy_vista_w7.cmd", std::ios::binary);
    windows.files.PutFile(
        kScript, std::vector<std::uint8_t>(std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()));
    windows.processes.AddAccount("S-1-5-21-7-7-7-1001", "ana");
    windows.processes.Start("explorer.exe", "S-1-5-21-7-7-7-1001");
    windows.processes.processUserSid = "S-1-5-21-7-7-7-1001";
  }

  // Creates the window: loading, layout and the start-up checks.
  ProfileWindow& Open() { return window.emplace(windows.system, app); }
  // Shows the window and plays what the user does; the script must leave it closed.
  void Show(const std::function<void(ui::Form&)>& script) {
    view.QueueModal(ftiempos::kForm, script);
    app.Run(window->Form());
  }
  ui::Control& Find(const std::string& control) { return window->Form().Find(control); }
  const std::string& Text(const std::string& control) { return Find(control).Text(); }

  fake::FakeWindows windows;
  ui::FakeView view;
  ui::Application app{view, "PerfilQLM"};
  std::optional<ProfileWindow> window;
};

class ProfileToolTest : public ::testing::Test, public OfficeTool {
 protected:
  void TearDown() override { EXPECT_EQ(windows.OpenHandles(), 0) << "a handle was left open"; }
};

}  // namespace noctara::profiletool
