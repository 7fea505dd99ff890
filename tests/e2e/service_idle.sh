#!/usr/bin/env bash
# The idle path for real, under Wine: with apagado_tmax_no_login 5 and the shutdown command pointed
# at a recording stand-in, a stand-in shell (a logged-on user) ends, and five minutes later the
# service starts the command exactly once, with "-s -f -t 0". Then the same service in trial mode
# with one idle minute: the trial event after that minute, and the stand-in not started again.
# Takes about seven minutes.
#   service_idle.sh TOOLS_DIR KIT_DIR
set -u
# Once the shell has ended, the service runs alone for minutes: a lingering server would end the
# system processes, and the service with them, soon after the last program of the prefix.
WINE_LINGER=
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service

service_setup service_idle
cp "$tools/record_call.exe" "$WINEPREFIX/drive_c/standins/apagar.exe"
record=$WINEPREFIX/drive_c/noctara-test/apagar.exe.log

service_config "$kStartService=1" "$kLogStart=0" "$kAutoShutdown=1" "$kIdleMinutes=5" \
  "$kShutdownDelay=0" "$kShutdownCommand=C:\\standins\\apagar.exe" "perfil/$kApplyProfiles=0"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"

echo "== a logged-on user (the stand-in shell) for a while: no order"
start_shell
expect_state start 4
# Logged on through several of the service's passes, which leave nothing to see.
sleep 10
end_shells
logged_off=$SECONDS
echo "== nobody from now on: the order after five minutes"
wait_until 400 test -s "$record" || fail "no shutdown order within 400 s"
after=$((SECONDS - logged_off))
echo "   the stand-in was started ${after} s after the log-off"
[ $after -ge 295 ] && [ $after -le 315 ] || fail "the order came ${after} s after the log-off, not about 300 s"
# Once: the passes after the order start nothing more.
sleep 5
calls=$(tr -d '\r' <"$record")
echo "   its arguments: $calls"
[ "$calls" = "-s -f -t 0" ] || fail "the stand-in recorded '$calls', expected one call with -s -f -t 0"
want="I|Iniciando servicio de Noctara de la QLM. No se enviaran más mensajes al Visor de Sucesos debido a la configuración silenciosa que se ha especificado.
I|Comando: C:\standins\apagar.exe -s -f -t 0
I|Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador."
got=$(wine_events)
[ "$got" = "$want" ] || fail "events: '$got'"

expect_state stop 1

echo "== trial mode, one idle minute, nobody logged on: the trial event, no order"
service_config "$kTrialMode=1" "$kIdleMinutes=1"
n=$(wine_events | wc -l)
expect_state start 4
started=$SECONDS
trial="I|Servicio Noctara QLM: Modo de prueba. Se habría dado la orden de apagar el ordenador."
wait_for_event "$n" "$trial" 100 || fail "no trial event within 100 s"
after=$((SECONDS - started))
echo "   the trial event came ${after} s after the start"
[ $after -ge 55 ] && [ $after -le 75 ] || fail "the trial event came ${after} s after the start, not about 60 s"
# Nothing more in the passes after it.
sleep 5
got=$(events_from "$n")
[ "$got" = "${want%%$'\n'*}"$'\n'"$trial" ] || fail "trial mode events: '$got'"
[ "$(tr -d '\r' <"$record")" = "$calls" ] || fail "the stand-in ran in trial mode: '$(cat "$record")'"

expect_state stop 1
wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1 || fail "/uninstall ended with $?"
echo "PASS"
