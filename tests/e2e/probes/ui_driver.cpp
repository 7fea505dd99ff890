// Drives our programs' windows from a test, the way a user would: finds top-level windows by
// caption, reads and types into their edit boxes, presses buttons, reads and answers message
// boxes. One command per run; prints what it reads as UTF-8, one item a line.
//   wait   CAPTION [MS]         waits until a window whose caption contains CAPTION is visible
//   gone   CAPTION [MS]         waits until no such window exists
//   texts  CAPTION              every child control: class|text|visible, in creation order
//   set    CAPTION INDEX TEXT   the INDEX-th edit box (from 0) gets TEXT
//   click  CAPTION BUTTON       presses the button whose text is BUTTON (posted: may open a box)
//   boxes                       every message box: caption|text
//   ok     CAPTION              presses OK on the message box with that caption
//   close  CAPTION              closes the window as its close box would
//   altf4  CAPTION [MS]         waits for the window as "wait" does, then presses Alt+F4 on it
//   checked CAPTION TEXT [MS]   waits until the check box reading TEXT is ticked
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return std::string();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), &text[0], size, nullptr, nullptr);
  return text;
}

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

HWND FindTop(const std::wstring& caption, bool boxesOnly) {
  for (HWND window : TopWindows()) {
    if (!IsWindowVisible(window)) continue;
    if (boxesOnly != (ClassOf(window) == L"#32770")) continue;
    const std::wstring text = TextOf(window);
    if (boxesOnly ? text == caption : text.find(caption) != std::wstring::npos) return window;
  }
  return nullptr;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&children));
  return children;
}

bool IsEditBox(HWND window) { return _wcsicmp(ClassOf(window).c_str(), L"Edit") == 0; }
bool IsButton(HWND window) { return _wcsicmp(ClassOf(window).c_str(), L"Button") == 0; }

int Fail(const char* message) {
  std::fprintf(stderr, "ui_driver: %s\n", message);
  return 1;
}

HWND WaitFor(const std::wstring& caption, DWORD milliseconds) {
  for (DWORD waited = 0;; waited += 100) {
    if (HWND window = FindTop(caption, false)) return window;
    if (waited >= milliseconds) return nullptr;
    Sleep(100);
  }
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return Fail("no command");
  const std::wstring command = argv[1];
  const std::wstring caption = argc > 2 ? argv[2] : L"";
  const DWORD wait = argc > 3 ? static_cast<DWORD>(_wtoi(argv[3])) : 10000;

  if (command == L"wait") return WaitFor(caption, wait) ? 0 : Fail("window not found");
  if (command == L"gone") {
    for (DWORD waited = 0; FindTop(caption, false); waited += 100) {
      if (waited >= wait) return Fail("window still there");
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
    HWND box = FindTop(caption, true);
    if (!box) return Fail("message box not found");
    HWND button = GetDlgItem(box, IDOK);
    if (!button) button = GetDlgItem(box, IDCANCEL);
    if (!button) return Fail("message box without a button");
    PostMessageW(button, BM_CLICK, 0, 0);
    return 0;
  }

  if (command == L"checked" && argc > 3) {
    const DWORD limit = argc > 4 ? static_cast<DWORD>(_wtoi(argv[4])) : 10000;
    for (DWORD waited = 0;; waited += 20) {
      if (HWND window = FindTop(caption, false)) {
        for (HWND child : Children(window)) {
          if (IsButton(child) && TextOf(child) == argv[3] && SendMessageW(child, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            return 0;
          }
        }
      }
      if (waited >= limit) return Fail("not ticked");
      Sleep(20);
    }
  }

  // Alt+F4 must come while the window's first moments last: no second program start for it.
  HWND window = WaitFor(caption, command == L"altf4" ? wait : 3000);
  if (!window) return Fail("window not found");
  if (command == L"texts") {
    for (HWND child : Children(window)) {
      std::printf("%s|%s|%d\n", Utf8(ClassOf(child)).c_str(), Utf8(TextOf(child)).c_str(),
                  IsWindowVisible(child) ? 1 : 0);
    }
    return 0;
  }
  if (command == L"set" && argc > 4) {
    const int index = _wtoi(argv[3]);
    int seen = 0;
    for (HWND child : Children(window)) {
      if (!IsEditBox(child)) continue;
      if (seen++ == index) {
        SendMessageW(child, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4]));
        return 0;
      }
    }
    return Fail("no such edit box");
  }
  if (command == L"click" && argc > 3) {
    for (HWND child : Children(window)) {
      if (IsButton(child) && TextOf(child) == argv[3]) {
        PostMessageW(child, BM_CLICK, 0, 0);
        return 0;
      }
    }
    return Fail("no such button");
  }
  if (command == L"close") {
    PostMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (command == L"altf4") {
    // Bit 29: the Alt key is down. A plain WM_KEYDOWN F4 does nothing.
    PostMessageW(window, WM_SYSKEYDOWN, VK_F4, 0x20000001);
    return 0;
  }
  return Fail("unknown command");
}
