#!/usr/bin/env bash
# The real vatigard.exe under Wine, in a fresh prefix: its event message file; "/install /silent"
# and the registration read back from the SCM; a start with iniciar_servicio 0 that stops by
# itself; a start, a logon seen through a stand-in shell, pause (nothing watched), continue and
# stop through the SCM with the states and events as configured, the energy saved since an order
# noted beforehand reported at that start; "/uninstall /silent"; and a start by hand that ends with
# its error event.
#   service_lifecycle.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service

service_setup service_lifecycle
copy_probes message_text
cp "$kit/noctara.dll" "$WINEPREFIX/drive_c/probes/"
# Start and stop pending, whenever the probe catches them, come with a wait hint of 5000 ms.
check_hints() {
  local status
  for status in ${1#*seen=}; do
    case $status in 2/* | 3/*) [ "${status#*/}" = 5000 ] || fail "pending with the wait hint of $status" ;; esac
  done
}
# The SCM client's ACTION on the service: its answer shown, starting with STATE, its wait hints checked.
expect_state_shown() {
  local answer
  answer=$(probe "$1" "$kServiceName")
  echo "   $1: $answer"
  [[ $answer == "$2 "* ]] || fail "$1: $answer"
  check_hints "$answer"
}

echo "== the event message file shows event 1 as its insertion string"
text=$(wine_run 'C:\probes\message_text.exe' 'C:\probes\noctara.dll' 'Comando: shutdown -s -f -t 0' 2>/dev/null | tr -d '\r')
[ "$text" = "[Comando: shutdown -s -f -t 0]" ] || fail "noctara.dll gave '$text'"

echo "== /install /silent registers the service with every attribute"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"
config=$(probe config "$kServiceName")
expected="16|2|1|C:\\windows\\system32\\vatigard.exe|LocalSystem|$kServiceName||"
[ "${config,,}" = "${expected,,}" ] || fail "registration read back as '$config', expected '$expected'"
echo "   $config"

echo "== $kStartService 0: two warnings, and the service stops by itself"
service_config "$kStartService=0" "$kLogStart=0"
n=$(wine_events | wc -l)
# A disabled service ends stopped; the probe may catch it running for the moment before it stops
# itself, so its state is read again for a few seconds.
started=$(probe start "$kServiceName")
echo "   start: $started"
check_hints "$started"
service_stopped() { [ "$(probe state "$kServiceName")" = 1 ]; }
wait_until 6 service_stopped || fail "a disabled start did not end stopped: $started"
got=$(events_from "$n")
want="W|Windows ha iniciado el servicio, pero la propia configuración del programa de Noctara le exige detenerse.
W|Finalizando servicio de noctara de la QLM. Servicio detenido."
[ "$got" = "$want" ] || fail "events of a disabled start: '$got'"

echo "== a configured start: running, accepting stop, pause/continue, shutdown, parameter change and power events; the"
echo "   start-up events, and the energy saved since an order noted three hours before the machine started"
ticks=$(probe ticks)
[[ $ticks =~ ^[0-9]+$ ]] || fail "no tick count: '$ticks'"
order=$(date -d "@$(($(date +%s) - ticks / 1000 - 3 * 3600))" '+%Y-%m-%d %H:%M:%S')
service_config "$kStartService=1" "$kLogStart=1" "$kAutoShutdown=1" "$kIdleMinutes=60" \
  "$kShutdownCommand=C:\\standins\\apagar.exe" "perfil/$kApplyProfiles=0" "$kEnergyReport=1" "$kPowerWatts=100" \
  "ahorro/$kLastOrderTime=$order"
n=$(wine_events | wc -l)
expect_state_shown start "4 accepts=79"
want="I|Iniciando el servicio de Noctara de la QLM ...
I|Versión de Noctara: 2.0.1.1
I|Sistema Operativo: Windows 7
W|El servicio está corriendo en memoria, pero sus funciones de gestión de los perfiles de ahorro energético han sido desactivadas.
I|Configuración cargada desde el Registro de Windows.
I|Servicio Noctara QLM: Configuración en uso: apagado automático sí, tras 60 minutos sin usuario, con un aviso de 0 minutos; modo de prueba no; horas sin apagado: ninguna; informe de ahorro sí.
I|Servicio Noctara QLM: El ordenador ha estado apagado 3,00 horas desde la última orden de apagado. Total acumulado: 3,00 horas apagado, unos 0,30 kWh ahorrados con 100 W."
got=$(events_from "$n")
[ "$got" = "$want" ] || fail "start-up events: '$got'"
savings="HKLM\\$kSavingsKey"
total=$(wine_run reg query "$savings" /v "$kMinutesOffTotal" 2>/dev/null | tr -d '\r' | grep -o '0x[0-9a-f]*')
[ "$total" = 0xb4 ] || fail "the running total is '$total', not 180 minutes"
wine_run reg query "$savings" /v "$kLastOrderTime" >/dev/null 2>&1 && fail "the noted order was not used up"
expect_state_shown stop "1 accepts=0"

echo "== a logon seen through a stand-in shell; pause holds the watch, continue resumes it; stop"
service_config "perfil/$kApplyProfiles=1" "perfil/$kApplyAtLogon=1" "perfil/$kLogProfiles=1"
n=$(wine_events | wc -l)
expect_state start "4 accepts=79"
user=$(wine_run cmd /c 'echo %USERNAME%' 2>/dev/null | tr -d '\r')
logon="I|Servicio Noctara QLM: Inicio de Sesión de $user"
start_shell
wait_for_event "$n" "$logon" 10 || fail "no logon event for the stand-in shell of $user"
echo "   $logon"
expect_state_shown pause "7 accepts=79"
# The user logs off and on again while the service is paused: nothing is seen.
n=$(wine_events | wc -l)
end_shells
start_shell
# A while in which the paused service may say nothing.
sleep 3
[ -z "$(events_from "$n")" ] || fail "events while paused: $(events_from "$n")"
expect_state_shown continue "4 accepts=79"
# Watching again: a log-off and a new logon make a logon event.
end_shells
sleep 2  # a pass of the service's without a user, which leaves nothing to see
start_shell
wait_for_event "$n" "$logon" 5 || fail "after continue, the new logon was not seen"
end_shells
n=$(wine_events | wc -l)
stopped=$(probe stop "$kServiceName")
echo "   stop: $stopped"
[[ $stopped =~ ^1\ accepts=0\ ms=([0-9]+) ]] || fail "stop: $stopped"
check_hints "$stopped"
[ "${BASH_REMATCH[1]}" -lt 1000 ] || fail "stopping took ${BASH_REMATCH[1]} ms"
wait_for_event "$n" "W|Finalizando servicio de noctara de la QLM. Servicio detenido." 2 || fail "no final warning"

echo "== /uninstall /silent removes the service"
wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1 || fail "/uninstall /silent ended with $?"
[ "$(probe state "$kServiceName")" = "absent" ] || fail "the service is still registered"

echo "== started by hand: an error event with the system's message, and it ends"
hand_log=$WINE_LOGS/service_lifecycle.by-hand.log
WINEDEBUG=-all,+eventlog timeout 30 wine 'C:\windows\system32\vatigard.exe' >"$hand_log" 2>&1 </dev/null
status=$?
[ $status -ne 0 ] && [ $status -ne 124 ] || fail "started by hand it ended with $status"
events=$(WINE_SERVER_LOG=$hand_log wine_events)
[[ $events == E\|* ]] && [ "$(wc -l <<<"$events")" -eq 1 ] || fail "events of a start by hand: '$events'"
echo "   $events"
echo "PASS"
