#!/usr/bin/env bash
# The order followed to its end, under Wine told to be Windows Vista: "shutdown" by its bare name
# is the recording stand-in in the system folder, one idle minute and a 30-minute notice, which
# Vista's shutdown refuses, so the order gives 600 seconds and says so. An installation under way
# (holdmutex.exe holding Windows Installer's mutex) keeps the order back until it lets go; a stop
# through the SCM withdraws the notice with -a. Then a program named in Apagado_Programas_Excluidos
# does the same, and a pause (sent by the SCM client probe: Wine's net has no pause) withdraws the
# notice again. Takes about four minutes.
#   service_order_end.sh TOOLS_DIR KIT_DIR
set -u
WINE_LINGER=
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service

service_setup service_order_end
copy_probes holdmutex
cp "$tools/long_running.exe" "$WINEPREFIX/drive_c/standins/copia.exe"
cp "$tools/record_call.exe" "$WINEPREFIX/drive_c/windows/system32/shutdown.exe"
wine_run reg add 'HKCU\Software\Wine\DllOverrides' /v shutdown.exe /d native /f >/dev/null 2>&1 ||
  fail "the override for shutdown.exe could not be set"
wine_run reg add 'HKCU\Software\Wine' /v Version /d vista /f >/dev/null 2>&1 || fail "Wine could not be told to be Vista"
record=$WINEPREFIX/drive_c/noctara-test/shutdown.exe.log
calls() { tr -d '\r' <"$record" 2>/dev/null | paste -sd'|'; }
calls_are() { [ "$(calls)" = "$1" ]; }

service_config "$kStartService=1" "$kLogStart=1" "$kAutoShutdown=1" "$kIdleMinutes=1" \
  "$kShutdownDelay=30" "$kShutdownCommand=shutdown" "perfil/$kApplyProfiles=0" \
  "$kExcludedPrograms=text:copia.exe"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"

# A program in the foreground group, as the stand-in shell is: a plain timeout would end the
# prefix's services too.
run_for() {
  local seconds=$1; shift
  timeout --foreground "$seconds" wine "$@" </dev/null >/dev/null 2>&1 &
  helper_pids+=($!)
}
helper_pids=()
trap 'kill "${helper_pids[@]}" 2>/dev/null; end_shells; service_delete; wine_cleanup_all' EXIT

order="I|Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador."
limited="W|Servicio Noctara QLM: $kShutdownDelay es de 30 minutos, pero esta versión de Windows admite como mucho 10; se usan 10 minutos."
installing="I|Servicio Noctara QLM: No se apaga el ordenador: Windows Installer está instalando."
copying="I|Servicio Noctara QLM: No se apaga el ordenador: se está ejecutando copia.exe."
stopped="I|Servicio Noctara QLM: Se ha anulado la orden de apagado pendiente porque el servicio se detiene."
paused="I|Servicio Noctara QLM: Se ha anulado la orden de apagado pendiente porque el servicio se ha pausado."

echo "== an installation under way keeps the order back; it comes within a few passes of its end"
run_for 150 'C:\probes\holdmutex.exe' 'Global\_MSIExecute' 85
expect_state start 4
wait_for_event 0 "$installing" 90 || fail "the installation was not named within 90 s"
[ -z "$(calls)" ] || fail "an order during the installation: $(calls)"
wait_for_event 0 "$order" 60 || fail "no order within 60 s of the installation's end"
calls_are "-s -f -t 600" || fail "the stand-in recorded '$(calls)', expected -s -f -t 600"
event_seen 0 "$limited" || fail "Vista's ten minutes were not said"

echo "== a stop through the SCM in the notice withdraws it"
n=$(wine_events | wc -l)
expect_state stop 1
wait_for_event "$n" "$stopped" 10 || fail "the stop did not withdraw the notice"
calls_are "-s -f -t 600|-a" || fail "the stand-in recorded '$(calls)', expected the order and then -a"
wine_run reg query "HKLM\\$kPendingOrderKey" >/dev/null 2>&1 && fail "the withdrawn order is still noted"

echo "== a program named in $kExcludedPrograms keeps the order back; a pause withdraws the notice"
run_for 150 'C:\standins\copia.exe'
copier=${helper_pids[-1]}
n=$(wine_events | wc -l)
expect_state start 4
wait_for_event "$n" "$copying" 90 || fail "copia.exe was not named within 90 s"
calls_are "-s -f -t 600|-a" || fail "an order while copia.exe ran: $(calls)"
kill "$copier" 2>/dev/null
wait "$copier" 2>/dev/null
wait_for_event "$n" "$order" 20 || fail "no order within 20 s of copia.exe's end"
wine_run reg query "HKLM\\$kPendingOrderKey" /v "$kNoticeEndTick" >/dev/null 2>&1 ||
  fail "the order's notice is not noted for a service started again"
n=$(wine_events | wc -l)
expect_state pause 7
wait_for_event "$n" "$paused" 10 || fail "the pause did not withdraw the notice"
calls_are "-s -f -t 600|-a|-s -f -t 600|-a" || fail "the stand-in recorded '$(calls)'"
expect_state stop 1

echo "== the events"
got=$(wine_events)
echo "$got" | sed 's/^/   /'
[ "$(grep -cxF "$limited" <<<"$got")" = 2 ] || fail "Vista's ten minutes not said once a start"
! grep -q '^E|' <<<"$got" || fail "an error event: $(grep '^E|' <<<"$got")"

wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1 || fail "/uninstall ended with $?"
echo "PASS"
