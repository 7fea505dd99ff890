// Reads back what Windows makes of a file's version resource and embedded manifest:
//   file_resources <file>...
// prints one line per file:
//   file|fixed file version|fixed product version|ProductName|CompanyName|FileDescription|
//   FileVersion|ProductVersion|execution level
// with "-" where the file has no such part.
#include "common/system/win32/WindowsHeader.h"

#include <cstdio>
#include <string>
#include <vector>

#include "common/system/win32/WideText.h"

namespace {

using noctara::win32::Utf8;
using noctara::win32::Wide;

std::string Dotted(DWORD high, DWORD low) {
  char text[64];
  std::snprintf(text, sizeof text, "%lu.%lu.%lu.%lu", static_cast<unsigned long>(HIWORD(high)),
                static_cast<unsigned long>(LOWORD(high)), static_cast<unsigned long>(HIWORD(low)),
                static_cast<unsigned long>(LOWORD(low)));
  return text;
}

// The version block's fixed part and five of its texts, in the block's first translation.
std::string VersionFacts(const std::wstring& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
  if (size == 0) return "-|-|-|-|-|-|-";
  std::vector<unsigned char> block(size);
  if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data())) return "-|-|-|-|-|-|-";
  std::string facts;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  if (VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length) && fixed) {
    facts = Dotted(fixed->dwFileVersionMS, fixed->dwFileVersionLS) + "|" +
            Dotted(fixed->dwProductVersionMS, fixed->dwProductVersionLS);
  } else {
    facts = "-|-";
  }
  WORD* translation = nullptr;
  if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation), &length) ||
      length < 2 * sizeof(WORD)) {
    return facts + "|-|-|-|-|-";
  }
  wchar_t prefix[64];
  std::swprintf(prefix, 64, L"\\StringFileInfo\\%04x%04x\\", translation[0], translation[1]);
  for (const wchar_t* name : {L"ProductName", L"CompanyName", L"FileDescription", L"FileVersion", L"ProductVersion"}) {
    wchar_t* value = nullptr;
    const std::wstring path = std::wstring(prefix) + name;
    if (VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length) && value && length > 0) {
      facts += "|" + Utf8(value);
    } else {
      facts += "|-";
    }
  }
  return facts;
}

// The level the manifest (resource type 24, id 1) asks for; "-" without one.
std::string ExecutionLevel(const std::wstring& file) {
  HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return "-";
  std::string level = "-";
  HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const char* bytes = loaded ? static_cast<const char*>(LockResource(loaded)) : nullptr;
  if (bytes) {
    const std::string manifest(bytes, SizeofResource(module, found));
    const std::string key = "requestedExecutionLevel level=\"";
    const std::size_t start = manifest.find(key);
    if (start == std::string::npos) {
      level = "none";
    } else {
      const std::size_t end = manifest.find('"', start + key.size());
      level = manifest.substr(start + key.size(), end - start - key.size());
    }
  }
  FreeLibrary(module);
  return level;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  for (int i = 1; i < argc; ++i) {
    const std::wstring file = Wide(argv[i]);
    std::printf("%s|%s|%s\n", argv[i], VersionFacts(file).c_str(), ExecutionLevel(file).c_str());
  }
  return 0;
}
