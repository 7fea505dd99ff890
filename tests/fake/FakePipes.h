#pragma once
// Named pipes in memory: instances of a name, each with the client that connected to it, messages
// queued each way. A client connects as the session a test sets; a name made first by somebody
// else (a squatter) makes the service's first instance fail, and its owner is that somebody.
#include <cstdint>
#include <deque>
#include <map>
#include <string>

#include "common/system/Pipes.h"
#include "tests/fake/FakeKernel.h"

namespace noctara::fake {

class FakePipes : public sys::Pipes {
 public:
  explicit FakePipes(FakeKernel& kernel) : kernel_(kernel) {}

  // The session of the next client to open a pipe, as its token has it.
  std::uint32_t clientSession = 1;
  // Somebody who is not the system account made an instance of name while the service was away.
  void Squat(const std::string& name);
  // The client end gone (its program killed): the server reads a broken pipe.
  void Kill(sys::Handle client);
  // Instances of name whose server end is open.
  int Instances(const std::string& name) const;

  bool CreatePipeInstance(const std::string& name, bool firstInstance, sys::Handle* pipe) override;
  sys::PipeConnection ConnectNamedPipe(sys::Handle pipe) override;
  bool ReadMessage(sys::Handle pipe, std::string* message, bool* broken) override;
  bool WriteMessage(sys::Handle pipe, const std::string& message) override;
  bool GetClientSessionId(sys::Handle pipe, std::uint32_t* session) override;
  bool OpenPipe(const std::string& name, sys::Handle* pipe) override;
  bool OwnedBySystem(sys::Handle pipe, bool* bySystem) override;
  bool ClosePipe(sys::Handle pipe) override;

 private:
  struct Instance {
    std::string name;  // lower case
    bool bySystem = true;
    sys::Handle client = sys::kNoHandle;
    bool clientGone = false;
    bool messageRead = false;  // the server may impersonate only after a read
    std::uint32_t clientSession = 0;
    std::deque<std::string> toServer;
    std::deque<std::string> toClient;
  };
  Instance* ServerEnd(sys::Handle pipe);
  // The instance a client handle is connected to.
  Instance* ClientEnd(sys::Handle pipe, sys::Handle* server = nullptr);

  FakeKernel& kernel_;
  std::map<sys::Handle, Instance> servers_;
  std::map<std::string, int> squatted_;
};

}  // namespace noctara::fake
