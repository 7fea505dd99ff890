#pragma once
// The switches of a program that also runs unattended: "/name" or "-name", "/name=value" for one
// that takes a value; names in any case; "/?" or "-?" asks for the usage. Errors are in Spanish,
// as the usage is.
#include <map>
#include <string>
#include <vector>

namespace noctara {

struct CommandSwitches {
  bool usage = false;
  // By name in lower case; the value as given ("" for a switch without one). Empty on an error:
  // nothing of a refused command line is acted on, a /log least of all (a value smuggled into a
  // package's property must not choose where the system account writes).
  std::map<std::string, std::string> given;
  std::string error;  // empty when every argument is sound

  bool Has(const std::string& name) const { return given.count(name) != 0; }
};

// known: every switch name in lower case, and whether it takes a value.
CommandSwitches ReadSwitches(const std::vector<std::string>& arguments, const std::map<std::string, bool>& known);

}  // namespace noctara
