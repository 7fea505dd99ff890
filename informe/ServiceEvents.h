#pragma once
// What one of the service's events says, read back from its text: the report understands the
// service's own sentences (common/events/EventTexts.h), and nothing else.
#include <string>

namespace noctara::informe {

enum class EventKind {
  NotOurs,           // no sentence of the service starts this text
  Other,             // one of the service's sentences that counts nothing (start, logon, a setting)
  ShutdownOrder,     // the order to switch off was given
  TrialOrder,        // trial mode: the order would have been given
  Saving,            // the PC stayed off hoursOff hours after an order, at watts
  NoSaving,          // an order that adds nothing (clock put back, not switched off, over 31 days), at watts
  Start,             // the service starts: the PC has been started (or the service restarted)
  Busy,              // the PC is kept on for a reason (detail), said once when it begins
  BusyTooLong,       // the same reason has kept it on for more than four hours (detail)
  Hibernation,       // hibernated with a user's session open (detail: the user)
  HibernatedSaving,  // back from hibernation with a session open after hoursOff hours, at watts
};

struct ServiceEvent {
  EventKind kind = EventKind::NotOurs;
  double hoursOff = 0;
  int watts = 0;       // 0 when the text gives none
  std::string detail;  // the reason that keeps a PC on, or the user of a session left open
};

ServiceEvent ReadServiceEvent(const std::string& text);

}  // namespace noctara::informe
