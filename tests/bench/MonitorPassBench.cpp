// The cost of one monitor pass on this machine, and where it goes: GetInteractiveUser through our
// layers next to each of its operations done bare through the Win32 API (the snapshot and its walk
// up to the shell, opening the shell, its token and user, the two account look-ups) and next to an
// empty pass. Every pass waits 1 ms on the service's queue as the loop does; the rows are measured
// in interleaved rounds so that a machine shared with other work loads them alike. Then the same
// with extra processes running (stand-ins started here and ended here), and the slope per process.
// The stand-in shell is started after the extra processes, so that the walk goes past all of them.
//   service_bench PASSES STANDIN_EXE SHELL_EXE [EXTRA...]    (EXTRA defaults to 50 200 800)
#include "common/system/win32/WindowsHeader.h"

#include <tlhelp32.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "common/profile/InteractiveUser.h"
#include "common/system/win32/Win32System.h"
#include "service/ServiceControlQueue.h"

// Every allocation of this program is counted, to show how many a pass makes and that the walk adds
// none per process.
namespace {
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++allocations;
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace {

constexpr int kRounds = 5;

double CpuMicroseconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto value = [](const FILETIME& time) {
    return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  };
  return (value(kernel) + value(user)) / 10.0;
}

struct Row {
  const char* name;
  std::function<void()> pass;
  double workMicros = 0;  // wall time inside the operation
  double cpuMicros = 0;   // the process's CPU over the whole pass, wait included
  long long allocated = 0;
  int passes = 0;

  double Work() const { return workMicros / passes; }
  double Cpu() const { return cpuMicros / passes; }
};

void MeasureRound(Row& row, int passes) {
  noctara::ServiceControlQueue queue;
  std::chrono::nanoseconds work{0};
  const long long allocatedBefore = allocations;
  const double cpuBefore = CpuMicroseconds();
  for (int i = 0; i < passes; ++i) {
    const auto begun = std::chrono::steady_clock::now();
    row.pass();
    work += std::chrono::steady_clock::now() - begun;
    queue.Take(1);
  }
  row.cpuMicros += CpuMicroseconds() - cpuBefore;
  row.allocated += allocations - allocatedBefore;
  row.workMicros += std::chrono::duration<double, std::micro>(work).count();
  row.passes += passes;
}

// The shell's name test, as the walk makes it, on the wide name the snapshot gives.
bool IsShell(const wchar_t* exeFile) {
  const wchar_t* last = exeFile;
  for (const wchar_t* at = exeFile; *at; ++at) {
    if (*at == L'\\' || *at == L':') last = at + 1;
  }
  const wchar_t* shell = L"EXPLORER.EXE";
  for (; *last && *shell; ++last, ++shell) {
    const wchar_t letter = *last >= L'a' && *last <= L'z' ? static_cast<wchar_t>(*last - L'a' + L'A') : *last;
    if (letter != *shell) return false;
  }
  return !*last && !*shell;
}

// The bare operations, each as the layer's Win32 side makes it, on what the previous ones found.
struct Bare {
  DWORD shellId = 0;
  HANDLE shell = nullptr;
  std::vector<BYTE> sid;

  void Walk() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return;
    PROCESSENTRY32W entry;
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
      if (IsShell(entry.szExeFile)) {
        shellId = entry.th32ProcessID;
        break;
      }
    }
    CloseHandle(snapshot);
  }
  void Open() const {
    if (HANDLE process = OpenProcess(PROCESS_ALL_ACCESS, FALSE, shellId)) CloseHandle(process);
  }
  void Token() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(shell, TOKEN_QUERY, &token)) return;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    HANDLE heap = GetProcessHeap();
    if (void* block = size ? HeapAlloc(heap, 0, size) : nullptr) {
      if (GetTokenInformation(token, TokenUser, block, size, &size) && sid.empty()) {
        PSID user = static_cast<TOKEN_USER*>(block)->User.Sid;
        sid.assign(static_cast<BYTE*>(user), static_cast<BYTE*>(user) + GetLengthSid(user));
      }
      HeapFree(heap, 0, block);
    }
    CloseHandle(token);
  }
  void LookUp() {
    if (sid.empty()) return;
    DWORD nameLength = 0;
    DWORD domainLength = 0;
    SID_NAME_USE use;
    LookupAccountSidW(nullptr, sid.data(), nullptr, &nameLength, nullptr, &domainLength, &use);
    std::wstring name(nameLength, L'\0');
    std::wstring domain(domainLength + 1, L'\0');
    LookupAccountSidW(nullptr, sid.data(), &name[0], &nameLength, &domain[0], &domainLength, &use);
  }
};

struct Figures {
  int extra = 0;
  double oursWork = 0, oursCpu = 0, walkWork = 0, walkCpu = 0;
};

Figures MeasureAll(noctara::sys::System& system, int extra, int passes) {
  Bare bare;
  bare.Walk();
  bare.shell = OpenProcess(PROCESS_ALL_ACCESS, FALSE, bare.shellId);
  bare.Token();
  std::vector<Row> rows;
  rows.push_back({"empty pass", [] {}});
  rows.push_back({"walk (bare)", [&bare] { bare.Walk(); }});
  rows.push_back({"open (bare)", [&bare] { bare.Open(); }});
  rows.push_back({"token (bare)", [&bare] { bare.Token(); }});
  rows.push_back({"look-ups (bare)", [&bare] { bare.LookUp(); }});
  rows.push_back({"GetInteractiveUser", [&system] { noctara::GetInteractiveUser(system); }});
  for (int round = 0; round < kRounds; ++round) {
    for (Row& row : rows) MeasureRound(row, passes / kRounds);
  }
  if (bare.shell) CloseHandle(bare.shell);

  const Row& empty = rows.front();
  const Row& ours = rows.back();
  std::printf("== %d extra processes, shell %s\n", extra, bare.shellId ? "found" : "NOT found");
  std::printf("   %-20s %12s %12s %14s %12s\n", "", "work us/pass", "CPU us/pass", "CPU net us/pass", "allocs/pass");
  double sumWork = 0, sumCpu = 0;
  for (const Row& row : rows) {
    const double net = row.Cpu() - empty.Cpu();
    std::printf("   %-20s %12.1f %12.1f %14.1f %12.2f\n", row.name, row.Work(), row.Cpu(), net,
                static_cast<double>(row.allocated) / row.passes);
    if (&row != &empty && &row != &ours) {
      sumWork += row.Work();
      sumCpu += net;
    }
  }
  const double oursNet = ours.Cpu() - empty.Cpu();
  std::printf("   %-20s %12.1f %12s %14.1f\n", "sum of the bare ones", sumWork, "", sumCpu);
  std::printf("   ours / bare sum: work %.2f, CPU %.2f; ours costs %.2f s of CPU per hour of service\n",
              sumWork > 0 ? ours.Work() / sumWork : 0, sumCpu > 0 ? oursNet / sumCpu : 0, oursNet * 3600 / 1e6);
  return Figures{extra, ours.Work(), oursNet, rows[1].Work(), rows[1].Cpu() - empty.Cpu()};
}

// Cheap processes that only wait, started for the measure and ended by it.
class StandIns {
 public:
  explicit StandIns(const std::wstring& program) : program_(program) {}
  ~StandIns() { EndAll(); }
  StandIns(const StandIns&) = delete;
  StandIns& operator=(const StandIns&) = delete;

  bool Grow(std::size_t count) {
    while (processes_.size() < count) {
      STARTUPINFOW startup{};
      startup.cb = sizeof startup;
      PROCESS_INFORMATION started{};
      std::wstring line = L"\"" + program_ + L"\"";
      if (!CreateProcessW(program_.c_str(), &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &started)) {
        return false;
      }
      CloseHandle(started.hThread);
      processes_.push_back(started.hProcess);
    }
    return true;
  }
  void EndAll() {
    for (HANDLE process : processes_) {
      TerminateProcess(process, 0);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
    processes_.clear();
  }

 private:
  std::wstring program_;
  std::vector<HANDLE> processes_;
};

std::wstring WidePath(const char* path) {
  std::wstring wide;
  for (const char* at = path; *at; ++at) wide += static_cast<wchar_t>(static_cast<unsigned char>(*at));
  return wide;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: service_bench PASSES STANDIN_EXE SHELL_EXE [EXTRA...]\n");
    return 2;
  }
  std::setvbuf(stdout, nullptr, _IONBF, 0);  // each figure shows as it comes: the run is long
  const int passes = std::atoi(argv[1]);
  std::vector<int> levels = {0};
  for (int i = 4; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
  if (argc == 4) levels.insert(levels.end(), {50, 200, 800});

  noctara::win32::Win32System windows;
  noctara::sys::System& system = windows.System();
  StandIns standIns(WidePath(argv[2]));
  StandIns shell(WidePath(argv[3]));
  std::vector<Figures> figures;
  for (int extra : levels) {
    shell.EndAll();
    if (!standIns.Grow(static_cast<std::size_t>(extra)) || !shell.Grow(1)) {
      std::printf("could not start %d stand-ins and the shell (error %lu)\n", extra, GetLastError());
      break;
    }
    Sleep(1000);  // the new processes settle before the measure
    std::printf("interactive user: %s\n", noctara::GetInteractiveUser(system).c_str());
    figures.push_back(MeasureAll(system, extra, passes));
  }
  shell.EndAll();
  standIns.EndAll();
  if (figures.size() > 1) {
    const Figures& first = figures.front();
    const Figures& last = figures.back();
    const double processes = last.extra - first.extra;
    std::printf("== growth from %d to %d extra processes, per extra process:\n", first.extra, last.extra);
    std::printf("   GetInteractiveUser: work %.2f us, CPU %.2f us;  bare walk: work %.2f us, CPU %.2f us\n",
                (last.oursWork - first.oursWork) / processes, (last.oursCpu - first.oursCpu) / processes,
                (last.walkWork - first.walkWork) / processes, (last.walkCpu - first.walkCpu) / processes);
  }
  return 0;
}
