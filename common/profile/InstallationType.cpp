#include "common/profile/InstallationType.h"

#include "common/text/Text.h"

namespace noctara {

std::string InstallationTypeName(InstallationType type) {
  return type == InstallationType::Office ? "Despacho" : "Aula";
}

std::optional<InstallationType> InstallationTypeFromName(const std::string& name) {
  for (const InstallationType type : {InstallationType::Classroom, InstallationType::Office}) {
    if (AsciiLower(name) == AsciiLower(InstallationTypeName(type))) return type;
  }
  return std::nullopt;
}

}  // namespace noctara
