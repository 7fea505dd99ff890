// An upgrade over the fake Windows, through the unattended installer and uninstaller: the users'
// records, the energy records and the settings the new installation does not write come back
// whichever removal ran before it (today's, which deletes everything after the new package kept
// the data, or one told that it runs for an upgrade); a failed installation's undo leaves the
// kept data for the next attempt; a real removal deletes everything.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Version.h"
#include "common/settings/RegistrySchema.h"
#include "common/setup/InstallationRemoval.h"
#include "common/setup/KeptData.h"
#include "common/setup/Removal.h"
#include "common/text/Text.h"
#include "installer/InstallerSwitches.h"
#include "installer/UnattendedInstall.h"
#include "tests/unit/InstallerTest.h"
#include "uninstaller/UnattendedUninstall.h"
#include "uninstaller/UninstallerSwitches.h"

namespace noctara {
namespace {

using installer::kKit;
using installer::kSystem;

const std::string kLog = "C:\\Temp\\noctara.log";
const std::string kUsers = schema::kUsersKey;
const std::string kPepe = "S-1-5-21-7-7-7-1001";
const std::string kLuis = "S-1-5-21-7-7-7-1002";
const std::string kPupil = "S-1-5-21-7-7-7-1005";
const std::string kLastOrder = "2026-12-16 22:15:00";

// A computer the unattended installer installs Noctara on, run by an administrator.
struct UpgradePc {
  UpgradePc() {
    installer::ArrangeKit(windows_);
    windows_.services.services.clear();
    windows_.processes.processTokenGroups = {{sys::sid::kAdministrators, 0x0F}};
    windows_.processes.processPrivileges = {sys::privilege::kTakeOwnership};
    windows_.files.CreateDirectory("C:\\Temp");
    windows_.files.PutDirectory("C:\\Program Files");
    windows_.files.PutDirectory("C:\\Program Files\\QLM");
    windows_.registry.CreateKeyPath("\\SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application");
    windows_.registry.CreateKeyPath("\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    // The service program registers the service with /install and takes it away with /uninstall.
    windows_.shell.onStart = [this](const fake::FakeShell::Execution& run) {
      if (AsciiLower(run.file) != AsciiLower(kSystem + "\\vatigard.exe")) return;
      if (run.parameters == "/install /silent") windows_.services.Install("NoctaraQLM");
      if (run.parameters == "/uninstall /silent") windows_.services.services.erase("noctaraqlm");
    };
    windows_.processes.AddAccount(kPepe, "pepe");
    windows_.processes.AddAccount(kLuis, "luis");
    windows_.processes.AddAccount(kPupil, "alumno");
  }

  int Install(std::vector<std::string> arguments) {
    arguments.push_back("/log=" + kLog);
    return installer::RunUnattendedInstallation(windows_.system, installer::ParseInstallerCommand(arguments),
                                                {installer::kInstallerStyle, "", ""});
  }

  int Uninstall(std::vector<std::string> arguments) {
    arguments.push_back("/log=" + kLog);
    return uninstaller::RunUnattendedUninstallation(windows_.system,
                                                    uninstaller::ParseUninstallerCommand(arguments));
  }

  std::string Log() const { return windows_.files.Content(kLog); }

  // An office installation as the field has it after months: watts and trial mode given to the
  // installer, records made by the service (ana), by the user himself (pepe), by a pupil in the
  // teacher's name (maestra), one its user closed to everybody (luis), the running total and the
  // order still to be counted, a notice under way, a setting added by hand, and the idle minutes
  // and the default profile changed by hand.
  void ArrangeFieldInstallation() {
    ASSERT_EQ(Install({"/quiet", "/tipo=despacho", "/vatios=85", "/prueba"}), installer::exitcode::kInstalled) << Log();
    auto& registry = windows_.registry;
    registry.SetDword(kUsers + "\\ana", "Monitor_AC", 10);
    registry.SetDword(kUsers + "\\ana", "Hib_DC", 45);
    registry.SetString(kUsers + "\\ana", "fecha", "16/12/2026");
    registry.SetDword(kUsers + "\\pepe", "Disco_DC", 7);
    registry.SetString(kUsers + "\\pepe", "fecha", "01/12/2026");
    registry.SetSecurity(kUsers + "\\pepe", kPepe, std::nullopt);
    registry.SetDword(kUsers + "\\maestra", "Monitor_AC", 1);
    registry.SetSecurity(kUsers + "\\maestra", kPupil, std::nullopt);
    registry.SetDword(kUsers + "\\luis", "Monitor_AC", 3);
    registry.SetSecurity(kUsers + "\\luis", kLuis,
                         sys::AccessList{true, {{sys::acetype::kDeny, 0, sys::keyaccess::kAllAccess, sys::sid::kEveryone}}});
    registry.SetDword(schema::kSavingsKey, schema::kMinutesOffTotal, 1234);
    registry.SetString(schema::kSavingsKey, schema::kLastOrderTime, kLastOrder);
    registry.SetDword(schema::kPendingOrderKey, schema::kNoticeEndTick, 600000);
    registry.SetString(schema::kRootKey, schema::kExcludedPrograms, "copia.exe");
    registry.SetDword(schema::kRootKey, schema::kIdleMinutes, 45);
    registry.SetDword(schema::kRootKey, schema::kSessionIdleMinutes, 30);
    registry.SetString(schema::kRootKey, schema::kSessionAction, "apagar");
    registry.SetString(schema::kSavingsKey, schema::kLastHibernationTime, kLastOrder);
    registry.SetDword(schema::kDefaultProfileKey, "Monitor_AC", 33);
    windows_.files.DeleteFile(kLog);
  }

  // What the removal of the version in the field (2.0.1) does to the data: the whole tree goes,
  // and it knows nothing of a kept copy.
  void RemoveAsTheFirstReleaseDoes() {
    windows_.services.services.erase("noctaraqlm");
    DeleteRegKey(windows_.system, sys::RegRoot::LocalMachine, "\\SOFTWARE\\QLM", "Noctara");
  }

  std::string Value(const std::string& key, const char* name) const {
    if (const auto number = windows_.registry.GetDword(key, name)) return std::to_string(*number);
    return windows_.registry.GetString(key, name).value_or("missing");
  }

  // The configuration after an upgrade installed as a classroom PC with no field settings given.
  void ExpectUpgraded() {
    struct Row {
      std::string key;
      const char* name;
      std::string expected;
    };
    const Row rows[] = {
        // Records: the service's and the user's own, whole; not one made in someone else's name,
        // nor one the administrators cannot read.
        {kUsers + "\\ana", "Monitor_AC", "10"},
        {kUsers + "\\ana", "Hib_DC", "45"},
        {kUsers + "\\ana", "fecha", "16/12/2026"},
        {kUsers + "\\pepe", "Disco_DC", "7"},
        {kUsers + "\\pepe", "fecha", "01/12/2026"},
        {kUsers + "\\maestra", "Monitor_AC", "missing"},
        {kUsers + "\\luis", "Monitor_AC", "missing"},
        // The energy records; the notice under way was withdrawn by the old service's stop.
        {schema::kSavingsKey, schema::kMinutesOffTotal, "1234"},
        {schema::kSavingsKey, schema::kLastOrderTime, kLastOrder},
        {schema::kSavingsKey, schema::kLastHibernationTime, kLastOrder},
        {schema::kPendingOrderKey, schema::kNoticeEndTick, "missing"},
        // Settings the new installation does not write come back...
        {schema::kRootKey, schema::kPowerWatts, "85"},
        {schema::kRootKey, schema::kTrialMode, "1"},
        {schema::kRootKey, schema::kExcludedPrograms, "copia.exe"},
        {schema::kRootKey, schema::kSessionIdleMinutes, "30"},
        {schema::kRootKey, schema::kSessionAction, "apagar"},
        // ... those it writes are its own.
        {schema::kRootKey, schema::kIdleMinutes, "15"},
        {schema::kProfilesKey, schema::kInstallationType, "Aula"},
        {schema::kDefaultProfileKey, "Monitor_AC", "10"},
    };
    for (const Row& row : rows) EXPECT_EQ(Value(row.key, row.name), row.expected) << row.key << " " << row.name;
    // The copy has served.
    EXPECT_FALSE(windows_.registry.KeyExists(schema::kKeptDataKey));
  }

  bool ServiceInstalled() { return windows_.services.Find("NoctaraQLM") != nullptr; }

  fake::FakeWindows windows_;
};

TEST(Upgrade, TheUninstallersSwitchesTellARemovalForAnUpgradeAndAKeepingOnly) {
  using uninstaller::UninstallerMode;
  using uninstaller::UninstallPurpose;
  struct Case {
    std::vector<std::string> arguments;
    UninstallerMode mode;
    UninstallPurpose purpose;
    std::string error;  // a part of it
  };
  const Case cases[] = {
      {{"/quiet"}, UninstallerMode::Unattended, UninstallPurpose::Removal, ""},
      {{"/quiet", "/actualizacion"}, UninstallerMode::Unattended, UninstallPurpose::Upgrade, ""},
      {{"-Conservar", "-QUIET", "/log=C:\\c.log"}, UninstallerMode::Unattended, UninstallPurpose::KeepOnly, ""},
      {{"/actualizacion"}, UninstallerMode::BadSwitches, UninstallPurpose::Removal, "Falta /quiet"},
      {{"/quiet", "/actualizacion", "/conservar"}, UninstallerMode::BadSwitches, UninstallPurpose::Removal,
       "no van juntos"},
      {{"/quiet", "/conservar=si"}, UninstallerMode::BadSwitches, UninstallPurpose::Removal, "no lleva valor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const uninstaller::UninstallerCommand command = uninstaller::ParseUninstallerCommand(c.arguments);
    EXPECT_EQ(command.mode, c.mode) << command.error;
    EXPECT_EQ(command.purpose, c.purpose);
    if (c.error.empty())
      EXPECT_EQ(command.error, "");
    else
      EXPECT_NE(command.error.find(c.error), std::string::npos) << command.error;
  }
}

TEST(Upgrade, TheNewPackageKeepsTheDataBeforeTheFirstReleasesRemovalDeletesIt) {
  UpgradePc pc;
  pc.ArrangeFieldInstallation();
  EXPECT_EQ(pc.Uninstall({"/quiet", "/conservar"}), uninstaller::exitcode::kRemoved) << pc.Log();
  // Kept only: the installation is as it was.
  EXPECT_TRUE(pc.ServiceInstalled());
  EXPECT_EQ(pc.Value(kUsers + "\\ana", "Monitor_AC"), "10");
  EXPECT_NE(pc.Log().find("No se conserva el perfil de maestra: lo creó otra cuenta"), std::string::npos) << pc.Log();
  EXPECT_NE(pc.Log().find("No se conserva el perfil de luis"), std::string::npos) << pc.Log();
  pc.RemoveAsTheFirstReleaseDoes();
  EXPECT_EQ(pc.Install({"/quiet", "/tipo=aula"}), installer::exitcode::kInstalled) << pc.Log();
  pc.ExpectUpgraded();
}

TEST(Upgrade, ARemovalForAnUpgradeKeepsTheDataAndRemovesEverythingElse) {
  UpgradePc pc;
  pc.ArrangeFieldInstallation();
  EXPECT_EQ(pc.Uninstall({"/quiet", "/actualizacion"}), uninstaller::exitcode::kRemoved) << pc.Log();
  EXPECT_TRUE(RemainingParts(pc.windows_.system).empty());
  EXPECT_FALSE(pc.windows_.registry.KeyExists(schema::kRootKey));
  EXPECT_TRUE(pc.windows_.registry.KeyExists(schema::kKeptDataKey));
  EXPECT_EQ(pc.Install({"/quiet", "/tipo=aula"}), installer::exitcode::kInstalled) << pc.Log();
  pc.ExpectUpgraded();
}

TEST(Upgrade, AFailedInstallationLeavesTheKeptDataForTheNextAttempt) {
  UpgradePc pc;
  pc.ArrangeFieldInstallation();
  ASSERT_EQ(pc.Uninstall({"/quiet", "/actualizacion"}), uninstaller::exitcode::kRemoved) << pc.Log();
  pc.windows_.shell.exitCodeOf = [](const fake::FakeShell::Execution& run) {
    return run.file == kKit + "\\SetACL.exe" ? 2u : 0u;
  };
  EXPECT_EQ(pc.Install({"/quiet", "/tipo=aula"}), installer::exitcode::kStepFailed) << pc.Log();
  EXPECT_NE(pc.Log().find("Deshaciendo lo que ha hecho esta instalación"), std::string::npos) << pc.Log();
  // Taken back, the records restored by this run with it, but the copy is whole.
  EXPECT_FALSE(pc.windows_.registry.KeyExists(schema::kRootKey));
  EXPECT_EQ(pc.Value(std::string(schema::kKeptDataKey) + "\\Perfil_Energetico\\Usuarios\\ana", "Monitor_AC"), "10");
  pc.windows_.shell.exitCodeOf = nullptr;
  EXPECT_EQ(pc.Install({"/quiet", "/tipo=aula"}), installer::exitcode::kInstalled) << pc.Log();
  pc.ExpectUpgraded();
}

TEST(Upgrade, ARealRemovalDeletesEverythingButACopyANewerVersionMadeForItself) {
  struct Case {
    const char* name;
    const char* keptBy;  // the version marked on a copy there before the removal; none: no copy
    bool copyStays;
  };
  const Case cases[] = {
      {"no copy", nullptr, false},
      {"a copy an earlier upgrade left", "2.0.0.9", false},
      {"a copy of this very version", kNoctaraVersion, false},
      {"a copy damaged", "nueva", false},
      {"the copy of a newer version's package", "99.0.0.1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UpgradePc pc;
    pc.ArrangeFieldInstallation();
    if (c.keptBy) {
      ASSERT_EQ(pc.Uninstall({"/quiet", "/conservar"}), uninstaller::exitcode::kRemoved) << pc.Log();
      pc.windows_.registry.SetString(schema::kKeptDataKey, schema::kKeptByVersion, c.keptBy);
    }
    EXPECT_EQ(pc.Uninstall({"/quiet"}), uninstaller::exitcode::kRemoved) << pc.Log();
    EXPECT_FALSE(pc.windows_.registry.KeyExists(schema::kRootKey));
    EXPECT_FALSE(pc.windows_.registry.KeyExists(kUsers + "\\ana"));
    EXPECT_EQ(pc.windows_.registry.KeyExists(schema::kKeptDataKey), c.copyStays);
  }
}

TEST(Upgrade, NothingIsRemovedWhenTheDataCannotBeKept) {
  UpgradePc pc;
  pc.ArrangeFieldInstallation();
  pc.windows_.registry.Refuse(sys::RegRoot::LocalMachine, schema::kKeptDataKey, fake::FakeRegistry::Refusal::ValueWrite);
  EXPECT_EQ(pc.Uninstall({"/quiet", "/actualizacion"}), uninstaller::exitcode::kNotAllRemoved) << pc.Log();
  EXPECT_NE(pc.Log().find("  ERROR: "), std::string::npos) << pc.Log();
  EXPECT_TRUE(pc.ServiceInstalled());
  EXPECT_EQ(pc.Value(kUsers + "\\ana", "Monitor_AC"), "10");
}

TEST(Upgrade, KeepingWithoutAConfigurationLeavesAnEarlierCopyAsItIs) {
  UpgradePc pc;
  pc.ArrangeFieldInstallation();
  ASSERT_EQ(pc.Uninstall({"/quiet", "/actualizacion"}), uninstaller::exitcode::kRemoved) << pc.Log();
  pc.windows_.files.DeleteFile(kLog);
  EXPECT_EQ(pc.Uninstall({"/quiet", "/conservar"}), uninstaller::exitcode::kRemoved) << pc.Log();
  EXPECT_NE(pc.Log().find("No hay configuración de Noctara de la QLM que conservar."), std::string::npos) << pc.Log();
  EXPECT_EQ(pc.Value(std::string(schema::kKeptDataKey) + "\\Perfil_Energetico\\Usuarios\\ana", "Monitor_AC"), "10");
}

}  // namespace
}  // namespace noctara
