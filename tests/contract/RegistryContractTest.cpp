// The registry as the logic relies on it, identical over the fake and over Windows.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "common/settings/RegistryAccess.h"
#include "common/setup/Removal.h"
#include "common/windows/SystemError.h"
#include "tests/contract/ContractEnvironment.h"

namespace noctara::contract {
namespace {

using sys::ErrorCode;
using sys::Handle;
using sys::RegRoot;
namespace regtype = sys::regtype;
namespace keyaccess = sys::keyaccess;
namespace error = sys::error;

std::vector<std::uint8_t> Bytes(const std::string& text, bool terminated = true) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  if (terminated) data.push_back(0);
  return data;
}

class RegistryContract : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = MakeEnvironment();
    handlesBefore_ = env_->OpenHandles();
  }
  void TearDown() override {
    DeleteTree(env_->ScratchKey());
    if (handlesBefore_ >= 0) {
      EXPECT_EQ(env_->OpenHandles(), handlesBefore_) << "a handle was left open";
    }
  }

  sys::Registry& Reg() { return env_->System().registry; }
  std::string Key(const std::string& below = "") const {
    return below.empty() ? env_->ScratchKey() : env_->ScratchKey() + "\\" + below;
  }

  Handle Create(const std::string& path) {
    Handle key = sys::kNoHandle;
    EXPECT_EQ(Reg().CreateKey(RegRoot::LocalMachine, path, keyaccess::kAllAccess, &key), error::kSuccess) << path;
    return key;
  }

  // Every key opened as itself, so that a link left by a case goes without touching its target.
  void DeleteTree(const std::string& path) {
    const auto cut = path.find_last_of('\\');
    Handle parent = sys::kNoHandle;
    if (Reg().OpenKey(RegRoot::LocalMachine, path.substr(0, cut), keyaccess::kAllAccess, &parent) != error::kSuccess) {
      return;
    }
    DeleteBelow(parent, path.substr(cut + 1));
    Reg().CloseKey(parent);
  }
  void DeleteBelow(Handle parent, const std::string& name) {
    Handle key = sys::kNoHandle;
    if (Reg().OpenKey(parent, name, sys::keyoption::kOpenLink, keyaccess::kAllAccess, &key) != error::kSuccess) return;
    std::string child;
    while (Reg().EnumKey(key, 0, &child) == error::kSuccess) DeleteBelow(key, child);
    Reg().DeleteOpenKey(key);
    Reg().CloseKey(key);
  }

  std::vector<std::string> SubkeysOf(Handle key) {
    std::vector<std::string> names;
    std::string name;
    for (std::uint32_t i = 0; Reg().EnumKey(key, i, &name) == error::kSuccess; ++i) names.push_back(name);
    return names;
  }
  bool Exists(const std::string& path) {
    Handle key = sys::kNoHandle;
    if (Reg().OpenKey(RegRoot::LocalMachine, path, keyaccess::kRead, &key) != error::kSuccess) return false;
    Reg().CloseKey(key);
    return true;
  }
  // Destino\Hijo (holding a value), and Enlace: a link to Destino.
  void MakeLinkedTarget() {
    Handle child = Create(Key("Destino\\Hijo"));
    ASSERT_EQ(Reg().SetValue(child, "Dato", regtype::kDword, {7, 0, 0, 0}), error::kSuccess);
    Reg().CloseKey(child);
    env_->MakeRegistryLink(Key("Enlace"), Key("Destino"));
  }

  std::unique_ptr<Environment> env_;
  int handlesBefore_ = 0;
};

TEST_F(RegistryContract, LeadingBackslashIsTakenFromTheRoot) {
  ASSERT_EQ(Key().front(), '\\');
  Handle key = Create(Key("Sub"));
  Reg().CloseKey(key);
  Handle same = sys::kNoHandle;
  EXPECT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key("Sub").substr(1), keyaccess::kRead, &same), error::kSuccess);
  Reg().CloseKey(same);
}

TEST_F(RegistryContract, ValuesKeepTheirTypeAndData) {
  struct Case {
    const char* name;
    std::uint32_t type;
    std::vector<std::uint8_t> data;
  };
  const std::vector<Case> cases = {
      {"Entero", regtype::kDword, {0xF1, 0xFF, 0xFF, 0xFF}},
      {"Texto", regtype::kSz, Bytes("Versión 2 · años")},
      {"Expandible", regtype::kExpandSz, Bytes("%SystemRoot%\\system32\\noctara.dll")},
      {"Binario", regtype::kBinary, {0x41, 0x00, 0x42, 0xFF}},
      {"Vacio", regtype::kSz, Bytes("")},
  };
  Handle key = Create(Key());
  for (const Case& c : cases) ASSERT_EQ(Reg().SetValue(key, c.name, c.type, c.data), error::kSuccess) << c.name;
  for (const Case& c : cases) {
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    ASSERT_EQ(Reg().QueryValue(key, c.name, &type, &data), error::kSuccess) << c.name;
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(data, c.data) << c.name;
  }
  Reg().CloseKey(key);
}

TEST_F(RegistryContract, NamesIgnoreLetterCase) {
  Handle key = Create(Key("Perfil_Energetico"));
  ASSERT_EQ(Reg().SetValue(key, "Apagado_Automatico", regtype::kDword, {1, 0, 0, 0}), error::kSuccess);
  Reg().CloseKey(key);

  Handle lower = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key("perfil_energetico"), keyaccess::kRead, &lower), error::kSuccess);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  EXPECT_EQ(Reg().QueryValue(lower, "apagado_automatico", &type, &data), error::kSuccess);
  EXPECT_EQ(data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
  Reg().CloseKey(lower);
}

TEST_F(RegistryContract, MissingKeysAndValuesAreFileNotFound) {
  Handle key = sys::kNoHandle;
  EXPECT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key("NoExiste"), keyaccess::kRead, &key), error::kFileNotFound);
  key = Create(Key());
  std::uint32_t type = 0;
  EXPECT_EQ(Reg().QueryValue(key, "NoExiste", &type, nullptr), error::kFileNotFound);
  EXPECT_EQ(Reg().DeleteValue(key, "NoExiste"), error::kFileNotFound);
  Reg().CloseKey(key);
}

TEST_F(RegistryContract, AVolatileKeyHoldsValuesAndOnlyVolatileKeysBelowIt) {
  Reg().CloseKey(Create(Key()));
  Handle key = sys::kNoHandle;
  ASSERT_EQ(Reg().CreateVolatileKey(RegRoot::LocalMachine, Key("Pendiente"), keyaccess::kAllAccess, &key),
            error::kSuccess);
  EXPECT_EQ(Reg().SetValue(key, "fin", regtype::kDword, {1, 2, 3, 4}), error::kSuccess);
  Reg().CloseKey(key);
  std::vector<std::uint8_t> data;
  std::uint32_t type = 0;
  ASSERT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key("Pendiente"), keyaccess::kRead, &key), error::kSuccess);
  EXPECT_EQ(Reg().QueryValue(key, "fin", &type, &data), error::kSuccess);
  EXPECT_EQ(data, (std::vector<std::uint8_t>{1, 2, 3, 4}));
  Reg().CloseKey(key);
  // Made again, the key that is there is opened with its value.
  ASSERT_EQ(Reg().CreateVolatileKey(RegRoot::LocalMachine, Key("Pendiente"), keyaccess::kAllAccess, &key),
            error::kSuccess);
  EXPECT_EQ(Reg().QueryValue(key, "fin", &type, nullptr), error::kSuccess);
  Reg().CloseKey(key);
  EXPECT_EQ(Reg().CreateKey(RegRoot::LocalMachine, Key("Pendiente\\Fijo"), keyaccess::kAllAccess, &key),
            error::kChildMustBeVolatile);
  EXPECT_EQ(key, sys::kNoHandle);
  ASSERT_EQ(Reg().CreateVolatileKey(RegRoot::LocalMachine, Key("Pendiente\\Volatil"), keyaccess::kAllAccess, &key),
            error::kSuccess);
  Reg().CloseKey(key);
}

TEST_F(RegistryContract, AKeyThatIsNoLinkIsTheSameKeyOpenedAsItself) {
  Handle key = sys::kNoHandle;
  EXPECT_EQ(Reg().OpenKeyNoLink(RegRoot::LocalMachine, Key("NoExiste"), keyaccess::kRead, &key), error::kFileNotFound);
  ASSERT_EQ(Reg().CreateKeyNoLink(RegRoot::LocalMachine, Key("Registro\\ana"), keyaccess::kAllAccess, &key),
            error::kSuccess);
  EXPECT_EQ(Reg().SetValue(key, "fecha", regtype::kSz, Bytes("16/12/2026", true)), error::kSuccess);
  Reg().CloseKey(key);
  ASSERT_EQ(Reg().OpenKeyNoLink(RegRoot::LocalMachine, Key("Registro\\ana"), keyaccess::kRead, &key), error::kSuccess);
  std::uint32_t type = 0;
  std::vector<std::uint8_t> data;
  EXPECT_EQ(Reg().QueryValue(key, "fecha", &type, &data), error::kSuccess);
  EXPECT_EQ(data, Bytes("16/12/2026", true));
  EXPECT_EQ(Reg().QueryValue(key, sys::kLinkValueName, &type, nullptr), error::kFileNotFound) << "no link";
  Reg().CloseKey(key);
  Handle plain = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key("Registro\\ana"), keyaccess::kRead, &plain), error::kSuccess);
  EXPECT_EQ(Reg().QueryValue(plain, "fecha", &type, nullptr), error::kSuccess);
  Reg().CloseKey(plain);
}

// A watch's call may come on another thread: waited for a while, never for ever.
bool ToldWithin(const std::atomic<int>& told, int expected, int milliseconds) {
  for (int waited = 0; told.load() < expected && waited < milliseconds; waited += 10) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return told.load() == expected;
}

TEST_F(RegistryContract, AValueWatchIsToldOnceOfAValueOfTheKeyItself) {
  Handle key = Create(Key("Vigilada"));
  Handle child = Create(Key("Vigilada\\Hija"));
  std::atomic<int> told{0};
  Handle watch = sys::kNoHandle;
  ASSERT_EQ(Reg().WatchKey(key, false, sys::keychange::kLastSet, [&told] { ++told; }, &watch), error::kSuccess);
  ASSERT_EQ(Reg().SetValue(child, "Usuario", regtype::kDword, {1, 0, 0, 0}), error::kSuccess);
  EXPECT_TRUE(ToldWithin(told, 0, 300)) << "a subkey's value is not the key's";
  ASSERT_EQ(Reg().SetValue(key, "Minutos", regtype::kDword, {20, 0, 0, 0}), error::kSuccess);
  EXPECT_TRUE(ToldWithin(told, 1, 3000)) << "the key's own value";
  ASSERT_EQ(Reg().SetValue(key, "Minutos", regtype::kDword, {30, 0, 0, 0}), error::kSuccess);
  EXPECT_TRUE(ToldWithin(told, 1, 300)) << "told once";
  EXPECT_TRUE(Reg().EndKeyWatch(watch));
  Reg().CloseKey(child);
  Reg().CloseKey(key);
}

TEST_F(RegistryContract, ANameWatchIsToldOfASubkeyMadeAndNotOfAValue) {
  if (env_->IsWine()) GTEST_SKIP() << "Wine 8 tells a watch for subkey names of a value set in the key too";
  Handle key = Create(Key("Vigilada"));
  std::atomic<int> told{0};
  Handle watch = sys::kNoHandle;
  ASSERT_EQ(Reg().WatchKey(key, false, sys::keychange::kName, [&told] { ++told; }, &watch), error::kSuccess);
  ASSERT_EQ(Reg().SetValue(key, "Minutos", regtype::kDword, {20, 0, 0, 0}), error::kSuccess);
  EXPECT_TRUE(ToldWithin(told, 0, 300)) << "values are not names";
  Reg().CloseKey(Create(Key("Vigilada\\Nueva")));
  EXPECT_TRUE(ToldWithin(told, 1, 3000)) << "a subkey made";
  EXPECT_TRUE(Reg().EndKeyWatch(watch));
  Reg().CloseKey(key);
}

TEST_F(RegistryContract, ReadOnlyKeyRefusesWrites) {
  Reg().CloseKey(Create(Key()));
  Handle key = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key(), keyaccess::kRead, &key), error::kSuccess);
  EXPECT_EQ(Reg().SetValue(key, "x", regtype::kDword, {1, 0, 0, 0}), error::kAccessDenied);
  Reg().CloseKey(key);
}

TEST_F(RegistryContract, KeyWithSubkeysIsDeletedOnlyDepthFirst) {
  Reg().CloseKey(Create(Key("A\\B\\C")));
  Reg().CloseKey(Create(Key("A\\D")));
  Handle scratch = Create(Key());
  EXPECT_NE(Reg().DeleteKey(scratch, "A"), error::kSuccess) << "a key with subkeys must not go at once";

  Handle a = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key("A"), keyaccess::kAllAccess, &a), error::kSuccess);
  std::vector<std::string> names;
  std::string name;
  for (std::uint32_t i = 0; Reg().EnumKey(a, i, &name) == error::kSuccess; ++i) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"B", "D"}));
  EXPECT_EQ(Reg().EnumKey(a, 2, &name), error::kNoMoreItems);
  EXPECT_EQ(Reg().DeleteKey(a, "B\\C"), error::kSuccess);
  EXPECT_EQ(Reg().DeleteKey(a, "b"), error::kSuccess);
  EXPECT_EQ(Reg().DeleteKey(a, "D"), error::kSuccess);
  Reg().CloseKey(a);
  EXPECT_EQ(Reg().DeleteKey(scratch, "A"), error::kSuccess);
  Reg().CloseKey(scratch);
}

TEST_F(RegistryContract, ALinkIsFollowedUnlessOpenedAsItself) {
  MakeLinkedTarget();
  Handle scratch = Create(Key());

  Handle followed = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key("Enlace"), keyaccess::kRead, &followed), error::kSuccess);
  EXPECT_EQ(SubkeysOf(followed), std::vector<std::string>{"Hijo"}) << "a path through a link names its target";
  Reg().CloseKey(followed);
  ASSERT_EQ(Reg().OpenKey(scratch, "Enlace", 0, keyaccess::kRead, &followed), error::kSuccess);
  EXPECT_EQ(SubkeysOf(followed), std::vector<std::string>{"Hijo"});
  Reg().CloseKey(followed);

  Handle link = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(scratch, "Enlace", sys::keyoption::kOpenLink, keyaccess::kRead, &link), error::kSuccess);
  EXPECT_EQ(SubkeysOf(link), std::vector<std::string>{}) << "the link key itself has no subkeys";
  std::uint32_t type = 0;
  EXPECT_EQ(Reg().QueryValue(link, "SymbolicLinkValue", &type, nullptr), error::kSuccess);
  EXPECT_EQ(type, regtype::kLink);
  Reg().CloseKey(link);

  // Only the last name of a path is opened as itself: a link on the way is followed.
  Handle through = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(scratch, "Enlace\\Hijo", sys::keyoption::kOpenLink, keyaccess::kRead, &through),
            error::kSuccess);
  std::vector<std::uint8_t> data;
  EXPECT_EQ(Reg().QueryValue(through, "Dato", &type, &data), error::kSuccess);
  Reg().CloseKey(through);
  Reg().CloseKey(scratch);
}

TEST_F(RegistryContract, ALinkDeletedByNameTakesItsTargetButDeletedOpenGoesItself) {
  Reg().CloseKey(Create(Key("Vacio")));
  env_->MakeRegistryLink(Key("AVacio"), Key("Vacio"));
  MakeLinkedTarget();
  Handle scratch = Create(Key());

  // RegDeleteKey opens by name: the link is followed and its (empty) target goes.
  EXPECT_EQ(Reg().DeleteKey(scratch, "AVacio"), error::kSuccess);
  EXPECT_FALSE(Exists(Key("Vacio")));

  Handle link = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(scratch, "Enlace", sys::keyoption::kOpenLink, keyaccess::kDelete, &link), error::kSuccess);
  EXPECT_EQ(Reg().DeleteOpenKey(link), error::kSuccess);
  Reg().CloseKey(link);
  EXPECT_FALSE(Exists(Key("Enlace")));
  EXPECT_TRUE(Exists(Key("Destino\\Hijo"))) << "deleting the link left its target alone";

  Handle target = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(scratch, "Destino", 0, keyaccess::kAllAccess, &target), error::kSuccess);
  EXPECT_NE(Reg().DeleteOpenKey(target), error::kSuccess) << "a key with subkeys stays";
  Reg().CloseKey(target);
  Reg().CloseKey(scratch);
}

// The tree deletion over either backend: a link inside the tree goes, its target stays whole.
TEST_F(RegistryContract, TreeDeletionNeverDescendsThroughALink) {
  MakeLinkedTarget();
  Reg().CloseKey(Create(Key("Arbol\\Usuarios\\ana")));
  env_->MakeRegistryLink(Key("Arbol\\Usuarios\\Enlace"), Key("Destino"));

  DeleteRegKey(env_->System(), RegRoot::LocalMachine, Key(), "Arbol");
  EXPECT_FALSE(Exists(Key("Arbol")));
  EXPECT_TRUE(Exists(Key("Destino\\Hijo")));
  Handle child = sys::kNoHandle;
  ASSERT_EQ(Reg().OpenKey(RegRoot::LocalMachine, Key("Destino\\Hijo"), keyaccess::kRead, &child), error::kSuccess);
  std::uint32_t type = 0;
  EXPECT_EQ(Reg().QueryValue(child, "Dato", &type, nullptr), error::kSuccess);
  Reg().CloseKey(child);
}

// The access operations over either backend: round trips and the documented defaults.
TEST_F(RegistryContract, AccessOperationsRoundTrip) {
  sys::System& system = env_->System();
  WriteDword(system, RegRoot::LocalMachine, Key("Nueva\\Rama"), "Apagado_TMax_no_login", -15);
  WriteString(system, RegRoot::LocalMachine, Key("Nueva\\Rama"), "Idioma", "valenciano");
  WriteExpandString(system, RegRoot::LocalMachine, Key("Nueva\\Rama"), "Dll", "%SystemRoot%\\x");

  std::int32_t number = 0;
  std::string text;
  EXPECT_TRUE(ReadRegistryInteger(system, Key("nueva\\rama"), "apagado_tmax_no_login", number));
  EXPECT_EQ(number, -15);
  EXPECT_TRUE(ReadRegistryString(system, Key("Nueva\\Rama"), "idioma", text));
  EXPECT_EQ(text, "valenciano");
  EXPECT_TRUE(ReadRegistryString(system, Key("Nueva\\Rama"), "Dll", text));
  EXPECT_EQ(text, "%SystemRoot%\\x");

  EXPECT_FALSE(ReadRegistryInteger(system, Key("Nueva\\Rama"), "Idioma", number));
  EXPECT_EQ(number, 0);
  EXPECT_FALSE(ReadRegistryString(system, Key("Nueva\\Rama"), "Apagado_TMax_no_login", text));
  EXPECT_EQ(text, "");
  EXPECT_TRUE(ReadRegistryString(system, Key("Nueva\\Rama"), "Ausente", text));
  EXPECT_FALSE(ReadRegistryString(system, Key("Ausente"), "Ausente", text));

  RegistryData data;
  GetRegistryData(system, RegRoot::LocalMachine, Key("Nueva\\Rama"), "apagado_tmax_no_login", data);
  EXPECT_EQ(data.ToText(), "-15");
  EXPECT_THROW(GetRegistryData(system, RegRoot::LocalMachine, Key("Ausente"), "x", data), SystemError);
  EXPECT_THROW(GetRegistryData(system, RegRoot::LocalMachine, Key("Nueva\\Rama"), "Ausente", data), SystemError);
}

}  // namespace
}  // namespace noctara::contract
