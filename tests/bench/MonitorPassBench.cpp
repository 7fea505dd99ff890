// The cost of one monitor pass on this machine: GetInteractiveUser (the process snapshot, and with a
// shell the token and account look-ups), next to an empty pass that only waits on the service's
// queue as the loop does. Both wait 1 ms a pass, so the difference between the two is the pass's
// own work.  service_bench [passes]
#include "common/system/win32/WindowsHeader.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "common/InteractiveUser.h"
#include "service/ServiceControlQueue.h"
#include "common/system/win32/Win32System.h"

namespace {

constexpr double kPassesPerHour = 3600;

double CpuMicroseconds() {
  FILETIME created, exited, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
  const auto value = [](const FILETIME& time) {
    return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
  };
  return (value(kernel) + value(user)) / 10.0;
}

void Measure(const char* name, int passes, const std::function<void()>& pass) {
  noctara::ServiceControlQueue queue;
  const double cpuBefore = CpuMicroseconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  std::chrono::nanoseconds work{0};
  for (int i = 0; i < passes; ++i) {
    const auto begun = std::chrono::steady_clock::now();
    pass();
    work += std::chrono::steady_clock::now() - begun;
    queue.Take(1);
  }
  const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallBefore).count();
  const double cpu = (CpuMicroseconds() - cpuBefore) / passes;
  std::printf("%-13s %6d passes  work %8.1f us/pass  wall %8.1f us/pass  CPU %8.1f us/pass  = %7.3f s CPU per hour\n",
              name, passes, std::chrono::duration<double, std::micro>(work).count() / passes, wall / passes, cpu,
              cpu * kPassesPerHour / 1e6);
}

}  // namespace

int main(int argc, char** argv) {
  const int passes = argc > 1 ? std::atoi(argv[1]) : 2000;
  noctara::win32::Win32System windows;
  noctara::sys::System& system = windows.System();
  std::printf("interactive user: %s\n", noctara::GetInteractiveUser(system).c_str());
  Measure("empty pass", passes, [] {});
  Measure("monitor pass", passes, [&system] { noctara::GetInteractiveUser(system); });
  return 0;
}
