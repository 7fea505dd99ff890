// The decision's answers carried out: the order given, watched through its notice where a service
// started again finds it, withdrawn, and what keeps the PC on said.
#include "common/events/EventTexts.h"
#include "common/windows/SystemError.h"
#include "service/EnergySavings.h"
#include "service/IdleShutdownService.h"
#include "service/PendingOrder.h"

namespace noctara {
namespace {

// The words after the colon of a busy event.
std::string ReasonWords(const BusyReason& reason) {
  switch (reason.kind) {
    case BusyKind::WindowsInstaller:
      return TextOf(EventPart::BusyInstaller);
    case BusyKind::WindowsUpdate:
      return TextOf(EventPart::BusyUpdate);
    case BusyKind::KeepAwake:
      return TextOf(EventPart::BusyKeepAwake);
    case BusyKind::ExcludedProgram:
      break;
  }
  return TextOf(EventPart::BusyProgram, {reason.program});
}

// Why an order was withdrawn, when it is not a logon (which has its own sentence) or a busy PC
// (whose reason is said).
std::optional<EventPart> WithdrawnBecause(AbortCause cause) {
  switch (cause) {
    case AbortCause::Stop:
      return EventPart::WithdrawnStop;
    case AbortCause::Pause:
      return EventPart::WithdrawnPause;
    case AbortCause::Disabled:
      return EventPart::WithdrawnDisabled;
    case AbortCause::Wake:
      return EventPart::WithdrawnWake;
    case AbortCause::Logon:
    case AbortCause::Busy:
      break;
  }
  return std::nullopt;
}

}  // namespace

void IdleShutdownService::CarryOut(const Decision& decision) {
  SayBusy(decision);
  if (decision.step == Step::Order) GiveShutdownOrder();
  if (decision.step == Step::Abort) WithdrawOrder(decision.cause);
}

void IdleShutdownService::SayBusy(const Decision& decision) {
  for (const BusyReason& reason : decision.busyFound) {
    WriteEventLog(TextOf(EventText::Busy, {ReasonWords(reason)}), kEventInformation);
  }
  for (const BusyReason& reason : decision.busyTooLong) {
    WriteEventLog(TextOf(EventText::BusyTooLong, {ReasonWords(reason)}), kEventWarning);
  }
}

void IdleShutdownService::GiveShutdownOrder() {
  if (settings_.TrialMode) {
    WriteEventLog(TextOf(EventText::TrialShutdown), kEventInformation);
    decision_.OrderGiven(Tick(), 0);
    return;
  }
  switch (IssueShutdownCommand()) {
    case CommandOutcome::Done:
      WriteEventLog(TextOf(EventText::ShutdownOrdered), kEventInformation);
      break;
    case CommandOutcome::NotEnded:
      // It may yet give the order: watched as one, never given a second time.
      WriteEventLog(TextOf(EventText::OrderWatched), kEventWarning);
      break;
    case CommandOutcome::Refused:
      // Another program's shutdown: ours is not given, and comes at the next threshold if needed.
      WriteEventLog(TextOf(EventText::ShutdownScheduledElsewhere), kEventWarning);
      decision_.OrderNotGiven(Tick());
      return;
    case CommandOutcome::Failed:
      // Said as an error; tried again when the idle time is up again.
      decision_.OrderNotGiven(Tick());
      return;
  }
  decision_.OrderGiven(Tick(), settings_.NoticeSeconds);
  if (settings_.NoticeSeconds > 0) NotePendingOrder(system_, settings_.NoticeSeconds);
  if (!settings_.EnergyReport) return;
  try {
    RecordShutdownOrder(system_);
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

void IdleShutdownService::WithdrawOrder(AbortCause cause) {
  const CommandOutcome outcome = AbortShutdownCommand();
  if (outcome == CommandOutcome::NotEnded) {
    WriteEventLog(TextOf(EventText::Error, {TextOf(EventText::CommandNotEnded)}), kEventError);
  }
  // Not withdrawn: said as an error, and the note stays for the next pass or the next process.
  if (outcome != CommandOutcome::Done && outcome != CommandOutcome::Refused) return;
  decision_.Aborted(Tick(), cause);
  ForgetPendingOrder(system_);
  if (cause == AbortCause::Logon) {
    WriteEventLog(TextOf(EventText::ShutdownAborted), kEventInformation);
  } else if (const auto because = WithdrawnBecause(cause)) {
    WriteEventLog(TextOf(EventText::OrderWithdrawn, {TextOf(*because)}), kEventInformation);
  }
  if (!settings_.EnergyReport) return;
  try {
    ForgetShutdownOrder(system_);
  } catch (const SystemError& error) {
    SavingsNotStored(error);
  }
}

}  // namespace noctara
