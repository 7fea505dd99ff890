#include "common/system/win32/Win32Shell.h"

#include "common/system/win32/WindowsHeader.h"

#include "common/system/win32/ComLifetime.h"
#include "common/system/win32/DesktopShellExecute.h"
#include "common/system/win32/WideText.h"

namespace noctara::win32 {
namespace {

HWND Window(sys::Handle handle) { return reinterpret_cast<HWND>(handle); }
const wchar_t* OrNull(const std::wstring& text) { return text.empty() ? nullptr : text.c_str(); }

}  // namespace

std::intptr_t Win32Shell::ShellExecute(sys::Handle ownerWindow, const std::string& verb, const std::string& file,
                                       const std::string& parameters, const std::string& directory, int show) {
  const std::wstring wideVerb = Wide(verb);
  const std::wstring wideFile = Wide(file);
  const std::wstring wideParameters = Wide(parameters);
  const std::wstring wideDirectory = Wide(directory);
  HINSTANCE result = ShellExecuteW(Window(ownerWindow), OrNull(wideVerb), wideFile.c_str(), OrNull(wideParameters),
                                   OrNull(wideDirectory), show);
  return reinterpret_cast<std::intptr_t>(result);
}

bool Win32Shell::ShellExecuteAsDesktopUser(const std::string& verb, const std::string& file, int show) {
  return DesktopShellExecute(Wide(verb), Wide(file), show);
}

bool Win32Shell::ShellExecuteEx(const sys::ShellExecuteRequest& request, sys::Handle* process) {
  const std::wstring verb = Wide(request.verb);
  const std::wstring file = Wide(request.file);
  const std::wstring parameters = Wide(request.parameters);
  const std::wstring directory = Wide(request.directory);
  SHELLEXECUTEINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = request.mask;
  info.hwnd = Window(request.ownerWindow);
  info.lpVerb = OrNull(verb);
  info.lpFile = file.c_str();
  info.lpParameters = OrNull(parameters);
  info.lpDirectory = OrNull(directory);
  info.nShow = request.show;
  const bool ok = ShellExecuteExW(&info) != FALSE;
  *process = ok ? reinterpret_cast<sys::Handle>(info.hProcess) : sys::kNoHandle;
  return ok;
}

int Win32Shell::MessageBox(sys::Handle ownerWindow, const std::string& text, const std::string& caption,
                           std::uint32_t type) {
  return MessageBoxW(Window(ownerWindow), Wide(text).c_str(), Wide(caption).c_str(), type);
}

int Win32Shell::DeleteWithShell(const std::string& path, std::uint32_t flags) {
  // The shell reads a NUL as the end of one path and the start of another: a path holding one
  // (or any control character) is no path of a folder to delete.
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return static_cast<int>(sys::error::kBadPathname);
  }
  std::wstring from = Wide(path);
  from.push_back(L'\0');  // the list form: the string's own NUL makes the second
  SHFILEOPSTRUCTW operation{};
  operation.wFunc = FO_DELETE;
  operation.pFrom = from.c_str();
  operation.fFlags = static_cast<FILEOP_FLAGS>(flags);
  return SHFileOperationW(&operation);
}

bool Win32Shell::CreateShellLink(const std::string& linkPath, const sys::ShellLink& link) {
  const HRESULT initialised = CoInitialize(nullptr);
  bool saved = false;
  {
    ComHeld<IShellLinkW> shellLink;
    ComHeld<IPersistFile> file;
    if (SUCCEEDED(
            CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, shellLink.out_void()))) {
      // SetPath gives S_FALSE for a target that does not exist yet; that is still a link.
      bool ok = SUCCEEDED(shellLink->SetPath(Wide(link.target).c_str()));
      ok = ok && SUCCEEDED(shellLink->SetArguments(Wide(link.arguments).c_str()));
      ok = ok && SUCCEEDED(shellLink->SetWorkingDirectory(Wide(link.workingDirectory).c_str()));
      ok = ok && SUCCEEDED(shellLink->SetDescription(Wide(link.description).c_str()));
      // Not remembered as the shell's current file: the link object is thrown away at once.
      saved = ok && SUCCEEDED(shellLink->QueryInterface(IID_IPersistFile, file.out_void())) &&
              SUCCEEDED(file->Save(Wide(linkPath).c_str(), FALSE));
    }
  }  // released before COM is left
  if (SUCCEEDED(initialised)) CoUninitialize();
  return saved;
}

std::string Win32Shell::CommonProgramsFolder() {
  wchar_t folder[MAX_PATH] = {};
  if (FAILED(SHGetFolderPathW(nullptr, CSIDL_COMMON_PROGRAMS, nullptr, SHGFP_TYPE_CURRENT, folder))) return {};
  return Utf8(folder);
}

sys::Handle Win32Shell::GetActiveWindow() { return reinterpret_cast<sys::Handle>(::GetActiveWindow()); }

void Win32Shell::ProcessMessages() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

}  // namespace noctara::win32
