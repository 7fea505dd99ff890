#!/usr/bin/env bash
# The service's look at what keeps a PC busy, over the real Windows layer: another program holding
# Windows Installer's mutex (holdmutex.exe in place of an installation) is seen from a second
# process, and so is that program by its name in the excluded list; both go with it.
#   busy_reasons.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"

wine_begin busy-reasons
copy_probes holdmutex busy_reasons
# Wine 8's update agent answers as an idle one, so nothing but the arrangement shows.
look() { wine_run 'C:\probes\busy_reasons.exe' "$@" 2>/dev/null | tr -d '\r' | paste -sd'|'; }
expect() {
  local actual
  actual=$(look "$2")
  [ "$actual" = "$3" ] && echo "ok   $1: $actual" || note_failure "$1: expected '$3', got '$actual'"
}

step=before
expect "nothing at work" "holdmutex.exe" "end"
held=$(set -o pipefail; WINE_TIMEOUT=20 wine_run 'C:\probes\holdmutex.exe' 'Global\NoctaraQLM.Prueba' 1 2>/dev/null | tr -d '\r')
status=$?
[ "$held" = 'held Global\NoctaraQLM.Prueba' ] && [ $status -eq 0 ] && echo "ok   holdmutex.exe ends after its seconds" ||
  note_failure "holdmutex.exe for a second: status $status, '$held'"

step=held
held_output=$NOCTARA_WINE_ROOT/holdmutex-$$.out
# In the foreground group, as the stand-in shell is: a plain timeout would end the prefix's services too.
timeout --foreground 90 wine 'C:\probes\holdmutex.exe' 'Global\_MSIExecute' 60 </dev/null >"$held_output" 2>&1 &
holder=$!
wait_until 20 grep -q '^held' "$held_output" || fail "holdmutex.exe did not take the mutex: $(cat "$held_output")"
expect "the installer's mutex and the excluded program" "otro.exe; HOLDMUTEX.EXE" \
  "WindowsInstaller|ExcludedProgram HOLDMUTEX.EXE|end"

step=after
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null
holder_gone() { ! program_running 'C:\probes\holdmutex.exe'; }
wait_until 20 holder_gone || note_failure "holdmutex.exe did not end"
expect "gone with its holder" "holdmutex.exe" "end"
rm -f "$held_output"
finish busy_reasons
