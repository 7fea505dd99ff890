/*
 * Tracks every handle the fakes hand out, keyed by its value together with its kind, so that
 * closing a handle as the wrong kind fails and a test can count the handles still open.
 */
#include "tests/fake/FakeKernel.h"

#include <cstdio>

namespace noctara::fake {

sys::Handle FakeKernel::Open(HandleKind kind) {
  // Handles step by 4 before they are stored, so the first one is 0x104. Values only grow, so a
  // closed handle is never handed out again.
  next_ += 4;
  open_[next_] = kind;
  return next_;
}

bool FakeKernel::Close(sys::Handle handle, HandleKind kind) {
  auto it = open_.find(handle);
  if (it == open_.end() || it->second != kind) {
    lastError = sys::error::kInvalidHandle;
    return false;
  }
  open_.erase(it);
  return true;
}

bool FakeKernel::IsOpen(sys::Handle handle, HandleKind kind) const {
  auto it = open_.find(handle);
  return it != open_.end() && it->second == kind;
}

int FakeKernel::OpenCount(HandleKind kind) const {
  int count = 0;
  for (const auto& entry : open_) count += entry.second == kind ? 1 : 0;
  return count;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%X", value);
  return text;
}

}  // namespace noctara::fake
