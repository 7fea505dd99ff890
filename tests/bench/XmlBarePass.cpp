// The floor of reading an export with XmlLite: one pass over the file reading every node, every
// attribute and every text, and nothing else (no events gathered, nothing counted but nodes), for
// the report's benchmark to measure informe.exe against. Prints the nodes read and the seconds.
//   xml_bare_pass FILE
#include "common/system/win32/WindowsHeader.h"

#include <objidl.h>
#include <shlwapi.h>
#include <xmllite.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// As the report loads it: from the system folder, MinGW shipping no import library.
CreateXmlReaderFunction LoadXmlLite() {
  wchar_t folder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  HMODULE library = LoadLibraryW((std::wstring(folder, length) + L"\\xmllite.dll").c_str());
  return library == nullptr ? nullptr
                            : reinterpret_cast<CreateXmlReaderFunction>(
                                  reinterpret_cast<void*>(GetProcAddress(library, "CreateXmlReader")));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xml_bare_pass FILE\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const CreateXmlReaderFunction create = LoadXmlLite();
  IXmlReader* reader = nullptr;
  IStream* stream = nullptr;
  if (create == nullptr || FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader), nullptr)) ||
      FAILED(SHCreateStreamOnFileW(argv[1], STGM_READ | STGM_SHARE_DENY_WRITE, &stream))) {
    std::fprintf(stderr, "no XmlLite or no file\n");
    return 3;
  }
  reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  reader->SetInput(stream);
  unsigned long long nodes = 0, characters = 0;
  XmlNodeType node = XmlNodeType_None;
  HRESULT read = S_OK;
  const wchar_t* value = nullptr;
  UINT length = 0;
  while ((read = reader->Read(&node)) == S_OK) {
    ++nodes;
    if (node == XmlNodeType_Element) {
      reader->GetLocalName(&value, &length);
      characters += length;
      for (HRESULT more = reader->MoveToFirstAttribute(); more == S_OK; more = reader->MoveToNextAttribute()) {
        reader->GetLocalName(&value, &length);
        reader->GetValue(&value, &length);
        characters += length;
      }
      reader->MoveToElement();
    } else if (node == XmlNodeType_Text || node == XmlNodeType_CDATA || node == XmlNodeType_Whitespace) {
      reader->GetValue(&value, &length);
      characters += length;
    }
  }
  reader->Release();
  stream->Release();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%llu nodes, %llu characters, %.2f s%s\n", nodes, characters, seconds,
              SUCCEEDED(read) ? "" : " (the XML broke off)");
  return SUCCEEDED(read) ? 0 : 1;
}
