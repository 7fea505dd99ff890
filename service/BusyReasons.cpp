#include "service/BusyReasons.h"

#include <algorithm>

#include "common/system/Owned.h"
#include "common/text/Text.h"
#include "common/windows/NamedMutex.h"

namespace noctara {
namespace {

constexpr const char* kBlanks = " \t";

// The last part of a path, in lower case: what a process is compared by.
std::string FileNameKey(const std::string& path) {
  const std::size_t separator = path.find_last_of("\\/:");
  return AsciiLower(separator == std::string::npos ? path : path.substr(separator + 1));
}

bool UpdateInstallerBusy(sys::UpdateAgent& agent, bool* unavailable) {
  bool busy = false;
  *unavailable = agent.GetInstallerIsBusy(&busy) != sys::hresult::kOk;
  return !*unavailable && busy;
}

bool SomeProgramKeepsTheSystemOn(sys::Machine& machine) {
  std::uint32_t state = 0;
  return machine.GetSystemExecutionState(&state) &&
         (state & (sys::executionstate::kSystemRequired | sys::executionstate::kAwayModeRequired)) != 0;
}

// The file names of every process of one snapshot; none when the snapshot cannot be taken.
std::vector<std::string> RunningFileNames(sys::Processes& processes) {
  std::vector<std::string> names;
  const sys::OwnedHandle snapshot(processes, processes.CreateProcessSnapshot());
  if (!snapshot) return names;
  sys::ProcessEntry entry;
  for (bool more = processes.FirstProcess(snapshot.get(), &entry); more;
       more = processes.NextProcess(snapshot.get(), &entry)) {
    names.push_back(FileNameKey(entry.exeFile));
  }
  return names;
}

}  // namespace

std::vector<std::string> ParseExcludedPrograms(const std::string& text) {
  std::vector<std::string> programs;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find(';', start), text.size());
    const std::string entry = text.substr(start, end - start);
    const std::size_t first = entry.find_first_not_of(kBlanks);
    if (first != std::string::npos)
      programs.push_back(entry.substr(first, entry.find_last_not_of(kBlanks) - first + 1));
    start = end + 1;
  }
  return programs;
}

BusyFindings FindBusyReasons(sys::System& system, const std::vector<std::string>& excludedPrograms) {
  BusyFindings findings;
  if (NamedMutexExists(system.processes, kWindowsInstallerMutex)) {
    findings.reasons.push_back({BusyKind::WindowsInstaller, ""});
  }
  if (UpdateInstallerBusy(system.updateAgent, &findings.updateAgentUnavailable)) {
    findings.reasons.push_back({BusyKind::WindowsUpdate, ""});
  }
  if (SomeProgramKeepsTheSystemOn(system.machine)) findings.reasons.push_back({BusyKind::KeepAwake, ""});
  if (excludedPrograms.empty()) return findings;

  const std::vector<std::string> running = RunningFileNames(system.processes);
  std::vector<std::string> reported;
  for (const std::string& program : excludedPrograms) {
    const std::string key = FileNameKey(program);
    const bool runs = std::find(running.begin(), running.end(), key) != running.end();
    if (runs && std::find(reported.begin(), reported.end(), key) == reported.end()) {
      findings.reasons.push_back({BusyKind::ExcludedProgram, program});
      reported.push_back(key);
    }
  }
  return findings;
}

}  // namespace noctara
