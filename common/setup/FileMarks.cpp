/*
 * Strips the read-only attribute and the downloaded-zone stream from a copied file.
 */
#include "common/setup/FileMarks.h"

namespace noctara {

void ClearReadOnly(sys::System& system, const std::string& path) {
  const std::uint32_t attributes = system.files.GetFileAttributes(path);
  if (attributes == sys::fileattribute::kInvalid || !(attributes & sys::fileattribute::kReadOnly)) return;
  const std::uint32_t others = attributes & ~sys::fileattribute::kReadOnly;
  // When read-only was the only attribute, the normal attribute is set in place of zero.
  system.files.SetFileAttributes(path, others ? others : sys::fileattribute::kNormal);
}

void DropDownloadMark(sys::System& system, const std::string& path) {
  // The suffix names the file's alternate data stream; the delete's result is ignored.
  system.files.DeleteFile(path + ":Zone.Identifier");
}

}  // namespace noctara
