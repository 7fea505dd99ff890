#include "common/system/win32/DesktopShellExecute.h"

#include "common/system/win32/WindowsHeader.h"
// After the Windows header.
#include <exdisp.h>
#include <oleauto.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shobjidl.h>

namespace noctara::win32 {
namespace {

// Releases a COM interface when it goes out of scope.
template <typename Interface>
class Held {
 public:
  Held() = default;
  ~Held() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  Interface* operator->() const { return pointer_; }
  Interface* get() const { return pointer_; }
  Interface** out() { return &pointer_; }
  void** out_void() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

// The desktop window's shell view: its background object offers the shell's automation object.
bool DesktopShellDispatch(Held<IShellDispatch2>& shell) {
  Held<IShellWindows> windows;
  if (FAILED(
          CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows, windows.out_void()))) {
    return false;
  }
  VARIANT desktop;
  VariantInit(&desktop);
  desktop.vt = VT_I4;
  desktop.lVal = 0;  // CSIDL_DESKTOP
  VARIANT empty;
  VariantInit(&empty);
  long window = 0;
  Held<IDispatch> found;
  if (windows->FindWindowSW(&desktop, &empty, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, found.out()) != S_OK ||
      found.get() == nullptr) {
    return false;
  }
  Held<IServiceProvider> services;
  Held<IShellBrowser> browser;
  Held<IShellView> view;
  Held<IDispatch> background;
  Held<IShellFolderViewDual> folderView;
  Held<IDispatch> application;
  return SUCCEEDED(found->QueryInterface(IID_IServiceProvider, services.out_void())) &&
         SUCCEEDED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.out_void())) &&
         SUCCEEDED(browser->QueryActiveShellView(view.out())) && view.get() != nullptr &&
         SUCCEEDED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.out_void())) &&
         SUCCEEDED(background->QueryInterface(IID_IShellFolderViewDual, folderView.out_void())) &&
         SUCCEEDED(folderView->get_Application(application.out())) && application.get() != nullptr &&
         SUCCEEDED(application->QueryInterface(IID_IShellDispatch2, shell.out_void()));
}

}  // namespace

bool DesktopShellExecute(const std::wstring& verb, const std::wstring& file, int show) {
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool started = false;
  {
    Held<IShellDispatch2> shell;
    if (DesktopShellDispatch(shell)) {
      BSTR fileText = SysAllocString(file.c_str());
      VARIANT arguments;
      VariantInit(&arguments);
      VARIANT folder;
      VariantInit(&folder);
      VARIANT operation;
      VariantInit(&operation);
      operation.vt = VT_BSTR;
      operation.bstrVal = SysAllocString(verb.c_str());
      VARIANT showCommand;
      VariantInit(&showCommand);
      showCommand.vt = VT_I4;
      showCommand.lVal = show;
      // The shell's headers name the method after the ShellExecute macro.
      started =
          fileText != nullptr && SUCCEEDED(shell->ShellExecuteW(fileText, arguments, folder, operation, showCommand));
      VariantClear(&operation);
      SysFreeString(fileText);
    }
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return started;
}

}  // namespace noctara::win32
