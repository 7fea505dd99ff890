#pragma once
// A sentence written once with "{}" where a value stands: filled by the program that writes it,
// and read back by the one that reads it, taking its values.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace noctara {

// The sentence with its placeholders replaced, in order, by the values, taken as they are.
std::string Filled(std::string_view sentence, std::initializer_list<std::string_view> values);

// Whether the text begins as the sentence begins: with its words before its first placeholder, or
// with the whole sentence when it has none.
bool Opens(std::string_view sentence, std::string_view text);

// Reads a text from its start, one sentence after another. A placeholder takes the text up to the
// first place where the sentence's next words stand, or, at the sentence's end, the rest of it.
class SentenceReader {
 public:
  explicit SentenceReader(std::string_view text) : text_(text) {}
  // Takes the sentence when the text goes on with it, appending its values; otherwise false, and
  // the reader stays where it was.
  bool Read(std::string_view sentence, std::vector<std::string>* values = nullptr);
  bool AtEnd() const { return at_ == text_.size(); }

 private:
  std::string_view text_;
  std::size_t at_ = 0;
};

}  // namespace noctara
