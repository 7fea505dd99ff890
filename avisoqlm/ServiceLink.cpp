#include "avisoqlm/ServiceLink.h"

namespace noctara::aviso {

bool ServiceLink::Connect() {
  if (!system_.pipes.OpenPipe(kSessionPipeName, pipe_.Receive())) return false;
  bool bySystem = false;
  // Made by anybody else, it is no service of ours: nothing is said to it, nothing taken from it.
  if (!system_.pipes.OwnedBySystem(pipe_.get(), &bySystem) || !bySystem) {
    Drop();
    return false;
  }
  return true;
}

void ServiceLink::Drop() { pipe_.Reset(); }

Exchange ServiceLink::Report(std::uint64_t idleMilliseconds) {
  Exchange exchange;
  if (!pipe_ && !Connect()) return exchange;
  if (!system_.pipes.WriteMessage(pipe_.get(), IdleMessage(idleMilliseconds))) {
    Drop();
    exchange.lost = true;
    return exchange;
  }
  std::string message;
  bool broken = false;
  while (system_.pipes.ReadMessage(pipe_.get(), &message, &broken)) {
    if (const auto request = ParseWarningMessage(message)) exchange.requests.push_back(*request);
  }
  if (broken) {
    Drop();
    exchange.lost = true;
    return exchange;
  }
  exchange.connected = true;
  return exchange;
}

void ServiceLink::Send(const std::string& message) {
  if (pipe_) system_.pipes.WriteMessage(pipe_.get(), message);
}

}  // namespace noctara::aviso
