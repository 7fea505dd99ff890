#!/usr/bin/env bash
# The 32-bit kit must load on Windows XP: no program or DLL in it may import a function that
# XP's system DLLs lack. These are the ones a MinGW runtime is known to pull in.
set -eu
kit=$1
vista_only='GetTickCount64|InitializeConditionVariable|SleepConditionVariable|WakeConditionVariable|WakeAllConditionVariable|InitializeSRWLock|AcquireSRWLock|ReleaseSRWLock|InitOnceExecuteOnce|GetFinalPathNameByHandle|CreateSymbolicLink|FlsAlloc|GetLocaleInfoEx|CompareStringEx'
status=0
for file in "$kit"/*.exe "$kit"/*.dll; do
  [ -f "$file" ] || continue
  found=$(i686-w64-mingw32-objdump -p "$file" | grep -E -o "\b($vista_only)\w*" | sort -u | tr '\n' ' ')
  if [ -n "$found" ]; then
    echo "$(basename "$file") imports what Windows XP lacks: $found"
    status=1
  fi
done
[ $status -eq 0 ] && echo "== $(basename "$kit"): no import that Windows XP lacks"
exit $status
