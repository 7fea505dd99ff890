#include "common/text/CommandLineArguments.h"

#include "common/text/Text.h"

namespace noctara {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The length of the program's name at the start of the line when it is the module path written
// out unquoted: followed by the end of the line or a blank.
std::size_t UnquotedModuleLength(const std::string& line, const std::string& modulePath) {
  std::string withoutExtension;
  if (modulePath.size() > 4 && AsciiLower(modulePath.substr(modulePath.size() - 4)) == ".exe") {
    withoutExtension = modulePath.substr(0, modulePath.size() - 4);
  }
  for (const std::string& name : {modulePath, withoutExtension}) {
    if (name.empty() || line.size() < name.size()) continue;
    if (AsciiLower(line.substr(0, name.size())) != AsciiLower(name)) continue;
    if (line.size() == name.size() || IsBlank(line[name.size()])) return name.size();
  }
  return 0;
}

// Where the program's name ends by Windows' own rule: a quoted name runs to the next quote
// (backslashes are plain there), an unquoted one to the first blank.
std::size_t FirstTokenEnd(const std::string& line) {
  if (!line.empty() && line[0] == '"') {
    const std::size_t close = line.find('"', 1);
    return close == std::string::npos ? line.size() : close + 1;
  }
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  return end;
}

// CommandLineToArgvW's rules for the arguments: blanks outside quotes separate; 2n backslashes
// before a quote give n and the quote opens or closes; 2n+1 give n and a literal quote; other
// backslashes are plain; within quotes, a doubled quote gives one and a third one closes again.
std::vector<std::string> SplitArguments(const std::string& text) {
  std::vector<std::string> arguments;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && IsBlank(text[i])) ++i;
    if (i == text.size()) break;
    std::string argument;
    int quotes = 0;  // as the system counts them: odd while inside quotes
    std::size_t backslashes = 0;
    while (i < text.size() && (quotes != 0 || !IsBlank(text[i]))) {
      const char c = text[i];
      if (c == '\\') {
        argument += c;
        ++backslashes;
        ++i;
      } else if (c == '"') {
        argument.erase(argument.size() - backslashes / 2 - (backslashes % 2));
        if (backslashes % 2 == 0) {
          ++quotes;
        } else {
          argument += '"';
        }
        ++i;
        backslashes = 0;
        while (i < text.size() && text[i] == '"') {
          if (++quotes == 3) {
            argument += '"';
            quotes = 0;
          }
          ++i;
        }
        if (quotes == 2) quotes = 0;
      } else {
        argument += c;
        backslashes = 0;
        ++i;
      }
    }
    arguments.push_back(argument);
  }
  return arguments;
}

}  // namespace

std::vector<std::string> ArgumentsAfterProgram(const std::string& commandLine, const std::string& modulePath) {
  std::size_t start = UnquotedModuleLength(commandLine, modulePath);
  if (start == 0) start = FirstTokenEnd(commandLine);
  return SplitArguments(commandLine.substr(start));
}

}  // namespace noctara
