#pragma once
// The service's end of the pipe to the programs in the sessions: made as its first instance, so
// that nobody who made the name before can answer for a session; each program's session taken from
// its own token, never from its words; its reports kept by session, and the service's requests
// told to every program.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/system/Owned.h"
#include "common/system/System.h"

namespace noctara {

class SessionPipe {
 public:
  explicit SessionPipe(sys::System& system) : system_(system), listening_(system.pipes) {}
  SessionPipe(const SessionPipe&) = delete;
  SessionPipe& operator=(const SessionPipe&) = delete;
  ~SessionPipe() { Close(); }

  // Makes the first instance: false when the name exists already (then nothing is heard).
  bool Open();
  bool Ours() const { return ours_; }
  // Every instance closed: the programs in the sessions see the pipe break and reconnect later.
  void Close();
  // Once a pass: the programs that came are taken and every message is read.
  void Poll(std::uint64_t tick);
  // The time without input a session's program last reported, carried on to tick; nothing when it
  // has not reported for a few seconds (killed, not started, crashed).
  std::optional<std::uint64_t> IdleOf(std::uint32_t session, std::uint64_t tick) const;
  // A user's answer to the warning since the last call, by session.
  std::optional<std::uint32_t> TakePostponement();
  std::optional<std::uint32_t> TakeActNow();
  // To every program connected.
  void Tell(const std::string& message);

 private:
  struct Client {
    sys::OwnedPipe pipe;
    std::optional<std::uint32_t> session;
  };
  struct Report {
    std::uint64_t tick = 0;
    std::uint64_t idleMilliseconds = 0;
  };
  void TakeNewClients();
  // False when the client is to be dropped.
  bool ReadFrom(Client& client, std::uint64_t tick);
  void Listen();

  sys::System& system_;
  bool ours_ = false;
  sys::OwnedPipe listening_;
  std::vector<Client> clients_;
  std::map<std::uint32_t, Report> reports_;
  std::optional<std::uint32_t> postponedBy_;
  std::optional<std::uint32_t> actNowBy_;
};

}  // namespace noctara
