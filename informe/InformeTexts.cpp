/*
 * Holds every text the report tool shows, each id with its Spanish and its Valencian wording, and
 * looks one up by id and language. The console summary, the usage and error messages, and the HTML
 * page's headings, columns and notes all take their words from this one table. Adding a text
 * therefore means adding an InformeText id and a row here.
 */
#include "informe/InformeTexts.h"

namespace noctara::informe {
namespace {

using T = InformeText;
// Each row holds an id, its Spanish and its Valencian. Some texts are fragments that callers join:
// PriceUsed opens a parenthesis that HtmlReport closes after the currency, Co2Used and Co2PerKwh
// wrap the factor, PeriodTo sits between the two dates, and error texts end in a space or colon so
// the bad value can follow. The Usage lines end in CRLF like the rest of the console output, and
// the exit codes they list match ExitCode. NeverOffNone and SilentNone share wording but stay
// separate ids.
constexpr TextEntry<InformeText> kTexts[] = {
    {T::Title, "Informe de ahorro de energía de Noctara", "Informe d'estalvi d'energia de Noctara"},
    {T::PeriodLabel, "Periodo: ", "Període: "},
    {T::PeriodAll, "todos los sucesos", "tots els esdeveniments"},
    {T::PeriodTo, " a ", " a "},
    {T::TotalsHeading, "Totales", "Totals"},
    {T::PcsSeen, "PC con sucesos", "PC amb esdeveniments"},
    {T::ShutdownOrders, "Órdenes de apagado", "Ordres d'apagada"},
    {T::HoursOff, "Horas apagado", "Hores apagat"},
    {T::KwhSaved, "kWh ahorrados", "kWh estalviats"},
    {T::MoneySaved, "Importe ahorrado", "Import estalviat"},
    {T::PriceUsed, " (a un precio por kWh de ", " (a un preu per kWh de "},
    {T::TrialOrders, "Órdenes que se habrían dado en modo de prueba", "Ordres que s'haurien donat en mode de prova"},
    {T::TrialKwh, "kWh que se habrían ahorrado en modo de prueba", "kWh que s'haurien estalviat en mode de prova"},
    {T::SkippedHeading, "Sucesos omitidos", "Esdeveniments omesos"},
    {T::SkippedOtherSources, "de otros orígenes", "d'altres orígens"},
    {T::SkippedNotOurs, "con un texto que no es del servicio", "amb un text que no és del servei"},
    {T::SkippedDuplicates, "repetidos", "repetits"},
    {T::WeeklyHeading, "kWh ahorrados por semana (todo el centro)", "kWh estalviats per setmana (tot el centre)"},
    {T::RankingHeading, "PC por horas apagado", "PC per hores apagat"},
    {T::NeverOffHeading, "PC que nunca se apagan (ninguna orden de apagado ni hibernación en el periodo)",
     "PC que no s'apaguen mai (cap ordre d'apagada ni hibernació en el període)"},
    {T::NeverOffNone, "Ninguno.", "Cap."},
    {T::SilentHeading, "PC sin sucesos en los 7 días antes del final del periodo",
     "PC sense esdeveniments en els 7 dies abans del final del període"},
    {T::SilentNone, "Ninguno.", "Cap."},
    {T::PcsHeading, "Cada PC", "Cada PC"},
    {T::ColumnPc, "Equipo", "Equip"},
    {T::ColumnLastEvent, "Último suceso", "Últim esdeveniment"},
    {T::ColumnOrders, "Órdenes de apagado", "Ordres d'apagada"},
    {T::ColumnHoursOff, "Horas apagado", "Hores apagat"},
    {T::ColumnKwh, "kWh ahorrados", "kWh estalviats"},
    {T::ColumnMoney, "Importe ahorrado", "Import estalviat"},
    {T::ColumnWatts, "Vatios", "Watts"},
    {T::ColumnTrialOrders, "Órdenes en modo de prueba", "Ordres en mode de prova"},
    {T::ColumnTrialKwh, "kWh en modo de prueba", "kWh en mode de prova"},
    {T::ColumnWarnings, "Avisos", "Avisos"},
    {T::ColumnErrors, "Errores", "Errors"},
    {T::ColumnImplausible, "Sucesos no plausibles", "Esdeveniments no plausibles"},
    {T::ImplausibleNote,
     "Los sucesos no plausibles (horas apagado por encima del tiempo desde la última orden de apagado del PC o "
     "de 31 días, vatios fuera de 1 a 2000) no los puede dar el servicio: quedan fuera de los totales.",
     "Els esdeveniments no plausibles (hores apagat per damunt del temps des de l'última ordre d'apagada del PC "
     "o de 31 dies, watts fora d'1 a 2000) no els pot donar el servei: queden fora dels totals."},
    {T::TotalRow, "Total", "Total"},
    {T::TimesInUtc, "Horas en tiempo universal (UTC), como las guarda Windows.",
     "Hores en temps universal (UTC), com les guarda Windows."},
    {T::TrialEstimate,
     "En modo de prueba, las horas van de cada orden que se habría dado al siguiente suceso del PC, con los vatios "
     "que informa el PC (60 W si no informa).",
     "En mode de prova, les hores van de cada ordre que s'hauria donat al següent esdeveniment del PC, amb els watts "
     "que informa el PC (60 W si no n'informa)."},
    {T::WrittenTo, "Informe escrito en ", "Informe escrit en "},
    {T::Usage,
     "Uso: informe.exe EVENTOS.xml [/html=FICHERO] [/csv=FICHERO] [/desde=AAAA-MM-DD] [/hasta=AAAA-MM-DD]\r\n"
     "                 [/precio=0,15] [/moneda=€] [/co2=0,25] [/salas=FICHERO] [/idioma=valenciano]\r\n"
     "EVENTOS.xml: wevtutil qe ForwardedEvents /q:\"*[System[Provider[@Name='NoctaraQLM']]]\" /e:Eventos /f:xml\r\n"
     "Sin /html= ni /csv=: informe-noctara.html e informe-noctara.csv en la carpeta actual.\r\n"
     "/co2=: kg de CO2 por kWh. /salas=: líneas equipo;sala; sin él, la sala de AULA1-PC01 es AULA1.\r\n"
     "Código de salida: 0 informe escrito, 2 línea de órdenes errónea, 3 exportación ilegible, cortada o que no es "
     "de\r\n"
     "sucesos, 4 sin lector de XML (XmlLite), 5 un fichero del informe no se ha podido escribir.\r\n",
     "Ús: informe.exe EVENTOS.xml [/html=FITXER] [/csv=FITXER] [/desde=AAAA-MM-DD] [/hasta=AAAA-MM-DD]\r\n"
     "                [/precio=0,15] [/moneda=€] [/co2=0,25] [/salas=FITXER] [/idioma=valenciano]\r\n"
     "EVENTOS.xml: wevtutil qe ForwardedEvents /q:\"*[System[Provider[@Name='NoctaraQLM']]]\" /e:Eventos /f:xml\r\n"
     "Sense /html= ni /csv=: informe-noctara.html i informe-noctara.csv en la carpeta actual.\r\n"
     "/co2=: kg de CO2 per kWh. /salas=: línies equip;sala; sense ell, la sala d'AULA1-PC01 és AULA1.\r\n"
     "Codi d'eixida: 0 informe escrit, 2 línia d'ordres errònia, 3 exportació il·legible, tallada o que no és\r\n"
     "d'esdeveniments, 4 sense lector d'XML (XmlLite), 5 un fitxer de l'informe no s'ha pogut escriure.\r\n"},
    {T::ErrorMissing, "No se puede abrir la exportación de sucesos ", "No es pot obrir l'exportació d'esdeveniments "},
    {T::ErrorNotAnExport, "No es una exportación de sucesos (elementos <Event>): ",
     "No és una exportació d'esdeveniments (elements <Event>): "},
    {T::ErrorCutOff,
     "La exportación de sucesos está cortada (no acaba en el cierre de su elemento raíz o de su último <Event>): ",
     "L'exportació d'esdeveniments està tallada (no acaba en el tancament del seu element arrel o del seu últim "
     "<Event>): "},
    {T::ErrorMalformed,
     "La exportación de sucesos tiene un XML erróneo: ", "L'exportació d'esdeveniments té un XML erroni: "},
    {T::ErrorReaderUnavailable,
     "Este Windows no tiene el lector de XML XmlLite (Windows XP lo necesita instalado aparte); genere el informe en "
     "Windows Vista o posterior.",
     "Aquest Windows no té el lector d'XML XmlLite (Windows XP el necessita instal·lat a banda); genere l'informe en "
     "Windows Vista o posterior."},
    {T::ErrorStalled, "El lector de XML ha dejado de avanzar en ", "El lector d'XML ha deixat d'avançar en "},
    {T::ErrorNotWritten, "No se ha podido escribir ", "No s'ha pogut escriure "},
    {T::ErrorSameFile, "Un fichero del informe es la exportación de sucesos o el otro fichero del informe: ",
     "Un fitxer de l'informe és l'exportació d'esdeveniments o l'altre fitxer de l'informe: "},
    {T::ErrorNoInput, "Falta el fichero de sucesos.", "Falta el fitxer d'esdeveniments."},
    {T::ErrorTwoInputs, "Sobra un argumento: ", "Sobra un argument: "},
    {T::ErrorBadDate, "Fecha errónea (AAAA-MM-DD): ", "Data errònia (AAAA-MM-DD): "},
    {T::ErrorBadPeriod, "/desde= es posterior a /hasta=.", "/desde= és posterior a /hasta=."},
    {T::ErrorBadPrice, "Precio por kWh erróneo (por ejemplo 0,15): ", "Preu per kWh erroni (per exemple 0,15): "},
    {T::ErrorBadLanguage,
     "Idioma desconocido (castellano o valenciano): ", "Idioma desconegut (castellano o valenciano): "},
    {T::Hibernations, "Hibernaciones con la sesión abierta", "Hibernacions amb la sessió oberta"},
    {T::HibernatedHours, "Horas hibernado con la sesión abierta", "Hores hibernat amb la sessió oberta"},
    {T::HibernatedKwh, "kWh ahorrados hibernando con la sesión abierta",
     "kWh estalviats hibernant amb la sessió oberta"},
    {T::CurrencyIn, " en ", " en "},
    {T::Co2Saved, "kg de CO2 evitados", "kg de CO2 evitats"},
    {T::Co2Used, " (a ", " (a "},
    {T::Co2PerKwh, " kg por kWh)", " kg per kWh)"},
    {T::RoomsHeading, "Cada sala", "Cada sala"},
    {T::RoomsChartHeading, "kWh ahorrados por sala", "kWh estalviats per sala"},
    {T::NoRoom, "sin sala", "sense sala"},
    {T::ColumnRoom, "Sala", "Sala"},
    {T::ColumnPcs, "PC", "PC"},
    {T::ColumnNeverOff, "PC sin apagar", "PC sense apagar"},
    {T::ColumnHibernations, "Hibernaciones con la sesión abierta", "Hibernacions amb la sessió oberta"},
    {T::ColumnHibernatedHours, "Horas hibernado", "Hores hibernat"},
    {T::ColumnHibernatedKwh, "kWh ahorrados hibernando", "kWh estalviats hibernant"},
    {T::ColumnCo2, "kg de CO2 evitados", "kg de CO2 evitats"},
    {T::HeldOnHeading,
     "Por qué siguieron encendidos (horas de cada motivo, de su primer suceso a la orden de apagado o al siguiente "
     "arranque)",
     "Per què van seguir encesos (hores de cada motiu, del seu primer esdeveniment a l'ordre d'apagada o a la "
     "següent arrancada)"},
    {T::HeldOnNone, "Ningún PC siguió encendido por un motivo.", "Cap PC va seguir encés per un motiu."},
    {T::ColumnReason, "Motivo", "Motiu"},
    {T::ColumnHoursOn, "Horas encendido", "Hores encés"},
    {T::ErrorBadRooms, "No se puede leer el fichero de salas ", "No es pot llegir el fitxer de sales "},
    {T::ErrorBadRoomLine,
     "Línea del fichero de salas que no es equipo;sala: ", "Línia del fitxer de sales que no és equip;sala: "},
    {T::ErrorBadCo2, "kg de CO2 por kWh erróneo (por ejemplo 0,25): ", "kg de CO2 per kWh erroni (per exemple 0,25): "},
    {T::ErrorBadCurrency,
     "Moneda vacía o demasiado larga (por ejemplo €): ", "Moneda buida o massa llarga (per exemple €): "},
};
// Compilation fails unless TextTableComplete accepts the table. As its message states, every text
// needs a row, and the rows go in the order of their ids.
static_assert(TextTableComplete(kTexts), "every report text, in the order of its id");

}  // namespace

// Returns the wording for id in the given language from the table, as a C string that callers copy
// or concatenate.
const char* TextOf(InformeText id, Language language) { return TextIn(kTexts, id, language); }

}  // namespace noctara::informe
