#include "common/text/Sentence.h"

namespace noctara {
namespace {

constexpr std::string_view kPlaceholder = "{}";

}  // namespace

std::string Filled(std::string_view sentence, std::initializer_list<std::string_view> values) {
  std::string filled;
  const std::string_view* value = values.begin();
  std::size_t at = 0;
  for (std::size_t found = sentence.find(kPlaceholder); found != std::string_view::npos && value != values.end();
       found = sentence.find(kPlaceholder, at)) {
    filled.append(sentence.substr(at, found - at)).append(*value++);
    at = found + kPlaceholder.size();
  }
  return filled.append(sentence.substr(at));
}

bool Opens(std::string_view sentence, std::string_view text) {
  const std::string_view opening = sentence.substr(0, sentence.find(kPlaceholder));
  return text.substr(0, opening.size()) == opening;
}

bool SentenceReader::Read(std::string_view sentence, std::vector<std::string>* values) {
  std::vector<std::string> taken;
  std::size_t at = at_;
  std::size_t from = 0;
  bool placeholderBefore = false;
  while (true) {
    const std::size_t placeholder = sentence.find(kPlaceholder, from);
    const std::string_view words = sentence.substr(from, placeholder - from);
    if (placeholderBefore) {
      // The value runs to where these words stand next, or to the text's end after the last one.
      const std::size_t end = words.empty() ? text_.size() : text_.find(words, at);
      if (end == std::string_view::npos) return false;
      taken.emplace_back(text_.substr(at, end - at));
      at = end;
    }
    if (text_.substr(at, words.size()) != words) return false;
    at += words.size();
    if (placeholder == std::string_view::npos) break;
    from = placeholder + kPlaceholder.size();
    placeholderBefore = true;
  }
  at_ = at;
  if (values != nullptr) values->insert(values->end(), taken.begin(), taken.end());
  return true;
}

}  // namespace noctara
