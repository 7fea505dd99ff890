#include "informe/OutputPlaces.h"

#include <vector>

#include "common/text/Text.h"

namespace noctara::informe {
namespace {

struct Place {
  bool known = false;   // an identity was found: the file's, or its folder's
  bool exists = false;  // the identity is the file's own
  sys::FileIdentity identity;
  std::string name;      // in its folder, for a file not yet there
  std::string spelling;  // the path as given, when neither is known
};

// Windows drops the dots and blanks a name ends with, and compares names without regard to case.
std::string NameAsWindowsKeepsIt(std::string name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return AsciiLower(name);
}

Place PlaceOf(sys::Files& files, const std::string& path) {
  Place place;
  place.spelling = AsciiLower(path);
  if (files.GetFileIdentity(path, &place.identity)) {
    place.known = place.exists = true;
    return place;
  }
  const std::size_t slash = path.find_last_of("\\/");
  std::string folder;
  if (slash != std::string::npos) {
    folder = path.substr(0, slash == 2 && path[1] == ':' ? 3 : slash);  // "C:\" keeps its backslash
  } else {
    folder = path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
  }
  place.name = NameAsWindowsKeepsIt(path.substr(slash == std::string::npos ? (folder == "." ? 0 : 2) : slash + 1));
  place.known = files.GetFileIdentity(folder, &place.identity);
  return place;
}

bool SameFile(const Place& a, const Place& b) {
  if (!a.known || !b.known) return a.spelling == b.spelling;
  return a.exists == b.exists && a.identity == b.identity && (a.exists || a.name == b.name);
}

}  // namespace

std::optional<std::string> OutputThatClashes(sys::Files& files, const std::vector<std::string>& inputs,
                                             const std::string& html, const std::string& csv) {
  std::vector<Place> taken;
  for (const std::string& input : inputs) taken.push_back(PlaceOf(files, input));
  for (const std::string& output : {html, csv}) {
    const Place place = PlaceOf(files, output);
    for (const Place& other : taken) {
      if (SameFile(place, other)) return output;
    }
    taken.push_back(place);
  }
  return std::nullopt;
}

}  // namespace noctara::informe
