/*
 * Turns SetACL's command line into a Command. SplitArguments drops the program name and splits the
 * rest by the Windows backslash-and-quote rules; ParseCommand then accepts only two eight-argument
 * shapes, a grant and a trustee removal, on a key under hklm and for the interactive trustee.
 * Every word is compared in ASCII lower case, so the case of options and values does not matter.
 * Any other command line yields no Command.
 */
#include "tools/setacl/SetAclCommandLine.h"

#include "common/system/RegistrySecurity.h"
#include "common/text/Text.h"
#include "tools/setacl/KeyPermissions.h"

namespace noctara::setacl {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the program name ends: a quoted name runs to the closing quote, any other to a blank.
std::size_t SkipProgramName(const std::string& line) {
  std::size_t at = 0;
  if (!line.empty() && line[0] == '"') {
    at = line.find('"', 1);
    // With no closing quote the whole line counts as the name, so no arguments remain.
    return at == std::string::npos ? line.size() : at + 1;
  }
  while (at < line.size() && !IsBlank(line[at])) ++at;
  return at;
}

bool Is(const std::string& text, const char* word) { return AsciiLower(text) == word; }

// "hklm\rest" becomes "MACHINE\rest"; other roots and an empty rest are refused.
std::optional<std::string> ObjectName(const std::string& name) {
  const std::string prefix = "hklm\\";
  // Only the first five characters are lowered, so the rest keeps its case; a name shorter than
  // the prefix simply fails the compare.
  if (AsciiLower(name.substr(0, prefix.size())) != prefix || name.size() == prefix.size()) return std::nullopt;
  return "MACHINE\\" + name.substr(prefix.size());
}

// The one trustee our programs name. Its name is translated on other-language Windows, so it is
// taken by its well-known SID rather than looked up.
std::optional<std::string> TrusteeSid(const std::string& name) {
  if (Is(name, ".\\interactive")) return std::string(sys::sid::kInteractive);
  return std::nullopt;
}

std::vector<std::string> SplitEntryFields(const std::string& entry) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    // When no ';' remains, end is npos and substr takes the rest: "a;;b" gives three fields with
    // an empty middle one, and text with no ';' gives one field.
    const std::size_t end = entry.find(';', start);
    parts.push_back(entry.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The access a permission word stands for; nothing for an unknown word.
std::optional<std::uint32_t> Permission(const std::string& word) {
  if (Is(word, "p:full")) return kFullControl;
  if (Is(word, "p:records")) return kRecordKeeping;
  return std::nullopt;
}

// "n:TRUSTEE;p:WORD"
std::optional<std::string> GrantTrustee(const std::string& entry, std::uint32_t* access) {
  const std::vector<std::string> parts = SplitEntryFields(entry);
  // Exactly two fields; the n: prefix is matched in any case and the trustee is what follows it,
  // so "n:.\INTERACTIVE" gives ".\INTERACTIVE".
  if (parts.size() != 2 || AsciiLower(parts[0].substr(0, 2)) != "n:") return std::nullopt;
  const std::optional<std::uint32_t> permission = Permission(parts[1]);
  if (!permission) return std::nullopt;
  *access = *permission;
  return TrusteeSid(parts[0].substr(2));
}

// "n1:TRUSTEE;ta:remtrst;w:dacl"
std::optional<std::string> RemovedTrustee(const std::string& entry) {
  const std::vector<std::string> parts = SplitEntryFields(entry);
  // Exactly three fields, so an entry with a part missing or added is refused.
  if (parts.size() != 3 || AsciiLower(parts[0].substr(0, 3)) != "n1:" || !Is(parts[1], "ta:remtrst") ||
      !Is(parts[2], "w:dacl")) {
    return std::nullopt;
  }
  return TrusteeSid(parts[0].substr(3));
}

}  // namespace

const char* const kUsage =
    "Uso:\n"
    "  SetACL -on \"hklm\\<clave>\" -ot reg -actn ace -ace \"n:.\\INTERACTIVE;p:<permiso>\"\n"
    "  SetACL -on \"hklm\\<clave>\" -ot reg -actn trustee -trst \"n1:.\\INTERACTIVE;ta:remtrst;w:dacl\"\n"
    "La primera da a los usuarios interactivos un permiso sobre la clave y sus subclaves:\n"
    "  p:full     control total;\n"
    "  p:records  leer la clave, consultar y escribir valores, crear subclaves y listarlas; sin\n"
    "             borrar, sin crear enlaces y sin cambiar los permisos ni el propietario.\n"
    "La segunda quita de la lista de acceso de la clave todas las entradas de esos usuarios.\n";

std::vector<std::string> SplitArguments(const std::string& commandLine) {
  std::vector<std::string> arguments;
  // Arguments start right after the program name, whose own quoting rules differ.
  std::size_t at = SkipProgramName(commandLine);
  for (;;) {
    while (at < commandLine.size() && IsBlank(commandLine[at])) ++at;
    if (at >= commandLine.size()) return arguments;
    std::string argument;
    bool quoted = false;
    // A blank ends the argument only outside quotes; the quote characters that open or close are
    // not kept.
    while (at < commandLine.size() && (quoted || !IsBlank(commandLine[at]))) {
      std::size_t backslashes = 0;
      while (at < commandLine.size() && commandLine[at] == '\\') {
        ++backslashes;
        ++at;
      }
      // Three backslashes and a quote give one backslash and a literal quote; two backslashes and
      // a quote give one backslash and toggle quoting.
      if (at < commandLine.size() && commandLine[at] == '"') {
        // 2n backslashes and a quote: n backslashes and a quote that opens or closes;
        // 2n+1: n backslashes and a quote that is text.
        argument.append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) {
          argument += '"';
        } else {
          quoted = !quoted;
        }
        ++at;
      } else if (backslashes > 0) {
        // Backslashes not followed by a quote are kept as they are, so a path like "a\\b" keeps
        // both.
        argument.append(backslashes, '\\');
      } else {
        argument += commandLine[at++];
      }
    }
    // A lone "" is pushed as an empty argument, which still counts toward the eight.
    arguments.push_back(argument);
  }
}

std::optional<Command> ParseCommand(const std::vector<std::string>& arguments) {
  // Positions are fixed: -on, the key, -ot, reg, -actn, the action word, its option, then the
  // entry.
  if (arguments.size() != 8 || !Is(arguments[0], "-on") || !Is(arguments[2], "-ot") || !Is(arguments[3], "reg") ||
      !Is(arguments[4], "-actn")) {
    return std::nullopt;
  }
  const std::optional<std::string> object = ObjectName(arguments[1]);
  if (!object) return std::nullopt;
  std::optional<std::string> sid;
  // Grant is the default; for a removal access stays 0.
  Action action = Action::Grant;
  std::uint32_t access = 0;
  if (Is(arguments[5], "ace") && Is(arguments[6], "-ace")) {
    sid = GrantTrustee(arguments[7], &access);
  } else if (Is(arguments[5], "trustee") && Is(arguments[6], "-trst")) {
    action = Action::RemoveTrustee;
    sid = RemovedTrustee(arguments[7]);
  }
  // No SID covers an unknown action word, a malformed entry and any trustee but the interactive
  // one.
  if (!sid) return std::nullopt;
  return Command{action, *object, *sid, access};
}

}  // namespace noctara::setacl
