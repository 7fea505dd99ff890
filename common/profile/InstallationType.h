#pragma once
// Who the installation is for, and the text it stores for it: classrooms and laboratories, where
// everybody gets the default profile, or offices, where every user keeps a profile of his own.
#include <optional>
#include <string>

namespace noctara {

enum class InstallationType { Classroom, Office };

// "Aula" or "Despacho", as the profiles key keeps it.
std::string InstallationTypeName(InstallationType type);
// Either name in any case; nothing for any other text.
std::optional<InstallationType> InstallationTypeFromName(const std::string& name);

}  // namespace noctara
