#pragma once
// A kernel handle of the Win32 layer's own (a file, a console, an event, a thread) closed when its
// holder goes; both of Windows' "no handle" values, null and INVALID_HANDLE_VALUE, hold nothing.
#include "common/system/win32/WindowsHeader.h"

namespace noctara::win32 {

class ScopedHandle {
 public:
  explicit ScopedHandle(HANDLE handle) : handle_(handle) {}
  ~ScopedHandle() {
    if (*this) CloseHandle(handle_);
  }
  ScopedHandle(const ScopedHandle&) = delete;
  ScopedHandle& operator=(const ScopedHandle&) = delete;
  explicit operator bool() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
  HANDLE get() const { return handle_; }
  // The handle given to a holder that closes it itself; this one then holds nothing.
  HANDLE HandOver() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace noctara::win32
