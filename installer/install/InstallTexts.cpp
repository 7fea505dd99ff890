/*
 * Keeps every text of the installation page and its procedure in Spanish and Valencian in one
 * table keyed by InstallText. Lookups come by language, in both languages joined, or by
 * InstallStep for the step labels. The wrong-kit message is joined at compile time so that it
 * names the 64-bit kit from Version.h.
 */
#include "installer/install/InstallTexts.h"

#include <iterator>

#include "Version.h"
#include "common/text/TextTable.h"
#include "installer/install/OrganisationTexts.h"

namespace noctara::installer {
namespace {

// kNoctaraKit64 goes inside the parentheses; the joined array has static storage, so the pointer
// WrongKit keeps from its data() stays valid.
constexpr auto kWrongKitSpanish = JoinTexts(
    "Este es el instalador de 32 bits y Windows es de 64 bits. Utilice el instalador de la carpeta de 64 bits (",
    kNoctaraKit64, ").");
constexpr auto kWrongKitValencian = JoinTexts(
    "Aquest és l'instal·lador de 32 bits i Windows és de 64 bits. Utilitze l'instal·lador de la carpeta de 64 bits (",
    kNoctaraKit64, ").");

// Rows are id, Spanish, Valencian. CopyFailed, FolderNotEmptied and StillThere end in a space,
// because their callers append names after them.
constexpr TextEntry<InstallText> kTexts[] = {
    {InstallText::Caption, "Instalación del Noctara de la QLM.", "Instal·lació de l'Noctara de la QLM."},
    {InstallText::Back, "Volver", "Tornar"},
    {InstallText::Install, "Instalar", "Instalar"},
    {InstallText::Title1, organisation::kFullNameSpanish, organisation::kFullNameValencian},
    {InstallText::Title2, organisation::kDetailsSpanish, organisation::kDetailsValencian},
    {InstallText::StepChecks, "Realizando comprobaciones ...", "Realitzant comprovacions ..."},
    {InstallText::StepCopyFiles, "Copiando archivos ...", "Copiant arxius ..."},
    {InstallText::StepRegistry, "Modificando el Registro ...", "Modificant el Registre ..."},
    {InstallText::StepInstallService, "Instalando el Servicio ...", "Instal·lant el Servei ..."},
    {InstallText::StepStartService, "Iniciando el Servicio ...", "Iniciant el Servei ..."},
    {InstallText::StepFinished, "Instalación finalizada.", "Instal·lació finalitzada."},
    {InstallText::FinalNotice, "Instalación Finalizada. No es necesario reiniciar el ordenador.",
     "Instal·lació Finalitzada. No és necessari reiniciar l'ordinador."},
    {InstallText::CopyFailed, "No se han podido copiar estos archivos: ", "No s'han pogut copiar aquests arxius: "},
    {InstallText::WrongKit, kWrongKitSpanish.data(), kWrongKitValencian.data()},
    {InstallText::FolderNotEmptied, "no se ha podido vaciar la carpeta ", "no s'ha pogut buidar la carpeta "},
    {InstallText::ServiceNotStarted, "Por favor, compruebe que el servicio NoctaraQLM se ha iniciado.",
     "Per favor, comproveu que el servei NoctaraQLM s'ha iniciat."},
    {InstallText::Undoing, "Deshaciendo lo que ha hecho esta instalación ...",
     "Desfent el que ha fet aquesta instal·lació ..."},
    {InstallText::StillThere, "  AVISO: Sigue en el ordenador: ", "  AVÍS: Continua en l'ordinador: "},
};
// An id added to InstallText needs its row here at the same place, or the build stops.
static_assert(TextTableComplete(kTexts), "the installation texts must list every id in order");

}  // namespace

const char* InstallTextIn(InstallText id, Language language) { return TextIn(kTexts, id, language); }

// For example, InstallTextInBoth(InstallText::Back) gives "Volver\n\nTornar".
std::string InstallTextInBoth(InstallText id) {
  return std::string(InstallTextIn(id, Language::Spanish)) + "\n\n" + InstallTextIn(id, Language::Valencian);
}

// Same joining for the texts shared with the uninstaller, looked up with SetupTextIn.
std::string InstallTextInBoth(SetupText id) {
  return std::string(SetupTextIn(id, Language::Spanish)) + "\n\n" + SetupTextIn(id, Language::Valencian);
}

const char* StepText(InstallStep step, Language language) {
  // A step's number indexes this array, so it must follow InstallStep's order, and the assert
  // checks only the count. For example, the step numbered 1 gets StepCopyFiles, which gives
  // "Copiant arxius ..." in Valencian.
  static constexpr InstallText kStepTexts[] = {InstallText::StepChecks,       InstallText::StepCopyFiles,
                                               InstallText::StepRegistry,     InstallText::StepInstallService,
                                               InstallText::StepStartService, InstallText::StepFinished};
  static_assert(std::size(kStepTexts) == static_cast<std::size_t>(InstallStep::Count), "one text per step");
  return InstallTextIn(kStepTexts[static_cast<std::size_t>(step)], language);
}

}  // namespace noctara::installer
