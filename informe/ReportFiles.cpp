#include "informe/ReportFiles.h"

namespace noctara::informe {
namespace {

bool Exists(sys::Files& files, const std::string& path) {
  return files.GetFileAttributes(path) != sys::fileattribute::kInvalid;
}

// A name beside the output that nothing has ("x.html.tmp", else "x.html.1.tmp", ...): a file
// already called like it may be somebody's, and is never written over.
std::string Fresh(sys::Files& files, const std::string& path, const std::string& suffix) {
  std::string name = path + suffix;
  for (int n = 1; Exists(files, name); ++n) name = path + "." + std::to_string(n) + suffix;
  return name;
}

// A folder, which moved aside would be replaced by a file, or a file made read-only, which Windows
// does not let a file replace either.
bool MayNotBeReplaced(sys::Files& files, const std::string& path) {
  const std::uint32_t attributes = files.GetFileAttributes(path);
  return attributes != sys::fileattribute::kInvalid &&
         (attributes & (sys::fileattribute::kDirectory | sys::fileattribute::kReadOnly)) != 0;
}

struct Output {
  std::string path;
  std::string temporary;  // the new content, until it takes the path
  std::string aside;      // the previous file, until the new ones are in place
  bool written = false;
  bool movedAside = false;
  bool placed = false;
};

}  // namespace

bool WriteReplacing(sys::Files& files, const std::vector<std::pair<std::string, std::string>>& outputs,
                    std::string* failed) {
  std::vector<Output> places;
  const auto fail = [&](const std::string& atFault) {
    for (const Output& output : places) {
      if (output.placed) files.DeleteFile(output.path);
      if (output.movedAside) files.MoveFileReplacing(output.aside, output.path);
      if (output.written && !output.placed) files.DeleteFile(output.temporary);
    }
    *failed = atFault;
    return false;
  };
  for (const auto& [path, content] : outputs) {
    if (MayNotBeReplaced(files, path)) return fail(path);
    Output& output = places.emplace_back();
    output.path = path;
    output.temporary = Fresh(files, path, ".tmp");
    if (!files.WriteFile(output.temporary, {content.begin(), content.end()})) {
      files.DeleteFile(output.temporary);
      return fail(path);
    }
    output.written = true;
  }
  for (Output& output : places) {
    if (!Exists(files, output.path)) continue;
    output.aside = Fresh(files, output.path, ".old");
    if (!files.MoveFileReplacing(output.path, output.aside)) return fail(output.path);
    output.movedAside = true;
  }
  for (Output& output : places) {
    // Everything was moved aside: a file here now is one placed under another name a moment ago.
    if (Exists(files, output.path) || !files.MoveFileReplacing(output.temporary, output.path)) {
      return fail(output.path);
    }
    output.placed = true;
  }
  for (const Output& output : places) {
    if (output.movedAside) files.DeleteFile(output.aside);
  }
  return true;
}

}  // namespace noctara::informe
