// Drives our programs' windows from a test, the way a user would. Forms and controls are found by
// the model names our programs publish on their windows (FTiempos, GPMonE2, BCont), so a test reads
// the same in every language; message boxes by their caption. One command per run; prints what it
// reads as UTF-8, one item a line.
//   wait     FORM [MS]        waits until the form is visible
//   drawn    FORM|BOX [MS]    waits until the form (or the message box with that caption) is visible
//                             and drawn: nothing of it left to paint, its program back waiting for input
//   gone     FORM [MS]        waits until no such form exists
//   caption  FORM             the form's caption
//   controls FORM             every control: name|text|visible, in creation order
//   text     FORM NAME        the control's text
//   checked  FORM NAME        the check box's mark: 1 or 0
//   position FORM NAME        the progress bar's or up-down's position
//   set      FORM NAME TEXT   the edit box gets TEXT, as if typed
//   click    FORM NAME        presses the button (posted: may open a box)
//   close    FORM             closes the form as its close box would
//   altf4    FORM             Alt+F4 on the form, as the keyboard sends it
//   boxes                     every message box: caption|text
//   ok       CAPTION          presses OK on the message box with that caption
//   altf4    FORM [MS]        waits for the form as "wait" does, then presses Alt+F4 on it
//   ticked   FORM NAME [MS]   waits until the check box is ticked
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "common/system/win32/WideText.h"

namespace {

// Where our windows keep their model names, as global atoms.
constexpr wchar_t kNameProperty[] = L"NoctaraName";

using noctara::win32::Utf8;

std::wstring TextOf(HWND window) {
  // WM_GETTEXT works across processes where GetWindowText does not for edit boxes.
  const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(&text[0]));
  text.resize(wcslen(text.c_str()));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

std::wstring NameOf(HWND window) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(window, kNameProperty)));
  wchar_t name[256] = {};
  if (atom == 0 || GlobalGetAtomNameW(atom, name, 256) == 0) return std::wstring();
  return name;
}

bool IsClass(HWND window, const wchar_t* name) { return _wcsicmp(ClassOf(window).c_str(), name) == 0; }

// Enumeration callbacks are __stdcall on 32-bit Windows: a plain lambda will not do.
BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> TopWindows() {
  std::vector<HWND> windows;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&windows));
  return windows;
}

HWND FindForm(const std::wstring& name) {
  for (HWND window : TopWindows()) {
    if (IsWindowVisible(window) && NameOf(window) == name) return window;
  }
  return nullptr;
}

HWND FindBox(const std::wstring& caption) {
  for (HWND window : TopWindows()) {
    if (IsWindowVisible(window) && ClassOf(window) == L"#32770" && TextOf(window) == caption) return window;
  }
  return nullptr;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&children));
  return children;
}

HWND FindControl(HWND form, const std::wstring& name) {
  for (HWND child : Children(form)) {
    if (NameOf(child) == name) return child;
  }
  return nullptr;
}

int Fail(const char* message) {
  std::fprintf(stderr, "ui_driver: %s\n", message);
  return 1;
}

HWND WaitFor(const std::wstring& form, DWORD milliseconds) {
  for (DWORD waited = 0;; waited += 100) {
    if (HWND window = FindForm(form)) return window;
    if (waited >= milliseconds) return nullptr;
    Sleep(100);
  }
}

// Whether the window or one of its visible children still has a region to paint.
bool PaintPending(HWND window) {
  if (GetUpdateRect(window, nullptr, FALSE)) return true;
  for (HWND child : Children(window)) {
    if (IsWindowVisible(child) && GetUpdateRect(child, nullptr, FALSE)) return true;
  }
  return false;
}

// A sent message is answered only when the window's thread is back in its message loop, so a
// paint under way has ended; Wine hands what was painted to the screen when that thread next waits
// for input, hence two answers.
bool BackToInput(HWND window, DWORD milliseconds) {
  DWORD_PTR answer = 0;
  return SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, milliseconds, &answer) != 0 &&
         SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, milliseconds, &answer) != 0;
}

bool WaitDrawn(const std::wstring& target, DWORD milliseconds) {
  for (DWORD waited = 0;; waited += 50) {
    HWND window = FindForm(target);
    if (!window) window = FindBox(target);
    if (window && !PaintPending(window) && BackToInput(window, 1000) && !PaintPending(window)) return true;
    if (waited >= milliseconds) return false;
    Sleep(50);
  }
}

// The commands about one control of a shown form.
int ControlCommand(const std::wstring& command, HWND control, int argc, wchar_t** argv) {
  if (command == L"text") {
    std::printf("%s\n", Utf8(TextOf(control)).c_str());
    return 0;
  }
  if (command == L"checked") {
    if (!IsClass(control, L"Button")) return Fail("not a check box");
    std::printf("%d\n", SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0);
    return 0;
  }
  if (command == L"position") {
    if (IsClass(control, PROGRESS_CLASSW)) {
      std::printf("%d\n", static_cast<int>(SendMessageW(control, PBM_GETPOS, 0, 0)));
    } else if (IsClass(control, UPDOWN_CLASSW)) {
      std::printf("%d\n", static_cast<int>(SendMessageW(control, UDM_GETPOS32, 0, 0)));
    } else {
      return Fail("neither a progress bar nor an up-down");
    }
    return 0;
  }
  if (command == L"set" && argc > 4) {
    if (!IsClass(control, L"Edit")) return Fail("not an edit box");
    SendMessageW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4]));
    return 0;
  }
  if (command == L"click") {
    if (!IsClass(control, L"Button")) return Fail("not a button");
    PostMessageW(control, BM_CLICK, 0, 0);
    return 0;
  }
  return Fail("unknown command");
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return Fail("no command");
  const std::wstring command = argv[1];
  const std::wstring target = argc > 2 ? argv[2] : L"";
  const DWORD wait = argc > 3 ? static_cast<DWORD>(_wtoi(argv[3])) : 10000;

  if (command == L"wait") return WaitFor(target, wait) ? 0 : Fail("form not found");
  if (command == L"drawn") return WaitDrawn(target, wait) ? 0 : Fail("not shown and drawn");
  if (command == L"gone") {
    for (DWORD waited = 0; FindForm(target); waited += 100) {
      if (waited >= wait) return Fail("form still there");
      Sleep(100);
    }
    return 0;
  }
  if (command == L"boxes") {
    for (HWND window : TopWindows()) {
      if (!IsWindowVisible(window) || ClassOf(window) != L"#32770") continue;
      HWND text = GetDlgItem(window, 0xFFFF);
      std::printf("%s|%s\n", Utf8(TextOf(window)).c_str(), text ? Utf8(TextOf(text)).c_str() : "");
    }
    return 0;
  }
  if (command == L"ok") {
    HWND box = FindBox(target);
    if (!box) return Fail("message box not found");
    HWND button = GetDlgItem(box, IDOK);
    if (!button) button = GetDlgItem(box, IDCANCEL);
    if (!button) return Fail("message box without a button");
    PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
  }

  if (command == L"altf4") {
    // In one program start: Alt+F4 may have to come within the form's first moments.
    HWND form = WaitFor(target, wait);
    if (!form) return Fail("form not found");
    // Bit 29: the Alt key is down. A plain WM_KEYDOWN F4 does nothing.
    PostMessageW(form, WM_SYSKEYDOWN, VK_F4, 0x20000001);
    return 0;
  }
  if (command == L"ticked" && argc > 3) {
    // Polled here, not by the test: a tick may last only a second before the form goes.
    const DWORD limit = argc > 4 ? static_cast<DWORD>(_wtoi(argv[4])) : 10000;
    for (DWORD waited = 0;; waited += 20) {
      HWND form = FindForm(target);
      HWND box = form ? FindControl(form, argv[3]) : nullptr;
      if (box && SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED) return 0;
      if (waited >= limit) return Fail("not ticked");
      Sleep(20);
    }
  }

  HWND form = WaitFor(target, 3000);
  if (!form) return Fail("form not found");
  if (command == L"caption") {
    std::printf("%s\n", Utf8(TextOf(form)).c_str());
    return 0;
  }
  if (command == L"controls") {
    for (HWND child : Children(form)) {
      const std::wstring name = NameOf(child);
      if (name.empty()) continue;  // windows the controls make for themselves
      std::printf("%s|%s|%d\n", Utf8(name).c_str(), Utf8(TextOf(child)).c_str(), IsWindowVisible(child) ? 1 : 0);
    }
    return 0;
  }
  if (command == L"close") {
    PostMessageW(form, WM_CLOSE, 0, 0);
    return 0;
  }
  if (command == L"altf4") {
    PostMessageW(form, WM_SYSKEYDOWN, VK_F4, static_cast<LPARAM>(1 | (1 << 29)));  // bit 29: Alt held
    return 0;
  }
  if (argc < 4) return Fail("no control named");
  HWND control = FindControl(form, argv[3]);
  if (!control) return Fail("no such control");
  return ControlCommand(command, control, argc, argv);
}
