#include "common/setup/SetupTexts.h"

#include "common/text/Sentence.h"
#include "common/text/TextTable.h"

namespace noctara {
namespace {

using T = SetupText;
constexpr TextEntry<SetupText> kTexts[] = {
    {T::AnotherCopy,
     "Ya se está ejecutando el instalador o el desinstalador de Noctara de la QLM. Espere a que termine.",
     "Ja s'està executant l'instal·lador o el desinstal·lador de Noctara de la QLM. Espere que acabe."},
    {T::StepFailed, "No se ha completado el paso \"{}\": {}.", "No s'ha completat el pas \"{}\": {}."},
    {T::ProgramEndedWith, "{} terminó con el código {}", "{} ha acabat amb el codi {}"},
    {T::TakenOver,
     "Se ha tomado la propiedad de la clave {}, que la cuenta que la creó había cerrado a los administradores, para "
     "poder borrarla.",
     "S'ha pres la propietat de la clau {}, que el compte que la va crear havia tancat als administradors, per a "
     "poder esborrar-la."},
};
static_assert(TextTableComplete(kTexts), "every sentence of the installer and the uninstaller, in the order of its id");

}  // namespace

const char* SetupTextIn(SetupText id, Language language) { return TextIn(kTexts, id, language); }

std::string SetupTextIn(SetupText id, Language language, std::initializer_list<std::string_view> values) {
  return Filled(SetupTextIn(id, language), values);
}

}  // namespace noctara
