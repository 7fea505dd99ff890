// The service and the programs in the sessions over the fake pipe: the first instance and a
// squatter, each report's session from the client's token, a program that talks only to the
// system's pipe, and the warning window as a user sees it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avisoqlm/ServiceLink.h"
#include "avisoqlm/WarningTexts.h"
#include "avisoqlm/WarningWindow.h"
#include "common/sessions/SessionMessages.h"
#include "common/settings/RegistrySchema.h"
#include "common/setup/Removal.h"
#include "service/SessionPipe.h"
#include "tests/fake/FakeView.h"
#include "tests/fake/FakeWindows.h"
#include "ui/Application.h"

namespace noctara {
namespace {

TEST(SessionPipeTest, AReportCountsForTheSessionOfTheClientsTokenNeverForWhatItSays) {
  fake::FakeWindows windows;
  SessionPipe service(windows.system);
  ASSERT_TRUE(service.Open());
  // The fake pipe reports session 3 as the client's token session for connections opened from now
  // on.
  windows.pipes.clientSession = 3;
  aviso::ServiceLink program(windows.system);
  EXPECT_TRUE(program.Report(120000).connected);
  service.Poll(1000);
  // Idle time is stored against the token's session 3, whatever the report says.
  EXPECT_EQ(service.IdleOf(3, 1000), std::optional<std::uint64_t>(120000));
  EXPECT_EQ(service.IdleOf(1, 1000), std::nullopt) << "no program reported for session 1";
  // Carried on between reports, and silent once the reports stop.
  EXPECT_EQ(service.IdleOf(3, 3000), std::optional<std::uint64_t>(122000));
  EXPECT_EQ(service.IdleOf(3, 7000), std::nullopt);

  program.Send(PostponeMessage());
  // A text that is not one of the shared session messages changes nothing.
  program.Send("posponer sesion 1");  // no message of ours: ignored
  service.Poll(8000);
  EXPECT_EQ(service.TakePostponement(), std::optional<std::uint32_t>(3));
  // Each postponement is handed out once, naming the session that asked for it.
  EXPECT_EQ(service.TakePostponement(), std::nullopt) << "taken once";
  program.Send(ActNowMessage());
  service.Poll(9000);
  EXPECT_EQ(service.TakeActNow(), std::optional<std::uint32_t>(3));

  // Told to every program; a program killed is dropped.
  windows.pipes.clientSession = 4;
  aviso::ServiceLink second(windows.system);
  second.Report(0);
  service.Poll(10000);
  // The request fields run show, minutes, seconds and hibernate; every connected program gets it
  // on its next report.
  service.Tell(WarningMessage(WarningRequest{true, 30, 300, true}));
  for (aviso::ServiceLink* link : {&program, &second}) {
    const aviso::Exchange exchange = link->Report(0);
    ASSERT_EQ(exchange.requests.size(), 1u);
    EXPECT_TRUE(exchange.requests[0].show);
    EXPECT_EQ(exchange.requests[0].secondsLeft, 300);
  }
}

TEST(SessionPipeTest, ASquattedNameIsNeverTrustedByEitherSide) {
  fake::FakeWindows windows;
  windows.pipes.Squat(kSessionPipeName);
  SessionPipe service(windows.system);
  // Open fails when another owner already holds the pipe name, and Ours() stays false.
  EXPECT_FALSE(service.Open());
  EXPECT_FALSE(service.Ours());
  aviso::ServiceLink program(windows.system);
  // The squatter's instance answers, but its owner is not the system account.
  EXPECT_FALSE(program.Report(600000).connected);
  service.Poll(1000);
  EXPECT_EQ(service.IdleOf(1, 1000), std::nullopt);
}

TEST(SessionPipeTest, AProgramSeesTheServiceGoAndReconnectsWhenItComesBack) {
  fake::FakeWindows windows;
  aviso::ServiceLink program(windows.system);
  // Without a server the report is not connected; the program keeps trying on each call.
  EXPECT_FALSE(program.Report(0).connected) << "no service yet";
  {
    SessionPipe service(windows.system);
    ASSERT_TRUE(service.Open());
    EXPECT_TRUE(program.Report(0).connected);
    service.Poll(1000);
  }
  // Leaving the scope destroys the first service, so the next report sees the link lost.
  EXPECT_TRUE(program.Report(0).lost);
  SessionPipe again(windows.system);
  ASSERT_TRUE(again.Open());
  EXPECT_TRUE(program.Report(5000).connected);
  again.Poll(2000);
  // The default client session is 1, and polling at 2000 ms gives the report's 5000 unchanged.
  EXPECT_EQ(again.IdleOf(1, 2000), std::optional<std::uint64_t>(5000));
}

TEST(WarningTextsTest, TheSentenceInBothLanguagesWithItsMinutesAndCountdown) {
  struct Case {
    Language language;
    bool hibernate;
    int minutes;
    int seconds;
    const char* sentence;
  };
  // The countdown is shown as minutes:seconds (299 s gives 4:59, 1800 s gives 30:00), and a single
  // minute takes the singular.
  const Case cases[] = {
      {Language::Spanish, true, 30, 299,
       "Nadie usa este ordenador desde hace 30 minutos. Se hibernará dentro de 4:59 para ahorrar energía; todo lo "
       "que tenga abierto se conservará."},
      {Language::Spanish, false, 1, 60,
       "Nadie usa este ordenador desde hace 1 minuto. Se apagará dentro de 1:00 para ahorrar energía. Guarde su "
       "trabajo: lo que no esté guardado se perderá."},
      {Language::Valencian, true, 45, 9,
       "Ningú no utilitza aquest ordinador des de fa 45 minuts. S'hibernarà d'ací a 0:09 per a estalviar energia; "
       "tot el que tinga obert es conservarà."},
      {Language::Valencian, false, 1, 1800,
       "Ningú no utilitza aquest ordinador des de fa 1 minut. S'apagarà d'ací a 30:00 per a estalviar energia. "
       "Guarde el seu treball: el que no estiga guardat es perdrà."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(aviso::WarningSentence(c.language, c.hibernate, c.minutes, c.seconds), c.sentence);
  }
  // Lines wraps at 62, while the check counts bytes up to 64, where each accented letter takes two
  // bytes in UTF-8.
  for (const std::string& line : aviso::Lines(cases[0].sentence, 62)) EXPECT_LE(line.size(), 64u) << line;
}

// The program in its session over the fake view, with the service's pipe; installed in Spanish.
bool InstallInSpanish(fake::FakeWindows& windows) {
  // Returning true lets this run as a member initialiser, so the language and Run value are stored
  // before the program is built.
  windows.registry.SetString(schema::kProfilesKey, schema::kLanguage, "castellano");
  windows.registry.SetString(schema::kRunKey, schema::kSessionProgramValue, "\"C:\\x\\avisoqlm.exe\"");
  return true;
}

struct SessionDesk {
  // Opens the pipe only after all members are built.
  SessionDesk() { service.Open(); }
  fake::FakeWindows windows;
  // Declared after windows and before app, service and aviso, so the registry is ready when they
  // are built.
  bool installed = InstallInSpanish(windows);
  ui::FakeView view;
  ui::Application app{view, "AvisoQLM"};
  SessionPipe service{windows.system};
  aviso::WarningWindow aviso{windows.system, app};
};

// The warning's lines joined again.
std::string SentenceOf(ui::Form& form) {
  std::string sentence;
  // Blank lines are skipped and the others joined with single spaces, matching how the sentence
  // was split.
  for (int line = 1; line <= aviso::kSentenceLines; ++line) {
    const std::string text = form.Find(aviso::kLAviso + std::to_string(line)).Text();
    if (!text.empty()) sentence += (sentence.empty() ? "" : " ") + text;
  }
  return sentence;
}

bool Closed(const ui::FakeView& view) {
  for (const std::string& entry : view.Log()) {
    // A window counts as closed only if the view logged "close" with the warning form's name.
    if (entry == std::string("close ") + aviso::kFAviso) return true;
  }
  return false;
}

TEST(SessionWindowTest, HiddenUntilAskedThenAnsweredOrClosedByTheService) {
  SessionDesk desk;
  desk.windows.clock.Set({2026, 12, 17, 20, 0, 0, 0});
  // Input 60 s ago, which the program's next tick reports as 60000 ms of idle.
  desk.windows.sessions.lastInputTick = desk.windows.clock.GetTickCount() - 60000;
  desk.aviso.OnSecond();
  // Reporting alone never shows the window.
  EXPECT_FALSE(desk.aviso.Form().Visible());
  desk.service.Poll(1000);
  EXPECT_EQ(desk.service.IdleOf(1, 1000), std::optional<std::uint64_t>(60000));

  // Show a shutdown warning for 1 minute idle with 60 seconds left, not hibernating.
  desk.service.Tell(WarningMessage(WarningRequest{true, 1, 60, false}));
  desk.aviso.OnSecond();
  ui::Form& form = desk.aviso.Form();
  EXPECT_TRUE(form.Visible());
  EXPECT_TRUE(form.Topmost());
  EXPECT_EQ(form.Caption(), "Noctara QLM");
  EXPECT_EQ(form.Find(aviso::kBPosponer).Text(), "Posponer una hora");
  EXPECT_EQ(form.Find(aviso::kBAhora).Text(), "Apagar ahora");
  EXPECT_EQ(SentenceOf(form), aviso::WarningSentence(Language::Spanish, false, 1, 60));
  desk.aviso.OnSecond();
  // Each OnSecond lowers the countdown by one second.
  EXPECT_EQ(SentenceOf(form), aviso::WarningSentence(Language::Spanish, false, 1, 59)) << "counting down";

  // Postponing hides the window and sends a postponement for session 1, taken at the next poll.
  desk.view.Click(form, aviso::kBPosponer);
  EXPECT_FALSE(form.Visible());
  desk.service.Poll(2000);
  EXPECT_EQ(desk.service.TakePostponement(), std::optional<std::uint32_t>(1));

  // Closed by the service when somebody used the PC elsewhere.
  desk.service.Tell(WarningMessage(WarningRequest{true, 1, 60, true}));
  desk.aviso.OnSecond();
  EXPECT_TRUE(form.Visible());
  // The hibernate flag changes the button's text.
  EXPECT_EQ(form.Find(aviso::kBAhora).Text(), "Hibernar ahora");
  // A request with show false closes a window that is showing.
  desk.service.Tell(WarningMessage(WarningRequest{false, 0, 0, true}));
  desk.aviso.OnSecond();
  EXPECT_FALSE(form.Visible());
}

// Some systems move the session's last input to the moment the warning's own window appears.
// That, and anything else in the settling time after it, is no input for the warning; a real
// input after it is, also after one missed.
TEST(SessionWindowTest, TheWarningsOwnAppearanceIsNoInputButARealInputAfterItCounts) {
  struct Case {
    const char* what;
    std::uint64_t ticksAtWarning;
    std::vector<std::uint32_t> inputsAfterShown;  // milliseconds after the warning appeared
    // Case 4 worked through: inputs at 0 and 4000 ms, with the end at 6000 ms, give 6000 − 4000 =
    // 2000. The 0 ms appearance alone gives 60000 + 6000 = 66000.
    std::uint64_t idleReported;                   // six seconds after it appeared
    bool postponed = false;                       // answered in its second second
  };
  // Setting ticks 500 ms before 2^32 makes shownAt + input wrap in 32 bits.
  const std::uint64_t wrap = std::uint64_t{1} << 32;
  const Case cases[] = {
      {"the window's appearance set as the last input", 3600000, {0}, 66000},
      {"the same across the tick count's wrap", wrap - 500, {0}, 66000},
      {"a real input while the window settles is missed", 3600000, {0, 2000}, 66000},
      {"a real input after the settling time", 3600000, {0, 4000}, 2000},
      {"a real input after one missed", 3600000, {2000, 5000}, 1000},
      {"the appearance once the warning has gone", 3600000, {0}, 66000, true},
      {"a real input once the warning has gone", 3600000, {0, 4000}, 2000, true},
  };
  for (const Case& c : cases) {
    SessionDesk desk;
    fake::FakeWindows& windows = desk.windows;
    windows.clock.SetTicks(c.ticksAtWarning);
    const std::uint32_t shownAt = windows.clock.GetTickCount();
    // Sixty seconds of idle before the warning, which the first report carries.
    windows.sessions.lastInputTick = shownAt - 60000;
    desk.aviso.OnSecond();
    desk.service.Poll(0);
    desk.service.Tell(WarningMessage(WarningRequest{true, 1, 60, false}));
    desk.aviso.OnSecond();
    ASSERT_TRUE(desk.aviso.Form().Visible()) << c.what;
    std::uint32_t elapsed = 0;
    for (int second = 1; second <= 6; ++second) {
      for (const std::uint32_t input : c.inputsAfterShown) {
        // Each input is put into the second it falls in, before the clock moves past it.
        if (input >= elapsed && input < elapsed + 1000) windows.sessions.lastInputTick = shownAt + input;
      }
      windows.clock.Sleep(1000);
      elapsed += 1000;
      desk.aviso.OnSecond();
      desk.service.Poll(elapsed);
      // In the postponed cases the answer comes during the second second, and the idle counting
      // must still hold afterwards.
      if (c.postponed && second == 2) desk.view.Click(desk.aviso.Form(), aviso::kBPosponer);
    }
    EXPECT_EQ(desk.service.IdleOf(1, elapsed), std::optional<std::uint64_t>(c.idleReported)) << c.what;
    // Inputs never close the window; only a click or the service does.
    EXPECT_EQ(desk.aviso.Form().Visible(), !c.postponed) << c.what << ": only an answer or the service closes it";
  }
}

TEST(SessionWindowTest, TheProgramEndsWhenTheServiceGoesWithItsRunValueAndWaitsWhenOnlyTheServiceGoes) {
  SessionDesk desk;
  // The program runs its window until it closes it itself.
  desk.view.QueueModal(aviso::kFAviso, [&desk](ui::Form&) {
    desk.aviso.OnSecond();
    desk.service.Close();
    desk.aviso.OnSecond();
    // With the Run value still present, a missing service only makes the program wait.
    EXPECT_FALSE(Closed(desk.view)) << "a service restarted comes back";
    desk.service.Open();
    desk.aviso.OnSecond();
    // Deleting the Run value and then closing the service means the program was removed, and it
    // must end.
    DeleteRegValue(desk.windows.system, sys::RegRoot::LocalMachine, schema::kRunKey, schema::kSessionProgramValue);
    desk.service.Close();
    desk.aviso.OnSecond();
  });
  // Run returns once the program closes its own window.
  desk.app.Run(desk.aviso.Form());
  EXPECT_TRUE(Closed(desk.view)) << "removed: the program ends";
}

}  // namespace
}  // namespace noctara
