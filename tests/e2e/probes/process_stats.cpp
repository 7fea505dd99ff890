// The handle count and memory of the first running process of a given file name:
//   process_stats <exe file name>   prints "handles=<n> private=<bytes> working=<bytes>"
// Handles are counted in the system's handle list (GetProcessHandleCount gives 0 under Wine);
// private bytes are the pagefile-backed commit, as the task manager shows them.
#include "common/system/win32/WindowsHeader.h"

#include <psapi.h>

#include <cstdio>
#include <vector>

#include "common/system/win32/Win32System.h"
#include "common/text/Text.h"

namespace {

// SystemHandleInformation (16) of NtQuerySystemInformation.
struct HandleEntry {
  USHORT processId;
  USHORT creatorBackTraceIndex;
  UCHAR objectType;
  UCHAR attributes;
  USHORT handle;
  PVOID object;
  ULONG grantedAccess;
};
struct HandleList {
  ULONG count;
  HandleEntry entries[1];
};
using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

long CountHandles(DWORD processId) {
  const auto query = reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "NtQuerySystemInformation")));
  if (!query) return -1;
  std::vector<unsigned char> buffer(1 << 16);
  ULONG needed = 0;
  LONG status = 0;
  while ((status = query(16, buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
         static_cast<LONG>(0xC0000004)) {  // STATUS_INFO_LENGTH_MISMATCH
    buffer.resize(buffer.size() * 2);
  }
  if (status != 0) return -1;
  const auto* list = reinterpret_cast<const HandleList*>(buffer.data());
  long count = 0;
  for (ULONG i = 0; i < list->count; ++i) count += list->entries[i].processId == static_cast<USHORT>(processId);
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  noctara::win32::Win32System windows;
  noctara::sys::Processes& processes = windows.System().processes;
  const std::string wanted = noctara::AsciiUpper(argv[1]);
  std::uint32_t id = 0;
  const noctara::sys::Handle snapshot = processes.CreateProcessSnapshot();
  noctara::sys::ProcessEntry entry;
  for (bool more = processes.FirstProcess(snapshot, &entry); more && id == 0;
       more = processes.NextProcess(snapshot, &entry)) {
    if (noctara::AsciiUpper(entry.exeFile) == wanted) id = entry.processId;
  }
  processes.CloseHandle(snapshot);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, id);
  if (!process) {
    std::printf("failed %lu\n", GetLastError());
    return 1;
  }
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof memory;
  const bool ok = GetProcessMemoryInfo(process, &memory, sizeof memory);
  CloseHandle(process);
  if (!ok) {
    std::printf("failed %lu\n", GetLastError());
    return 1;
  }
  std::printf("handles=%ld private=%llu working=%llu\n", CountHandles(id),
              static_cast<unsigned long long>(memory.PagefileUsage),
              static_cast<unsigned long long>(memory.WorkingSetSize));
  return 0;
}
