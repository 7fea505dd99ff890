#include "common/system/win32/Win32EventExport.h"

#include <atomic>
#include <cstring>
#include <optional>

#include "common/system/win32/ComLifetime.h"
#include "common/system/win32/ReadOnlyStream.h"
#include "common/system/win32/ScopedHandle.h"
#include "common/system/win32/WideText.h"
#include "common/system/win32/WindowsHeader.h"
#include "common/windows/ExportEnd.h"
#include "common/windows/Utf16Export.h"

#include <objidl.h>
#include <xmllite.h>

namespace noctara::win32 {
namespace {

// A reader that has handed over nothing for this long is taken for hung (Wine's never returns on
// some broken files); a whole export keeps it busy far more often than that.
constexpr DWORD kStallMilliseconds = 20000;
constexpr DWORD kTailBytes = 4096;

using CreateXmlReaderFunction = HRESULT(WINAPI*)(REFIID, void**, IMalloc*);

// What the file stream handed the reader, for the reading's checks and the watchdog.
struct StreamCount {
  std::atomic<unsigned long long>& progress;  // pieces handed over, for the watchdog
  unsigned long long bytes = 0;               // bytes handed over
  bool nulFound = false;                      // a NUL character, which no XML document holds
};

// The file as the reader's input: reads only, and counts what it handed over.
class FileStream final : public ReadOnlyStream {
 public:
  // head and tail: text handed over before and after the file's (a root for events that have none).
  FileStream(HANDLE file, bool utf16, const std::string& head, const std::string& tail, StreamCount& count)
      : file_(file), utf16_(utf16), buffered_(utf16 || !head.empty()), count_(count), converted_(head), tail_(tail) {}

  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    const long left = --references_;
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }
  HRESULT STDMETHODCALLTYPE Read(void* buffer, ULONG size, ULONG* read) override {
    if (read) *read = 0;
    // Wine's reader (8.0) goes round for ever on a NUL inside a text: the file is refused here, and
    // the reading stops at its next node.
    if (count_.nulFound) return kNulRefused;
    auto* bytes = static_cast<unsigned char*>(buffer);
    ULONG handed = 0;
    const HRESULT result = buffered_ ? ReadBuffered(bytes, size, &handed) : ReadUtf8(bytes, size, &handed);
    if (FAILED(result)) return result;
    if (read) *read = handed;
    if (handed > 0) {
      count_.bytes += handed;
      ++count_.progress;
    }
    return result;
  }

 private:
  virtual ~FileStream() { CloseHandle(file_); }

  static constexpr HRESULT kNulRefused = HRESULT_FROM_WIN32(ERROR_INVALID_DATA);

  // Each piece ends on an ASCII byte: Wine's reader (8.0) cuts a piece that ends on any other byte
  // inside its last character, and then fails on the half character. The rest is read next time.
  static ULONG WholeCharacters(const unsigned char* bytes, ULONG count) {
    ULONG end = count;
    while (end > 0 && bytes[end - 1] >= 0x80) --end;
    return end > 0 ? end : count;
  }

  HRESULT ReadUtf8(unsigned char* buffer, ULONG size, ULONG* handed) {
    DWORD got = 0;
    if (!ReadFile(file_, buffer, size, &got, nullptr)) return HRESULT_FROM_WIN32(GetLastError());
    const ULONG whole = got == size ? WholeCharacters(buffer, got) : got;
    if (whole < got) {
      LARGE_INTEGER back{};
      back.QuadPart = -static_cast<LONGLONG>(got - whole);
      if (!SetFilePointerEx(file_, back, nullptr, FILE_CURRENT)) return HRESULT_FROM_WIN32(GetLastError());
    }
    if (std::memchr(buffer, 0, whole) != nullptr) {
      count_.nulFound = true;
      return kNulRefused;
    }
    *handed = whole;
    return got < size ? S_FALSE : S_OK;
  }

  // A UTF-16 file is handed over as UTF-8, its byte-order mark left out (the file is read from
  // after it); a file given a root, with the root around it.
  HRESULT ReadBuffered(unsigned char* buffer, ULONG size, ULONG* handed) {
    while (converted_.size() - taken_ < size && !atEnd_) {
      unsigned char block[16384];
      DWORD got = 0;
      if (!ReadFile(file_, block, sizeof block, &got, nullptr)) return HRESULT_FROM_WIN32(GetLastError());
      atEnd_ = got == 0;
      const bool accepted =
          utf16_ ? utf16Text_.Append(block, got, atEnd_, &converted_) : std::memchr(block, 0, got) == nullptr;
      if (!accepted) {
        count_.nulFound = true;
        return kNulRefused;
      }
      if (!utf16_) converted_.append(reinterpret_cast<const char*>(block), got);
      if (atEnd_) converted_ += tail_;
    }
    const std::size_t available = converted_.size() - taken_;
    ULONG count = static_cast<ULONG>(available < size ? available : size);
    if (count == size && !(atEnd_ && count == available)) {
      count = WholeCharacters(reinterpret_cast<const unsigned char*>(converted_.data() + taken_), count);
    }
    std::memcpy(buffer, converted_.data() + taken_, count);
    taken_ += count;
    if (taken_ >= kKeptConverted) {
      converted_.erase(0, taken_);
      taken_ = 0;
    }
    *handed = count;
    return atEnd_ && taken_ == converted_.size() ? S_FALSE : S_OK;
  }

  static constexpr std::size_t kKeptConverted = 1 << 16;

  HANDLE file_;
  bool utf16_;
  bool buffered_;
  StreamCount& count_;
  Utf16Export utf16Text_;
  std::string converted_;  // what is to be handed over, from taken_ on
  std::string tail_;
  std::size_t taken_ = 0;
  bool atEnd_ = false;
  std::atomic<long> references_{1};
};

// The name of the closing element the file ends with, read from its last bytes: a UTF-16 export
// (byte-order mark FF FE) is narrowed, since the closing element of an export is plain ASCII.
std::optional<std::string> ClosingElementOf(HANDLE file, bool* utf16Found) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size)) return std::nullopt;
  char mark[2] = {};
  DWORD got = 0;
  const bool utf16 = ReadFile(file, mark, 2, &got, nullptr) && got == 2 && mark[0] == '\xFF' && mark[1] == '\xFE';
  *utf16Found = utf16;
  LARGE_INTEGER from{};
  from.QuadPart = size.QuadPart > kTailBytes ? size.QuadPart - kTailBytes : 0;
  if (utf16) from.QuadPart &= ~1LL;
  std::string tail(kTailBytes, '\0');
  if (!SetFilePointerEx(file, from, nullptr, FILE_BEGIN) || !ReadFile(file, tail.data(), kTailBytes, &got, nullptr)) {
    return std::nullopt;
  }
  tail.resize(got);
  if (utf16) {
    std::string narrow;
    for (std::size_t i = 0; i + 1 < tail.size(); i += 2) narrow += tail[i + 1] == 0 ? tail[i] : '?';
    tail = narrow;
  }
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN)) return std::nullopt;
  return ClosingElementAtEnd(tail);
}

// Leaves the file where it was.
bool StartsWithUtf8Mark(HANDLE file) {
  unsigned char mark[3] = {};
  DWORD got = 0;
  const bool found =
      ReadFile(file, mark, 3, &got, nullptr) && got == 3 && mark[0] == 0xEF && mark[1] == 0xBB && mark[2] == 0xBF;
  LARGE_INTEGER start{};
  return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && found;
}

// One reading, on a thread of its own so that a reader that hangs cannot take the program with it:
// the opening, the check of the file's end and every node are all read there, watched from outside.
struct Reading {
  std::wstring path;
  std::string root;  // the element the file ends with, or the one given to events without a root
  const sys::ExportWalk* walk = nullptr;
  std::atomic<unsigned long long> progress{0};  // pieces of the file and events handed over
  // Held while an event is handed over: once the watchdog has abandoned the reading (under it), no
  // event reaches a caller that has moved on.
  CRITICAL_SECTION handing;
  bool abandoned = false;
  sys::ExportReading result = sys::ExportReading::Malformed;

  Reading() { InitializeCriticalSection(&handing); }
  ~Reading() { DeleteCriticalSection(&handing); }
  Reading(const Reading&) = delete;
  Reading& operator=(const Reading&) = delete;

  bool Hand(const std::function<void()>& give) {
    EnterCriticalSection(&handing);
    const bool handed = !abandoned;
    if (handed) give();
    LeaveCriticalSection(&handing);
    if (handed) ++progress;
    return handed;
  }
  void Abandon() {
    EnterCriticalSection(&handing);
    abandoned = true;
    LeaveCriticalSection(&handing);
  }
};

constexpr const char* kGivenRoot = "Eventos";

// XmlLite's reader as a pull reader. Every node takes at least one character of the file: a reader
// that hands over more nodes than it was given bytes goes round in place (Wine's does, on some
// broken files), and the document is taken for broken there.
class XmlLiteNodes final : public sys::XmlPullReader {
 public:
  XmlLiteNodes(IXmlReader& reader, const StreamCount& count, Reading& reading)
      : reader_(reader), count_(count), reading_(reading) {}

  sys::XmlNode Next() override {
    XmlNodeType node = XmlNodeType_None;
    for (;;) {
      const HRESULT read = reader_.Read(&node);
      if (count_.nulFound || FAILED(read) || ++nodes_ > count_.bytes + 16) return sys::XmlNode::Malformed;
      if (read != S_OK) return sys::XmlNode::End;
      nameRead_ = false;
      switch (node) {
        case XmlNodeType_Element:
          return sys::XmlNode::Element;
        case XmlNodeType_EndElement:
          return sys::XmlNode::EndElement;
        case XmlNodeType_Text:
        case XmlNodeType_CDATA:
          return sys::XmlNode::Text;
        case XmlNodeType_Whitespace:
          return sys::XmlNode::Whitespace;
        default:
          break;  // a declaration, a comment, a processing instruction
      }
    }
  }
  const std::string& LocalName() override {
    if (!nameRead_) {
      const wchar_t* name = nullptr;
      UINT length = 0;
      name_.clear();
      if (SUCCEEDED(reader_.GetLocalName(&name, &length))) AppendUtf8(name, length, &name_);
      nameRead_ = true;
    }
    return name_;
  }
  bool IsEmptyElement() override { return reader_.IsEmptyElement() != FALSE; }
  bool Attribute(const char* name, std::string* value) override {
    wchar_t wide[64];
    std::size_t length = 0;
    for (; name[length] != '\0' && length + 1 < sizeof wide / sizeof wide[0]; ++length) wide[length] = name[length];
    wide[length] = L'\0';
    const wchar_t* text = nullptr;
    UINT textLength = 0;
    const bool found =
        reader_.MoveToAttributeByName(wide, nullptr) == S_OK && SUCCEEDED(reader_.GetValue(&text, &textLength));
    if (found) {
      value->clear();
      AppendUtf8(text, textLength, value);
    }
    reader_.MoveToElement();
    return found;
  }
  void AppendText(std::string* text) override {
    const wchar_t* value = nullptr;
    UINT length = 0;
    if (SUCCEEDED(reader_.GetValue(&value, &length))) AppendUtf8(value, length, text);
  }
  bool Hand(const std::function<void()>& give) override { return reading_.Hand(give); }

 private:
  // Names and most texts are ASCII: those are copied as they are, the rest converted.
  static void AppendUtf8(const wchar_t* text, UINT length, std::string* to) {
    UINT ascii = 0;
    while (ascii < length && text[ascii] < 0x80) ++ascii;
    if (ascii == length) {
      const std::size_t at = to->size();
      to->resize(at + length);
      for (UINT i = 0; i < length; ++i) (*to)[at + i] = static_cast<char>(text[i]);
    } else {
      *to += Utf8(text, length);
    }
  }

  IXmlReader& reader_;
  const StreamCount& count_;
  Reading& reading_;
  unsigned long long nodes_ = 0;
  std::string name_;
  bool nameRead_ = false;
};

CreateXmlReaderFunction LoadXmlLite() {
  static CreateXmlReaderFunction create = [] {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return CreateXmlReaderFunction{};
    // From the system folder by its full path: never a DLL of the same name beside the export.
    HMODULE library = LoadLibraryW((std::wstring(folder, length) + L"\\xmllite.dll").c_str());
    if (library == nullptr) return CreateXmlReaderFunction{};
    return reinterpret_cast<CreateXmlReaderFunction>(
        reinterpret_cast<void*>(GetProcAddress(library, "CreateXmlReader")));
  }();
  return create;
}

sys::ExportReading ReadExportFile(Reading& reading) {
  ScopedHandle file(CreateFileW(reading.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!file) return sys::ExportReading::Missing;
  // A device (NUL, CON, COM1 under any extension) or a pipe is no export, and may never end.
  if (GetFileType(file.get()) != FILE_TYPE_DISK) return sys::ExportReading::NotAnExport;
  bool utf16 = false;
  const std::optional<std::string> closing = ClosingElementOf(file.get(), &utf16);
  if (!closing) return sys::ExportReading::CutOff;
  // Events without a root (`wevtutil qe` without /e:) are given one around them: a fragment is no
  // document for the reader. The file must then start with an event, not with a declaration.
  const bool givenRoot = *closing == "Event";
  reading.root = givenRoot ? kGivenRoot : *closing;
  const CreateXmlReaderFunction create = LoadXmlLite();
  ComHeld<IXmlReader> reader;
  if (create == nullptr || FAILED(create(__uuidof(IXmlReader), reader.out_void(), nullptr))) {
    return sys::ExportReading::ReaderUnavailable;
  }
  if (utf16 || (givenRoot && StartsWithUtf8Mark(file.get()))) {
    LARGE_INTEGER afterMark{};
    afterMark.QuadPart = utf16 ? 2 : 3;
    if (!SetFilePointerEx(file.get(), afterMark, nullptr, FILE_BEGIN)) return sys::ExportReading::Malformed;
  }
  StreamCount count{reading.progress};
  ComHeld<IStream> stream;
  *stream.out() =
      new FileStream(file.HandOver(), utf16, givenRoot ? "<Eventos>" : "", givenRoot ? "</Eventos>" : "", count);
  reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Prohibit);
  if (FAILED(reader->SetInput(stream.get()))) return sys::ExportReading::NotAnExport;
  XmlLiteNodes nodes(*reader.get(), count, reading);
  return (*reading.walk)(nodes, reading.root);
}

DWORD WINAPI ReadingThread(void* parameter) {
  Reading& reading = *static_cast<Reading*>(parameter);
  reading.result = ReadExportFile(reading);
  return 0;
}

}  // namespace

sys::ExportReading Win32EventExport::ReadExport(const std::string& path, const sys::ExportWalk& walk) {
  // Kept alive past an abandoned reading: a hung reader may still touch it until the program ends.
  auto* reading = new Reading;
  reading->path = Wide(path);
  reading->walk = &walk;
  const ScopedHandle thread(CreateThread(nullptr, 0, ReadingThread, reading, 0, nullptr));
  if (!thread) {
    delete reading;
    return sys::ExportReading::ReaderUnavailable;
  }
  unsigned long long seen = reading->progress;
  DWORD quiet = 0;
  while (WaitForSingleObject(thread.get(), 1000) == WAIT_TIMEOUT) {
    const unsigned long long now = reading->progress;
    quiet = now == seen ? quiet + 1000 : 0;
    seen = now;
    if (quiet >= kStallMilliseconds) {
      reading->Abandon();
      readerLeftRunning_ = true;
      return sys::ExportReading::Stalled;
    }
  }
  const sys::ExportReading result = reading->result;
  delete reading;
  return result;
}

}  // namespace noctara::win32
