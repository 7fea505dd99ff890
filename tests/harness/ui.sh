# Our windows driven and photographed, for the Wine scripts (harness_use ui; the UI
# driver is C:\probes\ui_driver.exe in the prefix, the screen one of display_start's). Failures
# are noted and the script goes on.
#   driver ARGS...            one command of the UI driver; its answer without carriage returns
#   shot NAME                 the screen into $artifacts/NAME.png
#   page FORM CAPTION [MS]    waits for the form (5 s unless told), checks its caption and waits
#                             until it is drawn
#   drawn FORM|CAPTION [MS]   waits until the form, or the message box of that caption, is drawn
#                             (5 s unless told)
#   wait_box                  prints the message boxes (caption|text) once there is one; 15 s at most
#   expect_box CAPTION|TEXT   that box is the one shown (with its line breaks removed)
#   accept_box CAPTION|TEXT   the same, then its OK pressed and the box gone
#   expect_ended PID WHAT [SECONDS]   the program of that process ends within the seconds (10)

artifacts=${NOCTARA_ARTIFACTS:-$PWD/artifacts}
mkdir -p "$artifacts"

driver() {
  WINE_TIMEOUT=20 wine_run 'C:\probes\ui_driver.exe' "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

shot() { import -display "$DISPLAY" -window root "$artifacts/$1.png" 2>/dev/null || note_failure "screenshot $1"; }

page() {
  local caption
  driver wait "$1" "${3:-5000}" >/dev/null || { note_failure "no page $1"; return 1; }
  caption=$(driver caption "$1")
  [ "$caption" = "$2" ] || note_failure "$1 reads \"$caption\", not \"$2\""
  drawn "$1"  # before it is photographed or clicked
}

drawn() {
  driver drawn "$1" "${2:-5000}" >/dev/null && return 0
  note_failure "$1 is not shown and drawn"
  return 1
}

wait_box() {
  local boxes
  for _ in $(seq 1 60); do
    boxes=$(driver boxes)
    [ -n "$boxes" ] && { printf '%s\n' "$boxes"; return 0; }
    sleep 0.25
  done
  return 1
}

expect_box() {
  local actual
  actual=$(wait_box) || { note_failure "no message box (expected $1)"; return; }
  [ "$actual" = "$1" ] || note_failure "message box:
--- expected
$1
--- got
$actual"
}

box_gone() { ! driver boxes | cut -d'|' -f1 | grep -qxF "$1"; }
accept_box() {
  expect_box "$1"
  driver ok "${1%%|*}" || note_failure "ok on the box"
  wait_until 5 box_gone "${1%%|*}" || note_failure "the box ${1%%|*} stays after its OK"
}

expect_ended() {
  local pid=$1
  for _ in $(seq 1 $((${3:-10} * 10))); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  note_failure "$2 still running"
  kill "$pid" 2>/dev/null
}
