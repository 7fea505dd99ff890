#!/usr/bin/env bash
# Figures for the service, under Wine, in a fresh prefix (builds nothing; give it the built exes):
#  1. what one monitor pass costs (GetInteractiveUser with its snapshot, token and account
#     look-ups, a stand-in shell logged on) next to an empty pass, in microseconds per pass and
#     CPU seconds per hour of service;
#  2. the handle count and private bytes of the running service process, sampled while it makes
#     SECONDS passes (one a second; 600 by default), which should stay flat.
#   service_bench.sh VATIGARD SERVICE_BENCH SERVICE_PROBE PROCESS_STATS LONG_RUNNING [SECONDS]
set -u
here=$(cd "$(dirname "$0")/../e2e" && pwd)
source "$here/wine-lib.sh"
source "$here/check-lib.sh"
source "$here/service_lib.sh"
vatigard=$1 service_bench=$2 service_probe=$3 process_stats=$4 long_running=$5 seconds=${6:-600}

service_setup service_bench "$vatigard" "$service_probe"
cp "$service_bench" "$process_stats" "$WINEPREFIX/drive_c/probes/"
cp "$long_running" "$WINEPREFIX/drive_c/standins/EXPLORER.EXE"
SHELL_SECONDS=$((seconds + 300)) start_shell

echo "== one monitor pass against an empty pass (both wait 1 ms on the queue a pass)"
WINE_TIMEOUT=300 wine_run 'C:\probes\service_bench.exe' 5000 2>/dev/null | tr -d '\r'

echo "== the service process over $seconds passes (a user logged on all along)"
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
