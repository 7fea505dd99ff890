#!/usr/bin/env bash
# The real vatigard.exe under Wine, driven through the SCM over and over: CYCLES cycles of start,
# pause, continue and stop, a stand-in shell logged on in every odd cycle. Each cycle must reach
# every state, and its events come in order: the silent start, with a shell the logon and the
# wrong-installation-type error (no type is configured, so no script is ever started), then the
# final warning. Each cycle runs a new service process: its handles and private bytes, sampled
# after the continue, before the stop, have not grown: the last cycle of each kind (with and
# without a shell) is no bigger than the smallest of its kind. Prints the stop latencies.
# With STOPS, that many start/stop pairs follow, and their stop latency is printed (median, worst).
#   service_soak.sh TOOLS_DIR KIT_DIR CYCLES [STOPS]
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service
cycles=$3 stops=${4:-0}

service_setup service_soak
copy_probes process_stats
service_config "$kStartService=1" "$kLogStart=0" "$kAutoShutdown=0" "perfil/$kApplyProfiles=1" \
  "perfil/$kApplyAtLogon=1" "perfil/$kLogProfiles=1"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"
user=$(wine_run cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
silent="I|Iniciando servicio de Noctara de la QLM. No se enviaran más mensajes al Visor de Sucesos debido a la configuración silenciosa que se ha especificado."
logon="I|Servicio Noctara QLM: Inicio de Sesión de $user
E|Tipo de instalación erróneo."
final="W|Finalizando servicio de noctara de la QLM. Servicio detenido."

# "<state> accepts=..." from the probe, its state checked; prints the milliseconds it took.
control() {
  local result
  result=$(probe "$1" "$kServiceName")
  [[ $result =~ ^$2\ accepts=[0-9]+\ ms=([0-9]+) ]] || fail "cycle $cycle, $1: '$result'"
  echo "${BASH_REMATCH[1]}"
}

# "handles=<n> private=<bytes>" of the running service process.
service_figures() {
  local sample
  sample=$(wine_run 'C:\probes\process_stats.exe' vatigard.exe 2>/dev/null | tr -d '\r')
  [[ $sample =~ ^(handles=[0-9]+\ private=[0-9]+)\  ]] || fail "cycle $cycle: no figures for the service: '$sample'"
  echo "${BASH_REMATCH[1]}"
}

# The smaller of two samples, figure by figure.
smallest() {
  [ -z "$1" ] && { echo "$2"; return; }
  local a=($1) b=($2)
  local ha=${a[0]#handles=} hb=${b[0]#handles=} pa=${a[1]#private=} pb=${b[1]#private=}
  echo "handles=$((ha < hb ? ha : hb)) private=$((pa < pb ? pa : pb))"
}

# A sample not grown past the smallest of its kind: no more handles, private bytes at most twelve
# pages above (two fresh service processes here differ by up to eight, with no trend from cycle to
# cycle; the very first process of a prefix may hold one handle more than the later ones).
not_grown() {
  local low=($1) last=($2)
  [ "${last[0]#handles=}" -le "${low[0]#handles=}" ] &&
    [ $((${last[1]#private=} - ${low[1]#private=})) -le 49152 ]
}

latencies() {
  sort -n | awk '{ v[NR] = $1 } END { printf "median %d ms, worst %d ms over %d stops", v[int((NR + 1) / 2)], v[NR], NR }'
}

echo "== $cycles cycles of start, pause, continue, stop (a shell logged on in the odd ones)"
declare -A stats
stop_ms=()
for ((cycle = 1; cycle <= cycles; cycle++)); do
  kind=$((cycle % 2 ? 1 : 0))
  [ $kind = 1 ] && start_shell
  n=$(wine_events | wc -l)
  control start 4 >/dev/null
  want=$silent
  if [ $kind = 1 ]; then
    want+=$'\n'$logon
    wait_for_event "$n" "E|Tipo de instalación erróneo." 10 || fail "cycle $cycle: the logon was not seen"
  fi
  control pause 7 >/dev/null
  control continue 4 >/dev/null
  sample=$(service_figures) || exit 1
  stop_ms+=("$(control stop 1)") || exit 1
  wait_for_event "$n" "$final" 5 || fail "cycle $cycle: no final warning"
  got=$(events_from "$n")
  [ "$got" = "$want"$'\n'"$final" ] || fail "cycle $cycle: events '$got'"
  end_shells
  stats[low$kind]=$(smallest "${stats[low$kind]:-}" "$sample")
  stats[last$kind]=$sample
  printf '   cycle %3d (%s): %s, stopped in %s ms\n' "$cycle" "$([ $kind = 1 ] && echo shell || echo nobody)" \
    "$sample" "${stop_ms[-1]}"
done
for kind in 1 0; do
  not_grown "${stats[low$kind]}" "${stats[last$kind]}" ||
    fail "the service grew from '${stats[low$kind]}' to '${stats[last$kind]}' ($([ $kind = 1 ] && echo shell || echo nobody))"
done
echo "   stop latency: $(printf '%s\n' "${stop_ms[@]}" | latencies)"

if [ "$stops" -gt 0 ]; then
  echo "== $stops stops from running, nobody logged on"
  stop_ms=()
  for ((cycle = 1; cycle <= stops; cycle++)); do
    control start 4 >/dev/null
    stop_ms+=("$(control stop 1)")
  done
  echo "   stop latency (goal below 100 ms): $(printf '%s\n' "${stop_ms[@]}" | latencies)"
fi
wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1
echo "PASS"
