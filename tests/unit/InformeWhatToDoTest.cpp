// What the report tells a school to act on: its rooms, why PCs stayed on, the PCs left hibernated
// with a session open, money and carbon, and pictures that read without help.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "informe/EventTimes.h"
#include "informe/Rooms.h"
#include "informe/ServiceEvents.h"
#include "informe/SvgCharts.h"
#include "tests/unit/InformeRun.h"

namespace noctara::informe {
namespace {

// The service's message for a PC kept on by an installer. Everything after "No se apaga el
// ordenador: " is read back as the detail, trailing full stop included.
constexpr const char* kInstalling = "Servicio Noctara QLM: No se apaga el ordenador: Windows Installer está instalando.";
// This reads as BusyTooLong but with the same detail as kInstalling. That is why the reasons test
// counts it as the same reason still holding the PC, not as a new one.
constexpr const char* kInstallingTooLong =
    "Servicio Noctara QLM: El ordenador lleva más de 4 horas sin apagarse: Windows Installer está instalando.";
constexpr const char* kBackup = "Servicio Noctara QLM: No se apaga el ordenador: se está ejecutando copia.exe.";
// The name between "sesión de " and " abierta." becomes the detail. An empty name, or a missing
// final full stop, makes the message NotOurs.
constexpr const char* kHibernating = "Servicio Noctara QLM: Se hiberna el ordenador con la sesión de alumno1 abierta.";
// This reads as Other with no detail. The order events that follow it do the counting, so it adds
// nothing of its own.
constexpr const char* kSwitchingOff = "Servicio Noctara QLM: Se apaga el ordenador con la sesión de alumno1 abierta.";

// The wake from a hibernation with a session open: hours hibernated, the running total, the watts.
std::string Hibernated(const std::string& hours, const std::string& watts) {
  // Hours and watts are written with a decimal comma, and only the hours and watts are read back.
  // Given "14.50" with a dot, or any trailing text, the whole message is NotOurs.
  return "Servicio Noctara QLM: El ordenador ha estado hibernado " + hours +
         " horas con la sesión abierta. Total acumulado: 120,00 horas apagado, unos 7,20 kWh ahorrados con " + watts +
         " W.";
}

// Every case gives one message and the kind, detail, hours and watts it must read as. Hours and
// watts are nonzero only for HibernatedSaving; every other kind leaves them at zero.
TEST(InformeServiceEvents, ReadsWhyAPcStayedOnAndTheSessionsLeftOpen) {
  const struct {
    std::string text;
    EventKind kind;
    std::string detail;
    double hours;
    int watts;
  } cases[] = {
      {kInstalling, EventKind::Busy, "Windows Installer está instalando.", 0, 0},
      {kInstallingTooLong, EventKind::BusyTooLong, "Windows Installer está instalando.", 0, 0},
      {kBackup, EventKind::Busy, "se está ejecutando copia.exe.", 0, 0},
      {kHibernating, EventKind::Hibernation, "alumno1", 0, 0},
      {"Servicio Noctara QLM: Se hiberna el ordenador con la sesión de Mª José abierta.", EventKind::Hibernation,
       "Mª José", 0, 0},
      {kSwitchingOff, EventKind::Other, "", 0, 0},  // the order's own events follow it
      {Hibernated("14,50", "60"), EventKind::HibernatedSaving, "", 14.5, 60},
      // An opening alone counts nothing; cut short or written otherwise, not the service's.
      {"Servicio Noctara QLM: No se apaga el ordenador: ", EventKind::Other, "", 0, 0},
      {"Servicio Noctara QLM: Se hiberna el ordenador con la sesión de  abierta", EventKind::NotOurs, "", 0, 0},
      {Hibernated("14.50", "60"), EventKind::NotOurs, "", 0, 0},
      {Hibernated("14,50", "60") + " y más", EventKind::NotOurs, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // ReadServiceEvent works on the text alone, so each case is independent of the others and of
    // any order.
    const ServiceEvent read = ReadServiceEvent(c.text);
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_EQ(read.detail, c.detail);
    // The hours come from parsing "14,50" into a double, so the check is floating-point equality.
    EXPECT_DOUBLE_EQ(read.hoursOff, c.hours);
    EXPECT_EQ(read.watts, c.watts);
  }
}

// With no list, the room is the computer name up to its last hyphen, with the domain part dropped
// and capitals kept. With a list, only the PCs it names have a room.
TEST(InformeRooms, APcIsInTheRoomItsListGivesOrElseInItsNameUpToTheLastHyphen) {
  int badLine = 0;
  // The input deliberately carries a UTF-8 byte-order mark, CRLF endings, a blank line, spaces
  // around both fields and a quoted room containing the separator. All of them must be accepted.
  const std::optional<RoomList> list = RoomList::Read(
      "\xEF\xBB\xBF"
      "aula1-pc01;Aula de informática\r\n"
      "\r\n"
      "SECRETARIA.escuela.local ; Dirección \r\n"
      "AULA2-PC01;\"Laboratorio; planta 2\"\r\n",
      &badLine);
  // ASSERT stops the test before a missing list is used, and prints the line Read reported as bad.
  ASSERT_TRUE(list) << "line " << badLine;
  const struct {
    std::string computer;
    bool fromList;
    std::string room;
  } cases[] = {
      {"AULA1-PC01.escuela.local", false, "AULA1"},
      {"aula1-pc01", false, "aula1"},
      {"AULA-1-PC01", false, "AULA-1"},
      {"SECRETARIA.escuela.local", false, ""},  // no hyphen: no room
      {"-PC01", false, ""},
      {"AULA1-PC01.escuela.local", true, "Aula de informática"},
      {"secretaria", true, "Dirección"},
      {"AULA2-PC01", true, "Laboratorio; planta 2"},
      {"AULA2-PC02", true, ""},  // not in the list: no room, whatever its name
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.computer);
    // Lookup in the list ignores capitals and the domain suffix. So "AULA1-PC01.escuela.local"
    // finds "aula1-pc01", and "secretaria" finds "SECRETARIA.escuela.local".
    EXPECT_EQ(RoomOf(c.computer, c.fromList ? list : std::nullopt), c.room);
  }
  for (const auto& [text, line] : std::vector<std::pair<std::string, int>>{
           {"PC01;Aula 1\r\nPC02\r\n", 2}, {"PC01;Aula;1\r\n", 1}, {";Aula 1\r\n", 1}, {"PC01;\r\n", 1}}) {
    SCOPED_TRACE(text);
    // Resetting badLine keeps a value from an earlier case from passing as this case's line.
    badLine = 0;
    EXPECT_FALSE(RoomList::Read(text, &badLine));
    EXPECT_EQ(badLine, line);
  }
}

// Two rooms by name and a PC in none; then the same PCs placed by a list.
ExportBuilder TwoRooms() {
  // Savings are hours times watts. AULA1-PC01 saves 14 h at 60 W, or 0,84 kWh; AULA2-PC01 saves 14
  // h at 100 W, or 1,40 kWh; SECRETARIA saves 10 h at 50 W, or 0,50 kWh. AULA1-PC02 only logs on,
  // so it is the PC left on.
  ExportBuilder b;
  b.Add("AULA1-PC01.escuela.local", "2026-10-05T17:00:00.0000000Z", kOrder)
      .Add("AULA1-PC01.escuela.local", "2026-10-06T07:00:00.0000000Z", Saving("14,00", "60"))
      .Add("AULA1-PC02.escuela.local", "2026-10-05T17:00:00.0000000Z", kLogon)
      .Add("AULA2-PC01.escuela.local", "2026-10-05T17:00:00.0000000Z", kOrder)
      .Add("AULA2-PC01.escuela.local", "2026-10-06T07:00:00.0000000Z", Saving("14,00", "100"))
      .Add("SECRETARIA.escuela.local", "2026-10-05T17:00:00.0000000Z", kOrder)
      .Add("SECRETARIA.escuela.local", "2026-10-06T07:00:00.0000000Z", Saving("10,00", "50"));
  return b;
}

TEST_F(InformeRun, EachRoomHasItsLineInTheCsvAndItsRowAndBarOnThePage) {
  // A price of 0,10 per kWh fills the amount column. There is no /co2, so the carbon column stays
  // empty.
  ASSERT_EQ(Run(TwoRooms().events, {"/precio=0,10"}).exitCode, kWritten);
  // The room rows are AULA1 with 2 PCs and 0,84 kWh, whose amount 0,084 rounds to 0,08 and whose
  // last column counts AULA1-PC02 as not switched off. A PC whose name has no hyphen goes under
  // "sin sala".
  EXPECT_EQ(CsvSection(1), (std::vector<std::string>{
                               "Sala;PC;Órdenes de apagado;Horas apagado;kWh ahorrados;Hibernaciones con la sesión "
                               "abierta;Horas hibernado;kWh ahorrados hibernando;Importe ahorrado;kg de CO2 "
                               "evitados;PC sin apagar",
                               "AULA1;2;1;14,00;0,84;0;0,00;0,00;0,08;;1",
                               "AULA2;1;1;14,00;1,40;0;0,00;0,00;0,14;;0",
                               "sin sala;1;1;10,00;0,50;0;0,00;0,00;0,05;;0",
                           }));
  // The first PC line carries its room, then its hibernation count, hours and kWh. The carbon
  // field at its end is empty here.
  EXPECT_EQ(CsvLines()[1].substr(CsvLines()[1].find(";0;AULA1;")), ";0;AULA1;0;0,00;0,00;");
  const std::string html = Html();
  const std::size_t rooms = html.find("<h2>Cada sala</h2>");
  const std::size_t picture = html.find("<h2>kWh ahorrados por sala</h2>");
  // The room table must come before the room chart on the page. Otherwise roomsPart, cut from the
  // table heading, would be measured backwards.
  ASSERT_TRUE(rooms != std::string::npos && rooms < picture) << html;
  // roomsPart runs from the table heading to the first heading after the chart's. The checks below
  // therefore cover the table cells and the SVG text, and nothing outside them.
  const std::string roomsPart = html.substr(rooms, html.find("<h2>", picture + 1) - rooms);
  // The "1,40 kWh" text is AULA2's bar value in the chart.
  for (const char* shown : {"<td>AULA1</td>", "<td>AULA2</td>", "<td>sin sala</td>", ">AULA1</text>",
                            ">sin sala</text>", ">1,40 kWh</text>"}) {
    EXPECT_NE(roomsPart.find(shown), std::string::npos) << shown;
  }

  // Placed by a list instead: a room written with other capitals is one, the PCs not listed are in none.
  windows.files.PutFile("C:\\informes\\salas.csv",
                        "AULA1-PC01;Informática\r\naula2-pc01;informática\r\nsecretaria;Dirección\r\n");
  // The list path is relative, and it is found under C:\informes, where the test put it.
  ASSERT_EQ(Run(TwoRooms().events, {"/salas=salas.csv"}).exitCode, kWritten);
  const std::vector<std::string> byList = CsvSection(1);
  ASSERT_EQ(byList.size(), 4u);
  EXPECT_EQ(byList[1], "Dirección;1;1;10,00;0,50;0;0,00;0,00;;;0");
  // The merged room has 2 orders, 14 + 14 = 28 h and 0,84 + 1,40 = 2,24 kWh. Its amount is empty
  // because no /precio was given.
  EXPECT_EQ(byList[2], "Informática;2;2;28,00;2,24;0;0,00;0,00;;;0");
  EXPECT_EQ(byList[3], "sin sala;1;0;0,00;0,00;0;0,00;0,00;;;1");
}

// A bad list is a command-line error. It must stop the run before the event export is read,
// without touching the list file and without writing any output.
TEST_F(InformeRun, AListOfRoomsThatCannotBeReadOrIsAnOutputIsRefusedBeforeAnythingIsRead) {
  windows.files.PutFile("C:\\informes\\salas.csv", "AULA1-PC01;Informática\r\n");
  windows.files.PutFile("C:\\informes\\mala.csv", "AULA1-PC01;Informática\r\nAULA1-PC02\r\n");
  const struct {
    std::vector<std::string> switches;
    const char* said;
  } cases[] = {
      {{"/salas=falta.csv"}, "No se puede leer el fichero de salas falta.csv"},
      {{"/salas=mala.csv"}, "que no es equipo;sala: mala.csv:2"},
      {{"/salas=salas.csv", "/csv=SALAS.CSV"}, "es la exportación de sucesos o el otro fichero"},
      {{"/salas=salas.csv", "/html=C:\\informes\\salas.csv"}, "es la exportación de sucesos o el otro fichero"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.switches));
    eventExport.readings = 0;
    const Outcome outcome = Run(TwoRooms().events, c.switches);
    EXPECT_EQ(outcome.exitCode, kBadCommandLine);
    EXPECT_NE(outcome.error.find(c.said), std::string::npos) << outcome.error;
    EXPECT_EQ(eventExport.readings, 0);
    EXPECT_EQ(windows.files.Content("C:\\informes\\salas.csv"), "AULA1-PC01;Informática\r\n");
    EXPECT_FALSE(windows.files.Exists(kCsv));
  }
}

// A stuck installation on one PC, a backup program that keeps another on every evening: each
// reason counts from its first event to the order, the hibernation or the next start.
TEST_F(InformeRun, TheHoursEachReasonHeldAPcOnTheLongestFirst) {
  // The installer reason covers 17:00 to 23:30, which is 6,5 h, plus 17:00 to 18:00 the next day,
  // which is 1 h, for 7,5 in all. The backup reason covers 17:00 to 07:30, which is 14,5 h, plus
  // 0,5 h to the export's last event, for 15,00 in all.
  ExportBuilder b;
  b.Add("AULA1-PC01", "2026-10-05T17:00:00.0000000Z", kInstalling)
      .Add("AULA1-PC01", "2026-10-05T21:00:00.0000000Z", kInstallingTooLong)  // the same reason still
      .Add("AULA1-PC01", "2026-10-05T23:30:00.0000000Z", kOrder)                // 6,5 h
      .Add("AULA1-PC01", "2026-10-06T17:00:00.0000000Z", kInstalling)
      .Add("AULA1-PC01", "2026-10-06T18:00:00.0000000Z", kHibernating)  // 1 h
      .Add("AULA2-PC03", "2026-10-05T17:00:00.0000000Z", kBackup)
      .Add("AULA2-PC03", "2026-10-06T07:30:00.0000000Z", kStarting)  // switched off by hand: 14,5 h
      .Add("AULA2-PC03", "2026-10-06T17:00:00.0000000Z", kBackup)
      .Add("AULA2-PC03", "2026-10-06T17:30:00.0000000Z", kLogon);  // the export ends: 0,5 h so far
  ASSERT_EQ(Run(b.events, {}).exitCode, kWritten);
  // Reasons are listed by hours, longest first, so AULA2-PC03 comes before AULA1-PC01.
  EXPECT_EQ(CsvSection(2), (std::vector<std::string>{
                               "Equipo;Motivo;Horas encendido",
                               "AULA2-PC03;se está ejecutando copia.exe;15,00",
                               "AULA1-PC01;Windows Installer está instalando;7,50",
                           }));
  const std::string html = Html();
  const std::size_t table = html.find("<h2>Por qué siguieron encendidos");
  ASSERT_NE(table, std::string::npos);
  // In the page, the reason row also shows the room taken from the PC's name.
  EXPECT_NE(html.find("<td>AULA2-PC03</td><td>AULA2</td><td>se está ejecutando copia.exe</td><td class=\"n\">15,00</td>",
                      table),
            std::string::npos)
      << html.substr(table, 600);

  // Outside the period: the hours held count where the reason let the PC go.
  ASSERT_EQ(Run(b.events, {"/desde=2026-10-06"}).exitCode, kWritten);
  EXPECT_EQ(CsvSection(2), (std::vector<std::string>{
                               "Equipo;Motivo;Horas encendido",
                               "AULA2-PC03;se está ejecutando copia.exe;15,00",
                               "AULA1-PC01;Windows Installer está instalando;1,00",
                           }));
}

TEST_F(InformeRun, APcHibernatedWithASessionOpenHasLinesOfItsOwnInTheTotalsTheRoomsAndTheCsv) {
  ExportBuilder b;
  // AULA1-PC01 saves 14 h at 60 W three times: two orders give 1,68 kWh and one hibernation gives
  // 0,84. Its amount is (1,68 + 0,84) × 0,20, or 0,504, which rounds to 0,50.
  b.Add("AULA1-PC01", "2026-10-05T17:00:00.0000000Z", kOrder)
      .Add("AULA1-PC01", "2026-10-06T07:00:00.0000000Z", Saving("14,00", "60"))
      .Add("AULA1-PC01", "2026-10-06T17:00:00.0000000Z", kHibernating)
      .Add("AULA1-PC01", "2026-10-07T07:00:00.0000000Z", Hibernated("14,00", "60"))
      // Switched off with a session open: the order's own events, counted as an order.
      .Add("AULA1-PC01", "2026-10-07T17:00:00.0000000Z", kSwitchingOff)
      .Add("AULA1-PC01", "2026-10-07T17:00:01.0000000Z", kOrder)
      .Add("AULA1-PC01", "2026-10-08T07:00:00.0000000Z", Saving("14,00", "60"))
      // Only ever hibernated: not a PC that never goes off.
      .Add("AULA1-PC02", "2026-10-06T17:00:00.0000000Z", kHibernating)
      .Add("AULA1-PC02", "2026-10-07T07:00:00.0000000Z", Hibernated("14,00", "100"))
      // More hours than since the hibernation: no event the service writes.
      .Add("AULA1-PC02", "2026-10-07T17:00:00.0000000Z", kHibernating)
      .Add("AULA1-PC02", "2026-10-07T18:00:00.0000000Z", Hibernated("14,00", "100"));
  const Outcome outcome = Run(b.events, {"/precio=0,20"});
  ASSERT_EQ(outcome.exitCode, kWritten) << outcome.error;
  // The totals add up the two PC lines: 2 hibernations, 28 h, 0,84 + 1,40 = 2,24 kWh, and an
  // amount of 0,50 + 0,28 = 0,78.
  EXPECT_EQ(CsvLines(), (std::vector<std::string>{
                            CsvLines()[0],
                            "AULA1-PC01;2026-10-08 07:00;2;28,00;1,68;0,50;60;0;0,00;0;0;0;AULA1;1;14,00;0,84;",
                            "AULA1-PC02;2026-10-07 17:00;0;0,00;0,00;0,28;100;0;0,00;0;0;1;AULA1;1;14,00;1,40;",
                            "Total;;2;28,00;1,68;0,78;;0;0,00;0;0;1;;2;28,00;2,24;",
                        }));
  // The room row counts the hibernations separately from the orders, and shows 0 PCs not switched
  // off, so AULA1-PC02 is not one of them.
  EXPECT_EQ(CsvSection(1)[1], "AULA1;2;2;28,00;1,68;2;28,00;2,24;0,78;;0");
  const std::string html = Html();
  for (const char* row : {"Hibernaciones con la sesión abierta</th><td class=\"n\">2</td>",
                          "Horas hibernado con la sesión abierta</th><td class=\"n\">28,00</td>",
                          "kWh ahorrados hibernando con la sesión abierta</th><td class=\"n\">2,24</td>",
                          "kWh ahorrados</th><td class=\"n\">1,68</td>"}) {
    EXPECT_NE(html.find(row), std::string::npos) << row;
  }
  const std::size_t neverOff = html.find("<h2>PC que nunca se apagan");
  // The never-off section runs up to the next heading, and AULA1-PC02 must not appear in it.
  EXPECT_EQ(html.substr(neverOff, html.find("<h2>", neverOff + 1) - neverOff).find("AULA1-PC02"), std::string::npos);
  // The console summary repeats the hibernation kWh.
  EXPECT_NE(outcome.output.find("kWh ahorrados hibernando con la sesión abierta: 2,24"), std::string::npos)
      << outcome.output;
}

TEST_F(InformeRun, TheCurrencyIsNamedAndTheCarbonSavedCountedOnlyWhenAsked) {
  // /co2 is given with a dot and still accepted. The total saving is 0,84 + 1,40 + 0,50 = 2,74
  // kWh, which gives 2,74 × 0,20 = 0,548, rounded to 0,55 EUR, and 2,74 × 0,5 = 1,37 kg.
  ASSERT_EQ(Run(TwoRooms().events, {"/precio=0,20", "/co2=0.5", "/moneda=EUR"}).exitCode, kWritten);
  std::string html = Html();
  EXPECT_NE(html.find("Importe ahorrado en EUR (a un precio por kWh de 0,20 EUR)</th><td class=\"n\">0,55</td>"),
            std::string::npos);
  EXPECT_NE(html.find("kg de CO2 evitados (a 0,500 kg por kWh)</th><td class=\"n\">1,37</td>"), std::string::npos);
  EXPECT_NE(html.find("<th>Importe ahorrado (EUR)</th>"), std::string::npos);
  EXPECT_EQ(CsvLines()[1].substr(CsvLines()[1].rfind(';')), ";0,42");  // 0,84 kWh at 0,5 kg
  EXPECT_EQ(CsvLines().back().substr(CsvLines().back().rfind(';')), ";1,37");
  // AULA1's amount is 0,84 × 0,20 = 0,168, shown as 0,17. Its carbon is 0,42.
  EXPECT_EQ(CsvSection(1)[1], "AULA1;2;1;14,00;0,84;0;0,00;0,00;0,17;0,42;1");

  // With no /moneda, the amount is named in €. With no /co2, CO2 appears nowhere, and every CSV
  // line ends with an empty carbon field.
  ASSERT_EQ(Run(TwoRooms().events, {"/precio=0,20"}).exitCode, kWritten);
  html = Html();
  EXPECT_NE(html.find("Importe ahorrado en € (a un precio por kWh de 0,20 €)"), std::string::npos);
  EXPECT_EQ(html.find("CO2"), std::string::npos) << "no carbon without /co2=";
  EXPECT_EQ(CsvLines().back().back(), ';');

  for (const std::vector<std::string>& refused : std::vector<std::vector<std::string>>{
           {"/co2=mucho"}, {"/co2="}, {"/co2=-0,2"}, {"/moneda="}, {"/moneda=demasiadas monedas"}}) {
    SCOPED_TRACE(::testing::PrintToString(refused));
    EXPECT_EQ(Run(TwoRooms().events, refused).exitCode, kBadCommandLine);
  }
}

// The numbers the weekly picture writes beside its axis, its width, and its dates.
struct WeeklyPicture {
  // The width written in the first width attribute of the SVG.
  int width = 0;
  // Every text that contains " kWh", taken as an axis label.
  std::vector<std::string> axis;
  // Every other text, taken as a date label.
  std::vector<std::string> dates;
};

// The parse assumes that the first width attribute belongs to the svg element, and that every text
// element closes.
WeeklyPicture Read(const std::string& svg) {
  WeeklyPicture picture;
  // The 7 skips the characters of width=" so that stoi starts at the number.
  picture.width = std::stoi(svg.substr(svg.find("width=\"") + 7));
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) {
    const std::size_t from = svg.find('>', at) + 1;
    // The label is whatever lies between the end of the opening tag and "</text>".
    const std::string text = svg.substr(from, svg.find("</text>", from) - from);
    (text.find(" kWh") != std::string::npos ? picture.axis : picture.dates).push_back(text);
  }
  return picture;
}

TEST(InformeCharts, AYearOfWeeksFitsThePageWithAnAxisOfThreeValuesAndTheYearWhereItChanges) {
  std::map<std::int64_t, double> year;
  const std::int64_t first = *SecondsOfDate("2026-09-07");
  // 52 weekly values run from 40 to 48. The axis tops out at 50, above the largest, with 25
  // midway.
  for (int week = 0; week < 52; ++week) year[first + week * 7 * kDaySeconds] = 40 + week % 9;
  const WeeklyPicture schoolYear = Read(WeeklyChart(year));
  EXPECT_LE(schoolYear.width, 960);
  EXPECT_EQ(schoolYear.axis, (std::vector<std::string>{"0 kWh", "25 kWh", "50 kWh"}));
  ASSERT_FALSE(schoolYear.dates.empty());
  EXPECT_EQ(schoolYear.dates.front(), "2026-09-07");
  std::vector<std::string> withYear;
  for (const std::string& date : schoolYear.dates) {
    // A label of 10 characters carries the year; a label of 5 is month-day. Only the first date
    // and the first date of 2027 carry the year.
    if (date.size() == 10) withYear.push_back(date);
  }
  EXPECT_EQ(withYear.size(), 2u);
  EXPECT_EQ(withYear.back().substr(0, 5), "2027-");

  // A few weeks of one year: a bar every 24 pixels, a date under each, no year.
  std::map<std::int64_t, double> october = {{first + 4 * 7 * kDaySeconds, 0.3}, {first + 7 * 7 * kDaySeconds, 0.1}};
  const WeeklyPicture autumn = Read(WeeklyChart(october));
  EXPECT_EQ(autumn.axis, (std::vector<std::string>{"0 kWh", "0,2 kWh", "0,4 kWh"}));
  EXPECT_EQ(autumn.dates, (std::vector<std::string>{"10-05", "10-12", "10-19", "10-26"}));
  // Even an empty map draws the three axis labels.
  EXPECT_EQ(Read(WeeklyChart({})).axis.size(), 3u);
}

// The picture's labels end where its bars begin: a room named at length is cut on a whole
// character, and its whole name stays in the tooltip.
TEST(InformeCharts, ALabelTooLongForItsColumnIsCutWithAnEllipsis) {
  // 20 characters fit in the column. Longer labels keep 19 characters and an ellipsis. The Á cases
  // show that the cut counts characters and not UTF-8 bytes, since each Á takes two bytes.
  const struct {
    std::string label, shown;
  } cases[] = {
      {"AULA1-PC01", "AULA1-PC01"},
      {"Aula de informática2", "Aula de informática2"},
      {"Aula de informática y audiovisuales", "Aula de informática…"},
      {"ÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁ", "ÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁÁ…"},
  };
  for (const auto& c : cases) {
    const std::string svg = RankingChart({{c.label, 1.0}}, "kWh");
    // The full label sits in the title just before the shown text, inside the same text element.
    EXPECT_NE(svg.find("<title>" + c.label + "</title>" + c.shown + "</text>"), std::string::npos) << svg;
  }
}

TEST_F(InformeRun, EveryPictureOfThePageIsNarrowerThanAWindowOf1000Pixels) {
  ExportBuilder b = TwoRooms();
  // A long-named PC widens the label column of the ranking pictures, and they must still fit.
  b.Add("AULA-CON-UN-NOMBRE-MUY-LARGO-PC01", "2026-10-05T17:00:00.0000000Z", kOrder);
  ASSERT_EQ(Run(b.events, {"/precio=0,10", "/co2=0,3"}).exitCode, kWritten);
  const std::string html = Html();
  int pictures = 0;
  // The 12 used below skips the characters of <svg width=" so that stoi reads the width.
  for (std::size_t at = html.find("<svg width=\""); at != std::string::npos; at = html.find("<svg width=\"", at + 1)) {
    EXPECT_LE(std::stoi(html.substr(at + 12)), 940);
    ++pictures;
  }
  // With both a price and a carbon factor, the page draws exactly three pictures. The page itself
  // is capped at 940 pixels.
  EXPECT_EQ(pictures, 3);
  EXPECT_NE(html.find("max-width:940px"), std::string::npos);
}

}  // namespace
}  // namespace noctara::informe
