// The floor of reading an export with XmlLite: one pass over the file reading every node, every
// attribute and every text, and nothing else (no events gathered, nothing counted but nodes), for
// the report's benchmark to measure informe.exe against. Prints the nodes read and the seconds.
// The file reaches the reader through the least a stream must do for Wine's reader (8.0): each
// piece ends on an ASCII byte, as Wine's cuts a piece that ends inside a character and then fails.
//   xml_bare_pass FILE
#include "common/system/win32/WindowsHeader.h"
#include "common/system/win32/ReadOnlyStream.h"

#include <objidl.h>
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

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class WholeCharacterStream final : public noctara::win32::ReadOnlyStream {
 public:
  explicit WholeCharacterStream(HANDLE file) : file_(file) {}
  // Lives on main's stack, as long as the reader.
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
    auto* bytes = static_cast<unsigned char*>(buffer);
    DWORD got = 0;
    if (!ReadFile(file_, bytes, size, &got, nullptr)) return E_FAIL;
    ULONG whole = got;
    if (got == size) {
      while (whole > 0 && bytes[whole - 1] >= 0x80) --whole;
      if (whole == 0) whole = got;
      LARGE_INTEGER back{};
      back.QuadPart = -static_cast<LONGLONG>(got - whole);
      if (whole < got) SetFilePointerEx(file_, back, nullptr, FILE_CURRENT);
    }
    if (read) *read = whole;
    return got < size ? S_FALSE : S_OK;
  }

 private:
  HANDLE file_;
};
#pragma GCC diagnostic pop

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: xml_bare_pass FILE\n");
    return 2;
  }
  const auto started = std::chrono::steady_clock::now();
  const CreateXmlReaderFunction create = LoadXmlLite();
  IXmlReader* reader = nullptr;
  const HANDLE file = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (create == nullptr || FAILED(create(__uuidof(IXmlReader), reinterpret_cast<void**>(&reader), nullptr)) ||
      file == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "no XmlLite or no file\n");
    return 3;
  }
  WholeCharacterStream stream(file);
  reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  reader->SetInput(&stream);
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
  CloseHandle(file);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%llu nodes, %llu characters, %.2f s%s\n", nodes, characters, seconds,
              SUCCEEDED(read) ? "" : " (the XML broke off)");
  return SUCCEEDED(read) ? 0 : 1;
}
