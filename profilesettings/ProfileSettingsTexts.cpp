/*
 * Holds the shared texts in both languages and looks them up by id. Each entry gives the id, the
 * Spanish text and then the Valencian one, and Text hands the table and the language to TextIn.
 * The static_assert ties the table to TextId at compile time, so an id without its entry, or an
 * entry out of order, stops the build.
 */
#include "profilesettings/ProfileSettingsTexts.h"

#include "common/text/TextTable.h"

namespace noctara::profilesettings {
namespace {

// The validation pieces carry their own leading and trailing spaces because InvalidSettingsText
// joins them with the bounds. In Spanish the result reads "No se admiten valores menores a 5
// minutos ni mayores a 60 minutos para los intervalos de tiempo.", then a carriage return and the
// reminder.
constexpr TextEntry<TextId> kTexts[] = {
    {TextId::Caption, "Configuración Personalizada. Parámetros de Ahorro Energético del ordenador.",
     "Configuració Personalitzada. Paràmetres d'Estalvi Energètic de l'ordinador."},
    {TextId::ShutdownGroup, "Apagado total del ordenador", "Apagat total de l'ordinador"},
    {TextId::ShutdownAfter, "El ordenador se apagará tras", "L'ordinador s'apagarà després de"},
    {TextId::Minutes, "minutos", "minuts"},
    {TextId::NobodyLoggedOn, "(Sin que nadie haya iniciado sesión)", "(Sense que ningú haja iniciat sessió)"},
    {TextId::ProfileGroup, "Perfil de Ahorro Energético", "Perfil d'Estalvi Energètic"},
    {TextId::MonitorGroup, "Monitor", "Monitor"},
    {TextId::MonitorAfter, "Apagar monitor tras", "Apagar monitor després de"},
    {TextId::OnBatteryOff, "Empleando baterías, apagarlo a los", "Emprant bateries, apagar-ho als"},
    {TextId::DiskGroup, "Disco Duro", "Disc Dur"},
    {TextId::DiskAfter, "Apagar disco duro tras", "Apagar disc dur després de"},
    {TextId::StandbyGroup, "Suspender el ordenador", "Suspendre l'ordinador"},
    {TextId::StandbyAfter, "Suspender tras", "Suspendre després de"},
    {TextId::OnBatteryStandby, "Empleando baterías, suspenderlo en", "Emprant bateries, suspendre-ho en "},
    {TextId::HibernateGroup, "Hibernar el ordenador", "Hibernar l'ordinador"},
    {TextId::HibernateAfter, "Hibernar tras", "Hibernar després de"},
    {TextId::OnBatteryHibernate, "Empleando baterías, hibernarlo en", "Emprant bateries, hibernar-ho en"},
    {TextId::Restore, "Restablecer los parámetros propuestos por el programa de instalación.",
     "Restablir els paràmetres proposats pel programa d'instal·lació."},
    {TextId::InvalidBelow, "No se admiten valores menores a ", "No s'admeten valors menors a "},
    {TextId::InvalidAbove, " minutos ni mayores a ", " minuts ni majors a "},
    {TextId::InvalidIntervals, " minutos para los intervalos de tiempo.", " minuts per als intervals de temps."},
    {TextId::InvalidReminder,
     "Recuerde que los tiempos de suspensión deben ser menores que los de hibernación, y no deje ningún campo en "
     "blanco.",
     "Recorde que els temps de suspensió han de ser menors que els de hibernació, i no deixe cap camp en blanc."},
};
static_assert(TextTableComplete(kTexts), "one entry per id, in the order of TextId");

}  // namespace

const char* Text(TextId id, Language language) { return TextIn(kTexts, id, language); }

}  // namespace noctara::profilesettings
