#include "service/ServiceTexts.h"

namespace noctara {
namespace {

using T = ServiceText;
constexpr TextEntry<ServiceText> kTexts[] = {
    {T::BoxCaption, "Vatigard"},
    {T::Installed, "El servicio NoctaraQLM se ha instalado correctamente."},
    {T::NotInstalledPrefix, "No se ha podido instalar el servicio NoctaraQLM: "},
    {T::Uninstalled, "El servicio NoctaraQLM se ha desinstalado correctamente."},
    {T::NotUninstalledPrefix, "No se ha podido desinstalar el servicio NoctaraQLM: "},
};
static_assert(TextTableComplete(kTexts), "every box text of the service, in the order of its id");

}  // namespace

const char* TextOf(ServiceText id) { return TextIn(kTexts, id); }

}  // namespace noctara
