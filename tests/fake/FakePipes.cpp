/*
 * Simulates named pipes in memory, with each instance keyed by its server-end handle.
 * CreatePipeInstance adds an instance under the lower-cased name, and OpenPipe attaches a client
 * handle to a free instance. Reads and writes move messages through the instance's two queues. A
 * client handle is found by scanning the instances, so it stops resolving once its instance marks
 * the client gone. Squat plants names that make a first instance fail, and OpenPipe still reaches
 * such a name through an instance that the system does not own.
 */
#include "tests/fake/FakePipes.h"

#include "common/text/Text.h"

namespace noctara::fake {
namespace {

// Squatter instances are keyed from this base plus the current map size, apart from the small
// values the kernel hands out.
constexpr sys::Handle kSquatterHandles = 0x7F000000;

}  // namespace

// Counts are kept per lower-cased name. Any count blocks a first instance, and nothing here lowers
// it.
void FakePipes::Squat(const std::string& name) { ++squatted_[AsciiLower(name)]; }

void FakePipes::Kill(sys::Handle client) {
  // The instance is marked before the handle closes. Because ClientEnd skips gone clients, the
  // handle no longer resolves afterwards, and the server's next empty read reports broken.
  if (Instance* instance = ClientEnd(client)) instance->clientGone = true;
  kernel_.Close(client, HandleKind::Pipe);
}

int FakePipes::Instances(const std::string& name) const {
  int count = 0;
  // The name is lowered on each pass. Stored names are already lower case, so the count ignores
  // letter case, and squatter instances are counted too.
  for (const auto& [handle, instance] : servers_) count += instance.name == AsciiLower(name) ? 1 : 0;
  return count;
}

FakePipes::Instance* FakePipes::ServerEnd(sys::Handle pipe) {
  const auto found = servers_.find(pipe);
  return found == servers_.end() ? nullptr : &found->second;
}

// Linear scan over the instances. The optional out-parameter hands back the server handle the
// instance is keyed by.
FakePipes::Instance* FakePipes::ClientEnd(sys::Handle pipe, sys::Handle* server) {
  for (auto& [handle, instance] : servers_) {
    if (instance.client == pipe && !instance.clientGone) {
      if (server) *server = handle;
      return &instance;
    }
  }
  return nullptr;
}

bool FakePipes::CreatePipeInstance(const std::string& name, bool firstInstance, sys::Handle* pipe) {
  kernel_.Record("CreateNamedPipe " + name + (firstInstance ? " first" : ""));
  const std::string key = AsciiLower(name);
  // Only a first instance is refused: a squatted name, or any existing instance including a
  // squatter's, gives access denied. Later instances may share the name freely.
  if (firstInstance && (squatted_.count(key) || Instances(key) > 0)) {
    kernel_.lastError = sys::error::kAccessDenied;
    return false;
  }
  *pipe = kernel_.Open(HandleKind::Pipe);
  // A map entry created with only a name is owned by the system, has no client, and starts with
  // empty queues.
  servers_[*pipe].name = key;
  return true;
}

sys::PipeConnection FakePipes::ConnectNamedPipe(sys::Handle pipe) {
  Instance* instance = ServerEnd(pipe);
  // Listening means no client yet. After a client opens the pipe the next call says Connected, and
  // after the client is killed or closed it says Failed.
  if (!instance || instance->clientGone) return sys::PipeConnection::Failed;
  return instance->client != sys::kNoHandle ? sys::PipeConnection::Connected : sys::PipeConnection::Listening;
}

bool FakePipes::ReadMessage(sys::Handle pipe, std::string* message, bool* broken) {
  *broken = false;
  sys::Handle server = sys::kNoHandle;
  Instance* instance = ServerEnd(pipe);
  // The handle is tried as a server end first, and only otherwise as a client end.
  const bool serverSide = instance != nullptr;
  if (!instance) instance = ClientEnd(pipe, &server);
  // A client whose server closed lands here, because ClosePipe erased the instance it was found
  // through.
  if (!instance) {
    *broken = true;
    return false;
  }
  std::deque<std::string>& queue = serverSide ? instance->toServer : instance->toClient;
  // For a server, an empty queue counts as broken only once its client is gone; otherwise there is
  // simply nothing to read yet.
  if (queue.empty()) {
    *broken = serverSide ? instance->clientGone : !ServerEnd(server);
    return false;
  }
  *message = queue.front();
  queue.pop_front();
  // The first read on the server side is what unlocks GetClientSessionId.
  if (serverSide) instance->messageRead = true;
  return true;
}

bool FakePipes::WriteMessage(sys::Handle pipe, const std::string& message) {
  if (Instance* instance = ServerEnd(pipe)) {
    // A server cannot write before a client connects or after it is gone. No last error is set in
    // that case.
    if (instance->client == sys::kNoHandle || instance->clientGone) return false;
    instance->toClient.push_back(message);
    return true;
  }
  if (Instance* instance = ClientEnd(pipe)) {
    // There is no clientGone check here, because ClientEnd already skips instances whose client is
    // gone.
    instance->toServer.push_back(message);
    return true;
  }
  kernel_.lastError = sys::error::kInvalidHandle;
  return false;
}

bool FakePipes::GetClientSessionId(sys::Handle pipe, std::uint32_t* session) {
  Instance* instance = ServerEnd(pipe);
  // As Windows: no impersonation before a message was read (ERROR_CANNOT_IMPERSONATE).
  if (!instance || !instance->messageRead || instance->clientGone) {
    kernel_.lastError = 1368;
    return false;
  }
  *session = instance->clientSession;
  return true;
}

bool FakePipes::OpenPipe(const std::string& name, sys::Handle* pipe) {
  const std::string key = AsciiLower(name);
  for (auto& [handle, instance] : servers_) {
    // Takes the first free instance in handle order and skips busy ones, so a second client needs
    // a second instance.
    if (instance.name != key || instance.client != sys::kNoHandle) continue;
    *pipe = kernel_.Open(HandleKind::Pipe);
    instance.client = *pipe;
    // The session is captured when the pipe opens, so changing clientSession later affects only
    // clients that open afterwards.
    instance.clientSession = clientSession;
    return true;
  }
  // A squatted name gets its own instance only when no instance of the service is free.
  if (squatted_.count(key)) {
    // The squatter's instance: reachable, and not the system's.
    *pipe = kernel_.Open(HandleKind::Pipe);
    // The squatter's end is its own process's handle, not one of ours.
    Instance& instance = servers_[kSquatterHandles + static_cast<sys::Handle>(servers_.size())];
    instance.name = key;
    // This false is what OwnedBySystem reports to the client that opened the pipe.
    instance.bySystem = false;
    instance.client = *pipe;
    return true;
  }
  kernel_.lastError = sys::error::kFileNotFound;
  return false;
}

bool FakePipes::OwnedBySystem(sys::Handle pipe, bool* bySystem) {
  Instance* instance = ServerEnd(pipe);
  // Works from either end, so a client can check who owns the instance it opened.
  if (!instance) instance = ClientEnd(pipe);
  if (!instance) return false;
  *bySystem = instance->bySystem;
  return true;
}

bool FakePipes::ClosePipe(sys::Handle pipe) {
  if (ServerEnd(pipe)) {
    // The client end stays open, broken, until its program closes it.
    servers_.erase(pipe);
    return kernel_.Close(pipe, HandleKind::Pipe);
  }
  // A client close marks the instance, so the server's next empty read reports broken and
  // ConnectNamedPipe reports Failed.
  if (Instance* instance = ClientEnd(pipe)) instance->clientGone = true;
  return kernel_.Close(pipe, HandleKind::Pipe);
}

}  // namespace noctara::fake
