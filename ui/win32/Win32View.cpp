#include "ui/win32/Win32View.h"

#include <windows.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/system/win32/WideText.h"
#include "ui/Form.h"
#include "ui/LayoutCheck.h"
#include "ui/Timer.h"
#include "ui/win32/JpegPicture.h"
#include "ui/win32/NativeForm.h"

namespace noctara::ui {

using win32::NativeForm;

namespace {

constexpr wchar_t kTimerClass[] = L"NoctaraTimers";

// With NOCTARA_LAYOUT_REPORT naming a file, each form shown adds a line naming it and one per
// fault the layout check finds with the screen's own fonts; tests read it, users never set it.
// Only views made to honour it do (see LayoutReport).
void ReportLayout(const Form& form) {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetEnvironmentVariableW(L"NOCTARA_LAYOUT_REPORT", path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  FILE* report = _wfopen(path, L"ab");
  if (report == nullptr) return;
  std::fprintf(report, "checked %s\n", form.Name().c_str());
  for (const std::string& fault : CheckLayout(form)) std::fprintf(report, "%s\n", fault.c_str());
  std::fclose(report);
}

ShiftState CurrentShift() {
  ShiftState state = shift::kNone;
  if (GetKeyState(VK_SHIFT) < 0) state |= shift::kShift;
  if (GetKeyState(VK_MENU) < 0) state |= shift::kAlt;
  if (GetKeyState(VK_CONTROL) < 0) state |= shift::kCtrl;
  return state;
}

UINT IconOf(MessageKind kind) {
  switch (kind) {
    case MessageKind::Information:
      return MB_ICONINFORMATION;
    case MessageKind::Warning:
      return MB_ICONWARNING;
    case MessageKind::Error:
      return MB_ICONERROR;
  }
  return 0;
}

}  // namespace

struct Win32View::Impl {
  explicit Impl(LayoutReport report) : layoutReport(report) {}
  LayoutReport layoutReport;
  win32::Fonts fonts;
  win32::Pictures pictures;
  std::map<const Form*, std::unique_ptr<NativeForm>> natives;
  std::vector<NativeForm*> modal;  // innermost last
  // Timers live on a window of their own, so they tick whether or not their form is on screen.
  HWND timerWindow = nullptr;
  std::map<UINT_PTR, Timer*> timers;
  UINT_PTR nextTimerId = 1;

  static LRESULT CALLBACK TimerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<Impl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message != WM_TIMER || self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
    if (const auto found = self->timers.find(wParam); found != self->timers.end()) {
      found->second->Owner().HandleTimer(*found->second);
    }
    return 0;
  }

  NativeForm* Find(const Form& form) const {
    const auto found = natives.find(&form);
    return found != natives.end() ? found->second.get() : nullptr;
  }

  NativeForm& Open(Form& form, HWND owner) {
    auto& native = natives[&form];
    native = std::make_unique<NativeForm>(form, owner, fonts, pictures);
    return *native;
  }

  void Present(NativeForm& native) {
    // A topmost window comes over whatever somebody is doing: it takes neither the activation nor
    // the keyboard, so that a key meant for another window never presses one of its buttons.
    const bool overOthers = native.Model().Topmost();
    ShowWindow(native.Window(), overOthers ? SW_SHOWNOACTIVATE : SW_SHOW);
    UpdateWindow(native.Window());
    if (layoutReport == LayoutReport::FromEnvironment) ReportLayout(native.Model());
    HWND first = overOthers ? nullptr : GetNextDlgTabItem(native.Window(), nullptr, FALSE);
    if (first != nullptr) SetFocus(first);
    native.Model().HandleShown();
  }

  // The form sees keys before its controls when it asks to; true when a handler swallowed the key.
  static bool PreviewKey(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) return false;
    NativeForm* native = NativeForm::Of(message.hwnd);
    if (native == nullptr) return false;
    ShiftState shift = CurrentShift();
    // A system key's message says itself whether Alt was down (its context code, bit 29).
    if (message.message == WM_SYSKEYDOWN && (message.lParam & (1 << 29)) != 0) shift |= shift::kAlt;
    return native->Model().HandleKeyDown(native->ControlOf(message.hwnd), static_cast<int>(message.wParam), shift);
  }

  static void RunUntilEnded(const NativeForm& native) {
    MSG message{};
    while (!native.Ended()) {
      const BOOL got = GetMessageW(&message, nullptr, 0, 0);
      if (got == -1) return;
      if (got == 0) {
        PostQuitMessage(static_cast<int>(message.wParam));  // for the loops further out
        return;
      }
      if (PreviewKey(message)) continue;
      // Tab, Enter for the default button, and arrow keys between controls.
      NativeForm* target = NativeForm::Of(message.hwnd);
      if (target != nullptr && IsDialogMessageW(target->Window(), &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  UINT_PTR IdOf(const Timer& timer) const {
    for (const auto& [id, running] : timers) {
      if (running == &timer) return id;
    }
    return 0;
  }

  void Stop(const Timer& timer) {
    if (const UINT_PTR id = IdOf(timer); id != 0) {
      KillTimer(timerWindow, id);
      timers.erase(id);
    }
  }
};

Win32View::Win32View(LayoutReport layoutReport) : impl_(std::make_unique<Impl>(layoutReport)) {
  NativeForm::RegisterClasses();
  WNDCLASSEXW timerClass{};
  timerClass.cbSize = sizeof timerClass;
  timerClass.lpfnWndProc = Impl::TimerProc;
  timerClass.hInstance = GetModuleHandleW(nullptr);
  timerClass.lpszClassName = kTimerClass;
  RegisterClassExW(&timerClass);
  impl_->timerWindow =
      CreateWindowExW(0, kTimerClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, GetModuleHandleW(nullptr), nullptr);
  SetWindowLongPtrW(impl_->timerWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl_.get()));
}

Win32View::~Win32View() {
  impl_->natives.clear();
  DestroyWindow(impl_->timerWindow);
}

TextSize Win32View::MeasureText(const std::string& text, const Font& font) { return impl_->fonts.Measure(text, font); }

void Win32View::ControlChanged(Control& control) {
  if (NativeForm* native = impl_->Find(control.Owner()); native != nullptr) native->Apply(control);
}

void Win32View::FormChanged(Form& form) {
  if (NativeForm* native = impl_->Find(form); native != nullptr) native->ApplyForm();
}

void Win32View::FormDestroyed(Form& form) {
  for (const auto& timer : form.Timers()) impl_->Stop(*timer);
  impl_->natives.erase(&form);
}

void Win32View::ShowModal(Form& form) {
  HWND owner = impl_->modal.empty() ? nullptr : impl_->modal.back()->Window();
  NativeForm& native = impl_->Open(form, owner);
  impl_->modal.push_back(&native);
  if (owner != nullptr) EnableWindow(owner, FALSE);
  impl_->Present(native);
  Impl::RunUntilEnded(native);
  impl_->modal.pop_back();
  if (owner != nullptr) EnableWindow(owner, TRUE);
  impl_->natives.erase(&form);
}

void Win32View::Show(Form& form) {
  NativeForm* native = impl_->Find(form);
  if (native == nullptr || native->Ended()) native = &impl_->Open(form, nullptr);
  impl_->Present(*native);
}

void Win32View::Hide(Form& form) {
  if (NativeForm* native = impl_->Find(form); native != nullptr) ShowWindow(native->Window(), SW_HIDE);
}

void Win32View::Close(Form& form) {
  NativeForm* native = impl_->Find(form);
  if (native == nullptr) return;
  native->End();
  // The owner is enabled before the window hides, so the activation goes back to it.
  if (native->Owner() != nullptr) EnableWindow(native->Owner(), TRUE);
  ShowWindow(native->Window(), SW_HIDE);
}

void Win32View::Repaint(Form& form) {
  if (NativeForm* native = impl_->Find(form); native != nullptr) {
    RedrawWindow(native->Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

void Win32View::TimerChanged(Timer& timer) {
  if (!timer.Enabled()) {
    impl_->Stop(timer);
    return;
  }
  UINT_PTR id = impl_->IdOf(timer);
  if (id == 0) {
    id = impl_->nextTimerId++;
    impl_->timers.emplace(id, &timer);
  }
  SetTimer(impl_->timerWindow, id, static_cast<UINT>(timer.Interval()), nullptr);  // same id: restarts
}

void Win32View::ShowMessage(MessageKind kind, const std::string& text, const std::string& caption) {
  HWND owner = nullptr;
  if (!impl_->modal.empty() && IsWindowVisible(impl_->modal.back()->Window())) owner = impl_->modal.back()->Window();
  MessageBoxW(owner, noctara::win32::Wide(text).c_str(), noctara::win32::Wide(caption).c_str(),
              MB_OK | IconOf(kind) | (owner == nullptr ? MB_TASKMODAL : 0));
}

bool Win32View::LoadJpegPicture(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  HBITMAP bitmap = win32::DecodeJpeg(bytes);
  if (bitmap == nullptr) return false;
  impl_->pictures.Put(name, bitmap);
  return true;
}

void Win32View::ReleasePicture(const std::string& name) { impl_->pictures.Drop(name); }

}  // namespace noctara::ui
