#include "common/setup/RunLog.h"

#include <cstdint>
#include <vector>

#include "common/setup/OwnFolder.h"
#include "common/text/Sentence.h"
#include "common/text/Text.h"
#include "common/text/TextTable.h"

namespace noctara {
namespace {

constexpr TextEntry<LogMark> kMarks[] = {
    {LogMark::Warning, "  AVISO: {}"},
    {LogMark::Error, "  ERROR: {}"},
    {LogMark::Forced, "  FORZADO: {}"},
};
static_assert(TextTableComplete(kMarks), "every mark of a log line, in the order of its id");

}  // namespace

bool RunLog::Add(LogMark mark, const std::string& text) { return Add(Filled(TextIn(kMarks, mark), {text})); }

RunLog::~RunLog() {
  if (file_ != sys::kNoHandle) system_.files.CloseFile(file_);
}

bool RunLog::Open() {
  const std::size_t slash = path_.rfind('\\');
  if (!IsAbsolutePath(path_) || slash == std::string::npos ||
      OwnFolder(system_, path_.substr(0, slash)) == OwnFolderState::NotOurs) {
    return false;
  }
  // A new file is ours; one already there only when nobody else could have made it what it is.
  const sys::ErrorCode created = system_.files.OpenFileForWriting(path_, sys::disposition::kCreateNew, &file_);
  if (created == sys::error::kSuccess) return true;
  if (created != sys::error::kFileExists ||
      system_.files.OpenFileForWriting(path_, sys::disposition::kOpenExisting, &file_) != sys::error::kSuccess) {
    return false;
  }
  sys::OpenFileFacts facts;
  if (system_.files.GetOpenFileFacts(file_, &facts) && !facts.reparsePoint && facts.linkCount == 1 &&
      TrustedOwner(system_, facts.ownerSid)) {
    return true;
  }
  system_.files.CloseFile(file_);
  file_ = sys::kNoHandle;
  return false;
}

bool RunLog::Add(const std::string& line) {
  if (path_.empty()) return true;
  if (refused_) return false;
  if (file_ == sys::kNoHandle && !Open()) {
    refused_ = true;
    return false;
  }
  text_ += line + "\r\n";
  if (system_.files.RewriteOpenFile(file_, std::vector<std::uint8_t>(text_.begin(), text_.end()))) return true;
  system_.files.CloseFile(file_);
  file_ = sys::kNoHandle;
  refused_ = true;
  return false;
}

}  // namespace noctara
