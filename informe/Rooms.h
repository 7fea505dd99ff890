#pragma once
// The room each PC is in, as a school thinks of its PCs: from a list of `equipo;sala` lines given
// with /salas= (UTF-8, semicolons, as the report's own CSV), else from the PC's name itself, up to
// its last hyphen (AULA1-PC01.escuela.local is in AULA1). A PC in neither is in no room.
#include <map>
#include <optional>
#include <string>

namespace noctara::informe {

class RoomList {
 public:
  // The list in a file's text; nothing when a line is not `equipo;sala`, its number in badLine.
  static std::optional<RoomList> Read(const std::string& text, int* badLine);
  // The room of a PC by its short name, compared without case; empty when it is not listed.
  std::string RoomOf(const std::string& computer) const;

 private:
  std::map<std::string, std::string> rooms_;  // by the PC's short name in capitals
};

// The part of an event's <Computer> before its first dot.
std::string ShortName(const std::string& computer);
// The room of a PC: from the list when one is given, else from its name; empty for no room.
std::string RoomOf(const std::string& computer, const std::optional<RoomList>& list);

}  // namespace noctara::informe
