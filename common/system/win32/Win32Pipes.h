#pragma once
#include "common/system/Pipes.h"

namespace noctara::win32 {

class Win32Pipes : public sys::Pipes {
 public:
  bool CreatePipeInstance(const std::string& name, bool firstInstance, sys::Handle* pipe) override;
  sys::PipeConnection ConnectNamedPipe(sys::Handle pipe) override;
  bool ReadMessage(sys::Handle pipe, std::string* message, bool* broken) override;
  bool WriteMessage(sys::Handle pipe, const std::string& message) override;
  bool GetClientSessionId(sys::Handle pipe, std::uint32_t* session) override;
  bool OpenPipe(const std::string& name, sys::Handle* pipe) override;
  bool OwnedBySystem(sys::Handle pipe, bool* bySystem) override;
  bool ClosePipe(sys::Handle pipe) override;
};

}  // namespace noctara::win32
