#pragma once
// What one of the service's events says, read back from its text: the report understands the
// service's own sentences (common/events/EventTexts.h), and nothing else.
#include <string>

namespace noctara::informe {

enum class EventKind {
  NotOurs,        // no sentence of the service starts this text
  Other,          // one of the service's sentences that counts nothing (start, logon, a setting)
  ShutdownOrder,  // the order to switch off was given
  TrialOrder,     // trial mode: the order would have been given
  Saving,         // the PC stayed off hoursOff hours after an order, at watts
  NoSaving,       // an order that adds nothing (clock put back, not switched off, over 31 days), at watts
};

struct ServiceEvent {
  EventKind kind = EventKind::NotOurs;
  double hoursOff = 0;
  int watts = 0;  // 0 when the text gives none
};

ServiceEvent ReadServiceEvent(const std::string& text);

}  // namespace noctara::informe
