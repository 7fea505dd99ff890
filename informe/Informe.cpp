/*
 * Runs the report tool from start to end. It reads and checks the command line into a Request,
 * streams the event export through a FleetTally, turns the tally into ReportContent, writes the
 * HTML and CSV files, and returns an Outcome whose exit code and texts the caller prints. Every
 * refusal puts the usage text after its error. Order matters: the language is read before any
 * other check so that every message uses it, the tally is closed before ContentOf reads it, and no
 * file is written unless the export was read whole.
 */
#include "informe/Informe.h"

#include <variant>

#include "common/text/CommandSwitches.h"
#include "common/text/Text.h"
#include "informe/CsvReport.h"
#include "informe/EventTimes.h"
#include "informe/ExportWalk.h"
#include "informe/FleetTally.h"
#include "informe/HtmlReport.h"
#include "informe/InformeTexts.h"
#include "informe/OutputPlaces.h"
#include "informe/ReportFiles.h"
#include "informe/SpanishNumbers.h"

namespace noctara::informe {
namespace {

// Default output names, joined to the current directory when /html= or /csv= is absent.
constexpr const char* kDefaultHtml = "informe-noctara.html";
constexpr const char* kDefaultCsv = "informe-noctara.csv";
// A currency's sign or code ("€", "EUR"), not a sentence: the page puts it beside every amount.
constexpr std::size_t kLongestCurrency = 8;

// What an accepted command line asks for: the export path, both output paths, the period in
// seconds for the tally, and the options the pages use.
struct Request {
  std::string input, html, csv;
  Period period;
  ReportOptions options;
};

// Exit code 2 with nothing on standard output; the error is followed by CRLF and the usage text in
// the same language.
Outcome Refused(const std::string& error, Language language) {
  return {kBadCommandLine, "", error + "\r\n" + TextOf(InformeText::Usage, language)};
}

// The command line, or the outcome that refuses it.
std::variant<Request, Outcome> ReadRequest(sys::Files& files, const std::vector<std::string>& arguments) {
  std::vector<std::string> switchArguments;
  std::vector<std::string> inputs;
  for (const std::string& argument : arguments) {
    // Arguments starting with / or - are switches. Everything else, an empty argument included,
    // counts as an input, so an empty argument beside a path is refused as a second input.
    const bool isSwitch = !argument.empty() && (argument[0] == '/' || argument[0] == '-');
    (isSwitch ? switchArguments : inputs).push_back(argument);
  }
  const CommandSwitches switches = ReadSwitches(switchArguments, {{"html", true},
                                                                  {"csv", true},
                                                                  {"desde", true},
                                                                  {"hasta", true},
                                                                  {"precio", true},
                                                                  {"moneda", true},
                                                                  {"co2", true},
                                                                  {"salas", true},
                                                                  {"idioma", true}});
  Request request;
  ReportOptions& options = request.options;
  // Read before anything else so that every later message, the usage text included, is in the
  // chosen language. AsciiLower makes "VALENCIANO" match; an unknown name is refused in the
  // language options start with.
  if (switches.Has("idioma")) {
    const std::string language = AsciiLower(switches.given.at("idioma"));
    if (language == "valenciano") {
      options.language = Language::Valencian;
    } else if (language != "castellano") {
      return Refused(TextOf(InformeText::ErrorBadLanguage, options.language) + switches.given.at("idioma"),
                     options.language);
    }
  }
  const Language l = options.language;
  // A usage request comes before switch errors and missing inputs. It exits with code 0 and puts
  // the usage on standard output.
  if (switches.usage) return Outcome{kWritten, TextOf(InformeText::Usage, l), ""};
  if (!switches.error.empty()) return Refused(switches.error, l);
  if (inputs.empty()) return Refused(TextOf(InformeText::ErrorNoInput, l), l);
  // The refusal names the second input: for "a.xml b.xml" it shows b.xml.
  if (inputs.size() > 1) return Refused(TextOf(InformeText::ErrorTwoInputs, l) + inputs[1], l);
  request.input = inputs.front();
  // Both bounds are parsed the same way. The period gets the seconds, and the date text is kept as
  // typed for the page.
  for (const auto& [name, bound] : {std::pair{"desde", &request.period.from}, std::pair{"hasta", &request.period.to}}) {
    if (!switches.Has(name)) continue;
    const std::string& date = switches.given.at(name);
    const std::optional<std::int64_t> day = SecondsOfDate(date);
    if (!day) return Refused(TextOf(InformeText::ErrorBadDate, l) + date, l);
    *bound = *day;
    (std::string(name) == "desde" ? options.from : options.to) = date;
  }
  // /hasta= names the last day counted: the period ends when that day does.
  if (request.period.to) *request.period.to += kDaySeconds;
  // This runs after /hasta= was moved one kDaySeconds later. With desde and hasta on the same day,
  // from < from + kDaySeconds, so the request passes; desde a day after hasta is refused.
  if (request.period.from && request.period.to && *request.period.from >= *request.period.to) {
    return Refused(TextOf(InformeText::ErrorBadPeriod, l), l);
  }
  if (switches.Has("precio")) {
    // An empty result from ParseDecimal refuses the value; the usage text shows comma decimals
    // such as 0,15.
    options.price = ParseDecimal(switches.given.at("precio"));
    if (!options.price) return Refused(TextOf(InformeText::ErrorBadPrice, l) + switches.given.at("precio"), l);
  }
  if (switches.Has("moneda")) {
    const std::string currency = switches.given.at("moneda");
    // Length counts the bytes of the argument string, so 1 to kLongestCurrency (8) bytes are
    // accepted.
    if (currency.empty() || currency.size() > kLongestCurrency) {
      return Refused(TextOf(InformeText::ErrorBadCurrency, l) + currency, l);
    }
    options.currency = currency;
  }
  if (switches.Has("co2")) {
    options.co2 = ParseDecimal(switches.given.at("co2"));
    if (!options.co2) return Refused(TextOf(InformeText::ErrorBadCo2, l) + switches.given.at("co2"), l);
  }
  // Every file read, the export plus any rooms file, so that neither output may be one of them.
  std::vector<std::string> readFrom = {request.input};
  if (switches.Has("salas")) {
    const std::string& path = switches.given.at("salas");
    std::vector<std::uint8_t> bytes;
    if (!files.ReadFile(path, &bytes)) return Refused(TextOf(InformeText::ErrorBadRooms, l) + path, l);
    int badLine = 0;
    // When Read leaves options.rooms empty, badLine holds the offending line, reported as
    // path:line.
    options.rooms = RoomList::Read({bytes.begin(), bytes.end()}, &badLine);
    if (!options.rooms) {
      return Refused(TextOf(InformeText::ErrorBadRoomLine, l) + path + ":" + std::to_string(badLine), l);
    }
    readFrom.push_back(path);
  }
  const std::string folder = files.GetCurrentDirectory();
  request.html = switches.Has("html") ? switches.given.at("html") : JoinPath(folder, kDefaultHtml);
  request.csv = switches.Has("csv") ? switches.given.at("csv") : JoinPath(folder, kDefaultCsv);
  // Compares each output with the files read and with the other output, and names the first output
  // that matches.
  if (const std::optional<std::string> clash = OutputThatClashes(files, readFrom, request.html, request.csv)) {
    return Refused(TextOf(InformeText::ErrorSameFile, l) + *clash, l);
  }
  return request;
}

// Maps a failed reading to an exit code. ReaderUnavailable gets kNoXmlReader and a message without
// the path; the named failures, and any other value through default, get kExportUnreadable with
// the path.
Outcome Unreadable(sys::ExportReading reading, const std::string& path, Language l) {
  switch (reading) {
    case sys::ExportReading::Missing:
      return {kExportUnreadable, "", TextOf(InformeText::ErrorMissing, l) + path};
    case sys::ExportReading::NotAnExport:
      return {kExportUnreadable, "", TextOf(InformeText::ErrorNotAnExport, l) + path};
    case sys::ExportReading::CutOff:
      return {kExportUnreadable, "", TextOf(InformeText::ErrorCutOff, l) + path};
    case sys::ExportReading::Stalled:
      return {kExportUnreadable, "", TextOf(InformeText::ErrorStalled, l) + path};
    case sys::ExportReading::ReaderUnavailable:
      return {kNoXmlReader, "", TextOf(InformeText::ErrorReaderUnavailable, l)};
    default:
      return {kExportUnreadable, "", TextOf(InformeText::ErrorMalformed, l) + path};
  }
}

// The console summary, in CRLF-ended lines. The hibernation lines appear only when there was at
// least one hibernation, and money and CO2 only when their factors were given, figured from
// SavedKwh() as on the page.
std::string Summary(const ReportContent& content, const FleetTally& tally, const ReportOptions& options) {
  const Language l = options.language;
  const Totals& t = content.totals;
  std::string summary = std::string(TextOf(InformeText::PcsSeen, l)) + ": " + std::to_string(t.pcs) + "\r\n" +
                        TextOf(InformeText::ShutdownOrders, l) + ": " + std::to_string(t.orders) + "\r\n" +
                        TextOf(InformeText::HoursOff, l) + ": " + Decimal(t.hoursOff, 2) + "\r\n" +
                        TextOf(InformeText::KwhSaved, l) + ": " + Decimal(t.kwh, 2) + "\r\n";
  if (t.hibernations > 0) {
    summary += std::string(TextOf(InformeText::Hibernations, l)) + ": " + std::to_string(t.hibernations) + "\r\n" +
               TextOf(InformeText::HibernatedKwh, l) + ": " + Decimal(t.hibernatedKwh, 2) + "\r\n";
  }
  if (options.price) {
    summary +=
        std::string(TextOf(InformeText::MoneySaved, l)) + ": " + Decimal(t.SavedKwh() * *options.price, 2) + "\r\n";
  }
  if (options.co2) {
    summary += std::string(TextOf(InformeText::Co2Saved, l)) + ": " + Decimal(t.SavedKwh() * *options.co2, 2) + "\r\n";
  }
  const Skipped& skipped = tally.SkippedEvents();
  summary += std::string(TextOf(InformeText::SkippedHeading, l)) + ": " + std::to_string(skipped.otherSources) + " " +
             TextOf(InformeText::SkippedOtherSources, l) + ", " + std::to_string(skipped.notOurs) + " " +
             TextOf(InformeText::SkippedNotOurs, l) + ", " + std::to_string(skipped.duplicates) + " " +
             TextOf(InformeText::SkippedDuplicates, l) + ".\r\n";
  return summary;
}

}  // namespace

Outcome RunInforme(sys::Files& files, sys::EventExport& eventExport, const std::vector<std::string>& arguments) {
  std::variant<Request, Outcome> read = ReadRequest(files, arguments);
  // A refusal is returned as is; past this line the variant holds a Request.
  if (Outcome* refused = std::get_if<Outcome>(&read)) return *refused;
  const Request& request = std::get<Request>(read);
  const Language l = request.options.language;

  // The tally is built with the requested period and gets each event through tally.Add as
  // WalkEvents finds it in the export.
  FleetTally tally(request.period);
  const sys::ExportReading reading =
      eventExport.ReadExport(request.input, [&tally](sys::XmlPullReader& nodes, const std::string& root) {
        return WalkEvents(nodes, root, [&tally](const sys::ExportedEvent& event) { tally.Add(event); });
      });
  // Any reading short of Whole stops here, before Close and before any file is written.
  if (reading != sys::ExportReading::Whole) return Unreadable(reading, request.input, l);
  // Close comes after the last event and before ContentOf reads the tally.
  tally.Close();

  const ReportContent content = ContentOf(tally, request.options.rooms);
  std::string failed;
  // Both pages are built first and handed to WriteReplacing together. On failure, failed holds
  // what could not be written.
  if (!WriteReplacing(files,
                      {{request.html, HtmlReport(content, tally, request.options)},
                       {request.csv, CsvReport(content, request.options)}},
                      &failed)) {
    // Exit code 5 still puts the summary on standard output, so the figures are shown even when a
    // file could not be written.
    return {kNotWritten, Summary(content, tally, request.options), TextOf(InformeText::ErrorNotWritten, l) + failed};
  }
  // On success, the summary is followed by the two paths written.
  return {kWritten,
          Summary(content, tally, request.options) + TextOf(InformeText::WrittenTo, l) + request.html + ", " +
              request.csv + "\r\n",
          ""};
}

}  // namespace noctara::informe
