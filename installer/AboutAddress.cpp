#include "installer/AboutAddress.h"

#include <sstream>
#include <vector>

#include "common/text/Text.h"
#include "installer/install/OrganisationTexts.h"

namespace noctara::installer {
namespace {

constexpr char kKey[] = "acercade=";
constexpr char kSettingsFile[] = "Instalador.ini";

bool IsWebAddress(const std::string& address) {
  const std::string lower = AsciiLower(address);
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0) return false;
  // No blanks nor quotes: the shell must see one address and nothing after it.
  return address.find_first_of(" \t\"") == std::string::npos;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('\\');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

std::string AboutAddressFrom(const std::string& settingsText) {
  std::istringstream lines(settingsText);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (AsciiLower(line).rfind(kKey, 0) != 0) continue;
    const std::string address = line.substr(sizeof kKey - 1);
    return IsWebAddress(address) ? address : organisation::kDefaultAboutAddress;
  }
  return organisation::kDefaultAboutAddress;
}

std::string AboutAddress(sys::System& system) {
  std::vector<std::uint8_t> bytes;
  if (!system.files.ReadFile(JoinPath(FolderOf(system.files.GetModuleFileName()), kSettingsFile), &bytes)) {
    return organisation::kDefaultAboutAddress;
  }
  return AboutAddressFrom(std::string(bytes.begin(), bytes.end()));
}

}  // namespace noctara::installer
