# Checks for the Wine scripts (brought by harness.sh, after wine.sh).
#   step=NAME                      the part of the script the failures below belong to
#   fail TEXT                      says what went wrong (with the prefix's events) and ends with 1
#   note_failure TEXT              the same, but counts the failure and goes on with the next check
#                                  Either starts the script again, once, when Wine had booted the
#                                  prefix a second time: that boot's services.exe writes the
#                                  services' events nowhere, so what failed could not be seen
#   finish NAME                    ends the script: 1 if a failure was noted, 0 otherwise
#   copy_probes NAME...            the tools NAME.exe copied into the prefix's C:\probes
#   probe ARGS...                  our SCM client (C:\probes\service_probe.exe), its answer on one line
#   events_from N                  the events after the first N ("I|text" lines)
#   wait_for_event N LINE SECONDS  true once LINE is among the events after the first N
#   wait_until SECONDS COMMAND...  true once COMMAND succeeds (tried every quarter of a second)
#   copy_shell                     the stand-in shell, long_running.exe as C:\standins\EXPLORER.EXE
#   start_shell                    that stand-in running as the logged-on user until end_shells;
#                                  SHELL_SECONDS (120) at most
#   end_shells                     ends every stand-in shell started, and waits for them
#   events_traced                  true while the prefix's services.exe is the one wine_begin booted,
#                                  the one whose services' events reach the server log

step=${step:-}
failures=0
shell_pids=()
script_args=("$@")  # the script's own, passed on by harness.sh

report_failure() {
  local events=
  echo "FAIL${step:+ $step}: $*"
  [ -n "${WINE_SERVER_LOG:-}" ] && [ -s "$WINE_SERVER_LOG" ] && events=$(wine_events)
  if [ -n "$events" ]; then
    echo "     events of the prefix:"
    sed 's/^/       /' <<<"$events"
  elif [ -n "${WINE_SERVER_LOG:-}" ]; then
    echo "     no events in $WINE_SERVER_LOG"
    wine_services_output | sed 's/^/     /'
  fi
}
again_when_events_lost() {
  [ "$BASH_SUBSHELL" -eq 0 ] && [ -z "${NOCTARA_STARTED_AGAIN:-}" ] && [ -n "${WINE_SERVER_LOG:-}" ] || return 0
  [ -n "$(wine_services_output)" ] && ! events_traced || return 0
  echo "note: Wine booted the prefix again and its services' events are lost; the script starts again"
  local -a cleanup
  eval "cleanup=($(trap -p EXIT))"  # trap -- 'COMMAND' EXIT
  trap - EXIT
  eval "${cleanup[2]:-wine_cleanup_all}"
  NOCTARA_STARTED_AGAIN=1 bash "$0" "${script_args[@]}"
  exit $?
}
# On stderr: a failure inside $(...) or behind >/dev/null is still seen.
fail() {
  report_failure "$@" >&2
  again_when_events_lost
  exit 1
}
note_failure() {
  report_failure "$@"
  again_when_events_lost
  failures=$((failures + 1))
}
finish() {
  if [ "$failures" -gt 0 ]; then
    echo "$1: $failures failure(s)"
    exit 1
  fi
  echo "$1: PASS"
  exit 0
}

copy_probes() {
  local name
  mkdir -p "$WINEPREFIX/drive_c/probes"
  for name in "$@"; do cp "$tools/$name.exe" "$WINEPREFIX/drive_c/probes/" || fail "no $name.exe in $tools"; done
}

probe() { wine_run 'C:\probes\service_probe.exe' "$@" 2>/dev/null | tr -d '\r'; }

events_from() { wine_events | tail -n +$(($1 + 1)); }

wait_until() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.25
  done
}

event_seen() { events_from "$1" | grep -qxF "$2"; }
wait_for_event() { wait_until "$3" event_seen "$1" "$2"; }

# A program of the prefix is running once a process of it shows its Windows path.
program_running() {
  local commands
  # Listed before the search: a grep running beside the listing carries the prefix too, and its
  # own command line would match.
  commands=$(wine_pids_of "$WINEPREFIX" | while read -r pid; do tr '\0' ' ' <"/proc/$pid/cmdline"; echo; done 2>/dev/null)
  grep -qiF "$1" <<<"$commands"
}

copy_shell() {
  mkdir -p "$WINEPREFIX/drive_c/standins"
  cp "$tools/long_running.exe" "$WINEPREFIX/drive_c/standins/EXPLORER.EXE" || fail "no long_running.exe in $tools"
}

start_shell() {
  # In the foreground group: a plain timeout would end its whole process group, and with it the
  # system processes (services.exe, the service) that this first program of the prefix started.
  timeout --foreground "${SHELL_SECONDS:-120}" wine 'C:\standins\EXPLORER.EXE' </dev/null >/dev/null 2>&1 &
  shell_pids+=($!)
  wait_until 20 program_running 'C:\standins\EXPLORER.EXE' || fail "the stand-in shell did not start"
}
events_traced() { wine_services_output | grep -qF "writes to $WINE_SERVER_LOG"; }

end_shells() {
  [ ${#shell_pids[@]} -gt 0 ] || return 0
  kill "${shell_pids[@]}" 2>/dev/null
  wait "${shell_pids[@]}" 2>/dev/null
  shell_pids=()
}
