// Damaged profile records, by the table: the user's record and the default profile with values
// missing, of every other type and size, or out of range, a date that is no date, a record that is
// a registry link; each case through the service's logon and the profile tool's window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "service/ApplyLogonProfile.h"
#include "service/IdleShutdownService.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/FixedSeedCases.h"
#include "tests/unit/ProfileToolTest.h"

namespace noctara {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<std::pair<int, std::string>>;

const std::string kRoot = "\\SOFTWARE\\QLM\\Noctara";
const std::string kProfiles = kRoot + "\\Perfil_Energetico";
const std::string kDefaults = kProfiles + "\\Config_Defecto";
const std::string kPolicyDefaults = "\\SOFTWARE\\Policies\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto";
const std::string kRecord = kProfiles + "\\Usuarios\\ana";
const std::string kLinkTarget = "\\SOFTWARE\\QLM\\Otro";
const std::string kScript = "C:\\Program Files\\QLM\\Noctara\\powercfg_qlmenergy.cmd";
const std::string kUserSid = "S-1-5-21-7-7-7-1001";

// The eight values in external order, with the sound numbers each record holds.
const std::array<const char*, 8> kNames = {"Monitor_AC", "Monitor_DC", "Disco_AC", "Disco_DC",
                                           "Susp_AC",    "Susp_DC",    "Hib_AC",   "Hib_DC"};
const std::array<std::int32_t, 8> kOwnNumbers = {21, 22, 23, 24, 25, 26, 27, 28};
const std::array<std::int32_t, 8> kDefaultNumbers = {10, 5, 15, 10, 20, 15, 30, 20};
// The profile tool's boxes and up-downs, in the same order.
const std::array<std::pair<const char*, const char*>, 8> kBoxes = {{{"GPMonE2", "GPMonE3"},
                                                                    {"GPMonE6", "GPMonE7"},
                                                                    {"GPDiscoE2", "GPDiscoE3"},
                                                                    {"GPDiscoE6", "GPDiscoE7"},
                                                                    {"GPSuspE2", "GPSuspE3"},
                                                                    {"GPSuspE6", "GPSuspE7"},
                                                                    {"GPHibE2", "GPHibE3"},
                                                                    {"GPHibE6", "GPHibE7"}}};

Bytes Dword(std::int64_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  return {static_cast<std::uint8_t>(bits), static_cast<std::uint8_t>(bits >> 8), static_cast<std::uint8_t>(bits >> 16),
          static_cast<std::uint8_t>(bits >> 24)};
}

Bytes Text(const std::string& text, bool terminated = true) {
  Bytes bytes(text.begin(), text.end());
  if (terminated) bytes.push_back(0);
  return bytes;
}

// How the programs must take a stored value.
enum class Reads { Own, Number, Missing, WrongType, OutOfRange };

// One way a value is stored: Own is the field's own sound number; Number and OutOfRange a REG_DWORD
// of number; the rest as type and data.
struct ValueForm {
  const char* what;
  Reads reads;
  std::int32_t number = 0;
  std::uint32_t type = 0;
  Bytes data;
};

ValueForm Numbered(const char* what, Reads reads, std::int32_t number) { return {what, reads, number, 0, {}}; }
ValueForm Raw(const char* what, std::uint32_t type, Bytes data) {
  return {what, Reads::WrongType, 0, type, std::move(data)};
}

std::vector<ValueForm> ValueForms() {
  const std::string megabyte(1 << 20, '7');
  return {
      Numbered("its own number", Reads::Own, 0),
      Numbered("0, never", Reads::Number, 0),
      Numbered("a day, the longest", Reads::Number, 1440),
      Numbered("a minute over a day", Reads::OutOfRange, 1441),
      Numbered("-1", Reads::OutOfRange, -1),
      Numbered("the least DWORD", Reads::OutOfRange, INT_MIN),
      Numbered("the greatest DWORD", Reads::OutOfRange, INT_MAX),
      Numbered("missing", Reads::Missing, 0),
      Raw("a number as text", sys::regtype::kSz, Text("25")),
      Raw("empty text", sys::regtype::kSz, Text("")),
      Raw("text without its NUL", sys::regtype::kSz, Text("25", false)),
      Raw("text of a megabyte", sys::regtype::kSz, Text(megabyte)),
      Raw("expandable text", sys::regtype::kExpandSz, Text("%25%")),
      Raw("binary of four bytes", sys::regtype::kBinary, Dword(25)),
      Raw("empty binary", sys::regtype::kBinary, {}),
      Raw("a QWORD", 11, {25, 0, 0, 0, 0, 0, 0, 0}),
      Raw("a REG_DWORD of two bytes", sys::regtype::kDword, {25, 0}),
      Raw("a REG_DWORD of eight bytes", sys::regtype::kDword, {25, 0, 0, 0, 0, 0, 0, 0}),
      Raw("an empty REG_DWORD", sys::regtype::kDword, {}),
      Raw("a big-endian DWORD", 5, {0, 0, 0, 25}),
      Raw("a multi-string", sys::regtype::kMultiSz, {'2', '5', 0, '9', 0, 0}),
      Raw("REG_NONE", sys::regtype::kNone, {}),
      Raw("a type of no name", 0x4E43, Dword(25)),
  };
}

// The user's "fecha", which marks a whole record: only a string type with text before its NUL.
struct DateForm {
  const char* what;
  bool marksRecord;
  bool absent;
  std::uint32_t type;
  Bytes data;
};

std::vector<DateForm> DateForms() {
  return {
      {"a date", true, false, sys::regtype::kSz, Text("01/09/2026 9:30:00")},
      {"no date", false, true, 0, {}},
      {"an empty date", false, false, sys::regtype::kSz, Text("")},
      {"a date that begins with NUL", false, false, sys::regtype::kSz, {0, '1', 0}},
      {"a date without its NUL", true, false, sys::regtype::kSz, Text("01/09/2026", false)},
      {"a date of a megabyte", true, false, sys::regtype::kSz, Text(std::string(1 << 20, '1'))},
      {"a date as a number", false, false, sys::regtype::kDword, Dword(7)},
      {"a date as binary", false, false, sys::regtype::kBinary, Text("01/09/2026")},
      {"a date as a multi-string", false, false, sys::regtype::kMultiSz, {'1', 0, 0}},
  };
}

// What stands at the user's record's place.
enum class RecordPlace { Key, Link, Nothing };

struct RecordCase {
  std::string name;
  std::array<std::size_t, 8> own{};       // a ValueForm for each of the user's values
  std::size_t date = 0;                   // a DateForm
  RecordPlace place = RecordPlace::Key;
  std::array<std::size_t, 8> defaults{};  // a ValueForm for each default value
  bool defaultsByPolicy = false;          // the default's forms stored as policies over sound values
};

const std::vector<ValueForm>& Forms() {
  static const std::vector<ValueForm> forms = ValueForms();
  return forms;
}
const std::vector<DateForm>& Dates() {
  static const std::vector<DateForm> dates = DateForms();
  return dates;
}

// Every form once in the user's record and once in the default, each at a field of the
// generator's choice, then combinations: most values sound, a few damaged at once.
std::vector<RecordCase> GeneratedCases() {
  samples::FixedSeed seed(5);
  std::vector<RecordCase> cases;
  for (std::size_t form = 1; form < Forms().size(); ++form) {
    RecordCase own;
    own.name = std::string("the user's ") + Forms()[form].what;
    own.own[seed.Below(8)] = form;
    cases.push_back(own);
    RecordCase defaults;
    defaults.name = std::string("the default's ") + Forms()[form].what;
    defaults.defaults[seed.Below(8)] = form;
    defaults.defaultsByPolicy = seed.OneIn(2);
    defaults.place = RecordPlace::Nothing;
    cases.push_back(defaults);
  }
  for (std::size_t date = 1; date < Dates().size(); ++date) {
    RecordCase dated;
    dated.name = std::string("a record with ") + Dates()[date].what;
    dated.date = date;
    dated.own[seed.Below(8)] = 1 + seed.Below(Forms().size() - 1);
    cases.push_back(dated);
  }
  const std::size_t combinations = samples::GeneratedCases(40);
  for (std::size_t n = 0; n < combinations; ++n) {
    RecordCase mixed;
    mixed.name = "combination " + std::to_string(n);
    for (std::size_t& form : mixed.own) form = seed.OneIn(2) ? 0 : seed.Below(Forms().size());
    for (std::size_t& form : mixed.defaults) form = seed.Below(4) != 0 ? 0 : seed.Below(Forms().size());
    mixed.date = seed.Below(3) != 0 ? 0 : seed.Below(Dates().size());
    const std::size_t place = seed.Below(10);
    mixed.place = place == 0 ? RecordPlace::Link : place == 1 ? RecordPlace::Nothing : RecordPlace::Key;
    mixed.defaultsByPolicy = seed.OneIn(3);
    cases.push_back(mixed);
  }
  return cases;
}

void Store(fake::FakeRegistry& registry, const std::string& key, const std::string& name, const ValueForm& form,
           std::int32_t ownNumber) {
  switch (form.reads) {
    case Reads::Own:
      registry.SetDword(key, name, ownNumber);
      return;
    case Reads::Number:
    case Reads::OutOfRange:
      registry.SetDword(key, name, form.number);
      return;
    case Reads::Missing:
      return;
    case Reads::WrongType:
      registry.SetRaw(key, name, form.type, form.data);
      return;
  }
}

// The number a form gives in a record, or 0 for one the programs cannot take.
std::int32_t Taken(const ValueForm& form, std::int32_t ownNumber) {
  if (form.reads == Reads::Own) return ownNumber;
  return form.reads == Reads::Number ? form.number : 0;
}

// The default profile in effect, by the case alone: a missing policy leaves the sound own value.
std::array<std::int32_t, 8> DefaultsInEffect(const RecordCase& c) {
  std::array<std::int32_t, 8> values{};
  for (std::size_t i = 0; i < 8; ++i) {
    const ValueForm& form = Forms()[c.defaults[i]];
    values[i] = c.defaultsByPolicy && form.reads == Reads::Missing ? kDefaultNumbers[i] : Taken(form, kDefaultNumbers[i]);
  }
  return values;
}

bool RecordIsRead(const RecordCase& c) { return c.place == RecordPlace::Key && Dates()[c.date].marksRecord; }

// The registry as the case leaves it, over an office installation.
void Arrange(fake::FakeRegistry& registry, const RecordCase& c) {
  for (std::size_t i = 0; i < 8; ++i) {
    if (c.defaultsByPolicy) {
      registry.SetDword(kDefaults, kNames[i], kDefaultNumbers[i]);
      Store(registry, kPolicyDefaults, kNames[i], Forms()[c.defaults[i]], kDefaultNumbers[i]);
    } else {
      Store(registry, kDefaults, kNames[i], Forms()[c.defaults[i]], kDefaultNumbers[i]);
    }
  }
  if (c.place == RecordPlace::Nothing) return;
  const std::string key = c.place == RecordPlace::Link ? kLinkTarget : kRecord;
  registry.CreateKeyPath(key);
  for (std::size_t i = 0; i < 8; ++i) Store(registry, key, kNames[i], Forms()[c.own[i]], kOwnNumbers[i]);
  const DateForm& date = Dates()[c.date];
  if (!date.absent) registry.SetRaw(key, "fecha", date.type, date.data);
  if (c.place == RecordPlace::Link) registry.MakeLink(kRecord, kLinkTarget);
}

// Every value of a key as stored, its type and bytes, the key itself even when it is a link.
std::vector<std::tuple<std::string, std::uint32_t, Bytes>> Snapshot(fake::FakeRegistry& registry,
                                                                    const std::string& key) {
  std::vector<std::tuple<std::string, std::uint32_t, Bytes>> values;
  sys::Handle handle = sys::kNoHandle;
  if (registry.OpenKeyNoLink(sys::RegRoot::LocalMachine, key, sys::keyaccess::kRead, &handle) !=
      sys::error::kSuccess) {
    return values;
  }
  for (const std::string& name : registry.ValueNames(key)) {
    std::uint32_t type = 0;
    Bytes data;
    registry.QueryValue(handle, name, &type, &data);
    values.emplace_back(name, type, data);
  }
  registry.CloseKey(handle);
  return values;
}

std::string Summary(const std::array<std::int32_t, 8>& values) {
  std::string text = "Parámetros del perfil de ahorro energético: ";
  for (std::size_t i = 0; i < 8; ++i) {
    text += (i == 0 ? "[" : ", [") + std::string(kNames[i]) + ", " + std::to_string(values[i]) + "]";
  }
  return text;
}

std::vector<std::uint8_t> ShippedVistaScript() {
  std::ifstream in(std::string(NOCTARA_SOURCE_DIR) + "/kit/powercfg_qlmenergy_vista_w7.cmd", std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The service of an office PC, started over the case's registry, with "ana" logged on.
struct OfficeService {
  explicit OfficeService(const RecordCase& c) {
    auto& registry = windows.registry;
    registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
    registry.SetDword(kRoot, "iniciar_servicio", 1);
    registry.SetDword(kRoot, "log_inicio", 0);
    registry.SetDword(kRoot, "apagado_automatico", 0);
    registry.SetDword(kProfiles, "aplicar_perfil_energetico", 1);
    registry.SetDword(kProfiles, "aplicar_al_iniciar_sesion", 1);
    registry.SetDword(kProfiles, "aplicar_perfil_sin_ahorro", 0);
    registry.SetDword(kProfiles, "log_perfil_energetico", 1);
    registry.SetString(kProfiles, "Tipo_Instalacion", "Despacho");
    Arrange(registry, c);
    windows.files.PutFile(kScript, ShippedVistaScript());
    windows.sessions.consoleUserSid = kUserSid;
  }

  Events TakeEvents() {
    Events events;
    for (const auto& event : windows.eventLog.events) events.emplace_back(event.type, event.strings.at(0));
    windows.eventLog.events.clear();
    return events;
  }

  fake::FakeWindows windows;
  ServiceControlQueue controls;
  IdleShutdownService service{windows.system, controls};
};

Events StartWarnings(const RecordCase& c) {
  Events events;
  for (std::size_t i = 0; i < 8; ++i) {
    const ValueForm& form = Forms()[c.defaults[i]];
    const std::string value = std::string("Servicio Noctara QLM: El valor ") + kNames[i];
    if (form.reads == Reads::WrongType) {
      events.emplace_back(kEventWarning, value + " no está guardado con el tipo que le corresponde; se toma 0.");
    } else if (form.reads == Reads::OutOfRange) {
      events.emplace_back(kEventWarning,
                          value + " (" + std::to_string(form.number) + ") está fuera de rango; se toma 0.");
    }
  }
  return events;
}

// The one warning a read record with damaged values gives, or none.
Events RecordWarnings(const RecordCase& c) {
  std::string faults;
  for (std::size_t i = 0; i < 8; ++i) {
    const ValueForm& form = Forms()[c.own[i]];
    std::string fault;
    if (form.reads == Reads::Missing) fault = " no está";
    if (form.reads == Reads::WrongType) fault = " no está guardado como número (REG_DWORD)";
    if (form.reads == Reads::OutOfRange) fault = " (" + std::to_string(form.number) + ") no está entre 0 y 1440";
    if (!fault.empty()) faults += (faults.empty() ? "" : "; ") + std::string(kNames[i]) + fault;
  }
  if (faults.empty()) return {};
  return {{kEventWarning, "El usuario ANA tiene en su perfil energético valores que no son tiempos válidos; se "
                          "aplican como 0 (nunca): " +
                              faults + "."}};
}

TEST(ProfileRecordDamageTest, TheServiceSaysTheDamageAppliesWhatItCanTakeAndGoesOn) {
  for (const RecordCase& c : GeneratedCases()) {
    SCOPED_TRACE(c.name);
    OfficeService office(c);
    auto& registry = office.windows.registry;
    const auto recordBefore = Snapshot(registry, kRecord);
    const auto targetBefore = Snapshot(registry, kLinkTarget);
    ASSERT_NO_THROW(office.service.ServiceStart());
    Events startWarnings;
    for (const auto& event : office.TakeEvents()) {
      if (event.first == kEventWarning) startWarnings.push_back(event);
    }
    EXPECT_EQ(startWarnings, StartWarnings(c));
    const std::array<std::int32_t, 8> defaults = DefaultsInEffect(c);

    ASSERT_NO_THROW(ApplyLogonProfile(office.service, InteractiveAccount{"ana", "S-1-5-21-7-7-7-1001"}));

    std::array<std::int32_t, 8> applied = defaults;
    Events events;
    if (c.place == RecordPlace::Link) {
      events.emplace_back(kEventWarning, "El usuario ANA tiene como perfil energético un enlace del Registro, que no "
                                         "se sigue: se aplica el perfil por defecto.");
    } else if (RecordIsRead(c)) {
      events.emplace_back(kEventInformation, "El usuario ANA ya tenía un perfil anterior que será respetado.");
      for (const auto& warning : RecordWarnings(c)) events.push_back(warning);
      for (std::size_t i = 0; i < 8; ++i) applied[i] = Taken(Forms()[c.own[i]], kOwnNumbers[i]);
    } else {
      events.emplace_back(kEventInformation, "El usuario ANA es nuevo y no tiene perfil energético previo.");
    }
    events.emplace_back(kEventInformation, Summary(applied));
    EXPECT_EQ(office.TakeEvents(), events);

    std::string command = "cmd.exe /c \"" + kScript + "\"";
    for (std::int32_t value : applied) {
      EXPECT_TRUE(value >= 0 && value <= 1440) << value;
      command += " " + std::to_string(value);
    }
    ASSERT_EQ(office.windows.sessions.started.size(), 1u);
    EXPECT_EQ(office.windows.sessions.started[0].commandLine, command);

    // A record read is left as it was; one that is none is written whole with the default; a link
    // is written through by nobody.
    EXPECT_EQ(Snapshot(registry, kLinkTarget), targetBefore);
    if (c.place == RecordPlace::Link || RecordIsRead(c)) {
      EXPECT_EQ(Snapshot(registry, kRecord), recordBefore);
    } else {
      for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(registry.ValueType(kRecord, kNames[i]), sys::regtype::kDword) << kNames[i];
        EXPECT_EQ(registry.GetDword(kRecord, kNames[i]), defaults[i]) << kNames[i];
      }
      EXPECT_EQ(registry.ValueType(kRecord, "fecha"), sys::regtype::kSz);
      EXPECT_EQ(registry.GetString(kRecord, "fecha"), "16/12/2026 8:00:00");
    }
    EXPECT_EQ(office.windows.OpenHandles(), 0);
  }
}

TEST(ProfileRecordDamageTest, TheProfileToolOpensWithTheValuesItCanTake) {
  for (const RecordCase& c : GeneratedCases()) {
    SCOPED_TRACE(c.name);
    profiletool::OfficeTool tool;
    auto& registry = tool.windows.registry;
    // The installation's sound defaults make way for the case's.
    for (const char* name : kNames) profiletool::RemoveValue(registry, kDefaults, name);
    Arrange(registry, c);
    ASSERT_NO_THROW(tool.Open());
    EXPECT_TRUE(tool.view.Messages().empty());

    // The tool reads the values whatever the date says: its own where sound and not 0, else the
    // default's; a link is read as the key it is, which holds none.
    const std::array<std::int32_t, 8> defaults = DefaultsInEffect(c);
    for (std::size_t i = 0; i < 8; ++i) {
      const std::int32_t own = c.place == RecordPlace::Key ? Taken(Forms()[c.own[i]], kOwnNumbers[i]) : 0;
      const std::int32_t shown = own != 0 ? own : defaults[i];
      EXPECT_EQ(tool.Text(kBoxes[i].first), std::to_string(shown)) << kNames[i];
      EXPECT_EQ(tool.Find(kBoxes[i].second).Position(), std::clamp(shown, 5, 60)) << kNames[i];
    }
    EXPECT_EQ(tool.windows.OpenHandles(), 0);
  }
}

}  // namespace
}  // namespace noctara
