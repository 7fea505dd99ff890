// Runs the installation procedure for real, without the wizard, and reads back what it left.
//   install_probe run aula|despacho [PERMISSION_TOOL]
//        the installation from the current folder (the kit) in Spanish with the proposed values;
//        prints each step as it begins and ends, warnings, and "done" or "error TEXT"
//   install_probe dump     the values of the configuration keys, "key|name|type|data" a line
//   install_probe link PATH    a shortcut read back: target|arguments|working folder|description
#include <objbase.h>
#include <shlobj.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/system/win32/WideText.h"
#include "common/system/win32/Win32System.h"
#include "common/windows/SystemError.h"
#include "installer/install/RunInstallation.h"

namespace {

using noctara::installer::InstallStep;
using noctara::win32::Utf8;
using noctara::win32::Wide;

class PrintedSteps : public noctara::installer::StepDisplay {
 public:
  void StepBegins(InstallStep step) override { std::printf("begin %d\n", static_cast<int>(step)); }
  void StepEnds(InstallStep step) override { std::printf("end %d\n", static_cast<int>(step)); }
  void ShowFinalNotice() override { std::printf("notice\n"); }
  void ShowWarning(const std::string& text) override { std::printf("warning %s\n", text.c_str()); }
  void ShowError(const std::string& text) override { std::printf("error %s\n", text.c_str()); }
  void Note(const std::string& text) override { std::printf("note %s\n", text.c_str()); }
};

int Run(const std::string& type, const std::string& permissionTool) {
  noctara::installer::InstallerSettings settings;
  const bool office = type == "despacho";
  settings.type = office ? noctara::InstallationType::Office : noctara::InstallationType::Classroom;
  settings.shutdownMinutes = office ? 30 : 15;
  const std::array<std::int32_t, 8> officeTimes{10, 5, 15, 10, 20, 15, 30, 20};
  const std::array<std::int32_t, 8> classroomTimes{5, 5, 10, 10, 15, 15, 20, 20};
  settings.defaultProfile = noctara::FromExternalOrderValues(office ? officeTimes : classroomTimes);
  noctara::win32::Win32System windows;
  PrintedSteps steps;
  // The kit is where the test puts it and starts the probe from; the probe itself lives elsewhere.
  const noctara::installer::InstallationOptions options{noctara::ProgramStyle{SW_MINIMIZE}, permissionTool,
                                                        windows.System().files.GetCurrentDirectory() + "\\"};
  try {
    noctara::installer::RunInstallation(windows.System(), settings, options, steps);
  } catch (const noctara::SystemError& error) {
    std::printf("error %s\n", error.what());
    return 1;
  }
  std::printf("done\n");
  return 0;
}

void DumpKey(const std::wstring& path) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
    std::printf("%s|missing\n", Utf8(path).c_str());
    return;
  }
  for (DWORD index = 0;; ++index) {
    wchar_t name[256];
    DWORD nameLength = 256, type = 0, size = 0;
    std::vector<BYTE> data(4096);
    size = static_cast<DWORD>(data.size());
    if (RegEnumValueW(key, index, name, &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) break;
    std::string value;
    if (type == REG_DWORD) {
      value = "dword:" + std::to_string(*reinterpret_cast<const std::int32_t*>(data.data()));
    } else {
      value = std::string(type == REG_EXPAND_SZ ? "expand:" : type == REG_SZ ? "sz:" : "other:") +
              Utf8(reinterpret_cast<const wchar_t*>(data.data()));
    }
    std::printf("%s|%s|%s\n", Utf8(path).c_str(), Utf8(std::wstring(name, nameLength)).c_str(), value.c_str());
  }
  RegCloseKey(key);
}

int Dump() {
  for (const wchar_t* path : {L"SOFTWARE\\QLM\\Noctara", L"SOFTWARE\\QLM\\Noctara\\Perfil_Energetico",
                              L"SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto",
                              L"SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios",
                              L"SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\NoctaraQLM",
                              L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM"}) {
    DumpKey(path);
  }
  return 0;
}

int Link(const std::string& path) {
  CoInitialize(nullptr);
  IShellLinkW* link = nullptr;
  IPersistFile* file = nullptr;
  int result = 1;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                 reinterpret_cast<void**>(&link))) &&
      SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) &&
      SUCCEEDED(file->Load(Wide(path).c_str(), STGM_READ))) {
    wchar_t target[MAX_PATH] = {}, arguments[MAX_PATH] = {}, folder[MAX_PATH] = {}, description[MAX_PATH] = {};
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetArguments(arguments, MAX_PATH);
    link->GetWorkingDirectory(folder, MAX_PATH);
    link->GetDescription(description, MAX_PATH);
    std::printf("%s|%s|%s|%s\n", Utf8(target).c_str(), Utf8(arguments).c_str(), Utf8(folder).c_str(),
                Utf8(description).c_str());
    result = 0;
  } else {
    std::printf("unreadable\n");
  }
  if (file) file->Release();
  if (link) link->Release();
  CoUninitialize();
  return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const std::string command = argc > 1 ? Utf8(argv[1]) : "";
  if (command == "run" && argc >= 3) return Run(Utf8(argv[2]), argc > 3 ? Utf8(argv[3]) : "");
  if (command == "dump") return Dump();
  if (command == "link" && argc == 3) return Link(Utf8(argv[2]));
  std::fprintf(stderr, "usage: install_probe run aula|despacho [TOOL] | dump | link PATH\n");
  return 2;
}
