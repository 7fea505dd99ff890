#pragma once
// COM's lifetimes on our side of a call: an interface released when its holder goes, and COM made
// ready on the calling thread for as long as a scope needs it and then left as it was.
#include "common/system/win32/WindowsHeader.h"

namespace noctara::win32 {

template <typename Interface>
class ComHeld {
 public:
  ComHeld() = default;
  ~ComHeld() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComHeld(const ComHeld&) = delete;
  ComHeld& operator=(const ComHeld&) = delete;
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  Interface** out() { return &pointer_; }
  void** out_void() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

// CoInitializeEx in the given model, balanced by CoUninitialize only when this call took a share
// of it. A thread already in the other model (RPC_E_CHANGED_MODE) keeps its apartment, and COM can
// be used there all the same; Usable() is false only when COM could not be had at all.
class ComApartment {
 public:
  explicit ComApartment(DWORD model) : result_(CoInitializeEx(nullptr, model)) {}
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  bool Usable() const { return SUCCEEDED(result_) || result_ == RPC_E_CHANGED_MODE; }
  HRESULT Result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace noctara::win32
