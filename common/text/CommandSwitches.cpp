#include "common/text/CommandSwitches.h"

#include "common/text/Text.h"

namespace noctara {

CommandSwitches ReadSwitches(const std::vector<std::string>& arguments, const std::map<std::string, bool>& known) {
  CommandSwitches switches;
  const auto refuse = [&switches](std::string error) {
    switches.error = std::move(error);
    switches.given.clear();
    return switches;
  };
  for (const std::string& argument : arguments) {
    if (argument == "/?" || argument == "-?") {
      switches.usage = true;
      return switches;
    }
  }
  for (const std::string& argument : arguments) {
    if (argument.size() < 2 || (argument[0] != '/' && argument[0] != '-')) {
      return refuse("Argumento no reconocido: \"" + argument + "\".");
    }
    const std::size_t equals = argument.find('=');
    const std::string name =
        AsciiLower(argument.substr(1, equals == std::string::npos ? std::string::npos : equals - 1));
    const auto switchFound = known.find(name);
    if (switchFound == known.end()) return refuse("Modificador desconocido: \"" + argument + "\".");
    const bool takesValue = switchFound->second;
    if (takesValue != (equals != std::string::npos)) {
      return refuse(takesValue ? "El modificador /" + name + " necesita un valor (/" + name + "=...)."
                               : "El modificador /" + name + " no lleva valor.");
    }
    const std::string value = takesValue ? argument.substr(equals + 1) : std::string();
    if (takesValue && value.empty()) return refuse("El modificador /" + name + " necesita un valor.");
    if (!switches.given.emplace(name, value).second) return refuse("El modificador /" + name + " aparece dos veces.");
  }
  return switches;
}

}  // namespace noctara
