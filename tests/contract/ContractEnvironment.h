#pragma once
// What a contract case needs from its backend: the system, a scratch registry key and folder
// that it may fill and that are removed afterwards, and how to leave the calling process's token
// in the state real Windows (and Wine) gives an elevated administrator.
#include <memory>
#include <string>

#include "common/system/System.h"

namespace noctara::contract {

class Environment {
 public:
  virtual ~Environment() = default;
  virtual sys::System& System() = 0;
  // A key below HKEY_LOCAL_MACHINE, written with a leading backslash.
  virtual std::string ScratchKey() const = 0;
  virtual std::string ScratchFolder() const = 0;
  // Open handles the backend can count; -1 when it cannot.
  virtual int OpenHandles() const = 0;
  // A service program of the tests' own: it starts and stops through the pending states.
  virtual std::string ServiceProgram() const = 0;
  // A program that runs a moment (longer than one 50 ms wait) and ends by itself.
  virtual std::string ProgramThatEndsSoon() const = 0;
  // True under Wine: the cases where Wine is known to differ from Windows skip there, saying why.
  virtual bool IsWine() const = 0;
  // Marks a file read-only and hidden, as a user or a program may leave one in a folder.
  virtual void MakeReadOnlyAndHidden(const std::string& file) = 0;
  // A link key at link (below HKEY_LOCAL_MACHINE, parents existing) to the key target, as a user
  // with the right to create links may leave one.
  virtual void MakeRegistryLink(const std::string& link, const std::string& target) = 0;
  // A key at path (below HKEY_LOCAL_MACHINE, parents existing) as another user leaves one he made
  // where users may make keys and then closed to everybody: owned by ownerSid, with a list that
  // denies Everyone every right and nothing inherited.
  virtual void MakeKeyLockedByAnotherUser(const std::string& path, const std::string& ownerSid) = 0;
  // Asks the power manager to keep the system on for as long as on is true, as a backup or a
  // media server does (SetThreadExecutionState with ES_CONTINUOUS from the calling thread).
  virtual void KeepSystemOn(bool on) = 0;
  // True when the calling thread has joined a COM apartment and not left it.
  virtual bool ThreadInComApartment() = 0;
  // The calling thread joins a single-threaded apartment, as a thread with windows does, and
  // leaves it again.
  virtual void JoinSingleThreadedApartment() = 0;
  virtual void LeaveComApartment() = 0;
};

std::unique_ptr<Environment> MakeEnvironment();

}  // namespace noctara::contract
