#include "service/SessionPipe.h"

#include <utility>

#include "common/sessions/SessionMessages.h"

namespace noctara {
namespace {

// The programs report once a second; a few missed passes are no silence yet.
constexpr std::uint64_t kSilentAfterMs = 5000;

}  // namespace

void SessionPipe::Close() {
  clients_.clear();
  listening_.Reset();
  ours_ = false;
  reports_.clear();
}

bool SessionPipe::Open() {
  ours_ = system_.pipes.CreatePipeInstance(kSessionPipeName, true, listening_.Receive());
  return ours_;
}

void SessionPipe::Listen() {
  system_.pipes.CreatePipeInstance(kSessionPipeName, false, listening_.Receive());
}

void SessionPipe::Poll(std::uint64_t tick) {
  if (!ours_) return;
  TakeNewClients();
  for (auto client = clients_.begin(); client != clients_.end();) {
    if (ReadFrom(*client, tick)) {
      ++client;
      continue;
    }
    client = clients_.erase(client);
  }
}

void SessionPipe::TakeNewClients() {
  // An instance the last pass could not make is made now.
  if (!listening_) Listen();
  while (listening_) {
    const sys::PipeConnection connection = system_.pipes.ConnectNamedPipe(listening_.get());
    if (connection == sys::PipeConnection::Listening) return;
    // A client that came and went before it was seen leaves a broken instance: made anew.
    if (connection == sys::PipeConnection::Connected) {
      clients_.push_back(Client{std::move(listening_), std::nullopt});
    } else {
      listening_.Reset();
    }
    Listen();
  }
}

bool SessionPipe::ReadFrom(Client& client, std::uint64_t tick) {
  std::string message;
  bool broken = false;
  while (system_.pipes.ReadMessage(client.pipe.get(), &message, &broken)) {
    const std::optional<SessionReport> report = ParseSessionReport(message);
    if (!report) continue;
    if (!client.session) {
      std::uint32_t session = 0;
      // Whose it is, from the token of the program at the other end: what it says is never asked.
      if (!system_.pipes.GetClientSessionId(client.pipe.get(), &session)) return false;
      client.session = session;
    }
    switch (report->kind) {
      case SessionReport::Kind::Idle:
        reports_[*client.session] = Report{tick, report->idleMilliseconds};
        break;
      case SessionReport::Kind::Postpone:
        postponedBy_ = client.session;
        break;
      case SessionReport::Kind::ActNow:
        actNowBy_ = client.session;
        break;
    }
  }
  return !broken;
}

std::optional<std::uint64_t> SessionPipe::IdleOf(std::uint32_t session, std::uint64_t tick) const {
  const auto found = reports_.find(session);
  if (found == reports_.end() || tick - found->second.tick > kSilentAfterMs) return std::nullopt;
  return found->second.idleMilliseconds + (tick - found->second.tick);
}

std::optional<std::uint32_t> SessionPipe::TakePostponement() {
  std::optional<std::uint32_t> taken;
  taken.swap(postponedBy_);
  return taken;
}

std::optional<std::uint32_t> SessionPipe::TakeActNow() {
  std::optional<std::uint32_t> taken;
  taken.swap(actNowBy_);
  return taken;
}

void SessionPipe::Tell(const std::string& message) {
  for (const Client& client : clients_) system_.pipes.WriteMessage(client.pipe.get(), message);
}

}  // namespace noctara
