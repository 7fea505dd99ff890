// Files and the clock, identical over the fake and over Windows.
#include <gtest/gtest.h>

#include "tests/contract/ContractEnvironment.h"

namespace noctara::contract {
namespace {

std::int64_t Milliseconds(const sys::LocalTime& t) {
  return ((static_cast<std::int64_t>(t.day) * 24 + t.hour) * 60 + t.minute) * 60000 + t.second * 1000 + t.millisecond;
}

TEST(FilesContract, WriteReadCopyAndDelete) {
  auto env = MakeEnvironment();
  sys::Files& files = env->System().files;
  const std::string file = env->ScratchFolder() + "\\núm 1.bin";
  const std::string copy = env->ScratchFolder() + "\\copia.bin";
  const std::vector<std::uint8_t> bytes = {'a', 0, '\r', '\n', 0xFF};

  EXPECT_FALSE(files.WriteFile(env->ScratchFolder() + "\\no existe\\x.bin", bytes)) << "a missing folder is not made";
  ASSERT_TRUE(files.WriteFile(file, bytes));
  sys::FileInfo info;
  ASSERT_TRUE(files.GetFileInfo(file, &info));
  EXPECT_FALSE(info.isDirectory);
  EXPECT_EQ(info.size, bytes.size());
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(files.ReadFile(file, &read));
  EXPECT_EQ(read, bytes);

  ASSERT_TRUE(files.CopyFile(file, copy, false));
  EXPECT_FALSE(files.CopyFile(file, copy, true)) << "an existing target must stay when asked to";
  EXPECT_TRUE(files.DeleteFile(copy));
  EXPECT_TRUE(files.DeleteFile(file));
  EXPECT_FALSE(files.GetFileInfo(file, &info));
  EXPECT_FALSE(files.ReadFile(file, &read));
  ASSERT_TRUE(files.GetFileInfo(env->ScratchFolder(), &info));
  EXPECT_TRUE(info.isDirectory);
}

TEST(FilesContract, AMoveReplacesTheFileAtItsTargetWhole) {
  auto env = MakeEnvironment();
  sys::Files& files = env->System().files;
  const std::string report = env->ScratchFolder() + "\\informe.csv";
  const std::string fresh = report + ".tmp";
  ASSERT_TRUE(files.WriteFile(report, {'v', 'i', 'e', 'j', 'o'}));
  ASSERT_TRUE(files.WriteFile(fresh, {'n', 'u', 'e', 'v', 'o', '!'}));

  ASSERT_TRUE(files.MoveFileReplacing(fresh, report));
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(files.ReadFile(report, &read));
  EXPECT_EQ(read, (std::vector<std::uint8_t>{'n', 'u', 'e', 'v', 'o', '!'}));
  sys::FileInfo info;
  EXPECT_FALSE(files.GetFileInfo(fresh, &info)) << "the moved file is gone from its first place";
  EXPECT_FALSE(files.MoveFileReplacing(fresh, report)) << "nothing to move";
  EXPECT_FALSE(files.MoveFileReplacing(report, env->ScratchFolder() + "\\no existe\\informe.csv"));
  EXPECT_TRUE(files.GetFileInfo(report, &info)) << "a move that failed leaves the file";
  EXPECT_TRUE(files.DeleteFile(report));
}

// The one-copy lock of the installer and uninstaller: the file is there while its handle is open,
// nobody else may open it then, and it goes with the handle.
TEST(FilesContract, AFileOpenedExclusivelyRefusesEveryOtherOpenAndGoesWithItsHandle) {
  auto env = MakeEnvironment();
  sys::Files& files = env->System().files;
  const std::string lock = env->ScratchFolder() + "\\instalación.bloqueo";
  sys::Handle first = sys::kNoHandle;
  sys::Handle second = sys::kNoHandle;
  sys::FileInfo info;

  ASSERT_EQ(files.OpenFileExclusively(lock, &first), sys::error::kSuccess);
  EXPECT_TRUE(files.GetFileInfo(lock, &info));
  EXPECT_EQ(files.OpenFileExclusively(lock, &second), sys::error::kSharingViolation);
  EXPECT_EQ(second, sys::kNoHandle);
  files.CloseFile(first);
  EXPECT_FALSE(files.GetFileInfo(lock, &info)) << "the file outlived its handle";

  ASSERT_EQ(files.OpenFileExclusively(lock, &second), sys::error::kSuccess) << "a closed lock can be had again";
  files.CloseFile(second);
  EXPECT_EQ(files.OpenFileExclusively(env->ScratchFolder() + "\\no existe\\x.bloqueo", &first),
            sys::error::kPathNotFound);
}

TEST(FilesContract, AFilesIdentityIsTheSameWhateverItsSpellingAndAnotherFilesDiffers) {
  auto env = MakeEnvironment();
  sys::Files& files = env->System().files;
  const std::string folder = env->ScratchFolder();
  const std::string file = folder + "\\eventos.xml";
  ASSERT_TRUE(files.WriteFile(file, {'<', '/', '>'}));
  ASSERT_TRUE(files.WriteFile(folder + "\\otro.xml", {'x'}));
  sys::FileIdentity identity, other;
  ASSERT_TRUE(files.GetFileIdentity(file, &identity));
  for (const std::string& spelling :
       {folder + "\\EVENTOS.XML", folder + "\\.\\eventos.xml", folder + "\\..\\" +
                                                                     folder.substr(folder.find_last_of('\\') + 1) +
                                                                     "\\eventos.xml",
        folder + "/eventos.xml"}) {
    ASSERT_TRUE(files.GetFileIdentity(spelling, &other)) << spelling;
    EXPECT_TRUE(other == identity) << spelling;
  }
  ASSERT_TRUE(files.GetFileIdentity(folder + "\\otro.xml", &other));
  EXPECT_FALSE(other == identity);
  EXPECT_EQ(other.volumeSerial, identity.volumeSerial) << "one folder, one volume";
  sys::FileIdentity place;
  ASSERT_TRUE(files.GetFileIdentity(folder, &place)) << "a folder has an identity too";
  EXPECT_FALSE(place == identity);
  EXPECT_FALSE(files.GetFileIdentity(folder + "\\no-existe.xml", &other));
  EXPECT_TRUE(files.DeleteFile(file));
  EXPECT_TRUE(files.DeleteFile(folder + "\\otro.xml"));
}

TEST(FilesContract, AFolderForAdministratorsAndAFileOpenedForWritingAsItself) {
  auto env = MakeEnvironment();
  sys::Files& files = env->System().files;
  const std::string folder = env->ScratchFolder() + "\\registros";
  const std::string file = folder + "\\instalación.log";

  ASSERT_EQ(files.CreateDirectoryForAdministrators(folder), sys::error::kSuccess);
  EXPECT_EQ(files.CreateDirectoryForAdministrators(folder), sys::error::kAlreadyExists);
  std::string owner;
  ASSERT_EQ(files.GetOwner(folder, &owner), sys::error::kSuccess);
  EXPECT_EQ(owner.rfind("S-1-5-", 0), 0u) << owner;

  sys::Handle handle = sys::kNoHandle;
  EXPECT_EQ(files.OpenFileForWriting(file, sys::disposition::kOpenExisting, &handle), sys::error::kFileNotFound);
  ASSERT_EQ(files.OpenFileForWriting(file, sys::disposition::kCreateNew, &handle), sys::error::kSuccess);
  sys::OpenFileFacts facts;
  ASSERT_TRUE(files.GetOpenFileFacts(handle, &facts));
  EXPECT_EQ(facts.linkCount, 1u);
  EXPECT_FALSE(facts.reparsePoint);
  EXPECT_EQ(facts.ownerSid.rfind("S-1-5-", 0), 0u) << facts.ownerSid;
  ASSERT_TRUE(files.RewriteOpenFile(handle, {'l', 'a', 'r', 'g', 'o'}));
  ASSERT_TRUE(files.RewriteOpenFile(handle, {'c', 'o'}));
  files.CloseFile(handle);
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(files.ReadFile(file, &read));
  EXPECT_EQ(read, (std::vector<std::uint8_t>{'c', 'o'})) << "each rewrite replaces the whole content";

  sys::Handle again = sys::kNoHandle;
  EXPECT_EQ(files.OpenFileForWriting(file, sys::disposition::kCreateNew, &again), sys::error::kFileExists);
  ASSERT_EQ(files.OpenFileForWriting(file, sys::disposition::kOpenExisting, &again), sys::error::kSuccess);
  files.CloseFile(again);
  EXPECT_TRUE(files.DeleteFile(file));
  EXPECT_TRUE(files.RemoveDirectory(folder));
}

TEST(ClockContract, SleepMovesTheWallClock) {
  auto env = MakeEnvironment();
  sys::Clock& clock = env->System().clock;
  const sys::LocalTime before = clock.Now();
  EXPECT_GE(before.year, 2000);
  clock.Sleep(120);
  const std::int64_t elapsed = Milliseconds(clock.Now()) - Milliseconds(before);
  EXPECT_GE(elapsed, 100);
  EXPECT_LT(elapsed, 5000);
}

TEST(ClockContract, SleepMovesTheTickCount) {
  auto env = MakeEnvironment();
  sys::Clock& clock = env->System().clock;
  const std::uint32_t before = clock.GetTickCount();
  clock.Sleep(120);
  // Unsigned, as the service compares counts: right across a wrap.
  EXPECT_GE(clock.GetTickCount() - before, 100u);
}

}  // namespace
}  // namespace noctara::contract
