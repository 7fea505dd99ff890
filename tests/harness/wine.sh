# Wine for our tests, brought by harness.sh (and sourced alone by the fixture and the emulator).
#   wine_begin NAME   a fresh prefix copied from the run's template, its own server in a folder of its
#                     own (gone WINE_LINGER seconds after its last program; with WINE_LINGER empty,
#                     up until wine_end), the event-log trace of every ReportEvent going to
#                     $WINE_LOGS/NAME.server.log; the prefix's Wine ends with this shell, even when
#                     the shell is killed outright (a CTest timeout)
#   wine_run ARGS...  one wine call under a timeout (WINE_TIMEOUT seconds, 60 by default)
#   wine_end          server down, prefix and server folder removed; also run by the trap on any exit
#   wine_services_output  where each services.exe of the prefix writes (for a failure's report)
#   display_start     a virtual screen with a window manager for the windows (DISPLAY exported)
# Under CTest the run's Wine root (NOCTARA_WINE_ROOT: template, prefixes, logs) belongs to the
# fixture wine-root.sh, which makes the template once and removes the root at the end. A script
# run by hand makes a root of its own and removes it when it ends.

if [ -n "${NOCTARA_WINE_ROOT:-}" ]; then
  wine_own_root=
else
  NOCTARA_WINE_ROOT=/tmp/noctara-wine-$$
  wine_own_root=1
fi
WINE_LOGS=${WINE_LOGS:-$NOCTARA_WINE_ROOT/logs}
WINE_LINGER=${WINE_LINGER-30}
mkdir -p "$NOCTARA_WINE_ROOT/home" "$NOCTARA_WINE_ROOT/tmp" "$WINE_LOGS"
export HOME=$NOCTARA_WINE_ROOT/home TMPDIR=$NOCTARA_WINE_ROOT/tmp WINEARCH=win64 WINEDEBUG=-all
# No Mono/Gecko prompts; no menu builder (it would start an explorer.exe: a false logged-on user).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# Windows only on a screen of the test's own (display_start).
unset DISPLAY

wine_template() {
  local template=${NOCTARA_WINE_TEMPLATE:-$NOCTARA_WINE_ROOT/template}
  if [ ! -f "$template/system.reg" ]; then
    WINEPREFIX=$template timeout 300 wine wineboot -i >"$WINE_LOGS/template.log" 2>&1 </dev/null
    WINEPREFIX=$template timeout 120 wineserver -w
  fi
  echo "$template"
}

# Runs a command once this shell is gone, however it ended: in a session of its own and outside
# the shell's process tree, so that killing the test's processes does not end it too.
when_shell_gone() {
  (setsid bash -c 'while kill -0 "$0" 2>/dev/null; do sleep 1; done; "$@"' "$$" "$@" \
    </dev/null >/dev/null 2>&1 &)
}

# The processes whose prefix is $1 (exactly, or anything under it with a trailing slash).
wine_pids_of() {
  case $1 in
    */) env -u WINEPREFIX grep -lzsF "WINEPREFIX=$1" /proc/[0-9]*/environ ;;
    *) env -u WINEPREFIX grep -lzsxF "WINEPREFIX=$1" /proc/[0-9]*/environ ;;
  esac | cut -d/ -f3 | grep -vx "$$"
}

wine_begin() {
  local name=$1 template
  template=$(wine_template)
  export WINEPREFIX=$NOCTARA_WINE_ROOT/prefix-$name
  rm -rf "$WINEPREFIX"
  cp -a "$template" "$WINEPREFIX"
  # Wine names a server's socket after its prefix's inode, and a new prefix often gets the inode of
  # one just removed. Without the template's record of its server folder, the prefix makes a folder
  # of its own, and none of its programs can reach a server of another prefix, however late.
  rm -f "$WINEPREFIX/wineserver"
  WINE_SERVER_LOG=$WINE_LOGS/$name.server.log
  timeout 10 wineserver -p"$WINE_LINGER"
  when_shell_gone env WINEPREFIX="$WINEPREFIX" timeout 20 wineserver -k
  # The booting process hands its output to every service: into a file, never a pipe.
  WINEDEBUG=-all,+eventlog timeout 120 wine wineboot >"$WINE_SERVER_LOG" 2>&1 </dev/null
}

display_start() {
  local display_file=$NOCTARA_WINE_ROOT/display-$$
  # Xvfb picks a free display number and tells us through a file.
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$display_file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 1 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  [ -s "$display_file" ] || return 1
  export DISPLAY=:$(head -n1 "$display_file")
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
  when_shell_gone kill "$XVFB_PID" "$WM_PID"
}

wine_run() {
  timeout "${WINE_TIMEOUT:-60}" wine "$@" </dev/null
}

wine_end() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    local server_folder
    server_folder=$(cat "$WINEPREFIX/wineserver" 2>/dev/null)
    timeout 20 wineserver -k 2>/dev/null
    timeout 20 wineserver -w 2>/dev/null
    rm -rf "$WINEPREFIX"
    case $server_folder in wine-?*) rm -rf "${TMPDIR:?}/$server_folder" ;; esac
  fi
}

# Where each services.exe of the prefix writes: the services' events reach the server log only
# through the one that wine_begin's boot started.
wine_services_output() {
  local pid
  for pid in $(wine_pids_of "$WINEPREFIX"); do
    grep -qaF 'services.exe' "/proc/$pid/cmdline" 2>/dev/null &&
      echo "services.exe ($pid) writes to $(readlink "/proc/$pid/fd/2")"
  done
}

# Every Wine process under the root ended: each prefix's server told first, then the rest killed.
wine_kill_root() {
  local prefix pids
  for prefix in "$1"/prefix-* "$1"/template "$1"/*/prefix-*; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix timeout 20 wineserver -k 2>/dev/null
  done
  pids=$(wine_pids_of "$1/")
  [ -z "$pids" ] || kill -KILL $pids 2>/dev/null
  return 0
}

wine_cleanup_all() {
  wine_end
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
  if [ -n "$wine_own_root" ] && [ -z "${NOCTARA_KEEP_WINE:-}" ]; then
    wine_kill_root "$NOCTARA_WINE_ROOT"
    rm -rf "$NOCTARA_WINE_ROOT"
  fi
  return 0
}
trap wine_cleanup_all EXIT

# The events the server traced, one text a line, with Wine's escapes (\\, \", \n, \XXXX) undone:
# "I|text", "W|text", "E|text" for information, warning and error.
wine_events() {
  python3 - "$WINE_SERVER_LOG" <<'PY'
import re, sys
kinds = {"trace": "I", "warn": "W", "err": "E"}
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    # A long text is cut short by Wine's trace, which then ends it with "..." after the quote.
    m = re.search(r'(trace|warn|err):eventlog:ReportEventW L"(.*)"(?:\.\.\.)?\s*$', line)
    if not m:
        continue
    escapes = {"\\": "\\", '"': '"', "n": "\n", "r": "\r", "t": "\t"}
    text = re.sub(r'\\([0-9a-fA-F]{4}|[\\"nrt])',
                  lambda h: escapes.get(h.group(1)) or chr(int(h.group(1), 16)), m.group(2))
    print(kinds[m.group(1)] + "|" + text)
PY
}
