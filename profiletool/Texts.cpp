/*
 * Holds the profile tool's own texts in Spanish and Valencian, looked up by id through TextIn like
 * the shared settings texts. The first two label the window's exit and save buttons, and the next
 * six are the startup errors and warnings. The last two wrap the user's key path when the profile
 * cannot be written. The static_assert stops the build if an id lacks its entry or the entries
 * leave TextId order.
 */
#include "profiletool/Texts.h"

#include "common/text/TextTable.h"

namespace noctara::profiletool {
namespace {

// The NoHibernation texts break their line with "\r", as the validation message does. The
// RecordNotWritable text ends with a space and its suffix starts with a full stop, so the key path
// joined between them reads as one sentence.
constexpr TextEntry<TextId> kTexts[] = {
    {TextId::Exit, "Salir", "Eixir"},
    {TextId::SaveAndExit, "Guardar y Salir", "Salvar i eixir"},
    {TextId::NotInstalled, "La aplicación de noctara no está instalada en este ordenador.",
     "L'aplicació d'noctara no està instal·lada en aquest ordinador."},
    {TextId::Classroom,
     "En aulas o laboratorios no se puede asignar un perfil energético a cada usuario. Es el mismo para todos.",
     "En aules o laboratoris no es pot assignar un perfil energètic a cada usuari. És el mateix per a tots."},
    {TextId::ServiceDisabled,
     "Cualquier cambio que efectúe no tendrá efecto, porque la aplicación de noctara está desactivada en este "
     "ordenador.",
     "Qualsevol canvi que efectue no tindrà efecte, perquè l'aplicació d'noctara està desactivada en aquest "
     "ordinador."},
    {TextId::ProfilesDisabled,
     "Los perfiles de ahorro energético están desactivados. Los cambios que haga no se aplicarán.",
     "Els perfils d'estalvi energètic estan desactivats. Els canvis que faça no s'aplicaran."},
    {TextId::MaximumAvailability,
     "El ordenador está configurado ahora mismo en la modalidad de máxima disponibilidad. Ningún elemento del "
     "ordenador se apagará o pasará a bajo consumo. Aunque modifique su perfil energético, si no desactiva la "
     "modalidad de máxima disponibilidad, el ordenador no ahorrará energía y su perfil no se aplicará nunca.",
     "L'ordinador està configurat ara mateix en la modalitat de màxima disponibilitat. Cap element de l'ordinador "
     "s'apagarà o passarà a baix consum. Encara que canvie el seu perfil energètic, si no desactiva la modalitat de "
     "màxima disponibilitat, l'ordinador no estalviarà energia i el seu perfil no s'aplicarà mai."},
    {TextId::NoHibernation,
     "Durante la instalación indicó que no se activara la hibernación en el equipo. \rAsí que los valores que "
     "indique en el apartado de <Hibernar el ordenador> no serán tenidos en cuenta.",
     "Durant la instal·lació va indicar que no s'activara la hibernació en l'equip. \rAixí que els valors que "
     "indique en l'apartat de \"Hibernar l'ordinador\" no seran tinguts en compte."},
    {TextId::RecordNotWritable, "No se ha podido guardar su perfil energético: no se le permite escribir en su clave ",
     "No s'ha pogut guardar el seu perfil energètic: no se li permet escriure en la seua clau "},
    {TextId::RecordNotWritableSuffix,
     ". Es posible que otra cuenta la creara en su nombre. Avise al administrador del ordenador para que la borre.",
     ". És possible que un altre compte la creara en el seu nom. Avise l'administrador de l'ordinador perquè "
     "l'esborre."},
};
static_assert(TextTableComplete(kTexts), "one entry per id, in the order of TextId");

}  // namespace

// This is the same lookup as the shared texts, over this tool's own table and TextId.
const char* Text(TextId id, Language language) { return TextIn(kTexts, id, language); }

}  // namespace noctara::profiletool
