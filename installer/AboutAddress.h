#pragma once
// Where the language page's about button leads: the organisation's page for the product
// (organisation::kDefaultAboutAddress). The kit may name another page without a rebuild, in
// "Instalador.ini" beside the program, with a line "AcercaDe=http://..." (or https). Anything else
// there is ignored, so that the file can only ever make the button open a web page, never start a
// program.
#include <string>

#include "common/system/System.h"

namespace noctara::installer {

// The line's address when it is a web address; otherwise the default.
std::string AboutAddressFrom(const std::string& settingsText);
std::string AboutAddress(sys::System& system);

}  // namespace noctara::installer
