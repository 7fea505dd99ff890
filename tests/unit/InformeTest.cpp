#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>

#include "common/ExportEnd.h"
#include "common/RegistryAccess.h"
#include "common/RegistrySchema.h"
#include "informe/Informe.h"
#include "informe/RecordRanges.h"
#include "informe/ServiceEvents.h"
#include "informe/SpanishNumbers.h"
#include "service/EnergySavings.h"
#include "tests/fake/FakeEventExport.h"
#include "tests/fake/FakeWindows.h"

namespace noctara::informe {
namespace {

using sys::ExportReading;

constexpr const char* kOrder = "Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador.";
constexpr const char* kTrial = "Servicio Noctara QLM: Modo de prueba. Se habría dado la orden de apagar el ordenador.";
constexpr const char* kLogon = "Servicio Noctara QLM: Inicio de Sesión de alumno";
constexpr const char* kStarting = "Iniciando el servicio de Noctara de la QLM ...";
constexpr const char* kClockBack =
    "Servicio Noctara QLM: La última orden de apagado consta como posterior a la hora actual (el reloj se ha "
    "atrasado); no se suma nada al ahorro. Total acumulado: 30,00 horas apagado, unos 2,40 kWh ahorrados con 80 W.";
constexpr const char* kSessionsWarning =
    "Servicio Noctara QLM: No se puede obtener la lista de sesiones de Windows (servicio de Terminal Server "
    "detenido). El apagado solo comprobará si hay un escritorio abierto.";

// The service's saving event: hours off this time, the running total, the watts.
std::string Saving(const std::string& hours, const std::string& watts) {
  return "Servicio Noctara QLM: El ordenador ha estado apagado " + hours +
         " horas desde la última orden de apagado. Total acumulado: 100,00 horas apagado, unos 6,00 kWh ahorrados "
         "con " +
         watts + " W.";
}

TEST(InformeServiceEvents, ReadsEachKindOfTheServicesSentences) {
  struct Case {
    std::string text;
    EventKind kind;
    double hours;
    int watts;
  } cases[] = {
      {kOrder, EventKind::ShutdownOrder, 0, 0},
      {kTrial, EventKind::TrialOrder, 0, 0},
      {Saving("12,50", "60"), EventKind::Saving, 12.5, 60},
      {Saving("0,02", "1500"), EventKind::Saving, 0.02, 1500},
      {kClockBack, EventKind::NoSaving, 0, 80},
      {"Servicio Noctara QLM: Han pasado más de 31 días desde la última orden de apagado; no se suma nada al "
       "ahorro. Total acumulado: 1,00 horas apagado, unos 0,06 kWh ahorrados con 60 W.",
       EventKind::NoSaving, 0, 60},
      {kLogon, EventKind::Other, 0, 0},
      {kStarting, EventKind::Other, 0, 0},
      {kSessionsWarning, EventKind::Other, 0, 0},
      {"Versión de Noctara: 2.0.1.1", EventKind::Other, 0, 0},
      // Not the service's: another program's text, a sentence cut short, a number in another form.
      {"The service entered the running state.", EventKind::NotOurs, 0, 0},
      {"Servicio Noctara QLM: algo que el servicio no dice", EventKind::NotOurs, 0, 0},
      {Saving("12.50", "60"), EventKind::NotOurs, 0, 0},
      {Saving("12,50", "60").substr(0, 80), EventKind::NotOurs, 0, 0},
      {Saving("12,50", "60") + " y más", EventKind::NotOurs, 0, 0},
      {std::string(kOrder) + " ", EventKind::NotOurs, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ServiceEvent read = ReadServiceEvent(c.text);
    EXPECT_EQ(read.kind, c.kind);
    EXPECT_DOUBLE_EQ(read.hoursOff, c.hours);
    EXPECT_EQ(read.watts, c.watts);
  }
}

TEST(InformeServiceEvents, ReadsTheSavingTheServiceItselfWrites) {
  fake::FakeWindows windows;  // its clock: 16 December 2026, 08:00
  windows.clock.SetTicks(0);  // the machine just started
  WriteString(windows.system, sys::RegRoot::LocalMachine, schema::kSavingsKey, schema::kLastOrderTime,
              "2026-12-15 20:30:00");
  const auto report = TakeEnergySavings(windows.system, 85);
  ASSERT_TRUE(report);
  const ServiceEvent read = ReadServiceEvent(report->text);
  EXPECT_EQ(read.kind, EventKind::Saving) << report->text;
  EXPECT_DOUBLE_EQ(read.hoursOff, 11.5);
  EXPECT_EQ(read.watts, 85);
}

TEST(InformeNumbers, SpanishDecimals) {
  EXPECT_EQ(ParseDecimal("0,15"), 0.15);
  EXPECT_EQ(ParseDecimal("0.15"), 0.15);
  EXPECT_EQ(ParseDecimal("12"), 12.0);
  for (const char* bad : {"", ",5", "0,", "1,2,3", "-1", "1 000", "0,15 ", "1e3"}) {
    EXPECT_FALSE(ParseDecimal(bad)) << bad;
  }
  // Past what a double holds: once read as 0, a price that made every saving worth nothing.
  EXPECT_FALSE(ParseDecimal("1" + std::string(400, '0')));
  EXPECT_FALSE(ParseDecimal("0," + std::string(400, '0') + "1"));
  EXPECT_EQ(Decimal(1234.5, 2), "1234,50");
  EXPECT_EQ(Decimal(0.005, 1), "0,0");
  EXPECT_EQ(Decimal(-0.001, 2), "0,00");
}

TEST(InformeExportEnd, OnlyAFileThatEndsWithItsRootsClosingElementIsWhole) {
  const struct {
    const char* tail;
    bool whole;
  } cases[] = {
      {"<Event/></Eventos>", true},      {"</Eventos>\r\n  \n", true}, {"</Eventos  >", true},
      {"<Eventos><Event>", false},       {"</Eventos", false},          {"</Event>", false},
      {"</EventosX>", false},            {"</Eventos>x", false},        {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(EndsWithClosingElement(c.tail, "Eventos"), c.whole) << c.tail;
}

TEST(InformeRecordRanges, ConsecutiveNumbersInAnyOrderMakeOneRangeAndRepeatsAreFound) {
  std::vector<std::uint64_t> numbers(5000);
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] = 1000 + i;
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
  RecordRanges seen;
  for (const std::uint64_t n : numbers) ASSERT_TRUE(seen.Note(n)) << n;
  EXPECT_EQ(seen.RangeCount(), 1u);
  for (const std::uint64_t n : {1000ull, 3500ull, 5999ull}) EXPECT_FALSE(seen.Note(n)) << n;
  EXPECT_TRUE(seen.Note(7000));
  EXPECT_EQ(seen.RangeCount(), 2u);
}

// An export under construction: events of the service and others, as Windows renders them.
struct ExportBuilder {
  std::vector<sys::ExportedEvent> events;
  std::map<std::string, std::uint64_t> nextRecord;

  ExportBuilder& Add(const std::string& pc, const std::string& when, const std::string& text,
                     std::uint32_t level = 4, const std::string& provider = "NoctaraQLM") {
    sys::ExportedEvent event;
    event.provider = provider;
    event.eventId = 1;
    event.level = level;
    event.systemTime = when;
    event.recordId = ++nextRecord[pc];
    event.computer = pc;
    event.data = {text};
    events.push_back(event);
    return *this;
  }
};

class InformeRun : public ::testing::Test {
 protected:
  InformeRun() {
    windows.files.PutDirectory("C:\\informes");
    windows.files.currentDirectory = "C:\\informes";
  }
  Outcome Run(const std::vector<sys::ExportedEvent>& events, std::vector<std::string> switches,
              ExportReading ending = ExportReading::Whole) {
    eventExport.exports["eventos.xml"] = {"Eventos", events, ending};
    switches.insert(switches.begin(), "eventos.xml");
    return RunInforme(windows.files, eventExport, switches);
  }
  std::vector<std::string> CsvLines() const {
    std::vector<std::string> lines;
    std::string csv = windows.files.Content(kCsv);
    EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
    csv.erase(0, 3);
    for (std::size_t at = 0; at < csv.size();) {
      const std::size_t end = csv.find("\r\n", at);
      lines.push_back(csv.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  std::string Html() const { return windows.files.Content(kHtml); }
  static constexpr const char* kCsv = "C:\\informes\\informe-noctara.csv";
  static constexpr const char* kHtml = "C:\\informes\\informe-noctara.html";
  fake::FakeWindows windows;
  fake::FakeEventExport eventExport;
};

// Three PCs over a few days: one that switches off every night, one in trial mode, one that stopped
// reporting; with a warning, an error, and a foreign event.
ExportBuilder School() {
  ExportBuilder b;
  b.Add("AULA1-PC01", "2026-10-05T07:50:00.0000000Z", kStarting)
      .Add("AULA1-PC01", "2026-10-05T18:00:00.0000000Z", kOrder)
      .Add("AULA1-PC01", "2026-10-06T07:30:00.0000000Z", Saving("13,50", "60"))
      .Add("AULA1-PC01", "2026-10-06T18:10:00.0000000Z", kOrder)
      .Add("AULA1-PC01", "2026-10-07T07:40:00.0000000Z", Saving("13,50", "60"))
      .Add("AULA1-PC01", "2026-10-07T07:50:00.0000000Z", kSessionsWarning, 3)
      .Add("AULA2-PC07", "2026-10-05T08:00:00.0000000Z", kLogon)
      .Add("AULA2-PC07", "2026-10-05T19:00:00.0000000Z", kTrial)
      .Add("AULA2-PC07", "2026-10-06T08:00:00.0000000Z", kLogon)
      .Add("AULA2-PC07", "2026-10-14T08:00:00.0000000Z", "Error en el servicio NoctaraQLM: Acceso denegado.", 2)
      .Add("SALA-PROF", "2026-10-05T09:00:00.0000000Z", kLogon)
      .Add("SALA-PROF", "2026-10-05T09:05:00.0000000Z", "Otro programa", 4, "MsiInstaller");
  return b;
}

TEST_F(InformeRun, TotalsAndEveryPcInTheCsv) {
  const Outcome outcome = Run(School().events, {"/precio=0,15"});
  ASSERT_EQ(outcome.exitCode, kWritten) << outcome.error;
  const std::vector<std::string> expected = {
      "Equipo;Último suceso;Órdenes de apagado;Horas apagado;kWh ahorrados;Importe ahorrado;Vatios;"
      "Órdenes en modo de prueba;kWh en modo de prueba;Avisos;Errores",
      "AULA1-PC01;2026-10-07 07:50;2;27,00;1,62;0,24;60;0;0,00;1;0",
      // Trial: from the order that would have been given at 19:00 to the next morning's logon, 13 h at 60 W.
      "AULA2-PC07;2026-10-14 08:00;0;0,00;0,00;0,00;;1;0,78;0;1",
      "SALA-PROF;2026-10-05 09:00;0;0,00;0,00;0,00;;0;0,00;0;0",
      "Total;;2;27,00;1,62;0,24;;1;0,78;1;1",
  };
  EXPECT_EQ(CsvLines(), expected);
  EXPECT_NE(outcome.output.find("kWh ahorrados: 1,62"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("Importe ahorrado: 0,24"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("1 de otros orígenes, 0 con un texto que no es del servicio, 0 repetidos"),
            std::string::npos)
      << outcome.output;
}

TEST_F(InformeRun, ThePageListsPcsNeverSwitchedOffAndPcsGoneSilentWithItsTwoPictures) {
  ASSERT_EQ(Run(School().events, {}).exitCode, kWritten);
  const std::string html = Html();
  const std::size_t neverOff = html.find("PC que nunca se apagan");
  const std::size_t silent = html.find("PC sin sucesos en los 7 días");
  const std::size_t each = html.find("Cada PC");
  ASSERT_TRUE(neverOff < silent && silent < each) << html;
  const std::string neverOffList = html.substr(neverOff, silent - neverOff);
  const std::string silentList = html.substr(silent, each - silent);
  EXPECT_NE(neverOffList.find("AULA2-PC07"), std::string::npos);
  EXPECT_NE(neverOffList.find("SALA-PROF"), std::string::npos);
  EXPECT_EQ(neverOffList.find("AULA1-PC01"), std::string::npos);
  // The export's last event is on the 14th: the first and the third PC have been silent since the 7th.
  EXPECT_NE(silentList.find("AULA1-PC01"), std::string::npos);
  EXPECT_NE(silentList.find("SALA-PROF"), std::string::npos);
  EXPECT_EQ(silentList.find("AULA2-PC07"), std::string::npos);
  std::size_t pictures = 0;
  for (std::size_t at = html.find("<svg"); at != std::string::npos; at = html.find("<svg", at + 1)) ++pictures;
  EXPECT_EQ(pictures, 2u);
  for (const char* outside : {"<script", "http://", "https://", "src="}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
}

TEST_F(InformeRun, APeriodCountsOnlyItsDaysAndEndsWhereItSays) {
  ASSERT_EQ(Run(School().events, {"/desde=2026-10-06", "/hasta=2026-10-06"}).exitCode, kWritten);
  const std::vector<std::string> lines = CsvLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "AULA1-PC01;2026-10-06 18:10;1;13,50;0,81;;60;0;0,00;0;0");
  EXPECT_EQ(lines[2], "AULA2-PC07;2026-10-06 08:00;0;0,00;0,00;;;0;0,00;0;0");
  EXPECT_EQ(lines[3], "Total;;1;13,50;0,81;;;0;0,00;0;0");
}

TEST_F(InformeRun, AClockPutBackNeitherMovesTheLastEventBackNorAddsHours) {
  ExportBuilder b;
  b.Add("PC1", "2026-10-06T07:30:00.0000000Z", Saving("10,00", "80"))
      .Add("PC1", "2026-10-06T18:00:00.0000000Z", kOrder)
      // The PC starts with its clock a day behind: the service adds nothing and says so.
      .Add("PC1", "2026-10-05T07:30:00.0000000Z", kClockBack);
  ASSERT_EQ(Run(b.events, {}).exitCode, kWritten);
  EXPECT_EQ(CsvLines()[1], "PC1;2026-10-06 18:00;1;10,00;0,80;;80;0;0,00;0;0");
}

TEST_F(InformeRun, TrialModeCountsTheSavingItWouldBringAtThePcsOwnWatts) {
  ExportBuilder b;
  b.Add("PC1", "2026-10-05T07:00:00.0000000Z", Saving("1,00", "100"))
      .Add("PC1", "2026-10-05T20:00:00.0000000Z", kTrial)
      .Add("PC1", "2026-10-06T08:00:00.0000000Z", kLogon)  // 12 h at 100 W
      .Add("PC1", "2026-10-06T20:00:00.0000000Z", kTrial)
      .Add("PC1", "2026-11-20T08:00:00.0000000Z", kLogon)  // over 31 days: no night off
      .Add("PC1", "2026-11-20T20:00:00.0000000Z", kTrial);  // nothing after it
  ASSERT_EQ(Run(b.events, {}).exitCode, kWritten);
  EXPECT_EQ(CsvLines()[1], "PC1;2026-11-20 20:00;0;1,00;0,10;;100;3;1,20;0;0");
}

TEST_F(InformeRun, OverlappingExportsCountEachEventOnce) {
  std::vector<sys::ExportedEvent> twice = School().events;
  const std::vector<sys::ExportedEvent> once = twice;
  twice.insert(twice.end(), once.begin() + 2, once.end());
  ASSERT_EQ(Run(once, {}).exitCode, kWritten);
  const std::vector<std::string> fromOnce = CsvLines();
  const Outcome outcome = Run(twice, {});
  ASSERT_EQ(outcome.exitCode, kWritten);
  EXPECT_EQ(CsvLines(), fromOnce);
  // The foreign event's repeat is another foreign one, not a repeat of ours.
  EXPECT_NE(outcome.output.find("2 de otros orígenes, 0 con un texto que no es del servicio, 9 repetidos"),
            std::string::npos)
      << outcome.output;
  EXPECT_NE(Html().find("9 repetidos"), std::string::npos);
}

TEST_F(InformeRun, TextsNotOursAreSkippedAndCounted) {
  ExportBuilder b;
  b.Add("PC1", "2026-10-05T18:00:00.0000000Z", kOrder)
      .Add("PC1", "2026-10-05T18:01:00.0000000Z", "Servicio Noctara QLM: texto desconocido", 2)
      .Add("PC1", "not a time", kOrder);
  const Outcome outcome = Run(b.events, {});
  ASSERT_EQ(outcome.exitCode, kWritten);
  EXPECT_EQ(CsvLines()[1], "PC1;2026-10-05 18:00;1;0,00;0,00;;;0;0,00;0;0");
  EXPECT_NE(outcome.output.find("0 de otros orígenes, 2 con un texto que no es del servicio, 0 repetidos"),
            std::string::npos)
      << outcome.output;
}

TEST_F(InformeRun, AnExportThatCannotBeReadWholeWritesNothingAndLeavesTheLastReport) {
  const struct {
    ExportReading ending;
    int exitCode;
    const char* said;
  } cases[] = {
      {ExportReading::CutOff, kExportUnreadable, "está cortada"},
      {ExportReading::Malformed, kExportUnreadable, "XML erróneo"},
      {ExportReading::NotAnExport, kExportUnreadable, "No es una exportación"},
      {ExportReading::Missing, kExportUnreadable, "No se puede abrir"},
      {ExportReading::Stalled, kExportUnreadable, "ha dejado de avanzar"},
      {ExportReading::ReaderUnavailable, kNoXmlReader, "XmlLite"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    windows.files.PutFile(kCsv, "the last report");
    windows.files.RemoveTree(kHtml);
    // A reader that fails half-way has already handed over the events before the fault.
    const Outcome outcome = Run(School().events, {}, c.ending);
    EXPECT_EQ(outcome.exitCode, c.exitCode);
    EXPECT_NE(outcome.error.find(c.said), std::string::npos) << outcome.error;
    EXPECT_EQ(windows.files.Content(kCsv), "the last report");
    EXPECT_FALSE(windows.files.Exists(kHtml));
    EXPECT_FALSE(windows.files.Exists(std::string(kCsv) + ".tmp"));
    EXPECT_FALSE(windows.files.Exists(std::string(kHtml) + ".tmp"));
  }
}

TEST_F(InformeRun, AReportFileThatCannotBeWrittenReplacesNeither) {
  windows.files.PutFile(kHtml, "the last page");
  const Outcome outcome = Run(School().events, {"/csv=C:\\no-such-folder\\informe.csv"});
  EXPECT_EQ(outcome.exitCode, kNotWritten);
  EXPECT_NE(outcome.error.find("C:\\no-such-folder\\informe.csv"), std::string::npos) << outcome.error;
  EXPECT_EQ(windows.files.Content(kHtml), "the last page");
  EXPECT_FALSE(windows.files.Exists(std::string(kHtml) + ".tmp"));
}

TEST_F(InformeRun, AFileThatMayNotBeReplacedLeavesBothLastReportsAsTheyWere) {
  const struct {
    const char* what;
    std::vector<std::string> switches;
    std::function<void(fake::FakeFiles&)> arrange;
  } cases[] = {
      {"a folder in the CSV's place", {"/csv=C:\\informes\\carpeta"},
       [](fake::FakeFiles& files) { files.PutDirectory("C:\\informes\\carpeta"); }},
      {"a read-only CSV", {}, [](fake::FakeFiles& files) { files.SetFileAttributes(kCsv, sys::fileattribute::kReadOnly); }},
      {"one file named twice", {"/csv=C:\\INFORMES\\informe-noctara.HTML"}, [](fake::FakeFiles&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    windows.files.entries.clear();
    windows.files.PutDirectory("C:\\informes");
    windows.files.PutFile(kHtml, "the last page");
    windows.files.PutFile(kCsv, "the last report");
    c.arrange(windows.files);
    const auto before = windows.files.entries.size();
    EXPECT_EQ(Run(School().events, c.switches).exitCode, kNotWritten);
    EXPECT_EQ(windows.files.Content(kHtml), "the last page");
    EXPECT_EQ(windows.files.Content(kCsv), "the last report");
    EXPECT_EQ(windows.files.entries.size(), before) << "nothing left beside them";
  }
}

TEST_F(InformeRun, AnExistingReportIsReplacedWhenTheNewOneIsWhole) {
  windows.files.PutFile(kCsv, "the last report");
  ASSERT_EQ(Run(School().events, {"/html=C:\\informes\\pagina.html"}).exitCode, kWritten);
  EXPECT_EQ(CsvLines().size(), 5u);
  EXPECT_NE(windows.files.Content("C:\\informes\\pagina.html").find("<svg"), std::string::npos);
  EXPECT_FALSE(windows.files.Exists(std::string(kCsv) + ".tmp"));
}

TEST_F(InformeRun, ValencianTexts) {
  const Outcome outcome = Run(School().events, {"/idioma=valenciano"});
  ASSERT_EQ(outcome.exitCode, kWritten);
  EXPECT_EQ(CsvLines()[0],
            "Equip;Últim esdeveniment;Ordres d'apagada;Hores apagat;kWh estalviats;Import estalviat;Watts;"
            "Ordres en mode de prova;kWh en mode de prova;Avisos;Errors");
  EXPECT_NE(Html().find("<html lang=\"ca-ES-valencia\">"), std::string::npos);
  EXPECT_NE(Html().find("PC que no s&#39;apaguen mai"), std::string::npos);
  EXPECT_NE(outcome.output.find("Informe escrit en "), std::string::npos);
}

TEST_F(InformeRun, NamesFromTheExportAreWrittenAsText) {
  ExportBuilder b;
  b.Add("<script>x</script>&;\"", "2026-10-05T18:00:00.0000000Z", kOrder);
  ASSERT_EQ(Run(b.events, {}).exitCode, kWritten);
  EXPECT_EQ(Html().find("<script"), std::string::npos);
  EXPECT_NE(Html().find("&lt;script&gt;x&lt;/script&gt;&amp;;&quot;"), std::string::npos);
  EXPECT_EQ(CsvLines()[1].substr(0, 25), "\"<script>x</script>&;\"\"\";");
}

TEST_F(InformeRun, ACommandLineItRefusesReadsNothingAndWritesNothing) {
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"a.xml", "b.xml"},
      {"a.xml", "/desde=2026-13-01"},
      {"a.xml", "/hasta=2026-02-30"},
      {"a.xml", "/desde=2026-10-07", "/hasta=2026-10-06"},
      {"a.xml", "/precio=0,15€"},
      {"a.xml", "/precio="},
      {"a.xml", "/idioma=ingles"},
      {"a.xml", "/formato=pdf"},
      {"a.xml", "/csv"},
  };
  for (const auto& arguments : refused) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    const Outcome outcome = RunInforme(windows.files, eventExport, arguments);
    EXPECT_EQ(outcome.exitCode, kBadCommandLine);
    EXPECT_NE(outcome.error.find("Uso: informe.exe"), std::string::npos) << outcome.error;
  }
  EXPECT_EQ(eventExport.readings, 0);
  EXPECT_FALSE(windows.files.Exists(kCsv));
  const Outcome usage = RunInforme(windows.files, eventExport, {"/?"});
  EXPECT_EQ(usage.exitCode, kWritten);
  EXPECT_NE(usage.output.find("Código de salida"), std::string::npos);
  EXPECT_EQ(eventExport.readings, 0);
}

}  // namespace
}  // namespace noctara::informe
