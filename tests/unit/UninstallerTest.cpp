/*
 * Runs the uninstaller's progress window against a fake Windows machine and a fake view, and
 * checks what each run removes, keeps, shows and reports. The Uninstaller fixture arranges an
 * installed system, builds the window and queues a script of timer and key events that the fake
 * view plays while the form is modal. Timer1 sets the removal steps going and Timer2 ends the
 * window. Each program the fake shell starts is recorded, and the duringRun hook lets a test look
 * at the window at the moment a program starts. Tests with several setups build a fresh
 * Uninstaller per case so that no state carries over between cases.
 */
#include "tests/unit/UninstallerTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "common/setup/InstanceLock.h"
#include "common/setup/ServiceControl.h"
#include "common/text/Text.h"
#include "tests/fake/FakeView.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/AnotherCopy.h"
#include "tests/unit/ChangingCalls.h"
#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/LayoutCheck.h"
#include "uninstaller/Texts.h"
#include "common/setup/SetupTexts.h"
#include "uninstaller/UnattendedUninstall.h"
#include "uninstaller/UninstallProgressWindow.h"
#include "uninstaller/Uninstallation.h"
#include "uninstaller/UninstallerWindow.h"

namespace noctara::uninstaller {
namespace {

using namespace funinstall;

namespace scm = sys::scm;
using ui::MessageKind;
using ui::RecordedMessage;

// Every step's check box, in step order, with CB7 marking the end; tests walk this list to check
// that all of them start unticked and all end ticked.
const std::vector<std::string> kBoxes = {kCB1, kCB2, kCB3, kCB4, kCB7};
// The side panel starts two pixels up, under the banner's lower edge, as the window was drawn.
const std::vector<std::string> kSoundLayout = {"FUninstall: Panel1 and Panel2 overlap"};

// One complete fake environment. app is declared after view because its initializer uses view, and
// window comes after both because it is emplaced with windows.system and app.
struct Uninstaller {
  Uninstaller() {
    // Later tests expect the service, files and keys to still exist after a refused run, so this
    // arranges the installed state that each test then changes or expects to be removed.
    ArrangeInstalledSystem(windows);
    // Also what a test watches while the steps run.
    windows.shell.onStart = [this, unregister = windows.shell.onStart](const fake::FakeShell::Execution& run) {
      unregister(run);
      // duringRun stays empty unless a test sets it, and calling an empty std::function would
      // throw std::bad_function_call.
      if (duringRun) duringRun(run);
    };
  }

  // Valid only after window has been emplaced, either by Show or directly, as in the first test.
  ui::Form& Form() { return window->Form(); }
  ui::Control& Find(const std::string& name) { return Form().Find(name); }
  // Opens the window and plays what happens while it is shown; the script must leave it closed.
  void Show(const std::function<void(ui::Form&)>& script) {
    // Each call builds a fresh window, because emplace destroys any previous one first.
    window.emplace(windows.system, app);
    // The script is queued before Run so that the fake view can play it when the form named kForm
    // goes modal.
    view.QueueModal(kForm, script);
    app.Run(Form());
  }
  // Timer1 starts the steps; Timer2 closes the window a second later.
  void RunToTheEnd() {
    // The fake view fires the timers in this order, so every step has run by the time Timer2
    // fires; no real second passes between them.
    Show([this](ui::Form& form) {
      view.FireTimer(form, kTimer1);
      view.FireTimer(form, kTimer2);
    });
  }
  // Joins each started program's file and parameters with one space, so an expectation such as the
  // service program plus " /uninstall /silent" compares as one string; an empty result means
  // nothing was started.
  std::vector<std::string> Started() const {
    std::vector<std::string> started;
    for (const auto& run : windows.shell.executions) started.push_back(run.file + " " + run.parameters);
    return started;
  }

  fake::FakeWindows windows;
  ui::FakeView view;
  ui::Application app{view, "NoctaraQLM"};
  std::optional<UninstallProgressWindow> window;
  std::function<void(const fake::FakeShell::Execution&)> duringRun;
};

// Mixing in Uninstaller gives the TEST_F bodies direct access to windows, view, Find and the run
// helpers.
class UninstallerTest : public ::testing::Test, public Uninstaller {
 protected:
  // This checks only the fixture's own machine; tests that build an Uninstaller per case check
  // OpenHandles on that run themselves.
  void TearDown() override { EXPECT_EQ(windows.OpenHandles(), 0) << "a handle was left open"; }
};

TEST_F(UninstallerTest, TheWindowStartsWithEveryStepUndoneAndOnlyTheWayOut) {
  // The window is built but not shown, so its starting state is read before any timer can fire.
  window.emplace(windows.system, app);
  EXPECT_EQ(Form().Caption(), "Desinstalación del Noctara de la QLM.");
  EXPECT_TRUE(Form().ClientSized());
  EXPECT_EQ(Form().Width(), 691);
  EXPECT_EQ(Form().Height(), 460);
  EXPECT_FALSE(Form().CloseBox());
  const std::vector<std::pair<std::string, std::string>> texts = {
      {kTitulo, "Aplicación de Noctara de la QLM."},
      {kCB1, "Deteniendo el servicio de Noctara de la QLM."},
      {kCB2, "Desinstalando el servicio."},
      {kCB3, "Eliminando archivos copiados al disco duro."},
      {kCB4, "Eliminando información del Registro."},
      {kCB7, "Desinstalación Finalizada."},
      {kEtiq, "Para salir sin desinstalar pulse Alt + F4"},
      {kBitBtn1, "Desinstalar"},
      {kCerrar, "Salir"},
  };
  // The control name is streamed into each failure so that a mismatch says which control it was.
  for (const auto& [name, text] : texts) EXPECT_EQ(Find(name).Text(), text) << name;
  for (const auto& box : kBoxes) {
    EXPECT_FALSE(Find(box).Checked()) << box;
    // The boxes only report progress: they are not usable, so the user cannot tick them.
    EXPECT_FALSE(Find(box).Usable()) << box << " can be changed by the user";
  }
  EXPECT_TRUE(Find(kTitulo).GetFont().underline);
  EXPECT_EQ(Find(kPB1).Position(), 0);
  // A maximum of 5 matches the five boxes; the full run ends at Position 5, and the per-step test
  // sees the position count the steps already finished.
  EXPECT_EQ(Find(kPB1).Max(), 5);
  // The uninstall button starts disabled and Salir hidden, so before Timer1 the only way out is
  // Alt+F4, as the kEtiq text says.
  EXPECT_FALSE(Find(kBitBtn1).Enabled());
  EXPECT_FALSE(Find(kCerrar).Visible());
  // Both buttons end at the panel's right edge, so Salir appears in the same place when the
  // uninstall button is hidden at the end.
  EXPECT_EQ(Find(kBitBtn1).Left() + Find(kBitBtn1).Width(), Find(kPanel).Left() + Find(kPanel).Width());
  EXPECT_EQ(Find(kCerrar).Left() + Find(kCerrar).Width(), Find(kPanel).Left() + Find(kPanel).Width());
  // Timer1 already runs after construction, so the steps begin two seconds after the window
  // appears without any click; Timer2 stays stopped here.
  EXPECT_TRUE(view.TimerRunning(Form().FindTimer(kTimer1)));
  EXPECT_EQ(Form().FindTimer(kTimer1).Interval(), 2000);
  EXPECT_FALSE(view.TimerRunning(Form().FindTimer(kTimer2)));
  EXPECT_EQ(Form().FindTimer(kTimer2).Interval(), 1000);
  EXPECT_EQ(ui::CheckLayout(Form()), kSoundLayout);
}

TEST_F(UninstallerTest, RemovesEverythingButTheProgramFolderWhichGoesAtTheNextLogon) {
  RunToTheEnd();

  // On the fake machine's default version only the service program is started, because the
  // permission tool runs only on the XP version set by other tests.
  EXPECT_EQ(Started(), std::vector<std::string>{kServiceProgram + " /uninstall /silent"});
  EXPECT_EQ(windows.shell.executions[0].show, 1) << "the service program's window is shown normally";
  EXPECT_EQ(windows.services.Find("NoctaraQLM"), nullptr);
  for (const std::string& gone :
       {kSystem + "\\vatigard.exe", kMessageFile, kToolShortcut, kUninstallShortcut, kShortcutFolder}) {
    EXPECT_FALSE(windows.files.Exists(gone)) << gone;
  }
  // The program folder, with the uninstaller inside it, stays on disk; its removal is deferred to
  // the RunOnce command checked below.
  EXPECT_TRUE(windows.files.Exists(kProgramFolder + "\\desinstalar.exe"));
  for (const std::string& gone : {std::string("\\SOFTWARE\\QLM\\Noctara"), kEventSources + "\\NoctaraQLM",
                                  kEventSources + "\\Vatigard", kUninstallEntry}) {
    EXPECT_FALSE(windows.registry.KeyExists(gone)) << gone;
  }
  // A sibling under the same parent survives, so only the product's own subkey is deleted and not
  // the shared parent.
  EXPECT_TRUE(windows.registry.KeyExists("\\SOFTWARE\\QLM\\Otro"));
  // The value must be a plain REG_SZ string; the folder is quoted so that the space in Program
  // Files keeps it as one argument to rmdir.
  EXPECT_EQ(windows.registry.ValueType(kRunOnce, "BorrarNoctaraQLM"), sys::regtype::kSz);
  EXPECT_EQ(windows.registry.GetString(kRunOnce, "BorrarNoctaraQLM"),
            "cmd /c rmdir /s /q \"C:\\Program Files\\QLM\\Noctara\"");

  // After Timer2 the form is hidden, but its controls keep their final state, so they can still be
  // inspected here.
  for (const auto& box : kBoxes) EXPECT_TRUE(Find(box).Checked()) << box;
  EXPECT_EQ(Find(kPB1).Position(), 5);
  EXPECT_EQ(Find(kEtiq).Text(), "El proceso ha finalizado.");
  EXPECT_EQ(Find(kCB7).GetFont().color, ui::color::kBlue);
  EXPECT_TRUE(Find(kCB7).GetFont().bold);
  EXPECT_FALSE(Find(kBitBtn1).Visible());
  EXPECT_TRUE(Find(kCerrar).Visible());
  // A successful run shows no message box at all; boxes appear only when something is left behind
  // or fails.
  EXPECT_TRUE(view.Messages().empty());
  EXPECT_FALSE(Form().Visible());
  EXPECT_EQ(ui::CheckLayout(Form()), kSoundLayout) << "laid out at the end";
}

TEST_F(UninstallerTest, NothingUnderThePolicyKeysIsRemovedGroupPolicyOwnsThem) {
  const std::string policies = "\\SOFTWARE\\Policies\\QLM\\Noctara";
  // Values under the Policies branch of the same product, including a nested subkey, must survive
  // while the product's own key goes; 20 and 10 only mark that they are untouched.
  windows.registry.SetDword(policies, "Apagado_TMax_no_login", 20);
  windows.registry.SetDword(policies + "\\Perfil_Energetico\\Config_Defecto", "Monitor_AC", 10);
  RunToTheEnd();
  EXPECT_FALSE(windows.registry.KeyExists("\\SOFTWARE\\QLM\\Noctara"));
  EXPECT_EQ(windows.registry.GetDword(policies, "Apagado_TMax_no_login"), 20);
  EXPECT_EQ(windows.registry.GetDword(policies + "\\Perfil_Energetico\\Config_Defecto", "Monitor_AC"), 10);
}

TEST_F(UninstallerTest, AUsersLinkAmongTheRecordsGoesAndWhatItPointsAtStays) {
  const std::string services = "\\SYSTEM\\CurrentControlSet\\Services";
  windows.registry.SetString(services + "\\Tcpip", "ImagePath", "tcpip.sys");
  windows.registry.SetDword(services + "\\Tcpip\\Parameters", "Valor", 1);
  // A link among the users' records points at the services tree. Deleting the records must remove
  // the link itself without following it into the keys it targets.
  windows.registry.MakeLink(kUsers + "\\zz", services);
  RunToTheEnd();

  EXPECT_FALSE(windows.registry.KeyExists("\\SOFTWARE\\QLM\\Noctara"));
  EXPECT_EQ(windows.registry.GetString(services + "\\Tcpip", "ImagePath"), "tcpip.sys");
  EXPECT_EQ(windows.registry.GetDword(services + "\\Tcpip\\Parameters", "Valor"), 1);
}

TEST_F(UninstallerTest, ReadOnlyFilesAnInstallationFromACdLeftAreDeletedToo) {
  // The service program is made read-only, and the message file read-only and hidden; the run must
  // still delete both and the shortcut handled after them.
  windows.files.SetFileAttributes(kSystem + "\\vatigard.exe", sys::fileattribute::kReadOnly);
  windows.files.SetFileAttributes(kMessageFile, sys::fileattribute::kReadOnly | sys::fileattribute::kHidden);
  RunToTheEnd();
  EXPECT_FALSE(windows.files.Exists(kSystem + "\\vatigard.exe"));
  EXPECT_FALSE(windows.files.Exists(kMessageFile));
  EXPECT_FALSE(windows.files.Exists(kToolShortcut));
}

TEST_F(UninstallerTest, EachStepIsShownWhileItsActionsRun) {
  // The service program runs in step 2, SetACL (on XP) in step 4.
  windows.machine.version = {sys::platform::kNt, 5, 1, 2600, "Service Pack 3"};
  std::vector<std::string> seen;
  duringRun = [&](const fake::FakeShell::Execution& run) {
    // Each snapshot holds the started file's bare name, the status label, each box as ticked (+)
    // or not (-) with * for the blue bold highlight, and then the progress position.
    std::string state = run.file.substr(run.file.rfind('\\') + 1) + ": " + Find(kEtiq).Text() + " |";
    for (const auto& box : kBoxes) {
      const ui::Font& font = Find(box).GetFont();
      state += " " + box + (Find(box).Checked() ? "+" : "-") + (font.color == ui::color::kBlue && font.bold ? "*" : "");
    }
    seen.push_back(state + " | " + std::to_string(Find(kPB1).Position()));
  };
  RunToTheEnd();
  // The service program starts with CB1 ticked, CB2 highlighted and progress at 1. The three
  // permission-tool runs all fall in step 4, with three boxes ticked, CB4 highlighted and progress
  // at 3, so each step's label, highlight and progress are set before its programs start.
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "Vatigard.exe: Desinstalando servicio ... | CB1+ CB2-* CB3- CB4- CB7- | 1",
                      "SetACL.exe: Borrando información del Registro de Windows ... | CB1+ CB2+ CB3+ CB4-* CB7- | 3",
                      "SetACL.exe: Borrando información del Registro de Windows ... | CB1+ CB2+ CB3+ CB4-* CB7- | 3",
                      "SetACL.exe: Borrando información del Registro de Windows ... | CB1+ CB2+ CB3+ CB4-* CB7- | 3",
                  }));
  // Counts the logged repaints of the form: one per step, five in all.
  std::size_t repaints = 0;
  for (const auto& entry : view.Log()) repaints += entry == "repaint FUninstall";
  EXPECT_EQ(repaints, 5u);
  // After the run the highlight is gone from the first four boxes; only CB7 keeps blue bold, as
  // the full-run test checks.
  for (const auto& box : {kCB1, kCB2, kCB3, kCB4}) {
    EXPECT_EQ(Find(box).GetFont().color, ui::color::kBlack) << box;
    EXPECT_FALSE(Find(box).GetFont().bold) << box;
  }
  // The fake clock must record at least 250 ms for each of the five steps, a floor of 1250 ms, not
  // an exact value.
  EXPECT_GE(windows.clock.sleptMilliseconds, 5u * 250u);
}

// The service program is started only if the service exists, whether it is running or stopped.
// With no service nothing is started, yet the run still ends with no box and with CB7 ticked.
TEST_F(UninstallerTest, TheServiceProgramRunsOnlyWhileTheServiceIsRegistered) {
  const struct {
    std::optional<std::uint32_t> state;  // none: not registered
    bool unregistered;
  } cases[] = {{scm::kRunning, true}, {scm::kStopped, true}, {std::nullopt, false}};
  for (const auto& c : cases) {
    Uninstaller run;
    // Cleared so that only the case's service state, or no service at all, is present.
    run.windows.services.services.clear();
    if (c.state) run.windows.services.Install("NoctaraQLM", *c.state);
    run.RunToTheEnd();
    // The streamed state, 0 for the unregistered case, labels the failing case.
    EXPECT_EQ(run.Started().size(), c.unregistered ? 1u : 0u) << (c.state ? *c.state : 0);
    EXPECT_EQ(run.windows.services.Find("NoctaraQLM"), nullptr);
    EXPECT_TRUE(run.view.Messages().empty());
    EXPECT_TRUE(run.Find(kCB7).Checked());
    EXPECT_EQ(run.windows.OpenHandles(), 0);
  }
}

// For each locked path, the paths the case lists must still be on disk, the warning must name
// exactly what the case's message says, and the RunOnce command and the registry step must still
// happen.
TEST_F(UninstallerTest, AFileThatCannotBeDeletedKeepsTheFollowingOnesAndIsNamedAtTheEnd) {
  const std::string warning = "No se ha podido eliminar todo Noctara de la QLM. Sigue en el ordenador: ";
  const struct {
    const char* situation;
    std::string locked;
    std::vector<std::string> kept;
    std::string message;  // empty: none
  } cases[] = {
      {"all present", "", {}, ""},
      {"service program in use",
       kSystem + "\\vatigard.exe",
       {kMessageFile, kToolShortcut, kShortcutFolder},
       warning + "el archivo " + kServiceProgram + " y el archivo " + kMessageFile + "."},
      {"message file in use",
       kMessageFile,
       {kToolShortcut, kUninstallShortcut},
       warning + "el archivo " + kMessageFile + "."},
  };
  for (const auto& c : cases) {
    Uninstaller run;
    // The fake stores file entries under the lowercase path, so the lock is set on the AsciiLower
    // form of the name.
    if (!c.locked.empty()) run.windows.files.entries[AsciiLower(c.locked)].locked = true;
    run.RunToTheEnd();
    for (const auto& file : c.kept) EXPECT_TRUE(run.windows.files.Exists(file)) << c.situation << ": " << file;
    std::vector<RecordedMessage> expected;
    // With the service program locked, the expected text names both it and the message file,
    // joined by " y " and closed with a period; with the message file locked, it names only that
    // file.
    if (!c.message.empty()) expected.push_back({MessageKind::Warning, c.message, "NoctaraQLM"});
    EXPECT_EQ(run.view.Messages(), expected) << c.situation;
    // The later actions of the step and the next step still run.
    EXPECT_TRUE(run.windows.registry.ValueExists(kRunOnce, "BorrarNoctaraQLM")) << c.situation;
    EXPECT_FALSE(run.windows.registry.KeyExists("\\SOFTWARE\\QLM\\Noctara")) << c.situation;
  }
}

TEST_F(UninstallerTest, AKeyThatCannotBeDeletedIsNamedAtTheEndAndTheOthersStillGo) {
  // Refusing write access to the product key keeps it in place. The warning gives the key's full
  // HKEY_LOCAL_MACHINE path, while the uninstall entry and the event source still go.
  windows.registry.Refuse(sys::RegRoot::LocalMachine, "SOFTWARE\\QLM\\Noctara", fake::FakeRegistry::Refusal::WriteOpen);
  RunToTheEnd();
  EXPECT_EQ(
      view.Messages(),
      (std::vector<RecordedMessage>{{MessageKind::Warning,
                                     "No se ha podido eliminar todo Noctara de la QLM. Sigue en el ordenador: la clave "
                                     "HKEY_LOCAL_MACHINE\\SOFTWARE\\QLM\\Noctara.",
                                     "NoctaraQLM"}}));
  EXPECT_TRUE(windows.registry.KeyExists("\\SOFTWARE\\QLM\\Noctara"));
  EXPECT_FALSE(windows.registry.KeyExists(kUninstallEntry));
  EXPECT_FALSE(windows.registry.KeyExists(kEventSources + "\\NoctaraQLM"));
}

// ArrangeClosedRecords leaves keys under the users' records that, as the message says, their
// creating account closed to administrators. The run takes ownership of each one, deletes it and
// reports it in the final box.
TEST_F(UninstallerTest, KeysAPupilClosedAreTakenOverAndSaidInTheLastBox) {
  const std::string prefix =
      "Se ha tomado la propiedad de la clave HKEY_LOCAL_MACHINE\\SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios\\";
  const std::string suffix = ", que la cuenta que la creó había cerrado a los administradores, para poder borrarla.";
  // Three takeovers, one per line: pepe, then its child Hijo, then Enlace, so a parent is reported
  // before its child.
  const std::string taken = prefix + "pepe" + suffix + "\n" + prefix + "pepe\\Hijo" + suffix + "\n" + prefix + "Enlace" + suffix;
  const std::string left =
      "No se ha podido eliminar todo Noctara de la QLM. Sigue en el ordenador: la clave "
      "HKEY_LOCAL_MACHINE\\SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\Uninstall\\NoctaraQLM.";
  const struct {
    const char* situation;
    std::function<void(fake::FakeWindows&)> arrange;
    // When nothing else stays, the box is Information. When another key stays, it becomes a
    // Warning whose left-behind line comes first, followed by a newline and the takeovers.
    RecordedMessage box;
  } cases[] = {
      {"all taken over", [](fake::FakeWindows&) {}, {MessageKind::Information, taken, "NoctaraQLM"}},
      {"another key that stays",
       [](fake::FakeWindows& w) {
         w.registry.Refuse(sys::RegRoot::LocalMachine, kUninstallEntry, fake::FakeRegistry::Refusal::WriteOpen);
       },
       {MessageKind::Warning, left + "\n" + taken, "NoctaraQLM"}},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE adds the situation to every failure inside this loop body.
    SCOPED_TRACE(c.situation);
    Uninstaller run;
    ArrangeClosedRecords(run.windows);
    c.arrange(run.windows);
    run.RunToTheEnd();
    EXPECT_EQ(run.view.Messages(), std::vector<RecordedMessage>{c.box});
    EXPECT_FALSE(run.windows.registry.KeyExists(kUsers + "\\pepe"));
  }
}

// Everything the installation placed is removed beforehand. The run still ticks every box, starts
// nothing, warns about nothing and schedules the folder removal.
TEST_F(UninstallerTest, ASystemThatIsNotInstalledStillGetsEveryBoxTickedAndTheRunOnceCommand) {
  Uninstaller run;
  run.windows.services.services.clear();
  run.windows.files.RemoveTree("C:\\Windows");
  run.windows.files.RemoveTree(kStartMenu);
  DeleteRegKey(run.windows.system, sys::RegRoot::LocalMachine, "SOFTWARE", "QLM");
  DeleteRegKey(run.windows.system, sys::RegRoot::LocalMachine, "SYSTEM\\CurrentControlSet\\Services\\Eventlog",
               "Application");
  DeleteRegKey(run.windows.system, sys::RegRoot::LocalMachine,
               "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall", "NoctaraQLM");
  run.RunToTheEnd();
  EXPECT_TRUE(run.Started().empty());
  EXPECT_TRUE(run.view.Messages().empty());
  for (const auto& box : kBoxes) EXPECT_TRUE(run.Find(box).Checked()) << box;
  EXPECT_TRUE(run.windows.registry.ValueExists(kRunOnce, "BorrarNoctaraQLM"));
}

TEST_F(UninstallerTest, OnWindowsXpSetAclTakesTheGrantsBackFromTheProgramFolder) {
  // The same trustee arguments follow each key; only the -on object differs between the three tool
  // runs.
  const std::string revoke = " -ot reg -actn trustee -trst \"n1:.\\INTERACTIVE;ta:remtrst;w:dacl\"";
  const std::string unregister = kServiceProgram + " /uninstall /silent";
  // On 5.1 the tool runs on three keys in this order, after the service program: the two power
  // keys, then the profiles' key, all written in lowercase. On 6.0 and 6.1 only the service
  // program runs.
  const struct {
    std::uint32_t major, minor;
    std::vector<std::string> started;
  } cases[] = {
      {5,
       1,
       {unregister,
        kSetAcl + " -on \"hklm\\software\\microsoft\\windows\\currentversion\\controls folder\\powercfg\"" + revoke,
        kSetAcl + " -on \"hklm\\system\\currentcontrolset\\control\\session manager\\power\"" + revoke,
        kSetAcl + " -on \"hklm\\software\\qlm\\noctara\\perfil_energetico\\usuarios\"" + revoke}},
      {6, 0, {unregister}},
      {6, 1, {unregister}},
  };
  for (const auto& c : cases) {
    Uninstaller run;
    run.windows.machine.version = {sys::platform::kNt, c.major, c.minor, 0, ""};
    // Started from the program folder, whose SetACL.exe must not be confused with one beside it.
    run.windows.files.currentDirectory = kProgramFolder;
    run.RunToTheEnd();
    EXPECT_EQ(run.Started(), c.started) << c.major << "." << c.minor;
  }
}

// The warning of a removal on Windows XP whose permission tool could not take the power keys back.
const char* const kPowerKeysKept =
    "No se han podido retirar los permisos que la instalación concedió en Windows XP: los usuarios interactivos "
    "conservan el control total de las claves de energía de Windows "
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Controls Folder\\PowerCfg y "
    "HKEY_LOCAL_MACHINE\\SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Power.";

// Exit codes decide the warnings. A nonzero code from the service program names the step's label,
// the command and the code. A failure on either power key gives the single power-keys warning. A
// failure on the already deleted profiles' key, or a tool failure off XP, gives nothing.
TEST_F(UninstallerTest, AProgramThatEndsWithAnErrorIsSaidInAWarning) {
  const struct {
    const char* what;
    bool xp;
    // Maps each started program to the exit code the fake shell returns for it.
    std::function<std::uint32_t(const fake::FakeShell::Execution&)> exitCode;
    std::vector<std::string> warnings;
  } cases[] = {
      {"the service program", false,
       [](const fake::FakeShell::Execution& run) { return run.file == kServiceProgram ? 1u : 0u; },
       {"No se ha completado el paso \"Desinstalando servicio ...\": Vatigard.exe /uninstall /silent terminó con el "
        "código 1."}},
      {"the permission tool on XP's first power key", true,
       [](const fake::FakeShell::Execution& run) {
         // Matched on lowercase key text, because the tool's command lines carry the key paths in
         // lowercase.
         return run.parameters.find("controls folder") != std::string::npos ? 2u : 0u;
       },
       {kPowerKeysKept}},
      {"the permission tool on XP's second power key", true,
       [](const fake::FakeShell::Execution& run) {
         return run.parameters.find("session manager") != std::string::npos ? 2u : 0u;
       },
       {kPowerKeysKept}},
      // The profiles' key is gone by then: the tool finding nothing there takes nothing away.
      {"the permission tool on the profiles' deleted key", true,
       [](const fake::FakeShell::Execution& run) { return run.parameters.find("usuarios") != std::string::npos ? 2u : 0u; },
       {}},
      {"the permission tool on Windows 7, where it does not run", false,
       [](const fake::FakeShell::Execution& run) { return run.file == kSetAcl ? 2u : 0u; }, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Uninstaller run;
    if (c.xp) run.windows.machine.version = {sys::platform::kNt, 5, 1, 0, ""};
    run.windows.shell.exitCodeOf = c.exitCode;
    run.RunToTheEnd();
    std::vector<RecordedMessage> expected;
    for (const std::string& warning : c.warnings) expected.push_back({MessageKind::Warning, warning, "NoctaraQLM"});
    EXPECT_EQ(run.view.Messages(), expected);
    // Four starts on XP (the service program plus three tool runs) and one elsewhere, even when an
    // earlier program has failed.
    EXPECT_EQ(run.Started().size(), c.xp ? 4u : 1u) << "every step still runs";
  }
}

// cmd expands %NAME% of a defined variable anywhere on its command line, inside quotes too: each
// % of the folder reaches cmd followed by "" (a name no variable has), which rmdir drops again.
TEST_F(UninstallerTest, ThePercentSignsOfTheProgramFilesFolderReachTheNextLogonsRemovalAsTheyAre) {
  struct Case {
    const char* programFiles;
    const char* command;
  };
  // Worked case: D:\100% becomes 100%"" before the suffix. Each % becomes %"", so %% becomes
  // %""%"", and PATH can no longer form a variable name.
  const Case cases[] = {
      {"C:\\Program Files", "cmd /c rmdir /s /q \"C:\\Program Files\\QLM\\Noctara\""},
      {"C:\\Pro%PATH%gram Files", "cmd /c rmdir /s /q \"C:\\Pro%\"\"PATH%\"\"gram Files\\QLM\\Noctara\""},
      {"C:\\Archivos %%de%% programa", "cmd /c rmdir /s /q \"C:\\Archivos %\"\"%\"\"de%\"\"%\"\" programa\\QLM\\Noctara\""},
      {"D:\\100%", "cmd /c rmdir /s /q \"D:\\100%\"\"\\QLM\\Noctara\""},
  };
  for (const Case& c : cases) {
    // Each case overwrites ProgramFilesDir and schedules again; the value read back must equal
    // this case's command alone, so each scheduling replaces the previous value.
    windows.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", c.programFiles);
    // Called directly, without the window, so only the building of the command is exercised.
    ScheduleProgramFolderRemoval(windows.system);
    EXPECT_EQ(windows.registry.ValueType(kRunOnce, "BorrarNoctaraQLM"), sys::regtype::kSz) << c.programFiles;
    EXPECT_EQ(windows.registry.GetString(kRunOnce, "BorrarNoctaraQLM"), c.command) << c.programFiles;
  }
}

TEST_F(UninstallerTest, ShortcutsMadeUnderTheShellsProgramsFolderAreFoundThereToo) {
  // The installer falls back on the shell's folder when the registry names none; so does removal.
  windows.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders",
                             "Common Programs", "");
  windows.shell.commonPrograms = kStartMenu;
  RunToTheEnd();
  EXPECT_FALSE(windows.files.Exists(kToolShortcut));
  EXPECT_FALSE(windows.files.Exists(kUninstallShortcut));
  EXPECT_FALSE(windows.files.Exists(kShortcutFolder));
  EXPECT_TRUE(view.Messages().empty());
}

TEST_F(UninstallerTest, OnWindowsXpAProgramFilesValueThatIsNoFullPathRunsNoPermissionToolFromTheCurrentFolder) {
  windows.machine.version = {sys::platform::kNt, 5, 1, 0, ""};
  windows.registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "QLM");
  // With a relative ProgramFilesDir, a tool placed under the relative path that the current folder
  // would resolve must never be started; one Error box is shown instead.
  windows.shell.AddProgram("QLM\\QLM\\Noctara\\SetACL.exe", 0);
  Show([this](ui::Form& form) {
    view.FireTimer(form, kTimer1);
    // The error ends the steps and leaves the window open, so Alt+F4 is needed to close it.
    view.PressKey(form, "", ui::key::kF4, ui::shift::kAlt);
  });
  EXPECT_EQ(Started(), std::vector<std::string>{kServiceProgram + " /uninstall /silent"});
  ASSERT_EQ(view.Messages().size(), 1u);
  EXPECT_EQ(view.Messages()[0].kind, MessageKind::Error);
}

TEST_F(UninstallerTest, APermissionToolThatCannotStartIsSaidInTheWindowsOwnBox) {
  windows.machine.version = {sys::platform::kNt, 5, 1, 0, ""};
  // The tool's file and its program entry are both removed, so every one of its starts fails.
  windows.files.DeleteFile(kSetAcl);
  windows.shell.programs.erase(AsciiLower(kSetAcl));
  RunToTheEnd();
  // Then, the grants not taken back, what that leaves.
  std::vector<RecordedMessage> expected(3, {MessageKind::Error, "Error de sistema 2.", "NoctaraQLM"});
  expected.push_back({MessageKind::Warning, kPowerKeysKept, "NoctaraQLM"});
  EXPECT_EQ(view.Messages(), expected);
  EXPECT_TRUE(windows.shell.boxes.empty());
}

TEST_F(UninstallerTest, AUserWhoIsNotAnAdministratorIsWarnedAndNothingIsRemoved) {
  // The process token lists only this one group, so the administrator check fails at Timer1 and
  // the run stops before step 1.
  windows.processes.processTokenGroups = {{"S-1-5-32-545", 0x07}};
  Show([this](ui::Form& form) { view.FireTimer(form, kTimer1); });
  EXPECT_EQ(view.Messages(),
            (std::vector<RecordedMessage>{{MessageKind::Warning,
                                           "No puede desinstalar la aplicacion si no es administrador de su ordenador.",
                                           "NoctaraQLM"}}));
  EXPECT_TRUE(Started().empty());
  EXPECT_NE(windows.services.Find("NoctaraQLM"), nullptr);
  EXPECT_TRUE(windows.files.Exists(kMessageFile));
  EXPECT_TRUE(windows.registry.KeyExists("\\SOFTWARE\\QLM\\Noctara"));
  // No RunOnce entry either: nothing is scheduled when nothing was removed.
  EXPECT_FALSE(windows.registry.ValueExists(kRunOnce, "BorrarNoctaraQLM"));
  EXPECT_FALSE(Find(kCB1).Checked());
}

TEST_F(UninstallerTest, AnErrorEndsTheStepsAndLeavesTheWindowOpenUntilAltF4) {
  // The system folder cannot be read: step 2 raises before the service program runs.
  windows.machine.systemDirectoryFails = true;
  Show([this](ui::Form& form) {
    view.FireTimer(form, kTimer1);
    // Checked inside the script, right after the failed step: the window stays up and Timer2 was
    // never started, so only the Alt+F4 below closes it.
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(view.TimerRunning(form.FindTimer(kTimer2)));
    view.PressKey(form, "", ui::key::kF4, ui::shift::kAlt);
  });
  ASSERT_EQ(view.Messages().size(), 1u);
  EXPECT_EQ(view.Messages()[0].kind, MessageKind::Error);
  EXPECT_EQ(view.Messages()[0].caption, "NoctaraQLM");
  EXPECT_TRUE(Find(kCB1).Checked());
  EXPECT_FALSE(Find(kCB2).Checked());
  EXPECT_EQ(Find(kCB2).GetFont().color, ui::color::kBlue) << "the step that failed stays marked";
  // Progress stays at 1, and the uninstall button stays visible with Salir hidden, as they were
  // before the steps.
  EXPECT_EQ(Find(kPB1).Position(), 1);
  EXPECT_TRUE(Find(kBitBtn1).Visible());
  EXPECT_FALSE(Find(kCerrar).Visible());
  EXPECT_TRUE(Started().empty());
  EXPECT_TRUE(windows.registry.KeyExists("\\SOFTWARE\\QLM\\Noctara"));
  EXPECT_FALSE(Form().Visible());
}

TEST_F(UninstallerTest, AltF4LeavesBeforeTheStepsAndIsIgnoredOnceTheyHaveBegun) {
  // First run: Alt+F4 before Timer1 closes the window with nothing removed and nothing started.
  Show([this](ui::Form& form) { view.PressKey(form, "", ui::key::kF4, ui::shift::kAlt); });
  EXPECT_FALSE(Form().Visible());
  EXPECT_TRUE(Started().empty());
  EXPECT_NE(windows.services.Find("NoctaraQLM"), nullptr);
  EXPECT_TRUE(windows.files.Exists(kMessageFile));

  Uninstaller run;
  bool stillOpen = false;
  // The key is pressed from inside a started program, that is, in the middle of a step; the window
  // must still be visible and modal right afterwards.
  run.duringRun = [&](const fake::FakeShell::Execution&) {
    run.view.PressKey(run.Form(), "", ui::key::kF4, ui::shift::kAlt);
    stillOpen = run.Form().Visible() && run.Form().Modal();
  };
  run.Show([&](ui::Form& form) {
    run.view.FireTimer(form, kTimer1);
    // A key press the window only sees after the steps changes nothing either: it closes by itself.
    run.view.PressKey(form, "", ui::key::kF4, ui::shift::kAlt);
    EXPECT_TRUE(form.Visible());
    // Timer2 then closes the window by itself, after the ignored Alt+F4.
    run.view.FireTimer(form, kTimer2);
  });
  EXPECT_TRUE(stillOpen) << "Alt+F4 closed the window in the middle of the steps";
  EXPECT_TRUE(run.Find(kCB7).Checked());
  EXPECT_FALSE(run.Form().Visible());
}

// Each refusal, the wrong build under WOW64 or another copy holding the lock, shows one box of the
// given kind and text, and ChangingCalls must find no state-changing call.
TEST(UninstallerWindow, ARefusalIsOneBoxAndChangesNothing) {
  struct Case {
    const char* name;
    std::function<void(fake::FakeWindows&)> arrange;
    MessageKind kind;
    std::string text;
  };
  const Case cases[] = {
      {"the 32-bit uninstaller on 64-bit Windows", [](fake::FakeWindows& w) { w.machine.wow64 = true; },
       MessageKind::Error, Text(TextId::WrongBuild)},
      {"another installer or uninstaller running",
       [](fake::FakeWindows& w) { AnotherCopyHoldsTheLock(w); }, MessageKind::Warning,
       SetupTextIn(SetupText::AnotherCopy, Language::Spanish)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fake::FakeWindows windows;
    ArrangeInstalledSystem(windows);
    c.arrange(windows);
    // The call log is cleared after arranging, so only the uninstaller's own calls are checked.
    windows.kernel.calls.clear();
    ui::FakeView view;
    ui::Application app{view, "NoctaraQLM"};
    RunUninstallerWindow(windows.system, app);  // no window is shown: no script is queued for one
    ASSERT_EQ(view.Messages().size(), 1u);
    EXPECT_EQ(view.Messages()[0].kind, c.kind);
    EXPECT_EQ(view.Messages()[0].text, c.text);
    EXPECT_EQ(ChangingCalls(windows), std::vector<std::string>{});
    EXPECT_NE(windows.services.Find("NoctaraQLM"), nullptr);
    EXPECT_TRUE(windows.files.Exists(kMessageFile));
    EXPECT_EQ(windows.OpenHandles(), 0);
  }
}

TEST(UninstallerWindow, ASecondCopyStartedWhileTheWindowRunsIsRefused) {
  fake::FakeWindows windows;
  ArrangeInstalledSystem(windows);
  ui::FakeView view;
  ui::Application app{view, "NoctaraQLM"};
  int secondCopy = -1;
  view.QueueModal(kForm, [&](ui::Form& form) {
    // An unattended run started while the window is modal finds the lock held and returns
    // kAnotherCopy; the window's own run then continues to its end.
    secondCopy = RunUnattendedUninstallation(windows.system, ParseUninstallerCommand({"/quiet"}));
    view.FireTimer(form, kTimer1);
    view.FireTimer(form, kTimer2);
  });
  RunUninstallerWindow(windows.system, app);
  EXPECT_EQ(secondCopy, exitcode::kAnotherCopy);
  EXPECT_EQ(windows.services.Find("NoctaraQLM"), nullptr) << "the first copy did not run to its end";
  EXPECT_TRUE(InstanceLock(windows.system).Held()) << "the lock outlived the window";
  EXPECT_EQ(windows.OpenHandles(), 0);
}

}  // namespace
}  // namespace noctara::uninstaller
