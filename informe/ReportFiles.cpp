#include "informe/ReportFiles.h"

namespace noctara::informe {
namespace {

std::string Temporary(const std::string& path) { return path + ".tmp"; }
std::string Aside(const std::string& path) { return path + ".old"; }

bool Exists(sys::Files& files, const std::string& path) {
  return files.GetFileAttributes(path) != sys::fileattribute::kInvalid;
}

// A folder, which moved aside would be replaced by a file, or a file made read-only, which Windows
// does not let a file replace either.
bool MayNotBeReplaced(sys::Files& files, const std::string& path) {
  const std::uint32_t attributes = files.GetFileAttributes(path);
  return attributes != sys::fileattribute::kInvalid &&
         (attributes & (sys::fileattribute::kDirectory | sys::fileattribute::kReadOnly)) != 0;
}

}  // namespace

bool WriteReplacing(sys::Files& files, const std::vector<std::pair<std::string, std::string>>& outputs,
                    std::string* failed) {
  std::vector<std::string> written;  // temporaries not yet in place
  std::vector<std::string> asides;   // previous files moved aside
  std::vector<std::string> placed;   // new files in place
  const auto fail = [&](const std::string& atFault) {
    for (const std::string& path : placed) files.DeleteFile(path);
    for (const std::string& path : asides) files.MoveFileReplacing(Aside(path), path);
    for (const std::string& temporary : written) files.DeleteFile(temporary);
    *failed = atFault;
    return false;
  };
  for (const auto& [path, content] : outputs) {
    if (MayNotBeReplaced(files, path)) return fail(path);
    if (!files.WriteFile(Temporary(path), {content.begin(), content.end()})) {
      files.DeleteFile(Temporary(path));
      return fail(path);
    }
    written.push_back(Temporary(path));
  }
  for (const auto& output : outputs) {
    const std::string& path = output.first;
    if (!Exists(files, path)) continue;
    if (!files.MoveFileReplacing(path, Aside(path))) return fail(path);
    asides.push_back(path);
  }
  for (const auto& output : outputs) {
    const std::string& path = output.first;
    // Everything was moved aside: a file here now is one placed under another name a moment ago.
    if (Exists(files, path) || !files.MoveFileReplacing(Temporary(path), path)) return fail(path);
    written.erase(written.begin());
    placed.push_back(path);
  }
  for (const std::string& path : asides) files.DeleteFile(Aside(path));
  return true;
}

}  // namespace noctara::informe
