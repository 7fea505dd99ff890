#!/usr/bin/env bash
# Figures for the service, under Wine, in fresh prefixes (builds nothing; give it the built exes):
#  1. what one monitor pass costs: GetInteractiveUser through our layers next to each of its
#     operations done bare through the Win32 API and next to an empty pass, with a stand-in shell
#     logged on; then with 50, 200 and 800 extra processes running, and the slope per process;
#  2. the soak: CYCLES (100) cycles of start, pause, continue, stop, a shell in half of them, and
#     the stop latency over 50 more stops;
#  3. the handle count and private bytes of the running service process, sampled while it makes
#     SECONDS passes (one a second; 600 by default, 0 to skip), which should stay flat.
#   service_bench.sh VATIGARD SERVICE_BENCH SERVICE_PROBE PROCESS_STATS LONG_RUNNING [SECONDS] [CYCLES]
# PASSES (1000) sets the passes per row of the first part; CYCLES 0 skips the soak.
set -u
here=$(cd "$(dirname "$0")/../e2e" && pwd)
vatigard=$1 service_bench=$2 service_probe=$3 process_stats=$4 long_running=$5 seconds=${6:-600} cycles=${7:-100}

source "$here/wine-lib.sh"
source "$here/check-lib.sh"
source "$here/service_lib.sh"
service_setup service_bench "$vatigard" "$service_probe"
cp "$service_bench" "$process_stats" "$WINEPREFIX/drive_c/probes/"
cp "$long_running" "$WINEPREFIX/drive_c/standins/EXPLORER.EXE"
cp "$long_running" "$WINEPREFIX/drive_c/standins/waiter.exe"

echo "== one monitor pass, its operations bare, and an empty pass (each waits 1 ms on the queue a pass)"
WINE_TIMEOUT=1800 wine_run 'C:\probes\service_bench.exe' "${PASSES:-1000}" 'C:\standins\waiter.exe' 'C:\standins\EXPLORER.EXE' \
  2>/dev/null | tr -d '\r'

if [ "$cycles" -gt 0 ]; then
  bash "$here/service_soak.sh" "$vatigard" "$service_probe" "$long_running" "$process_stats" "$cycles" 50 ||
    echo "== the soak FAILED"
fi

[ "$seconds" -gt 0 ] || exit 0
echo "== the service process over $seconds passes (a user logged on all along)"
SHELL_SECONDS=$((seconds + 300)) start_shell
service_config iniciar_servicio=1 log_inicio=0 apagado_automatico=0 perfil/aplicar_perfil_energetico=0
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install ended with $?"
result=$(probe start NoctaraQLM)
[[ $result == "4 "* ]] || fail "start: $result"
started=$SECONDS
while :; do
  elapsed=$((SECONDS - started))
  printf '   after %4d s: %s\n' "$elapsed" "$(wine_run 'C:\probes\process_stats.exe' vatigard.exe 2>/dev/null | tr -d '\r')"
  [ "$elapsed" -ge "$seconds" ] && break
  sleep $(( seconds / 10 < 1 ? 1 : seconds / 10 ))
done
probe stop NoctaraQLM >/dev/null
wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1
