#pragma once
// Another installer or uninstaller running on the computer: the one-copy lock's file, in our folder
// for administrators, held open by it.
#include <gtest/gtest.h>

#include <string>

#include "common/setup/InstanceLock.h"
#include "common/text/Text.h"
#include "tests/fake/FakeWindows.h"

namespace noctara {

inline void AnotherCopyHoldsTheLock(fake::FakeWindows& windows) {
  const std::string lock = InstanceLockPath(windows.system);
  if (lock.empty()) {
    ADD_FAILURE() << "the computer has no Program Files folder to hold the lock in";
    return;
  }
  const std::string folder = lock.substr(0, lock.rfind('\\'));
  windows.files.PutDirectory(folder.substr(0, folder.rfind('\\')));
  windows.files.PutDirectory(folder);
  windows.files.PutFile(lock, "");
  windows.files.entries[AsciiLower(lock)].locked = true;
}

}  // namespace noctara
