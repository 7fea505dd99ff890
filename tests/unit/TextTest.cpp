// The shared text helpers.
#include <gtest/gtest.h>

#include <string>

#include "common/text/Text.h"

namespace noctara {
namespace {

// EndSentence adds a full stop unless the text already ends in one. A question mark does not
// count, so the third case gains ".", and the empty string becomes ".".
TEST(EndSentence, FullStopIsAppendedOnlyWhenMissing) {
  const struct {
    std::string message;
    std::string text;
  } cases[] = {
      {"No se pudo guardar el perfil", "No se pudo guardar el perfil."},
      {"Perfil guardado.", "Perfil guardado."},
      {"Error en la línea 3: ¿falta el valor?", "Error en la línea 3: ¿falta el valor?."},
      {"", "."},
  };
  for (const auto& c : cases) EXPECT_EQ(EndSentence(c.message), c.text);
}

}  // namespace
}  // namespace noctara
