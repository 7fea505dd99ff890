#pragma once
// Named pipes between the service and the programs in the sessions: a message pipe whose connects
// and reads never wait, so that the service's one-second loop polls it; the client's session read
// from its own token; a client's check of who made the pipe.
#include <cstdint>
#include <string>

#include "common/system/Types.h"

namespace noctara::sys {

enum class PipeConnection { Connected, Listening, Failed };

class Pipes {
 public:
  virtual ~Pipes() = default;
  // CreateNamedPipe (a name the Windows headers take for their A/W macro) for messages, PIPE_NOWAIT, its access list:
  // the system account and the administrators in full, interactive users to read and write but not to make an instance.
  // firstInstance adds FILE_FLAG_FIRST_PIPE_INSTANCE: it fails (access denied) when the name exists.
  virtual bool CreatePipeInstance(const std::string& name, bool firstInstance, Handle* pipe) = 0;
  // ConnectNamedPipe on a pipe that does not wait: a client came (also one that came before the
  // call), none yet, or the instance is broken.
  virtual PipeConnection ConnectNamedPipe(Handle pipe) = 0;
  // One whole message, if one waits; false when none does. *broken when the other end has gone.
  virtual bool ReadMessage(Handle pipe, std::string* message, bool* broken) = 0;
  virtual bool WriteMessage(Handle pipe, const std::string& message) = 0;
  // ImpersonateNamedPipeClient, the thread token's TokenSessionId, RevertToSelf. Windows lets the
  // server impersonate only once a message has been read.
  virtual bool GetClientSessionId(Handle pipe, std::uint32_t* session) = 0;
  // CreateFile on the pipe's name, to read and write, its reads set to messages.
  virtual bool OpenPipe(const std::string& name, Handle* pipe) = 0;
  // GetSecurityInfo on the pipe: *bySystem when its owner is the system account (S-1-5-18).
  virtual bool OwnedBySystem(Handle pipe, bool* bySystem) = 0;
  // DisconnectNamedPipe where it is a server's, then CloseHandle.
  virtual bool ClosePipe(Handle pipe) = 0;
};

}  // namespace noctara::sys
