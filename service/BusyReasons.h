#pragma once
// Why a PC that nobody is using may still be working, so that the idle shutdown leaves it on: an
// installation or removal under way, Windows Update installing, a program that asked the power
// manager to keep the system on (a backup, a media server, a long copy), or a program the school
// named as one never to cut short.
#include <string>
#include <vector>

#include "common/system/System.h"

namespace noctara {

// Windows Installer holds this mutex while an installation or removal runs.
inline constexpr const char* kWindowsInstallerMutex = "Global\\_MSIExecute";

enum class BusyKind { WindowsInstaller, WindowsUpdate, KeepAwake, ExcludedProgram };

struct BusyReason {
  BusyKind kind;
  std::string program;  // for ExcludedProgram, the name as configured; empty otherwise

  bool operator==(const BusyReason& other) const { return kind == other.kind && program == other.program; }
};

struct BusyFindings {
  std::vector<BusyReason> reasons;  // in the order of the looks: see FindBusyReasons
  // Windows Update's agent could not be asked (missing, its class or service unavailable, or the
  // call failed): the PC counts as not updating.
  bool updateAgentUnavailable = false;

  bool Busy() const { return !reasons.empty(); }
};

// The setting's list of programs: "copia.exe; render.exe;;" gives "copia.exe" and "render.exe";
// split on ';', blanks and tabs trimmed, empty entries dropped.
std::vector<std::string> ParseExcludedPrograms(const std::string& text);

// One look at each: Windows Installer's mutex, Windows Update's installer, the system's execution
// state, then one process snapshot for the excluded programs. A program matches by file name (its
// last path part; the snapshot may give a bare name or a path), the ASCII letters compared without
// regard to case; each configured program is a reason once, however many copies run, in the
// setting's order. Every handle obtained is closed again.
BusyFindings FindBusyReasons(sys::System& system, const std::vector<std::string>& excludedPrograms);

}  // namespace noctara
