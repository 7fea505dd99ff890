#pragma once
// Files and folders.
#include <cstdint>
#include <string>
#include <vector>

#include "common/system/Types.h"

namespace noctara::sys {

namespace fileattribute {
constexpr std::uint32_t kReadOnly = 0x01;
constexpr std::uint32_t kHidden = 0x02;
constexpr std::uint32_t kDirectory = 0x10;
constexpr std::uint32_t kNormal = 0x80;  // a file with no other attribute
constexpr std::uint32_t kInvalid = 0xFFFFFFFF;
}  // namespace fileattribute

struct FileInfo {
  bool isDirectory = false;
  std::uint64_t size = 0;
};

// What an open file is: how many names it has (hard links), whether the name opened is a link
// (reparse point) itself, and its owner as a SID text.
struct OpenFileFacts {
  std::uint32_t linkCount = 1;
  bool reparsePoint = false;
  std::string ownerSid;
};

// Which file or folder a path leads to, whatever its spelling (a relative path, another case, a
// second name of the same file): the serial number of its volume and its index there, as
// GetFileInformationByHandle gives them. Two paths lead to one file when their identities are equal.
struct FileIdentity {
  std::uint32_t volumeSerial = 0;
  std::uint64_t fileIndex = 0;
  bool operator==(const FileIdentity& other) const {
    return volumeSerial == other.volumeSerial && fileIndex == other.fileIndex;
  }
};

namespace disposition {
constexpr std::uint32_t kCreateNew = 1;     // CREATE_NEW: fails with kFileExists when something is there
constexpr std::uint32_t kOpenExisting = 3;  // OPEN_EXISTING
}  // namespace disposition

class Files {
 public:
  virtual ~Files() = default;
  // The directory entry of a path; false when nothing exists there.
  virtual bool GetFileInfo(const std::string& path, FileInfo* info) = 0;
  // The whole file, opened read-only.
  virtual bool ReadFile(const std::string& path, std::vector<std::uint8_t>* content) = 0;
  virtual bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& content) = 0;
  // Copies the file with its attributes and its named streams ("file:stream"). A read-only
  // destination is not overwritten.
  virtual bool CopyFile(const std::string& from, const std::string& to, bool failIfExists) = 0;
  // MoveFileEx with MOVEFILE_REPLACE_EXISTING: the file at to, if any, gives way to from in one step.
  virtual bool MoveFileReplacing(const std::string& from, const std::string& to) = 0;
  // A file, or one named stream of it ("file:stream"); a read-only file is not deleted.
  virtual bool DeleteFile(const std::string& path) = 0;
  // GetFileAttributes: fileattribute bits, kInvalid when nothing is there.
  virtual std::uint32_t GetFileAttributes(const std::string& path) = 0;
  virtual bool SetFileAttributes(const std::string& path, std::uint32_t attributes) = 0;
  virtual bool CreateDirectory(const std::string& path) = 0;
  // Removes an empty folder; false when it is not empty or not there.
  virtual bool RemoveDirectory(const std::string& path) = 0;
  // CreateDirectory with an access list that lets only the system account and Administrators in,
  // kept from above (protected) and handed down to everything created inside.
  virtual ErrorCode CreateDirectoryForAdministrators(const std::string& path) = 0;
  // The owner of a file or folder (GetNamedSecurityInfo), as a SID text.
  virtual ErrorCode GetOwner(const std::string& path, std::string* sid) = 0;
  // CreateFile for writing (and reading its owner), others allowed to read, with
  // FILE_FLAG_OPEN_REPARSE_POINT: a link at the path is opened as itself, never followed.
  virtual ErrorCode OpenFileForWriting(const std::string& path, std::uint32_t disposition, Handle* file) = 0;
  virtual bool GetOpenFileFacts(Handle file, OpenFileFacts* facts) = 0;
  // The identity of the file or folder at path (opened for no access, shared every way); false when
  // nothing is there or it cannot be opened.
  virtual bool GetFileIdentity(const std::string& path, FileIdentity* identity) = 0;
  // Replaces the open file's whole content: written from its start, then cut there.
  virtual bool RewriteOpenFile(Handle file, const std::vector<std::uint8_t>& content) = 0;
  // CreateFile of a file nobody else may open while it is open (no sharing), made when missing and
  // deleted when its handle closes, however the program ends (FILE_FLAG_DELETE_ON_CLOSE);
  // kSharingViolation while someone else has it open.
  virtual ErrorCode OpenFileExclusively(const std::string& path, Handle* file) = 0;
  virtual void CloseFile(Handle file) = 0;
  virtual std::string GetCurrentDirectory() = 0;
  // Full path of the running program file.
  virtual std::string GetModuleFileName() = 0;
};

}  // namespace noctara::sys
