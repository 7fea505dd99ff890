#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "common/windows/SystemError.h"
#include "service/ApplyLogonProfile.h"
#include "service/IdleShutdownService.h"
#include "tests/fake/FakeWindows.h"
#include "tests/unit/ProfileSamples.h"

namespace noctara {
namespace {

using Events = std::vector<std::pair<int, std::string>>;

const std::string kRoot = "\\SOFTWARE\\QLM\\Noctara";
const std::string kProfiles = kRoot + "\\Perfil_Energetico";
const std::string kUserKey = kProfiles + "\\Usuarios\\José";
const std::string kScript = "C:\\Program Files\\QLM\\Noctara\\powercfg_qlmenergy.cmd";
const std::string kUserSid = "S-1-5-21-7-7-7-1001";
const std::string kUser = "José";
const InteractiveAccount kJose{kUser, kUserSid};

const PowerProfile kDefault = samples::DistinctTimeouts(10);
const PowerProfile kOwn = samples::DistinctTimeouts(20);

const std::string kNewUser = "El usuario JOSé es nuevo y no tiene perfil energético previo.";
const std::string kReturningUser = "El usuario JOSé ya tenía un perfil anterior que será respetado.";
const std::string kModified = "No se puede aplicar el perfil. El script ha sido modificado.";
const std::string kWrongType = "Tipo de instalación erróneo.";

std::vector<std::uint8_t> ShippedVistaScript() {
  std::ifstream in(std::string(NOCTARA_SOURCE_DIR) + "/kit/powercfg_qlmenergy_vista_w7.cmd", std::ios::binary);
  EXPECT_TRUE(in.is_open());
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string CommandFor(const PowerProfile& profile) {
  return "cmd.exe /c \"" + kScript + "\" " + samples::ExternalText(profile);
}

// A service started over a fake Windows configured as the installer leaves it, with José logged
// on at the console and the Vista/7 script installed (or altered).
class LoggedOnService {
 public:
  LoggedOnService(const std::string& installation, bool returning, bool noSaving, bool logProfiles, bool intact) {
    auto& registry = windows.registry;
    registry.SetString("\\Software\\Microsoft\\Windows\\CurrentVersion", "ProgramFilesDir", "C:\\Program Files");
    registry.SetDword(kRoot, "iniciar_servicio", 1);
    registry.SetDword(kRoot, "log_inicio", 0);
    registry.SetDword(kRoot, "apagado_automatico", 0);
    registry.SetDword(kProfiles, "aplicar_perfil_energetico", 1);
    registry.SetDword(kProfiles, "aplicar_al_iniciar_sesion", 1);
    registry.SetDword(kProfiles, "aplicar_perfil_sin_ahorro", noSaving ? 1 : 0);
    registry.SetDword(kProfiles, "log_perfil_energetico", logProfiles ? 1 : 0);
    registry.SetString(kProfiles, "Tipo_Instalacion", installation);
    samples::Store(registry, kProfiles + "\\Config_Defecto", kDefault);
    if (returning) {
      samples::Store(registry, kUserKey, kOwn);
      registry.SetString(kUserKey, "fecha", "01/09/2026 9:30:00");
    }
    std::vector<std::uint8_t> script = ShippedVistaScript();
    if (!intact) script[script.size() / 3] ^= 0x20;
    windows.files.PutFile(kScript, script);
    windows.sessions.consoleUserSid = kUserSid;

    service.ServiceStart();
    windows.eventLog.events.clear();
  }

  Events TypesAndTexts() const {
    Events events;
    for (const auto& event : windows.eventLog.events) events.emplace_back(event.type, event.strings.at(0));
    return events;
  }
  std::vector<std::string> CommandLines() const {
    std::vector<std::string> lines;
    for (const auto& started : windows.sessions.started) lines.push_back(started.commandLine);
    return lines;
  }

  fake::FakeWindows windows;
  ServiceControlQueue controls;
  IdleShutdownService service{windows.system, controls};
};

TEST(ApplyLogonProfileTest, ChoosesAppliesStoresAndReportsByInstallationType) {
  const std::string kDefaultSummary = ProfileSummary(kDefault);
  const std::string kOwnSummary = ProfileSummary(kOwn);
  const std::string kZeroSummary = ProfileSummary(PowerProfile());
  enum class Applied { Nothing, Default, Own, Zeros };
  enum class Record { None, Default, Own };
  struct Row {
    const char* name;
    const char* installation;
    bool returning, noSaving, logProfiles, intact;
    Events events;
    Applied applied;
    Record record;
  };
  const Row rows[] = {
      {"office, new user", "Despacho", false, false, true, true,
       {{kEventInformation, kNewUser}, {kEventInformation, kDefaultSummary}}, Applied::Default, Record::Default},
      {"office, new user, altered script", "Despacho", false, false, true, false,
       {{kEventInformation, kNewUser}, {kEventError, kModified}}, Applied::Nothing, Record::Default},
      {"office, new user, no logging", "Despacho", false, false, false, true, {}, Applied::Default, Record::Default},
      {"office, returning user", "Despacho", true, false, true, true,
       {{kEventInformation, kReturningUser}, {kEventInformation, kOwnSummary}}, Applied::Own, Record::Own},
      {"office, returning user, no logging", "Despacho", true, false, false, true, {}, Applied::Own, Record::Own},
      {"office, returning user, altered script, no logging", "Despacho", true, false, false, false,
       {{kEventError, kModified}}, Applied::Nothing, Record::Own},
      {"office ignores no-saving, returning", "Despacho", true, true, true, true,
       {{kEventInformation, kReturningUser}, {kEventInformation, kOwnSummary}}, Applied::Own, Record::Own},
      {"office ignores no-saving, new", "Despacho", false, true, false, true, {}, Applied::Default, Record::Default},
      {"classroom", "Aula", false, false, true, true, {{kEventInformation, kDefaultSummary}}, Applied::Default,
       Record::None},
      {"classroom, no saving", "Aula", false, true, true, true, {{kEventInformation, kZeroSummary}}, Applied::Zeros,
       Record::None},
      {"classroom, no saving, no logging, altered script", "Aula", false, true, false, false,
       {{kEventError, kModified}}, Applied::Nothing, Record::None},
      {"classroom leaves a user's record alone", "aula", true, false, false, true, {}, Applied::Default, Record::Own},
      {"type with a trailing blank", "aula ", false, false, true, true, {{kEventError, kWrongType}},
       Applied::Nothing, Record::None},
      {"office type with a trailing blank", "Despacho ", false, false, false, true, {{kEventError, kWrongType}},
       Applied::Nothing, Record::None},
      {"no type", "", true, false, true, true, {{kEventError, kWrongType}}, Applied::Nothing, Record::Own},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    LoggedOnService logon(row.installation, row.returning, row.noSaving, row.logProfiles, row.intact);
    ApplyLogonProfile(logon.service, kJose);

    EXPECT_EQ(logon.TypesAndTexts(), row.events);

    std::vector<std::string> expectedCommands;
    if (row.applied == Applied::Default) expectedCommands.push_back(CommandFor(kDefault));
    if (row.applied == Applied::Own) expectedCommands.push_back(CommandFor(kOwn));
    if (row.applied == Applied::Zeros) expectedCommands.push_back(CommandFor(PowerProfile()));
    EXPECT_EQ(logon.CommandLines(), expectedCommands);
    for (const auto& started : logon.windows.sessions.started) EXPECT_EQ(started.userSid, kUserSid);

    const auto& registry = logon.windows.registry;
    switch (row.record) {
      case Record::None:
        EXPECT_FALSE(registry.KeyExists(kUserKey));
        break;
      case Record::Default:
        EXPECT_EQ(samples::Fields(samples::Stored(registry, kUserKey)), samples::Fields(kDefault));
        EXPECT_EQ(registry.GetString(kUserKey, "fecha"), "16/12/2026 8:00:00");
        break;
      case Record::Own:
        EXPECT_EQ(samples::Fields(samples::Stored(registry, kUserKey)), samples::Fields(kOwn));
        EXPECT_EQ(registry.GetString(kUserKey, "fecha"), "01/09/2026 9:30:00");
        break;
    }
    EXPECT_EQ(logon.windows.OpenHandles(), 0);
  }
}

TEST(ApplyLogonProfileTest, AnUnknownProgramFilesFolderIsSaidAsTheFailedReadAndNothingIsApplied) {
  LoggedOnService logon("Aula", false, false, true, true);
  logon.windows.registry.Refuse(sys::RegRoot::LocalMachine, "\\Software\\Microsoft\\Windows\\CurrentVersion",
                                fake::FakeRegistry::Refusal::Open);
  ApplyLogonProfile(logon.service, kJose);
  EXPECT_EQ(logon.TypesAndTexts(),
            (Events{{kEventInformation,
                     "Error al leer en Registro, función GetRegistryData: Clave: "
                     "\\Software\\Microsoft\\Windows\\CurrentVersion"},
                    {kEventError, kModified}}));
  EXPECT_TRUE(logon.CommandLines().empty());
  EXPECT_EQ(logon.windows.OpenHandles(), 0);
}

TEST(ApplyLogonProfileTest, ReturningUsersMissingValuesAreAppliedAsNever) {
  LoggedOnService logon("Despacho", false, false, false, true);
  logon.windows.registry.SetString(kUserKey, "fecha", "01/09/2026 9:30:00");
  logon.windows.registry.SetDword(kUserKey, "Susp_AC", 25);
  ApplyLogonProfile(logon.service, kJose);
  PowerProfile stored;
  stored.Susp_AC = 25;
  EXPECT_EQ(logon.CommandLines(), std::vector<std::string>{CommandFor(stored)});
}

TEST(ApplyLogonProfileTest, ARefusedWriteOfANewUsersRecordReachesTheCaller) {
  // A record whose "fecha" is no text: the user counts as new and his record is rewritten.
  LoggedOnService logon("Despacho", false, false, true, true);
  logon.windows.registry.SetDword(kUserKey, "fecha", 1);
  logon.windows.registry.Refuse(sys::RegRoot::LocalMachine, kUserKey, fake::FakeRegistry::Refusal::ValueWrite);
  EXPECT_THROW(ApplyLogonProfile(logon.service, kJose), SystemError);
  EXPECT_EQ(logon.CommandLines(), std::vector<std::string>{CommandFor(kDefault)}) << "applied before storing";
  EXPECT_EQ(logon.windows.OpenHandles(), 0);
}

TEST(ApplyLogonProfileTest, ARecordCutOffBeforeItsDateIsWrittenAgainWithTheDefault) {
  LoggedOnService logon("Despacho", false, false, true, true);
  // Three values of a write that stopped there: the rest would be applied as never.
  logon.windows.registry.SetDword(kUserKey, "Monitor_AC", 7);
  logon.windows.registry.SetDword(kUserKey, "Monitor_DC", 8);
  logon.windows.registry.SetDword(kUserKey, "Disco_AC", 9);
  ApplyLogonProfile(logon.service, kJose);
  EXPECT_EQ(logon.CommandLines(), std::vector<std::string>{CommandFor(kDefault)});
  EXPECT_EQ(samples::Fields(samples::Stored(logon.windows.registry, kUserKey)), samples::Fields(kDefault));
  EXPECT_EQ(logon.windows.registry.ValueNames(kUserKey).back(), "fecha") << "the date written last";
}

TEST(ApplyLogonProfileTest, ARecordThatIsARegistryLinkIsNeitherReadNorWrittenThrough) {
  const std::string target = "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
  const std::string linked = "El usuario JOSé tiene como perfil energético un enlace del Registro, que no se sigue: se "
                             "aplica el perfil por defecto.";
  struct Case {
    const char* what;
    bool targetHoldsARecord;
  };
  const Case cases[] = {{"a link to a key with no record: no record written there", false},
                        {"a link to a key that looks like a record: not read", true}};
  for (const Case& c : cases) {
    LoggedOnService logon("Despacho", false, false, true, true);
    auto& registry = logon.windows.registry;
    registry.CreateKeyPath(target);
    if (c.targetHoldsARecord) {
      samples::Store(registry, target, kOwn);
      registry.SetString(target, "fecha", "01/09/2026 9:30:00");
    }
    registry.MakeLink(kUserKey, target);
    const std::vector<std::string> targetValues = registry.ValueNames(target);
    ApplyLogonProfile(logon.service, kJose);
    EXPECT_EQ(logon.TypesAndTexts(), (Events{{kEventWarning, linked}, {kEventInformation, ProfileSummary(kDefault)}}))
        << c.what;
    EXPECT_EQ(logon.CommandLines(), std::vector<std::string>{CommandFor(kDefault)}) << c.what;
    EXPECT_EQ(registry.ValueNames(target), targetValues) << c.what;
    EXPECT_EQ(registry.ValueNames(kUserKey), std::vector<std::string>{sys::kLinkValueName}) << c.what;
    EXPECT_EQ(logon.windows.OpenHandles(), 0) << c.what;
  }
}

// A key below the records is its maker's: only one José, an administrator or the system made is
// his record; one another account made in his name, before his first logon, gives him the default.
TEST(ApplyLogonProfileTest, ARecordAnotherAccountMadeInTheUsersNameGivesTheDefaultWithAWarning) {
  const std::string ofAnother =
      "Servicio Noctara QLM: El perfil energético de JOSé no es de ese usuario (lo creó otra cuenta); se aplica el "
      "perfil por defecto.";
  const std::string pupil = "S-1-5-21-7-7-7-1005";
  const sys::AccessList closed{true, {{sys::acetype::kDeny, 0, sys::keyaccess::kAllAccess, sys::sid::kEveryone}}};
  struct Case {
    const char* who;
    std::string owner;
    std::optional<sys::AccessList> list;
    bool his;
  };
  const Case cases[] = {
      {"José himself, with the profile tool", kUserSid, std::nullopt, true},
      {"the Administrators", sys::sid::kAdministrators, std::nullopt, true},
      {"the system, at his first logon", sys::sid::kLocalSystem, std::nullopt, true},
      {"a pupil", pupil, std::nullopt, false},
      {"a pupil who closed it to everybody", pupil, closed, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    LoggedOnService logon("Despacho", true, false, true, true);
    logon.windows.registry.SetSecurity(kUserKey, c.owner, c.list);
    const std::vector<std::string> values = logon.windows.registry.ValueNames(kUserKey);
    ApplyLogonProfile(logon.service, kJose);
    const PowerProfile applied = c.his ? kOwn : kDefault;
    const std::pair<int, std::string> first =
        c.his ? std::pair<int, std::string>{kEventInformation, kReturningUser}
              : std::pair<int, std::string>{kEventWarning, ofAnother};
    EXPECT_EQ(logon.TypesAndTexts(), (Events{first, {kEventInformation, ProfileSummary(applied)}}));
    EXPECT_EQ(logon.CommandLines(), std::vector<std::string>{CommandFor(applied)});
    EXPECT_EQ(logon.windows.registry.ValueNames(kUserKey), values) << "the record is left as it is";
    EXPECT_EQ(logon.windows.OpenHandles(), 0);
  }
}

}  // namespace
}  // namespace noctara
