#!/usr/bin/env bash
# The shutdown notice for real, under Wine: "shutdown" by its bare name is the recording stand-in
# put in the prefix's system folder; one idle minute and a one-minute notice. Nobody logs on, the
# order comes with -s -f -t 60; a user logs on during the notice and the same command withdraws it
# with -a. Settings stored with the wrong type are said in warnings, and the settings in effect in
# one event. Takes about two minutes.
#   service_notice.sh TOOLS_DIR KIT_DIR
set -u
WINE_LINGER=
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service

service_setup service_notice
# The prefix's own shutdown.exe gives way to the stand-in: a bare name is looked up there only.
# Wine would run its built-in program for that file unless told to load the file itself.
cp "$tools/record_call.exe" "$WINEPREFIX/drive_c/windows/system32/shutdown.exe"
wine_run reg add 'HKCU\Software\Wine\DllOverrides' /v shutdown.exe /d native /f >/dev/null 2>&1 ||
  fail "the override for shutdown.exe could not be set"
record=$WINEPREFIX/drive_c/noctara-test/shutdown.exe.log

service_config "$kStartService=1" "$kLogStart=1" "$kAutoShutdown=1" "$kIdleMinutes=1" \
  "$kShutdownDelay=1" "$kShutdownCommand=shutdown" "perfil/$kApplyProfiles=0" \
  "$kPowerWatts=text:150" "$kEnergyReport=text:no"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"

echo "== nobody logged on: the order with a minute's notice after one idle minute"
expect_state start 4
order="I|Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador."
wait_for_event 0 "$order" 100 || fail "no shutdown order within 100 s"
[ "$(tr -d '\r' <"$record")" = "-s -f -t 60" ] || fail "the stand-in recorded '$(cat "$record")'"

echo "== a user logs on during the notice: the order withdrawn"
start_shell
aborted="I|Servicio Noctara QLM: Un usuario ha iniciado sesión durante el aviso de apagado. Se ha cancelado la orden de apagar el ordenador; los minutos sin usuario se cuentan de nuevo."
wait_for_event 0 "$aborted" 20 || fail "no withdrawal within 20 s of the logon"
calls=$(tr -d '\r' <"$record")
[ "$calls" = $'-s -f -t 60\n-a' ] || fail "the stand-in recorded '$calls', expected the order and then -a"

expect_state stop 1
end_shells

echo "== the events"
got=$(wine_events)
echo "$got" | sed 's/^/   /'
want_in_order="W|Servicio Noctara QLM: El valor $kEnergyReport no está guardado con el tipo que le corresponde; se toma 0.
W|Servicio Noctara QLM: El valor $kPowerWatts no está guardado con el tipo que le corresponde; se toma 150.
I|Configuración cargada desde el Registro de Windows.
I|Servicio Noctara QLM: Configuración en uso: apagado automático sí, tras 1 minuto sin usuario, con un aviso de 1 minuto; modo de prueba no; horas sin apagado: ninguna; informe de ahorro no.
I|Comando: shutdown -s -f -t 60
$order
I|Comando: shutdown -a
$aborted
W|Finalizando servicio de noctara de la QLM. Servicio detenido."
[ "$(grep -xF -f <(echo "$want_in_order") <<<"$got")" = "$want_in_order" ] ||
  fail "the events lack, or misorder, some of: '$want_in_order'"
! grep -q '^E|' <<<"$got" || fail "an error event: $(grep '^E|' <<<"$got")"

wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1 || fail "/uninstall ended with $?"
echo "PASS"
