#!/usr/bin/env bash
# The idle order for real, under Wine, on the Windows release RELEASE (release.sh): with
# apagado_tmax_no_login 1 and the shutdown command pointed at a recording stand-in, the service
# started with nobody logged on names the release in its start-up events and, one idle minute
# later, starts the command with "-s -f -t 0", once. Takes about a minute and a half.
#   idle_order.sh TOOLS_DIR KIT_DIR RELEASE
set -u
# Nobody is logged on: a lingering server would end the system processes, and the service with
# them, soon after the last program of the prefix.
WINE_LINGER=
WINDOWS_RELEASE=${3:-}
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service release

step=setup
service_setup "idle_order-$WINDOWS_RELEASE"
report_release || fail "the prefix cannot be made to report $(release_name)"
cp "$tools/record_call.exe" "$WINEPREFIX/drive_c/standins/apagar.exe"
record=$WINEPREFIX/drive_c/noctara-test/apagar.exe.log
service_config "$kStartService=1" "$kLogStart=1" "$kAutoShutdown=1" "$kIdleMinutes=1" \
  "$kShutdownDelay=0" "$kShutdownCommand=C:\\standins\\apagar.exe" "perfil/$kApplyProfiles=0"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"

step=start
expect_state start 4
started=$SECONDS
wait_for_event 0 "I|Sistema Operativo: $(release_name)" 10 || note_failure "no start-up event naming $(release_name)"

step=order
wait_until 100 test -s "$record" || fail "no shutdown order within 100 s of the start"
after=$((SECONDS - started))
echo "   the stand-in was started ${after} s after the start"
[ $after -ge 55 ] && [ $after -le 75 ] || note_failure "the order came ${after} s after the start, not about 60 s"
# Once: the passes after the order start nothing more.
sleep 15
calls=$(tr -d '\r' <"$record")
[ "$calls" = "-s -f -t 0" ] || note_failure "the stand-in recorded '$calls', expected one call with -s -f -t 0"
orders=$(events_from 0 | grep -cxF 'I|Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador.')
[ "$orders" = 1 ] || note_failure "$orders order events, not 1"
events_from 0 | grep -qxF 'I|Comando: C:\standins\apagar.exe -s -f -t 0' || note_failure "no event with the command"

step=stop
REPORT=note_failure expect_state stop 1
wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1 || note_failure "/uninstall ended with $?"
finish idle_order
