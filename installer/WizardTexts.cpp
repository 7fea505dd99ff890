/*
 * Holds the Spanish and Valencian wording of the wizard's explanation, type and settings pages,
 * their buttons and their message boxes, in one table keyed by TextId, and answers Text(id,
 * language) from it. A few entries are built at compile time by JoinTexts from the release number
 * and the organisation's full names, so those texts follow the shared definitions without being
 * retyped here. The table sits in an unnamed namespace, so Text is the only way other files reach
 * it, and a static_assert binds the table's shape to the TextId enumeration.
 */
#include "installer/WizardTexts.h"

#include "Version.h"
#include "common/text/TextTable.h"
#include "installer/install/OrganisationTexts.h"

namespace noctara::installer {
namespace {

// The organisation as the installation page and the uninstall entry name it, with its abbreviation.
constexpr auto kReleaseSpanish = JoinTexts("Noctara v.", kNoctaraRelease, " - Valencia, diciembre de 2026.");
// Valencian counterpart of the release line above, used for TextId::ExplicRelease; both place
// kNoctaraRelease right after "Noctara v.", so a new release number reaches both languages from
// Version.h alone.
constexpr auto kReleaseValencian = JoinTexts("Noctara v.", kNoctaraRelease, " - València, desembre de 2026.");
// Spanish text of ExplicTitle: the organisation's full Spanish name from OrganisationTexts.h sits
// between the fixed prefix and the abbreviation, so renaming it there changes this page with no
// edit here.
constexpr auto kTitleSpanish =
    JoinTexts("Aplicación de Eficiencia Energética de la ", organisation::kFullNameSpanish, " (QLM).");
// Same shape as the Spanish title, built on the Valencian full name; the two must stay separate
// constants because each language takes its own spelling of the name.
constexpr auto kTitleValencian =
    JoinTexts("Aplicació d'Eficiència Energètica de la ", organisation::kFullNameValencian, " (QLM).");
// Spanish text of ExplicDeveloper, again joined from the shared organisation name rather than
// written out in full.
constexpr auto kDeveloperSpanish =
    JoinTexts("Desarrollado por el Servicio de Informática de la ", organisation::kFullNameSpanish, " (QLM).");
// Valencian text of ExplicDeveloper; like the other joined constants, it has static storage, so
// the pointer kTexts keeps from its data() stays valid for the whole run.
constexpr auto kDeveloperValencian =
    JoinTexts("Desenvolupat pel Servei d'Informàtica de la ", organisation::kFullNameValencian, " (QLM).");

// Each row gives an id, its Spanish text, then its Valencian text, and Text chooses between the
// two by language. Every text is either a literal or a static constant from above, so any pointer
// handed out is never left dangling. NotPreparedFor ends in a space because its caller appends the
// release's name after it, so removing that space would run the two words together. Texts with a
// fixed number, such as the 15 and 30 minutes for the two installation types, are only wording
// here and do not set any time.
constexpr TextEntry<TextId> kTexts[] = {
    {TextId::Back, "Volver", "Tornar"},
    {TextId::Continue, "Continuar", "Continuar"},

    {TextId::ExplicCaption, "Aplicación de eficiencia energética de la QLM",
     "Aplicació d'eficiència energètica de la QLM"},
    {TextId::ExplicTitle, kTitleSpanish.data(), kTitleValencian.data()},
    {TextId::ExplicAim,
     "Esta aplicación pretende apagar el ordenador, o reducir su consumo eléctrico, cuando no se está utilizando.",
     "Aquesta aplicació pretén apagar l'ordinador, o reduir el seu consum elèctric, quan no s'està utilitzant."},
    {TextId::ExplicHowItSaves,
     "Si nadie ha iniciado sesión, el ordenador se apaga a los pocos minutos. Si hay alguien con la sesión "
     "iniciada, el monitor y el disco duro se apagan tras un tiempo de inactividad configurable; si el ordenador "
     "sigue sin usarse, parte del hardware reduce su consumo y finalmente el ordenador se apaga hibernando, de modo "
     "que conserva el estado de los documentos y del entorno de trabajo que dejó el usuario.",
     "Si ningú ha iniciat sessió, l'ordinador s'apaga als pocs minuts. Si hi ha algú amb la sessió iniciada, el "
     "monitor i el disc dur s'apaguen després d'un temps d'inactivitat configurable; si l'ordinador continua sense "
     "usar-se, part del maquinari redueix el seu consum i finalment l'ordinador s'apaga hibernant, de manera que "
     "conserva l'estat dels documents i de l'entorn de treball que va deixar l'usuari."},
    {TextId::ExplicFuture,
     "Se espera que una versión futura más completa reconozca los patrones de comportamiento y los casos de uso de "
     "los usuarios; los tiempos de inactividad podrían aprovecharse para tareas programadas o de mantenimiento.",
     "S'espera que una versió futura més completa reconega els patrons de comportament i els casos d'ús dels "
     "usuaris; els temps d'inactivitat podrien aprofitar-se per a tasques programades o de manteniment."},
    {TextId::ExplicPresence,
     "Se estudia utilizar los ordenadores como sistema de control de presencia: si todos los ordenadores de una "
     "sala están apagados, no hay nadie en ella y se puede actuar sobre la iluminación.",
     "S'estudia utilitzar els ordinadors com a sistema de control de presència: si tots els ordinadors d'una sala "
     "estan apagats, no hi ha ningú i es pot actuar sobre la il·luminació."},
    {TextId::ExplicDeveloper, kDeveloperSpanish.data(), kDeveloperValencian.data()},
    {TextId::ExplicRelease, kReleaseSpanish.data(), kReleaseValencian.data()},
    {TextId::UnsupportedRelease, "Este programa solo puede instalarse en Windows XP, Vista o Windows 7.",
     "Aquest programa solament pot instal·lar-se en Windows XP, Vista o Windows 7."},
    {TextId::NotPreparedFor, "La aplicación de Noctara de la QLM no está preparada para funcionar en ",
     "L'aplicació d'Noctara de la QLM no està preparada per a funcionar en "},
    {TextId::NotAdministrator, "No puede instalar el programa sin ser administrador.",
     "No pot instal·lar el programa sense ser administrador."},
    {TextId::ServiceExists,
     "Ya existe un servicio con el mismo nombre que el que usted está intentando instalar ahora. \rUtilice el "
     "programa de desinstalación primero, y a continuación, intente instalar nuevamente \rel programa de Noctara de "
     "la QLM.",
     "Ja existeix un servei amb el mateix nom que el que vostè està intentant instal·lar ara. \rUtilitze el programa "
     "de desinstal·lació primer, i a continuació, intente instal·lar novament \rel programa d'Noctara de la QLM."},

    {TextId::KitInProgramFolder,
     "El programa de instalación se está ejecutando desde la carpeta en la que se instala Noctara de la QLM, que "
     "la instalación vacía antes de copiar. \rCopie el programa de instalación con sus archivos a otra carpeta e "
     "inténtelo de nuevo desde allí.",
     "El programa d'instal·lació s'està executant des de la carpeta on s'instal·la Noctara de la QLM, que la "
     "instal·lació buida abans de copiar. \rCopie el programa d'instal·lació amb els seus arxius a una altra "
     "carpeta i intente-ho de nou des d'allí."},

    {TextId::TipoCaption, "Seleccione el tipo de instalación", "Seleccione el tipus d'instal·lació"},
    {TextId::TipoTitle, "Elija el tipo de instalación que desea realizar",
     "Trie el tipus d'instal·lació que desitja realitzar"},
    {TextId::Classrooms, "Aulas, laboratorios, seminarios y salones de actos.",
     "Aules, laboratoris, seminaris i salons d'actes."},
    {TextId::ClassroomsShutdown, "El ordenador se apagará tras 15 minutos sin que nadie haya iniciado sesión en él.",
     "L'ordinador s'apagarà després de 15 minuts sense que ningú haja iniciat sessió en ell."},
    {TextId::ClassroomsProfile,
     "Todos los usuarios reciben el mismo perfil de ahorro energético. Un usuario con derecho a cambiar el perfil "
     "mientras tiene la sesión iniciada conserva el cambio solo hasta el siguiente inicio de sesión, en el que se "
     "restablece el perfil por defecto; los cambios temporales deben hacerse en las opciones de energía del Panel "
     "de Control.",
     "Tots els usuaris reben el mateix perfil d'estalvi energètic. Un usuari amb dret a canviar el perfil mentre té "
     "la sessió iniciada conserva el canvi només fins al següent inici de sessió, en el qual es restableix el perfil "
     "per defecte; els canvis temporals s'han de fer en les opcions d'energia del Tauler de Control."},
    {TextId::Offices, "Despachos, Oficinas y Administración en general.",
     "Despatxos, Oficines i Administració en general."},
    {TextId::OfficesShutdown,
     "El ordenador se apagará tras 30 minutos (personalizables) sin que nadie haya iniciado sesión en él.",
     "L'ordinador s'apagarà després de 30 minuts (personalizables) sense que ningú haja iniciat sessió en ell."},
    {TextId::OfficesChoice,
     "La persona que instala elige la configuración que se aplica a todos los usuarios, que después pueden "
     "cambiarla en el Panel de Control de Windows o con una utilidad que instala este programa.",
     "La persona que instal·la tria la configuració que s'aplica a tots els usuaris, que després poden canviar-la "
     "en el Tauler de Control de Windows o amb una utilitat que instal·la aquest programa."},
    {TextId::OfficesRecommended,
     "Se RECOMIENDA que los usuarios cambien su perfil con esa utilidad y no en el Panel de Control; de lo "
     "contrario el cambio no perdura y se pierde al cerrar la sesión.",
     "Es RECOMANA que els usuaris canvien el seu perfil amb eixa utilitat i no en el Tauler de Control; en cas "
     "contrari el canvi no perdura i es perd en tancar la sessió."},
    {TextId::OfficesUtility,
     "La utilidad permite a los usuarios de Windows XP sin permisos cambiar la configuración de energía, algo que "
     "los usuarios de Windows Vista y Windows 7 pueden hacer por defecto.",
     "La utilitat permet als usuaris de Windows XP sense permisos canviar la configuració d'energia, cosa que els "
     "usuaris de Windows Vista i Windows 7 poden fer per defecte."},
    {TextId::NoTypeChosen, "No puede continuar sin elegir un tipo de instalación",
     "No pot continuar sense triar un tipus d'instal·lació"},

    {TextId::NoHibernation, "Desactivar Hibernación", "Desactivar Hibernació"},
    {TextId::NoHibernationHint, "Opción especial para ordenadores antiguos que no soportan la hibernación.",
     "Opción especial para ordenadores antiguos que no soportan la hibernación."},
    {TextId::NoProfile, "No aplicar perfil de ahorro energético.", "No aplicar perfil d'estalvi energètic."},
};
// The build stops when TextTableComplete(kTexts) is false. Its message asks for one entry per id
// in the order of TextId, so an id added to the enumeration needs its row at the same place here,
// or the code will not compile.
static_assert(TextTableComplete(kTexts), "one entry per id, in the order of TextId");

}  // namespace

// Looks up this file's table through the shared TextIn. For example, Text(TextId::Back,
// Language::Valencian) gives "Tornar", while Text(TextId::Continue, either language) gives
// "Continuar", because both columns of that row hold the same word.
const char* Text(TextId id, Language language) { return TextIn(kTexts, id, language); }

}  // namespace noctara::installer
