#pragma once
// What the fake concerns share: one handle table (so a test can prove that every handle of every
// kind was closed), the thread's last error, and one log of calls in the order they were made.
#include <map>
#include <string>
#include <vector>

#include "common/system/Types.h"

namespace noctara::fake {

enum class HandleKind { Key, Snapshot, Process, Thread, Token, Environment, Manager, Service, EventSource, Mutex, Watch, Pipe };

class FakeKernel {
 public:
  sys::Handle Open(HandleKind kind);
  // False when the handle is not open or of another kind.
  bool Close(sys::Handle handle, HandleKind kind);
  bool IsOpen(sys::Handle handle, HandleKind kind) const;
  int OpenCount() const { return static_cast<int>(open_.size()); }
  int OpenCount(HandleKind kind) const;

  sys::ErrorCode lastError = 0;
  std::vector<std::string> calls;
  void Record(const std::string& call) { calls.push_back(call); }

 private:
  sys::Handle next_ = 0x100;
  std::map<sys::Handle, HandleKind> open_;
};

std::string Hex(std::uint32_t value);

}  // namespace noctara::fake
