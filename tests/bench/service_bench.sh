#!/usr/bin/env bash
# Figures for the service, under Wine, in fresh prefixes (builds nothing; give it the build's folder
# of Wine tools, where service_bench.exe is too, and the kit):
#  1. what one monitor pass costs: GetInteractiveUser through our layers next to each of its
#     operations done bare through the Win32 API and next to an empty pass, with a stand-in shell
#     logged on; then with 50, 200 and 800 extra processes running, and the slope per process;
#  2. the soak: CYCLES (100) cycles of start, pause, continue, stop, a shell in half of them, and
#     the stop latency over 50 more stops;
#  3. the handle count and private bytes of the running service process, sampled while it makes
#     SECONDS passes (one a second; 600 by default, 0 to skip), which should stay flat.
#   service_bench.sh TOOLS_DIR KIT_DIR [SECONDS] [CYCLES]
# PASSES (1000) sets the passes per row of the first part; CYCLES 0 skips the soak.
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service
seconds=${3:-600} cycles=${4:-100}

service_setup service_bench
copy_probes service_bench process_stats
cp "$tools/long_running.exe" "$WINEPREFIX/drive_c/standins/waiter.exe"

echo "== one monitor pass, its operations bare, and an empty pass (each waits 1 ms on the queue a pass)"
WINE_TIMEOUT=1800 wine_run 'C:\probes\service_bench.exe' "${PASSES:-1000}" 'C:\standins\waiter.exe' 'C:\standins\EXPLORER.EXE' \
  2>/dev/null | tr -d '\r'

if [ "$cycles" -gt 0 ]; then
  bash "$harness/../e2e/service_soak.sh" "$tools" "$kit" "$cycles" 50 ||
    echo "== the soak FAILED"
fi

[ "$seconds" -gt 0 ] || exit 0
echo "== the service process over $seconds passes (a user logged on all along)"
SHELL_SECONDS=$((seconds + 300)) start_shell
service_config "$kStartService=1" "$kLogStart=0" "$kAutoShutdown=0" "perfil/$kApplyProfiles=0"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install ended with $?"
expect_state start 4
started=$SECONDS
while :; do
  elapsed=$((SECONDS - started))
  printf '   after %4d s: %s\n' "$elapsed" "$(wine_run 'C:\probes\process_stats.exe' vatigard.exe 2>/dev/null | tr -d '\r')"
  [ "$elapsed" -ge "$seconds" ] && break
  sleep $(( seconds / 10 < 1 ? 1 : seconds / 10 ))
done
probe stop "$kServiceName" >/dev/null
wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1
