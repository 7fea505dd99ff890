#pragma once
// What the report's tests share: the service's sentences, an export under construction, a school
// of three PCs, and a run of the report over the fake Windows with its files read back.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "informe/Informe.h"
#include "tests/fake/FakeEventExport.h"
#include "tests/fake/FakeWindows.h"

namespace noctara::informe {

using sys::ExportReading;

inline constexpr const char* kOrder = "Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador.";
inline constexpr const char* kTrial = "Servicio Noctara QLM: Modo de prueba. Se habría dado la orden de apagar el ordenador.";
inline constexpr const char* kLogon = "Servicio Noctara QLM: Inicio de Sesión de alumno";
inline constexpr const char* kStarting = "Iniciando el servicio de Noctara de la QLM ...";
inline constexpr const char* kClockBack =
    "Servicio Noctara QLM: La última orden de apagado consta como posterior a la hora actual (el reloj se ha "
    "atrasado); no se suma nada al ahorro. Total acumulado: 30,00 horas apagado, unos 2,40 kWh ahorrados con 80 W.";
inline constexpr const char* kSessionsWarning =
    "Servicio Noctara QLM: No se puede obtener la lista de sesiones de Windows (servicio de Terminal Server "
    "detenido). El apagado solo comprobará si hay un escritorio abierto.";

// The service's saving event: hours off this time, the running total, the watts.
inline std::string Saving(const std::string& hours, const std::string& watts) {
  return "Servicio Noctara QLM: El ordenador ha estado apagado " + hours +
         " horas desde la última orden de apagado. Total acumulado: 100,00 horas apagado, unos 6,00 kWh ahorrados "
         "con " +
         watts + " W.";
}

// An export under construction: events of the service and others, as Windows renders them.
struct ExportBuilder {
  std::vector<sys::ExportedEvent> events;
  std::map<std::string, std::uint64_t> nextRecord;

  // The PC's next events take numbers from first on (a log cleared, a PC re-imaged).
  ExportBuilder& NumbersFrom(const std::string& pc, std::uint64_t first) {
    nextRecord[pc] = first - 1;
    return *this;
  }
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
    eventExport.exports["eventos.xml"] = {events, ending, std::nullopt};
    switches.insert(switches.begin(), "eventos.xml");
    return RunInforme(windows.files, eventExport, switches);
  }
  // Every line of the CSV, its sections apart by an empty line.
  std::vector<std::string> AllCsvLines() const {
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
  // The CSV's section n: 0 the PCs and their totals, 1 the rooms, 2 the reasons that kept PCs on.
  std::vector<std::string> CsvSection(int n) const {
    std::vector<std::string> section;
    for (const std::string& line : AllCsvLines()) {
      if (line.empty()) {
        --n;
      } else if (n == 0) {
        section.push_back(line);
      }
    }
    return section;
  }
  std::vector<std::string> CsvLines() const { return CsvSection(0); }
  std::string Html() const { return windows.files.Content(kHtml); }
  static constexpr const char* kCsv = "C:\\informes\\informe-noctara.csv";
  static constexpr const char* kHtml = "C:\\informes\\informe-noctara.html";
  fake::FakeWindows windows;
  fake::FakeEventExport eventExport;
};

// Three PCs over a few days: one that switches off every night, one in trial mode, one that stopped
// reporting; with a warning, an error, and a foreign event.
inline ExportBuilder School() {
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

}  // namespace noctara::informe
