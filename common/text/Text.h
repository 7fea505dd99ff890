#pragma once
// Small text helpers. "Lower case" and "capitals" mean the ASCII letters only: accented letters
// and every other byte of UTF-8 text stay as they are.
#include <cstdint>
#include <optional>
#include <string>

namespace noctara {

std::string AsciiLower(std::string text);
std::string AsciiUpper(std::string text);

// folder + name with one backslash between them, added only when folder does not end with one.
std::string JoinPath(const std::string& folder, const std::string& name);

// A full path: a drive letter, a colon and a backslash, or a network share (\\server\share).
bool IsAbsolutePath(const std::string& path);
// A NUL or another control character: no folder or file name holds one, and a NUL would cut the
// text short in one Windows call and split it into a list in another.
bool HasControlCharacter(const std::string& text);

// A system message, whose sentence the system layer leaves open, ended with one full stop.
std::string EndSentence(const std::string& text);

// The text without the blanks at its ends.
std::string Trimmed(const std::string& text);

// A signed 32-bit decimal integer: optional sign, digits only, no blanks; nothing otherwise.
std::optional<std::int32_t> ParseInt32(const std::string& text);

}  // namespace noctara
