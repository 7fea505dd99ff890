/*
 * Checks the registry helpers against a fake Windows whose registry can be seeded, inspected and
 * told to refuse an open or a write. The writers are checked for creating missing keys, for
 * storing each value type, and for how each kind of refusal surfaces. The two readers are checked
 * for the result and the out value they leave for each kind of stored data. GetRegistryData and
 * ReadRegistryData are checked for reporting the same failures, one by exception and the other by
 * a returned code. Every test shares the fixture, whose teardown requires that each key opened was
 * closed again.
 */
#include <gtest/gtest.h>

#include "common/settings/RegistryAccess.h"
#include "common/settings/RegistrySchema.h"
#include "common/windows/SystemError.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {
namespace {

using fake::FakeRegistry;
using sys::RegRoot;

// Root key of the settings. Tests build subkeys by appending "\\name" to it, so it must not end in
// a backslash.
const std::string kKey = "\\SOFTWARE\\QLM\\Noctara";

class RegistryAccessTest : public ::testing::Test {
 protected:
  // Runs after every test, so a helper that returns without closing a key it opened fails the test
  // that called it.
  void TearDown() override { EXPECT_EQ(windows_.OpenHandles(), 0) << "a key was left open"; }
  fake::FakeWindows windows_;
  // Bound to the fake's system after windows_ is built, which holds because members initialise in
  // declaration order.
  sys::System& system_ = windows_.system;
};

TEST_F(RegistryAccessTest, WritersCreateMissingKeysAndStoreEachType) {
  // The three-level subkey does not exist beforehand, so this passes only if the writer creates
  // every missing key on the way. The -15 checks that a signed value survives the trip through a
  // DWORD.
  WriteDword(system_, RegRoot::LocalMachine, kKey + "\\Perfil_Energetico\\Usuarios\\ana", "Monitor_AC", -15);
  WriteString(system_, RegRoot::LocalMachine, kKey, "Apagado_Comando", "shutdown");
  WriteExpandString(system_, RegRoot::LocalMachine, kKey, "Dll", "%SystemRoot%\\system32\\noctara.dll");

  EXPECT_EQ(windows_.registry.GetDword(kKey + "\\Perfil_Energetico\\Usuarios\\ana", "Monitor_AC"), -15);
  EXPECT_EQ(windows_.registry.ValueType(kKey, "Apagado_Comando"), sys::regtype::kSz);
  // Looked up in lower case: the stored name "Apagado_Comando" still matches, so value names
  // compare without regard to letter case.
  EXPECT_EQ(windows_.registry.GetString(kKey, "apagado_comando"), "shutdown");
  // An expand string keeps its own type, and its %SystemRoot% text is stored without being
  // expanded.
  EXPECT_EQ(windows_.registry.ValueType(kKey, "Dll"), sys::regtype::kExpandSz);
  EXPECT_EQ(windows_.registry.GetString(kKey, "Dll"), "%SystemRoot%\\system32\\noctara.dll");
}

TEST_F(RegistryAccessTest, WriterSkipsAKeyItCannotOpenButRaisesOnARefusedWrite) {
  // Refusing the open for writing makes the writer give up quietly: it throws nothing and stores
  // no value.
  windows_.registry.Refuse(RegRoot::LocalMachine, kKey, FakeRegistry::Refusal::WriteOpen);
  EXPECT_NO_THROW(WriteDword(system_, RegRoot::LocalMachine, kKey, "apagado_tmax_no_login", 30));
  EXPECT_FALSE(windows_.registry.ValueExists(kKey, "apagado_tmax_no_login"));

  // A refused value write, by contrast, must raise a SystemError whose text is the system's
  // message for access denied.
  windows_.registry.Refuse(RegRoot::LocalMachine, kKey, FakeRegistry::Refusal::ValueWrite);
  try {
    WriteDword(system_, RegRoot::LocalMachine, kKey, "apagado_tmax_no_login", 30);
    FAIL() << "a refused write must raise";
  } catch (const SystemError& error) {
    EXPECT_EQ(std::string(error.what()), windows_.machine.ErrorMessage(sys::error::kAccessDenied));
  }
}

// Each row starts the out string at "previo" and checks it afterwards, so every row also shows
// that the reader overwrites it, failures included.
TEST_F(RegistryAccessTest, StringReaderTable) {
  windows_.registry.SetString(kKey, "Texto", "Aula");
  windows_.registry.SetString(kKey, "Expandible", "%ProgramFiles%", sys::regtype::kExpandSz);
  // Embedded NUL: the reader stops at the first zero, so the bytes a, b, 0, c, 0 read as "ab".
  windows_.registry.SetRaw(kKey, "ConNul", sys::regtype::kSz, {'a', 'b', 0, 'c', 0});
  // A DWORD-typed value with no bytes is read as empty text with success, not as a type mismatch.
  windows_.registry.SetRaw(kKey, "SinDatos", sys::regtype::kDword, {});
  windows_.registry.SetDword(kKey, "Numero", 15);

  struct Case {
    std::string key, value, text;
    bool result;
  };
  // A missing value inside an existing key succeeds with empty text, while a missing key fails. A
  // DWORD where text is wanted fails too.
  const Case cases[] = {
      {kKey, "texto", "Aula", true},
      {kKey, "Expandible", "%ProgramFiles%", true},
      {kKey, "ConNul", "ab", true},
      {kKey, "SinDatos", "", true},
      {kKey, "Ausente", "", true},
      {kKey, "Numero", "", false},
      {kKey + "\\Ausente", "Texto", "", false},
  };
  for (const Case& c : cases) {
    std::string text = "previo";
    EXPECT_EQ(ReadRegistryString(system_, c.key, c.value, text), c.result) << c.value;
    EXPECT_EQ(text, c.text) << c.value;
  }
}

// Each row starts the out number at 99. Every failing row expects 0, so a failure clears the
// number rather than leaving the caller's old value.
TEST_F(RegistryAccessTest, IntegerReaderTable) {
  windows_.registry.SetDword(kKey, "Apagado_Automatico", 1);
  windows_.registry.SetDword(kKey, "Negativo", -3);
  // A number stored as text is not parsed: "15" gives false and 0.
  windows_.registry.SetString(kKey, "Texto", "15");
  // A DWORD of only two bytes is refused.
  windows_.registry.SetRaw(kKey, "Corto", sys::regtype::kDword, {1, 0});
  // Four bytes of binary type are refused as well, so the value's type counts, not just its size.
  windows_.registry.SetRaw(kKey, "Binario", sys::regtype::kBinary, {5, 0, 0, 0});

  struct Case {
    std::string value;
    std::int32_t number;
    bool result;
  };
  const Case cases[] = {
      {"apagado_automatico", 1, true}, {"Negativo", -3, true}, {"Texto", 0, false},
      {"Corto", 0, false},             {"Binario", 0, false},  {"Ausente", 0, false},
  };
  for (const Case& c : cases) {
    std::int32_t number = 99;
    EXPECT_EQ(ReadRegistryInteger(system_, kKey, c.value, number), c.result) << c.value;
    EXPECT_EQ(number, c.number) << c.value;
  }
  std::int32_t number = 99;
  // A missing key fails the same way and also zeroes the out number.
  EXPECT_FALSE(ReadRegistryInteger(system_, kKey + "\\Ausente", "x", number));
  EXPECT_EQ(number, 0);
}

TEST_F(RegistryAccessTest, ReadersNeverAskForWriting) {
  windows_.registry.SetDword(kKey, "iniciar_servicio", 1);
  // Opening for writing is refused, yet the read still succeeds, so the reader opens the key for
  // reading only.
  windows_.registry.Refuse(RegRoot::LocalMachine, kKey, FakeRegistry::Refusal::WriteOpen);
  std::int32_t number = 0;
  EXPECT_TRUE(ReadRegistryInteger(system_, kKey, "iniciar_servicio", number));
  EXPECT_EQ(number, 1);
}

TEST_F(RegistryAccessTest, GetRegistryDataGivesTextIntegerOrRawBytes) {
  windows_.registry.SetString(kKey, "Texto", "C:\\Archivos de programa");
  windows_.registry.SetDword(kKey, "Numero", 42);
  // Raw binary bytes: ToText shows them as the characters they hold, here C, colon and backslash.
  windows_.registry.SetRaw(kKey, "Binario", sys::regtype::kBinary, {'C', ':', '\\'});

  RegistryData data;
  // The stored name "Texto" is found from "texto", as with the other readers.
  GetRegistryData(system_, RegRoot::LocalMachine, kKey, "texto", data);
  EXPECT_EQ(data.kind, RegistryData::Kind::Text);
  EXPECT_EQ(data.ToText(), "C:\\Archivos de programa");
  GetRegistryData(system_, RegRoot::LocalMachine, kKey, "Numero", data);
  EXPECT_EQ(data.kind, RegistryData::Kind::Integer);
  // An integer converts to its decimal text, so 42 becomes "42".
  EXPECT_EQ(data.ToText(), "42");
  GetRegistryData(system_, RegRoot::LocalMachine, kKey, "Binario", data);
  EXPECT_EQ(data.ToText(), "C:\\");
  // A default RegistryData holds nothing and converts to empty text.
  EXPECT_EQ(RegistryData().ToText(), "");
}

TEST_F(RegistryAccessTest, GetRegistryDataFailuresRaiseTheSystemText) {
  // A multi-string is not a kind GetRegistryData reads. It fails with the same can't-read code as
  // a missing value.
  windows_.registry.SetRaw(kKey, "Multi", sys::regtype::kMultiSz, {'a', 0, 0});
  struct Case {
    std::string key, value;
    sys::ErrorCode code;
  };
  // A missing key yields the file-not-found message. A missing value and a multi-string both yield
  // the can't-read message.
  const Case cases[] = {
      {kKey + "\\Ausente", "x", sys::error::kFileNotFound},
      {kKey, "Ausente", sys::error::kCantRead},
      {kKey, "Multi", sys::error::kCantRead},
  };
  for (const Case& c : cases) {
    RegistryData data;
    // Pre-filled so the check after the try can show that a failing read assigns nothing to data.
    data.kind = RegistryData::Kind::Text;
    data.text = "sin tocar";
    try {
      GetRegistryData(system_, RegRoot::LocalMachine, c.key, c.value, data);
      ADD_FAILURE() << c.value << " must raise";
    } catch (const SystemError& error) {
      EXPECT_EQ(std::string(error.what()), windows_.machine.ErrorMessage(c.code)) << c.value;
    }
    EXPECT_EQ(data.text, "sin tocar") << "a failed read assigns nothing";
  }
}

TEST_F(RegistryAccessTest, ReadRegistryDataGivesTheFailureAndNothingWithoutRaising) {
  RegistryDataRead read;
  // The missing key is reported through failure, not an exception, and data stays of kind Nothing.
  EXPECT_NO_THROW(read = ReadRegistryData(system_, RegRoot::LocalMachine, kKey + "\\Ausente", "Valor"));
  EXPECT_EQ(read.data.kind, RegistryData::Kind::Nothing);
  EXPECT_EQ(read.failure, sys::error::kFileNotFound);
  windows_.registry.SetString(kKey, "texto", "hola");
  // read is reused after a failure. A success sets failure back to kSuccess along with the text.
  read = ReadRegistryData(system_, RegRoot::LocalMachine, kKey, "texto");
  EXPECT_EQ(read.failure, sys::error::kSuccess);
  EXPECT_EQ(read.data.text, "hola");
}

}  // namespace
}  // namespace noctara
