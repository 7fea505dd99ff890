# Wine for our tests, sourced by the test scripts.
#   wine_begin NAME   a fresh prefix copied from the run's template, its own server kept up, the
#                     event-log trace of every ReportEvent going to $WINE_LOGS/NAME.server.log
#   wine_run ARGS...  one wine call under a timeout (WINE_TIMEOUT seconds, 60 by default)
#   wine_end          server down, prefix removed; also run by the trap on any exit
#   wine_screen       a virtual screen with a window manager, for the tests that show windows
# The template prefix is made once per run (NOCTARA_WINE_ROOT) and removed with it.

NOCTARA_WINE_ROOT=${NOCTARA_WINE_ROOT:-/tmp/noctara-wine-$$}
WINE_LOGS=${WINE_LOGS:-$NOCTARA_WINE_ROOT/logs}
mkdir -p "$NOCTARA_WINE_ROOT/home" "$NOCTARA_WINE_ROOT/tmp" "$WINE_LOGS"
export HOME=$NOCTARA_WINE_ROOT/home TMPDIR=$NOCTARA_WINE_ROOT/tmp WINEARCH=win64 WINEDEBUG=-all
# No Mono/Gecko prompts; no menu builder (it would start an explorer.exe: a false logged-on user).
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
[ -n "${NOCTARA_KEEP_DISPLAY:-}" ] || unset DISPLAY

wine_template() {
  local template=$NOCTARA_WINE_ROOT/template
  if [ ! -f "$template/system.reg" ]; then
    WINEPREFIX=$template timeout 300 wine wineboot -i >"$WINE_LOGS/template.log" 2>&1 </dev/null
    WINEPREFIX=$template timeout 120 wineserver -w
  fi
  echo "$template"
}

wine_begin() {
  local name=$1 template
  template=$(wine_template)
  export WINEPREFIX=$NOCTARA_WINE_ROOT/prefix-$name
  rm -rf "$WINEPREFIX"
  cp -a "$template" "$WINEPREFIX"
  WINE_SERVER_LOG=$WINE_LOGS/$name.server.log
  timeout 10 wineserver -p
  # The booting process hands its output to every service: into a file, never a pipe.
  WINEDEBUG=-all,+eventlog timeout 120 wine wineboot >"$WINE_SERVER_LOG" 2>&1 </dev/null
}

wine_run() {
  timeout "${WINE_TIMEOUT:-60}" wine "$@" </dev/null
}

wine_end() {
  if [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ]; then
    timeout 20 wineserver -k 2>/dev/null
    timeout 20 wineserver -w 2>/dev/null
    rm -rf "$WINEPREFIX"
  fi
}

# A screen of our own for the window tests: Xvfb on a display it picks itself, with openbox as
# its window manager (title bars, immediate close); both are ended by the cleanup.
wine_screen() {
  local display_file=$NOCTARA_WINE_ROOT/display
  Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$display_file" 2>/dev/null &
  XVFB_PID=$!
  for _ in $(seq 1 50); do [ -s "$display_file" ] && break; sleep 0.1; done
  [ -s "$display_file" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
  export DISPLAY=:$(head -n1 "$display_file")
  openbox --sm-disable >/dev/null 2>&1 &
  WM_PID=$!
}

wine_cleanup_all() {
  wine_end
  for prefix in "$NOCTARA_WINE_ROOT"/prefix-* "$NOCTARA_WINE_ROOT"/template; do
    [ -d "$prefix" ] && WINEPREFIX=$prefix timeout 20 wineserver -k 2>/dev/null
  done
  [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null
  [ -n "${WM_PID:-}" ] && kill "$WM_PID" 2>/dev/null
  [ -n "${NOCTARA_KEEP_WINE:-}" ] || rm -rf "$NOCTARA_WINE_ROOT"
}
trap wine_cleanup_all EXIT

# The events the server traced, one text a line, with Wine's escapes (\\, \", \n, \XXXX) undone:
# "I|text", "W|text", "E|text" for information, warning and error.
wine_events() {
  python3 - "$WINE_SERVER_LOG" <<'PY'
import re, sys
kinds = {"trace": "I", "warn": "W", "err": "E"}
for line in open(sys.argv[1], encoding="utf-8", errors="replace"):
    m = re.search(r'(trace|warn|err):eventlog:ReportEventW L"(.*)"\s*$', line)
    if not m:
        continue
    escapes = {"\\": "\\", '"': '"', "n": "\n", "r": "\r", "t": "\t"}
    text = re.sub(r'\\([0-9a-fA-F]{4}|[\\"nrt])',
                  lambda h: escapes.get(h.group(1)) or chr(int(h.group(1), 16)), m.group(2))
    print(kinds[m.group(1)] + "|" + text)
PY
}
