#!/usr/bin/env bash
# The harness itself: a Wine test killed with SIGKILL, as CTest kills one that runs out of time,
# leaves no Wine process of its prefix beyond the server's linger (a program started under a
# timeout of its own included), and the root's cleanup removes its prefix. It runs in a root of its
# own inside the run's, so that its cleanup touches no other test.
#   harness_kill.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
root=$NOCTARA_WINE_ROOT/harness-$$
prefix=$root/prefix-victim
fail() { echo "FAIL: $*"; bash "$harness/wine-root.sh" cleanup "$root" >/dev/null; exit 1; }

# The victim: a prefix with its server and a long-running program, then nothing but waiting.
NOCTARA_WINE_ROOT=$root NOCTARA_WINE_TEMPLATE=$(wine_template) setsid bash -c '
  source "$0/wine.sh"
  wine_begin victim
  cp "$1" "$WINEPREFIX/drive_c/long_running.exe"
  timeout 300 wine "C:\\long_running.exe" </dev/null >/dev/null 2>&1 &
  touch "$WINEPREFIX/ready"
  sleep 600' "$harness" "$tools/long_running.exe" </dev/null >/dev/null 2>&1 &
victim=$!
disown
for _ in $(seq 1 600); do [ -f "$prefix/ready" ] && break; sleep 0.1; done
[ -f "$prefix/ready" ] || fail "the victim did not get ready"
for _ in $(seq 1 100); do
  wine_pids_of "$prefix" | xargs -r ps -o args= -p 2>/dev/null | grep -q long_running && break
  sleep 0.1
done
before=$(wine_pids_of "$prefix" | xargs -r ps -o args= -p 2>/dev/null)
echo "== the victim's Wine before the kill:"
printf '%s\n' "$before" | sed 's/^/   /'
grep -q wineserver <<<"$before" && grep -q long_running <<<"$before" ||
  fail "the victim's server and program are not both running"

kill -KILL -- "-$victim"
killed=$SECONDS
while [ -n "$(wine_pids_of "$prefix")" ] && [ $((SECONDS - killed)) -le $((WINE_LINGER + 5)) ]; do sleep 0.5; done
left=$(wine_pids_of "$prefix" | xargs -r ps -o pid=,args= -p 2>/dev/null)
[ -z "$left" ] || fail "Wine processes of the killed test after $((SECONDS - killed)) s:
$left"
echo "== no Wine process of the victim $((SECONDS - killed)) s after the kill"

[ -d "$prefix" ] || fail "the victim's prefix is gone before the cleanup: nothing to check"
bash "$harness/wine-root.sh" cleanup "$root" || fail "the cleanup failed"
[ ! -e "$prefix" ] || fail "the cleanup left $prefix"
echo "PASS"
