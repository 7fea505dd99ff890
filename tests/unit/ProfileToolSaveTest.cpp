// The profile tool's buttons: saving (checked, stored, applied), restoring the defaults, leaving.
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/unit/ProfileToolTest.h"
#include "tools/setacl/KeyPermissions.h"
#include "profilesettings/ProfileSettingsControls.h"

namespace noctara::profiletool {
namespace {

using namespace ftiempos;
using namespace profilesettings;

using ui::MessageKind;
using ui::RecordedMessage;

const char kInvalidEs[] =
    "No se admiten valores menores a 5 minutos ni mayores a 60 minutos para los intervalos de tiempo.\r"
    "Recuerde que los tiempos de suspensión deben ser menores que los de hibernación, y no deje ningún campo en "
    "blanco.";
const char kInvalidVa[] =
    "No s'admeten valors menors a 5 minuts ni majors a 60 minuts per als intervals de temps.\r"
    "Recorde que els temps de suspensió han de ser menors que els de hibernació, i no deixe cap camp en blanc.";

std::string Arguments(const std::string& values) { return "/c \"" + kScript + "\" " + values; }

TEST(ProfileToolValidation, Table) {
  using Typing = std::vector<std::pair<const char*, const char*>>;
  // Fields of the stored record, by value name, that a valid save must hold.
  using Stored = std::vector<std::pair<const char*, std::int32_t>>;
  struct Case {
    const char* name;
    std::function<void(fake::FakeWindows&)> arrange;
    Typing typed;
    bool valid;
    Stored stored = {};
  };
  auto storedShutdown = [](std::int32_t minutes) {
    return [=](fake::FakeWindows& w) { w.registry.SetDword(kRoot, "apagado_tmax_no_login", minutes); };
  };
  auto nothing = [](fake::FakeWindows&) {};
  const Case cases[] = {
      {"as loaded", nothing, {}, true},
      {"blank", nothing, {{kGPMonE2, ""}}, false},
      {"letters", nothing, {{kGPDiscoE6, "diez"}}, false},
      {"a digit and a letter", nothing, {{kGPDiscoE6, "1O"}}, false},
      {"decimals", nothing, {{kGPSuspE6, "7.5"}}, false},
      {"beyond 32 bits", nothing, {{kGPMonE6, "4294967306"}}, false},
      {"4", nothing, {{kGPMonE6, "4"}}, false},
      {"5", nothing, {{kGPMonE6, "5"}}, true, {{"Monitor_DC", 5}}},
      {"60", nothing, {{kGPHibE6, "60"}}, true, {{"Hib_DC", 60}}},
      // What the box is checked as is what is saved: the up-down reads the text the same way.
      {"a plus sign", nothing, {{kGPHibE6, "+40"}}, true, {{"Hib_DC", 40}}},
      {"a leading zero", nothing, {{kGPMonE2, "040"}}, true, {{"Monitor_AC", 40}}},
      {"blanks around", nothing, {{kGPDiscoE2, " 40 "}}, true, {{"Disco_AC", 40}}},
      {"a blank inside", nothing, {{kGPDiscoE2, "4 0"}}, false},
      {"a plus sign alone", nothing, {{kGPDiscoE2, "+"}}, false},
      {"two signs", nothing, {{kGPDiscoE2, "+-40"}}, false},
      {"a minus sign", nothing, {{kGPDiscoE2, "-40"}}, false},
      {"61", nothing, {{kGPHibE6, "61"}}, false},
      {"suspend equal to hibernate on mains", nothing, {{kGPSuspE2, "40"}, {kGPHibE2, "40"}}, false},
      {"suspend equal to hibernate on battery", nothing, {{kGPSuspE6, "30"}, {kGPHibE6, "30"}}, false},
      {"suspend after hibernate", nothing, {{kGPSuspE2, "50"}, {kGPHibE2, "45"}}, false},
      {"suspend equal to hibernate with hibernation off",
       [](fake::FakeWindows& w) { w.registry.SetDword(kDefaults, "Hibernacion", 0); },
       {{kGPSuspE6, "20"}, {kGPHibE6, "20"}},
       false},
      {"stored shutdown 4", storedShutdown(4), {}, false},
      {"stored shutdown 61", storedShutdown(61), {}, false},
      {"stored shutdown missing",
       [](fake::FakeWindows& w) { RemoveValue(w.registry, kRoot, "apagado_tmax_no_login"); },
       {},
       false},
      {"stored shutdown 5", storedShutdown(5), {}, true},
      {"stored shutdown 60", storedShutdown(60), {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OfficeTool tool;
    c.arrange(tool.windows);
    tool.Open();
    const std::size_t boxesAtStart = tool.view.Messages().size();
    tool.Show([&](ui::Form& form) {
      for (const auto& [box, text] : c.typed) tool.view.Type(form, box, text);
      EXPECT_EQ(tool.window->ValidateSettings(), c.valid);
      tool.view.Click(form, kBCont);
      EXPECT_EQ(form.Modal(), !c.valid) << "only a valid save closes the window";
      if (form.Modal()) tool.view.ClickCloseBox(form);
    });
    const std::vector<RecordedMessage> saveBoxes(tool.view.Messages().begin() + boxesAtStart,
                                                 tool.view.Messages().end());
    if (c.valid) {
      EXPECT_TRUE(saveBoxes.empty());
      EXPECT_TRUE(tool.windows.registry.ValueExists(kAnaRecord, "fecha"));
      for (const auto& [field, value] : c.stored) {
        EXPECT_EQ(tool.windows.registry.GetDword(kAnaRecord, field), value) << field;
      }
    } else {
      EXPECT_EQ(saveBoxes, (std::vector<RecordedMessage>{{MessageKind::Warning, kInvalidEs, "PerfilQLM"}}));
      EXPECT_FALSE(tool.windows.registry.KeyExists(kAnaRecord));
      EXPECT_TRUE(tool.windows.shell.executions.empty());
    }
  }
}

TEST(ProfileToolValidation, TheMessageSpeaksValencianAndTheInputStays) {
  OfficeTool tool;
  tool.windows.registry.SetString(kProfiles, "idioma", "valencia");
  tool.Open();
  tool.Show([&](ui::Form& form) {
    tool.view.Type(form, kGPMonE2, "61");
    tool.view.Click(form, kBCont);
    EXPECT_EQ(tool.Text(kGPMonE2), "61");
    tool.view.ClickCloseBox(form);
  });
  EXPECT_EQ(tool.view.Messages(), (std::vector<RecordedMessage>{{MessageKind::Warning, kInvalidVa, "PerfilQLM"}}));
}

class ProfileToolSaveTest : public ProfileToolTest {
 protected:
  ProfileToolSaveTest() {
    windows.registry.SetDword(kAnaRecord, "Monitor_AC", 25);
    windows.registry.SetDword(kAnaRecord, "Disco_DC", 0);
  }
  // Somebody changes the stored shutdown minutes while the window is open.
  void ChangeShutdownBehindTheWindow() { windows.registry.SetDword(kRoot, "apagado_tmax_no_login", 99); }
};

TEST_F(ProfileToolSaveTest, EnterSavesTheTypedValuesWritesBackTheShutdownMinutesAndStartsTheScript) {
  Open();
  ChangeShutdownBehindTheWindow();
  Show([this](ui::Form& form) {
    view.Type(form, kGPMonE2, "12");
    view.Type(form, kGPSuspE6, "16");
    view.PressArrow(form, kGPHibE3, -1);
    view.PressKey(form, kGPDiscoE2, ui::key::kReturn, ui::shift::kNone);
    EXPECT_FALSE(form.Modal());
  });

  PowerProfile saved = InstalledDefaults();
  saved.Monitor_AC = 12;
  saved.Susp_DC = 16;
  saved.Hib_AC = 59;
  EXPECT_EQ(samples::Fields(samples::Stored(windows.registry, kAnaRecord)), samples::Fields(saved));
  EXPECT_TRUE(windows.registry.GetString(kAnaRecord, "fecha").has_value());
  EXPECT_EQ(windows.registry.GetDword(kRoot, "apagado_tmax_no_login"), 30);
  ASSERT_EQ(windows.shell.executions.size(), 1u);
  const auto& run = windows.shell.executions[0];
  EXPECT_EQ(run.owner, windows.shell.activeWindow);
  EXPECT_EQ(run.verb, "open");
  EXPECT_EQ(run.file, "cmd.exe");
  EXPECT_EQ(run.parameters, Arguments("12 5 20 11 30 16 59 45"));
  EXPECT_EQ(run.directory, "");
  EXPECT_EQ(run.show, sys::show::kHide);
  EXPECT_TRUE(view.Messages().empty());
}

TEST_F(ProfileToolSaveTest, AnAlteredScriptLeavesTheProfileStoredButNotAppliedSilently) {
  windows.files.PutFile(kScript, "@echo off\r\nshutdown -s\r\n");
  Open();
  Show([this](ui::Form& form) { view.Click(form, kBCont); });
  EXPECT_EQ(samples::Stored(windows.registry, kAnaRecord).Monitor_AC, 25);
  EXPECT_TRUE(windows.shell.executions.empty());
  EXPECT_TRUE(view.Messages().empty());
}

TEST_F(ProfileToolSaveTest, WithoutWriteAccessToTheConfigurationTheRecordIsStillSaved) {
  windows.registry.Refuse(sys::RegRoot::LocalMachine, kRoot, fake::FakeRegistry::Refusal::WriteOpen);
  Open();
  ChangeShutdownBehindTheWindow();
  Show([this](ui::Form& form) { view.Click(form, kBCont); });
  EXPECT_EQ(windows.registry.GetDword(kRoot, "apagado_tmax_no_login"), 99);
  EXPECT_TRUE(windows.registry.ValueExists(kAnaRecord, "fecha"));
  EXPECT_EQ(windows.shell.executions.size(), 1u);
}

TEST_F(ProfileToolSaveTest, TheInstallersGrantOnTheRecordsIsEnoughToSaveOnesOwn) {
  windows.registry.GrantOnly("\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios", setacl::kRecordKeeping);
  Open();
  Show([this](ui::Form& form) {
    view.Type(form, kGPMonE2, "12");
    view.Click(form, kBCont);
  });
  EXPECT_EQ(windows.registry.GetDword(kAnaRecord, "Monitor_AC"), 12);
  EXPECT_TRUE(windows.registry.ValueExists(kAnaRecord, "fecha"));
  EXPECT_TRUE(view.Messages().empty());
}

TEST_F(ProfileToolSaveTest, ARefusedRecordWriteShowsTheErrorAndKeepsTheWindowOpen) {
  windows.registry.Refuse(sys::RegRoot::LocalMachine, kAnaRecord, fake::FakeRegistry::Refusal::ValueWrite);
  Open();
  ChangeShutdownBehindTheWindow();
  Show([this](ui::Form& form) {
    view.Click(form, kBCont);
    EXPECT_TRUE(form.Modal());
    view.Click(form, kBVolver);
  });
  EXPECT_EQ(view.Messages(), (std::vector<RecordedMessage>{{MessageKind::Error, "Error de sistema 5.", "PerfilQLM"}}));
  EXPECT_EQ(windows.registry.GetDword(kRoot, "apagado_tmax_no_login"), 30) << "written before the error";
  EXPECT_TRUE(windows.shell.executions.empty());
}

// A pupil made ana's record before her first logon and closed it to everybody: her save is refused
// and she is told so in her language; the policy's minutes are still skipped without a word.
TEST(ProfileToolClosedRecord, ARecordAnotherAccountClosedIsSaidInTheUsersLanguageAndNothingIsApplied) {
  struct Case {
    const char* language;
    std::string box;
  };
  const std::string key = "HKEY_LOCAL_MACHINE\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios\\ana";
  const Case cases[] = {
      {"castellano",
       "No se ha podido guardar su perfil energético: no se le permite escribir en su clave " + key +
           ". Es posible que otra cuenta la creara en su nombre. Avise al administrador del ordenador para que la "
           "borre."},
      {"valenciano",
       "No s'ha pogut guardar el seu perfil energètic: no se li permet escriure en la seua clau " + key +
           ". És possible que un altre compte la creara en el seu nom. Avise l'administrador de l'ordinador perquè "
           "l'esborre."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    OfficeTool tool;
    tool.windows.registry.SetString(kProfiles, "idioma", c.language);
    tool.windows.registry.SetDword("\\SOFTWARE\\Policies\\QLM\\Noctara", "Apagado_TMax_no_login", 40);
    tool.windows.registry.SetSecurity(
        kAnaRecord, "S-1-5-21-7-7-7-1005",
        sys::AccessList{true, {{sys::acetype::kDeny, 0, sys::keyaccess::kAllAccess, sys::sid::kEveryone}}});
    tool.Open();
    tool.Show([&tool](ui::Form& form) {
      tool.view.Type(form, kGPMonE2, "12");
      tool.view.Click(form, kBCont);
      EXPECT_TRUE(form.Modal()) << "the window stays";
      tool.view.Click(form, kBVolver);
    });
    EXPECT_EQ(tool.view.Messages(), (std::vector<RecordedMessage>{{MessageKind::Error, c.box, "PerfilQLM"}}));
    EXPECT_TRUE(tool.windows.registry.ValueNames(kAnaRecord).empty());
    EXPECT_TRUE(tool.windows.shell.executions.empty()) << "nothing stored, nothing applied";
    EXPECT_EQ(tool.windows.registry.GetDword(kRoot, "apagado_tmax_no_login"), 30) << "the policy's minutes skipped";
    EXPECT_EQ(tool.windows.OpenHandles(), 0);
  }
}

TEST_F(ProfileToolSaveTest, APolicysIdleMinutesAreShownAndSavingLeavesTheOwnValueAlone) {
  windows.registry.SetDword("\\SOFTWARE\\Policies\\QLM\\Noctara", "Apagado_TMax_no_login", 40);
  Open();
  Show([this](ui::Form& form) {
    EXPECT_EQ(form.Find("GP1E2").Text(), "40");
    view.Type(form, "GPMonE2", "12");
    view.Click(form, "BCont");
  });
  EXPECT_TRUE(view.Messages().empty());
  EXPECT_EQ(samples::Stored(windows.registry, kAnaRecord).Monitor_AC, 12);
  EXPECT_EQ(windows.registry.GetDword(kRoot, "apagado_tmax_no_login"), 30) << "the installer's value, untouched";
}

TEST_F(ProfileToolSaveTest, AnUnreadableProgramFilesFolderShowsTheErrorAfterTheRecordIsStored) {
  Open();
  ChangeShutdownBehindTheWindow();
  RemoveValue(windows.registry, "\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir");
  Show([this](ui::Form& form) {
    view.Type(form, kGPMonE2, "12");
    view.Click(form, kBCont);
    EXPECT_TRUE(form.Modal());
    view.Click(form, kBVolver);
  });
  EXPECT_EQ(view.Messages(),
            (std::vector<RecordedMessage>{{MessageKind::Error, "Error de sistema 1012.", "PerfilQLM"}}));
  EXPECT_EQ(samples::Stored(windows.registry, kAnaRecord).Monitor_AC, 12) << "stored before the error";
  EXPECT_TRUE(windows.registry.ValueExists(kAnaRecord, "fecha"));
  EXPECT_EQ(windows.registry.GetDword(kRoot, "apagado_tmax_no_login"), 30) << "written before the error";
  EXPECT_TRUE(windows.shell.executions.empty());
}

TEST_F(ProfileToolSaveTest, RestoreShowsTheDefaultsAgainAndStoresNothing) {
  windows.registry.SetDword(kRoot, "apagado_tmax_no_login", 45);
  Open();
  Show([this](ui::Form& form) {
    view.Type(form, kGPMonE2, "40");
    view.Type(form, kGPHibE6, "");
    view.Click(form, kBRest);
    const struct {
      const char* box;
      const char* arrows;
      const char* text;
    } expected[] = {
        {kGP1E2, kGP1E3, "45"},         {kGPMonE2, kGPMonE3, "10"},     {kGPMonE6, kGPMonE7, "5"},
        {kGPDiscoE2, kGPDiscoE3, "20"}, {kGPDiscoE6, kGPDiscoE7, "11"}, {kGPSuspE2, kGPSuspE3, "30"},
        {kGPSuspE6, kGPSuspE7, "15"},   {kGPHibE2, kGPHibE3, "60"},     {kGPHibE6, kGPHibE7, "45"},
    };
    for (const auto& e : expected) {
      EXPECT_EQ(Text(e.box), e.text) << e.box;
      EXPECT_EQ(std::to_string(Find(e.arrows).Position()), e.text) << e.arrows;
    }
    view.Click(form, kBVolver);
  });
  EXPECT_EQ(windows.registry.ValueNames(kAnaRecord), (std::vector<std::string>{"Monitor_AC", "Disco_DC"}));
  EXPECT_EQ(windows.registry.GetDword(kAnaRecord, "Monitor_AC"), 25);
  EXPECT_TRUE(windows.shell.executions.empty());
}

TEST(ProfileToolLeaving, ByExitOrCloseBoxStoresNothing) {
  const std::function<void(OfficeTool&, ui::Form&)> ways[] = {
      [](OfficeTool& tool, ui::Form& form) { tool.view.Click(form, kBVolver); },
      [](OfficeTool& tool, ui::Form& form) { tool.view.ClickCloseBox(form); },
  };
  for (const auto& leave : ways) {
    OfficeTool tool;
    tool.Open();
    tool.Show([&](ui::Form& form) {
      tool.view.Type(form, kGPMonE2, "12");
      leave(tool, form);
      EXPECT_FALSE(form.Modal());
    });
    EXPECT_FALSE(tool.windows.registry.KeyExists(kAnaRecord));
    EXPECT_TRUE(tool.windows.shell.executions.empty());
  }
}

TEST_F(ProfileToolSaveTest, TheShutdownMinutesCannotBeChanged) {
  Open();
  Show([this](ui::Form& form) {
    EXPECT_THROW(view.Type(form, kGP1E2, "20"), std::logic_error);
    EXPECT_THROW(view.PressArrow(form, kGP1E3, 1), std::logic_error);
    view.Click(form, kBVolver);
  });
}

}  // namespace
}  // namespace noctara::profiletool
