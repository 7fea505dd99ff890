#include "common/system/win32/DesktopShellExecute.h"

#include "common/system/win32/WindowsHeader.h"
// After the Windows header.
#include <exdisp.h>
#include <oleauto.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shobjidl.h>

#include "common/system/win32/ComLifetime.h"

namespace noctara::win32 {
namespace {

// The desktop window's shell view: its background object offers the shell's automation object.
bool DesktopShellDispatch(ComHeld<IShellDispatch2>& shell) {
  ComHeld<IShellWindows> windows;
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
  ComHeld<IDispatch> found;
  if (windows->FindWindowSW(&desktop, &empty, SWC_DESKTOP, &window, SWFO_NEEDDISPATCH, found.out()) != S_OK ||
      found.get() == nullptr) {
    return false;
  }
  ComHeld<IServiceProvider> services;
  ComHeld<IShellBrowser> browser;
  ComHeld<IShellView> view;
  ComHeld<IDispatch> background;
  ComHeld<IShellFolderViewDual> folderView;
  ComHeld<IDispatch> application;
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
  const ComApartment apartment(COINIT_APARTMENTTHREADED);
  bool started = false;
  {
    ComHeld<IShellDispatch2> shell;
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
  return started;
}

}  // namespace noctara::win32
