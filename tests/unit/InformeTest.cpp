#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/windows/ExportEnd.h"
#include "informe/EventTimes.h"
#include "informe/FleetTally.h"
#include "informe/Informe.h"
#include "informe/RecordRuns.h"
#include "informe/ServiceEvents.h"
#include "informe/SpanishNumbers.h"
#include "service/EnergySavings.h"
#include "tests/unit/InformeRun.h"

namespace noctara::informe {
namespace {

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
      {kStarting, EventKind::Start, 0, 0},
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

TEST(InformeExportEnd, AFileIsWholeOnlyWhenItEndsWithAClosingElementWhoseNameItGives) {
  const struct {
    const char* tail;
    std::optional<std::string> closing;
  } cases[] = {
      {"<Event/></Eventos>", "Eventos"},
      {"</Eventos>\r\n  \n", "Eventos"},
      {"</Eventos  >", "Eventos"},
      {"</Sucesos>", "Sucesos"},  // another /e: name
      {"</RenderingInfo></Event>\r\n", "Event"},  // events without a root
      {"</ev:Event>", "ev:Event"},
      {"<Eventos><Event>", std::nullopt},
      {"</Eventos", std::nullopt},
      {"</Eventos>x", std::nullopt},
      {"<Eventos/>", std::nullopt},
      {"Eventos>", std::nullopt},
      {"</>", std::nullopt},
      {"</1a>", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ClosingElementAtEnd(c.tail), c.closing) << c.tail;
}

TEST(InformeRecordRuns, OnlyAnEventInsideBothSpansOfARunIsARepeat) {
  constexpr std::int64_t kDay = 24 * 60 * 60;
  const std::int64_t october = 1790000000, november = october + 31 * kDay;
  const struct {
    const char* what;
    std::vector<std::pair<std::uint64_t, std::int64_t>> events;  // record, time
    std::vector<bool> isNew;
    std::size_t runs;
  } cases[] = {
      {"the same event twice", {{5, october}, {5, october}}, {true, false}, 1},
      {"a log cleared: its numbers again a month later",
       {{1, october}, {2, october + 60}, {1, november}, {2, november + 60}},
       {true, true, true, true},
       2},
      {"two exports that overlap",
       {{10, october}, {13, october + 60}, {16, october + 120}, {13, october + 60}, {16, october + 120}, {19, october + 180}},
       {true, true, true, false, false, true},
       1},
      {"the later export first", {{16, october + 120}, {19, october + 180}, {10, october}, {16, october + 120}},
       {true, true, true, false},
       2},
      {"a clock put back: an earlier time, the numbers going on",
       {{10, october}, {11, october - kDay}, {12, october - kDay + 60}, {11, october - kDay}},
       {true, true, true, false},
       1},
      {"a re-imaged PC whose numbers pass the old ones",
       {{1, october}, {900, october + kDay}, {1, november}, {901, november + kDay}, {900, october + kDay}},
       {true, true, true, true, false},
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RecordRuns runs;
    std::vector<bool> isNew;
    for (const auto& [record, time] : c.events) isNew.push_back(runs.Note(record, time));
    EXPECT_EQ(isNew, c.isNew);
    EXPECT_EQ(runs.RunCount(), c.runs);
  }
}

TEST_F(InformeRun, TotalsAndEveryPcInTheCsv) {
  const Outcome outcome = Run(School().events, {"/precio=0,15"});
  ASSERT_EQ(outcome.exitCode, kWritten) << outcome.error;
  const std::vector<std::string> expected = {
      "Equipo;Último suceso;Órdenes de apagado;Horas apagado;kWh ahorrados;Importe ahorrado;Vatios;"
      "Órdenes en modo de prueba;kWh en modo de prueba;Avisos;Errores;Sucesos no plausibles;"
      "Sala;Hibernaciones con la sesión abierta;Horas hibernado;kWh ahorrados hibernando;kg de CO2 evitados",
      "AULA1-PC01;2026-10-07 07:50;2;27,00;1,62;0,24;60;0;0,00;1;0;0;AULA1;0;0,00;0,00;",
      // Trial: from the order that would have been given at 19:00 to the next morning's logon, 13 h at 60 W.
      "AULA2-PC07;2026-10-14 08:00;0;0,00;0,00;0,00;;1;0,78;0;1;0;AULA2;0;0,00;0,00;",
      "SALA-PROF;2026-10-05 09:00;0;0,00;0,00;0,00;;0;0,00;0;0;0;SALA;0;0,00;0,00;",
      "Total;;2;27,00;1,62;0,24;;1;0,78;1;1;0;;0;0,00;0,00;",
  };
  EXPECT_EQ(CsvLines(), expected);
  EXPECT_NE(outcome.output.find("kWh ahorrados: 1,62"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("Importe ahorrado: 0,24"), std::string::npos) << outcome.output;
  EXPECT_NE(outcome.output.find("1 de otros orígenes, 0 con un texto que no es del servicio, 0 repetidos"),
            std::string::npos)
      << outcome.output;
}

TEST_F(InformeRun, ThePageListsPcsNeverSwitchedOffAndPcsGoneSilentWithItsPictures) {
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
  EXPECT_EQ(pictures, 3u) << "the weeks, the rooms and the PCs";
  for (const char* outside : {"<script", "http://", "https://", "src="}) {
    EXPECT_EQ(html.find(outside), std::string::npos) << outside;
  }
}

TEST_F(InformeRun, APeriodCountsOnlyItsDaysAndEndsWhereItSays) {
  ASSERT_EQ(Run(School().events, {"/desde=2026-10-06", "/hasta=2026-10-06"}).exitCode, kWritten);
  const std::vector<std::string> lines = CsvLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "AULA1-PC01;2026-10-06 18:10;1;13,50;0,81;;60;0;0,00;0;0;0;AULA1;0;0,00;0,00;");
  EXPECT_EQ(lines[2], "AULA2-PC07;2026-10-06 08:00;0;0,00;0,00;;;0;0,00;0;0;0;AULA2;0;0,00;0,00;");
  EXPECT_EQ(lines[3], "Total;;1;13,50;0,81;;;0;0,00;0;0;0;;0;0,00;0,00;");
}

TEST_F(InformeRun, AClockPutBackNeitherMovesTheLastEventBackNorAddsHours) {
  ExportBuilder b;
  b.Add("PC1", "2026-10-06T07:30:00.0000000Z", Saving("10,00", "80"))
      .Add("PC1", "2026-10-06T18:00:00.0000000Z", kOrder)
      // The PC starts with its clock a day behind: the service adds nothing and says so.
      .Add("PC1", "2026-10-05T07:30:00.0000000Z", kClockBack);
  ASSERT_EQ(Run(b.events, {}).exitCode, kWritten);
  EXPECT_EQ(CsvLines()[1], "PC1;2026-10-06 18:00;1;10,00;0,80;;80;0;0,00;0;0;0;sin sala;0;0,00;0,00;");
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
  EXPECT_EQ(CsvLines()[1], "PC1;2026-11-20 20:00;0;1,00;0,10;;100;3;1,20;0;0;0;sin sala;0;0,00;0,00;");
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

TEST_F(InformeRun, RecordNumbersThatStartAgainAreNewEventsAndOnlyTrueRepeatsAreSkipped) {
  ExportBuilder b;
  b.Add("PC1", "2026-10-05T18:00:00.0000000Z", kOrder)  // numbers 1 and 2 in October
      .Add("PC1", "2026-10-06T18:00:00.0000000Z", kOrder)
      .NumbersFrom("PC1", 1)  // the log cleared: 1 and 2 again in November
      .Add("PC1", "2026-11-05T18:00:00.0000000Z", kOrder)
      .Add("PC1", "2026-11-06T18:00:00.0000000Z", kOrder);
  std::vector<sys::ExportedEvent> events = b.events;
  events.push_back(b.events[3]);  // November's export given twice, in part
  const Outcome outcome = Run(events, {});
  ASSERT_EQ(outcome.exitCode, kWritten) << outcome.error;
  EXPECT_EQ(CsvLines()[1], "PC1;2026-11-06 18:00;4;0,00;0,00;;;0;0,00;0;0;0;sin sala;0;0,00;0,00;");
  EXPECT_NE(outcome.output.find(", 1 repetidos"), std::string::npos) << outcome.output;
}

// A real Application log: other programs' events take the numbers between ours, and sit between
// ours in an export of the whole log. What the report keeps to find repeats stays one run.
TEST(InformeFleetTally, MemoryForRepeatsStaysFlatOnAnInterleavedLog) {
  FleetTally tally(Period{});
  sys::ExportedEvent ours, other;
  ours.provider = kServiceSource;
  ours.computer = other.computer = "AULA1-PC01";
  other.provider = "MsiInstaller";
  other.data = {"Instalación completada."};
  for (int n = 0; n < 60000; ++n) {
    other.recordId = 3 * n + 1;
    other.systemTime = "2026-10-05T08:00:00.0000000Z";
    tally.Add(other);
    ours.recordId = 3 * n + 2;
    ours.data = {n % 2 == 0 ? kLogon : kOrder};
    const std::int64_t when = 1790000000 + 60 * n;
    ours.systemTime = DateTimeText(when).replace(10, 1, "T") + ":00.0000000Z";
    tally.Add(ours);
  }
  const PcTally& pc = tally.Pcs().at("AULA1-PC01");
  EXPECT_EQ(pc.orders, 30000);
  EXPECT_EQ(tally.SkippedEvents().duplicates, 0);
  EXPECT_EQ(pc.seen.RunCount(), 1u);
}

// Any logged-on user may write an event under the service's source name: values the service never
// writes are left out of the sums and counted per PC.
TEST_F(InformeRun, ImplausibleSavingsAreLeftOutAndCounted) {
  const struct {
    const char* what;
    std::string text;
    bool plausible;
  } cases[] = {
      {"the hours since the order", Saving("14,00", "60"), true},
      {"more hours than since the order", Saving("14,10", "60"), false},
      {"over 31 days", Saving("745,00", "60"), false},
      {"the fewest watts", Saving("14,00", "1"), true},
      {"the most watts", Saving("14,00", "2000"), true},
      {"no watts", Saving("14,00", "0"), false},
      {"too many watts", Saving("14,00", "2001"), false},
      {"a saving that adds nothing at too many watts",
       "Servicio Noctara QLM: Han pasado más de 31 días desde la última orden de apagado; no se suma nada al "
       "ahorro. Total acumulado: 1,00 horas apagado, unos 0,06 kWh ahorrados con 99999 W.",
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ExportBuilder b;
    b.Add("PC1", "2026-10-05T18:00:00.0000000Z", kOrder)
        .Add("PC1", "2026-10-06T08:00:00.0000000Z", c.text)  // 14 hours after the order
        .Add("PC1", "2026-10-06T08:10:00.0000000Z", kLogon);
    ASSERT_EQ(Run(b.events, {}).exitCode, kWritten);
    const std::vector<std::string> lines = CsvLines();
    if (c.plausible) {
      EXPECT_NE(lines[1].find(";0;sin sala;"), std::string::npos) << lines[1];
    } else {
      EXPECT_EQ(lines[1], "PC1;2026-10-06 08:10;1;0,00;0,00;;;0;0,00;0;0;1;sin sala;0;0,00;0,00;");
      EXPECT_EQ(lines[2], "Total;;1;0,00;0,00;;;0;0,00;0;0;1;;0;0,00;0,00;");
    }
  }
  // Earlier than the PC's previous event, or than its order (exports out of order): no sign.
  ExportBuilder b;
  b.Add("PC1", "2026-10-07T18:00:00.0000000Z", kOrder).Add("PC1", "2026-10-06T08:00:00.0000000Z", Saving("14,00", "60"));
  ASSERT_EQ(Run(b.events, {}).exitCode, kWritten);
  EXPECT_EQ(CsvLines()[1], "PC1;2026-10-07 18:00;1;14,00;0,84;;60;0;0,00;0;0;0;sin sala;0;0,00;0,00;");
  EXPECT_NE(Html().find("Sucesos no plausibles"), std::string::npos);
}

TEST_F(InformeRun, TextsNotOursAreSkippedAndCounted) {
  ExportBuilder b;
  b.Add("PC1", "2026-10-05T18:00:00.0000000Z", kOrder)
      .Add("PC1", "2026-10-05T18:01:00.0000000Z", "Servicio Noctara QLM: texto desconocido", 2)
      .Add("PC1", "not a time", kOrder);
  const Outcome outcome = Run(b.events, {});
  ASSERT_EQ(outcome.exitCode, kWritten);
  EXPECT_EQ(CsvLines()[1], "PC1;2026-10-05 18:00;1;0,00;0,00;;;0;0,00;0;0;0;sin sala;0;0,00;0,00;");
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
      {ExportReading::NotAnExport, kExportUnreadable, "No es una exportación de sucesos (elementos <Event>)"},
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
    int exitCode;
  } cases[] = {
      {"a folder in the CSV's place", {"/csv=C:\\informes\\carpeta"},
       [](fake::FakeFiles& files) { files.PutDirectory("C:\\informes\\carpeta"); }, kNotWritten},
      {"a read-only CSV", {}, [](fake::FakeFiles& files) { files.SetFileAttributes(kCsv, sys::fileattribute::kReadOnly); },
       kNotWritten},
      // Refused as a command line before anything is read.
      {"one file named twice", {"/csv=C:\\INFORMES\\informe-noctara.HTML"}, [](fake::FakeFiles&) {}, kBadCommandLine},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    windows.files.entries.clear();
    windows.files.PutDirectory("C:\\informes");
    windows.files.PutFile(kHtml, "the last page");
    windows.files.PutFile(kCsv, "the last report");
    c.arrange(windows.files);
    const auto before = windows.files.entries.size();
    EXPECT_EQ(Run(School().events, c.switches).exitCode, c.exitCode);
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

// An output that is the export or the other output, however it is spelled, is refused before
// anything is read or written.
TEST_F(InformeRun, AnOutputThatIsTheExportOrTheOtherOutputIsRefusedAndNothingIsWritten) {
  const struct {
    std::vector<std::string> switches;
    bool refused;
  } cases[] = {
      {{"/csv=eventos.xml"}, true},
      {{"/csv=C:\\informes\\EVENTOS.XML"}, true},
      {{"/html=.\\eventos.xml"}, true},
      {{"/html=C:\\informes\\..\\informes\\eventos.xml"}, true},
      {{"/csv=C:/informes/eventos.xml"}, true},
      {{"/csv=C:\\otra\\segundo-nombre.xml"}, true},  // a second name of the export (a hard link)
      {{"/html=a.html", "/csv=a.html"}, true},
      {{"/html=A.HTML", "/csv=C:\\informes\\a.html"}, true},
      {{"/html=a.html.", "/csv=a.html"}, true},
      {{"/html=existente.txt", "/csv=C:\\informes\\EXISTENTE.txt"}, true},
      {{"/html=a.html", "/csv=a.csv"}, false},
      {{"/csv=C:\\otra\\eventos.xml"}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.switches));
    windows.files.entries.clear();
    windows.files.PutDirectory("C:\\informes");
    windows.files.PutDirectory("C:\\otra");
    windows.files.PutFile("C:\\informes\\eventos.xml", "<Eventos/>");
    windows.files.PutHardLink("C:\\otra\\segundo-nombre.xml", "C:\\informes\\eventos.xml");
    windows.files.PutFile("C:\\informes\\existente.txt", "de alguien");
    const std::size_t entries = windows.files.entries.size();
    eventExport.readings = 0;
    const Outcome outcome = Run(School().events, c.switches);
    if (c.refused) {
      EXPECT_EQ(outcome.exitCode, kBadCommandLine);
      EXPECT_NE(outcome.error.find("es la exportación de sucesos o el otro fichero"), std::string::npos)
          << outcome.error;
      EXPECT_EQ(eventExport.readings, 0);
      EXPECT_EQ(windows.files.entries.size(), entries);
      EXPECT_EQ(windows.files.Content("C:\\informes\\eventos.xml"), "<Eventos/>");
      EXPECT_EQ(windows.files.Content("C:\\informes\\existente.txt"), "de alguien");
    } else {
      EXPECT_EQ(outcome.exitCode, kWritten) << outcome.error;
    }
  }
}

TEST_F(InformeRun, AFileCalledAsTheTemporaryOrTheSetAsideOneIsNeverWrittenOver) {
  windows.files.PutFile(kCsv, "the last report");
  windows.files.PutFile(std::string(kCsv) + ".old", "an old copy of somebody's");
  windows.files.PutFile(std::string(kCsv) + ".tmp", "somebody's");
  windows.files.PutFile(std::string(kHtml) + ".tmp", "somebody else's");
  windows.files.PutFile(std::string(kHtml) + ".1.tmp", "and another");
  ASSERT_EQ(Run(School().events, {}).exitCode, kWritten);
  EXPECT_EQ(CsvLines().size(), 5u);
  EXPECT_NE(Html().find("<svg"), std::string::npos);
  EXPECT_EQ(windows.files.Content(std::string(kCsv) + ".tmp"), "somebody's");
  EXPECT_EQ(windows.files.Content(std::string(kHtml) + ".tmp"), "somebody else's");
  EXPECT_EQ(windows.files.Content(std::string(kHtml) + ".1.tmp"), "and another");
  EXPECT_FALSE(windows.files.Exists(std::string(kCsv) + ".1.tmp"));
  EXPECT_FALSE(windows.files.Exists(std::string(kHtml) + ".2.tmp"));
  EXPECT_EQ(windows.files.Content(std::string(kCsv) + ".old"), "an old copy of somebody's");
  EXPECT_FALSE(windows.files.Exists(std::string(kCsv) + ".1.old")) << "the last report set aside, then gone";
}

TEST_F(InformeRun, ValencianTexts) {
  const Outcome outcome = Run(School().events, {"/idioma=valenciano"});
  ASSERT_EQ(outcome.exitCode, kWritten);
  EXPECT_EQ(CsvLines()[0],
            "Equip;Últim esdeveniment;Ordres d'apagada;Hores apagat;kWh estalviats;Import estalviat;Watts;"
            "Ordres en mode de prova;kWh en mode de prova;Avisos;Errors;Esdeveniments no plausibles;"
            "Sala;Hibernacions amb la sessió oberta;Hores hibernat;kWh estalviats hibernant;kg de CO2 evitats");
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
