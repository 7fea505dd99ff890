#!/usr/bin/env bash
# PCs left logged on, under Wine: the service installed and running, a desktop user's shell, one
# minute without input and a one-minute warning, the session program started from the Run value's
# command on a virtual screen, "shutdown" by its bare name the recording stand-in.
#   1. "apagar": the warning appears (photographed in Spanish), stays up through the window's own
#      appearance, and at the end of its countdown the order comes with the events.
#   2. "Posponer una hora" pressed: the postponement event.
#   3. The mouse moved during the warning: cancelled, with its event.
#   4. The installation in Valencian, hibernating: the warning photographed (its countdown long
#      enough that nothing is ever hibernated).
# Screenshots go to ${NOCTARA_ARTIFACTS:-$PWD/artifacts}. Takes about three and a half minutes.
#   session_warning.sh TOOLS_DIR KIT_DIR
set -u
WINE_LINGER=
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service ui

display_start || fail "Xvfb did not start"
service_setup session_warning
c=$WINEPREFIX/drive_c
folder="$c/Program Files/QLM/Noctara"
mkdir -p "$folder" "$c/noctara-test"
cp "$kit/avisoqlm.exe" "$folder/avisoqlm.exe"
cp "$tools/record_call.exe" "$c/windows/system32/shutdown.exe"
copy_probes ui_driver
wine_run reg add 'HKCU\Software\Wine\DllOverrides' /v shutdown.exe /d native /f >/dev/null 2>&1 ||
  fail "the override for shutdown.exe could not be set"
record=$c/noctara-test/shutdown.exe.log

# The Run value as the installation writes it.
printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\%s]\r\n"%s"="\\"C:\\\\Program Files\\\\QLM\\\\Noctara\\\\avisoqlm.exe\\""\r\n' \
  "$kRunKey" "$kSessionProgramValue" >"$c/noctara-test/run.reg"
wine_run reg import 'C:\noctara-test\run.reg' >/dev/null 2>&1 || fail "the Run value could not be imported"

# Wine runs the Run values only when its server boots: the command is read back and started.
program_pid=
start_program() {
  local command path
  command=$(wine_run reg query "HKLM\\$kRunKey" /v "$kSessionProgramValue" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$kSessionProgramValue *REG_SZ *//p")
  path=${command#\"} path=${path%%\"*}
  [ "$command" = "\"$path\"" ] || fail "the Run value reads '$command'"
  timeout --foreground 300 wine "$path" </dev/null >/dev/null 2>&1 &
  program_pid=$!
}
stop_program() {
  kill "$program_pid" 2>/dev/null
  wait "$program_pid" 2>/dev/null
  wait_until 20 eval '! program_running avisoqlm.exe' || fail "avisoqlm.exe did not end"
}
trap 'kill "$program_pid" 2>/dev/null; end_shells; service_delete; wine_cleanup_all' EXIT

settings=("$kStartService=1" "$kAutoShutdown=0" "$kSessionIdleMinutes=1" "$kShutdownCommand=shutdown"
  "perfil/$kApplyProfiles=0" "$kEnergyReport=0")
service_config "${settings[@]}" "$kSessionWarningMinutes=1" "$kSessionAction=text:apagar" \
  "perfil/$kLanguage=text:castellano"
SHELL_SECONDS=300 start_shell
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"
expect_state start 4
start_program

prefix="Servicio Noctara QLM: "
# wait_for_pattern SECONDS REGEX: an event matching the extended regular expression comes.
event_matches() { wine_events | grep -qE "$1"; }
wait_for_pattern() { wait_until "$1" event_matches "$2"; }
# expect_warning LINES_REGEX POSTPONE NOW: the warning is shown and drawn, its caption, sentence
# (its lines joined, as an extended regular expression) and two buttons as given.
expect_warning() {
  local listing sentence
  drawn FAviso 10000 || return 1
  [ "$(driver caption FAviso)" = "Noctara QLM" ] || note_failure "the warning's caption: $(driver caption FAviso)"
  listing=$(driver controls FAviso)
  sentence=$(printf '%s\n' "$listing" | awk -F'|' '$1 ~ /^LAviso/ && $2 != "" { printf "%s%s", (n++ ? " " : ""), $2 }')
  grep -qxE "$1" <<<"$sentence" || note_failure "the warning reads '$sentence'"
  grep -qxF "BPosponer|$2|1" <<<"$listing" || note_failure "no button \"$2\": $listing"
  grep -qxF "BAhora|$3|1" <<<"$listing" || note_failure "no button \"$3\": $listing"
}

echo "== 1. the warning, then the order at the end of its countdown"
step=order
warned="^I\|${prefix}Nadie usa el ordenador desde hace [0-9]+ minutos con la sesión de (.+) abierta: se avisa de que se apagará\.$"
wait_for_pattern 90 "$warned" || fail "no warning within 90 s"
user=$(wine_events | sed -nE "s/$warned/\1/p" | head -n1)
echo "   the desktop user: $user"
expect_warning "Nadie usa este ordenador desde hace [0-9]+ minutos?\. Se apagará dentro de [0-9]+:[0-9]{2} para ahorrar \
energía\. Guarde su trabajo: lo que no esté guardado se perderá\." "Posponer una hora" "Apagar ahora"
shot session-warning-es
order="I|Servicio Noctara QLM: Se ha dado la orden de apagar el ordenador."
wait_for_event 0 "$order" 75 || fail "no order within 75 s of the warning"
[ "$(tr -d '\r' <"$record")" = "-s -f -t 0" ] || fail "the stand-in recorded '$(cat "$record")'"

# Each step anew from a service started again: after an order or a postponement it rests.
restart_service() {
  expect_state stop 1
  expect_state start 4
}

echo "== 2. \"Posponer una hora\" pressed"
step=postpone
restart_service
shown=$(wine_events | grep -cE "$warned")
wait_until 30 eval '[ "$(wine_events | grep -cE "$warned")" -gt "$shown" ]' || fail "no second warning"
drawn FAviso 10000 && driver click FAviso BPosponer || note_failure "the click on BPosponer"
postponed="I|${prefix}$user ha pospuesto una hora el apagado."
wait_for_event 0 "$postponed" 10 || note_failure "no postponement within 10 s of the click"

echo "== 3. the mouse moved during the warning"
step=input
restart_service
shown=$(wine_events | grep -cE "$warned")
wait_until 30 eval '[ "$(wine_events | grep -cE "$warned")" -gt "$shown" ]' || fail "no third warning"
drawn FAviso 10000 || note_failure "the third warning is not drawn"
# Past the warning's settling time, over its window: a user reaching for the mouse.
sleep 4
window=$(xdotool search --onlyvisible --name '^Noctara QLM$' | head -n1)
xdotool mousemove --window "$window" 20 20 mousemove --window "$window" 60 40 || note_failure "xdotool mousemove"
cancelled="I|${prefix}Se ha cancelado el aviso: alguien ha usado el ordenador."
wait_for_event 0 "$cancelled" 10 || note_failure "no cancellation within 10 s of the mouse"
[ "$(tr -d '\r' <"$record")" = "-s -f -t 0" ] || note_failure "the stand-in recorded '$(cat "$record")'"

echo "== 4. the installation in Valencian, hibernating"
step=valencian
expect_state stop 1
stop_program
service_config "${settings[@]}" "$kSessionWarningMinutes=30" "$kSessionAction=text:hibernar" \
  "perfil/$kLanguage=text:valenciano"
expect_state start 4
start_program
hibernate_warned="^I\|${prefix}Nadie usa el ordenador desde hace [0-9]+ minutos con la sesión de $user abierta: se avisa de que se hibernará\.$"
wait_for_pattern 90 "$hibernate_warned" || fail "no warning in Valencian within 90 s"
expect_warning "Ningú no utilitza aquest ordinador des de fa [0-9]+ minuts?\. S'hibernarà d'ací a [0-9]+:[0-9]{2} per a estalviar \
energia; tot el que tinga obert es conservarà\." "Ajornar una hora" "Hibernar ara"
shot session-warning-va
expect_state stop 1
stop_program
end_shells

echo "== the events"
got=$(wine_events)
echo "$got" | sed 's/^/   /'
want_in_order="$(grep -m1 -E "$warned" <<<"$got")
I|${prefix}Se apaga el ordenador con la sesión de $user abierta.
I|Comando: shutdown -s -f -t 0
$order
$postponed
$cancelled
$(grep -m1 -E "$hibernate_warned" <<<"$got")"
[ "$(grep -xF -f <(echo "$want_in_order") <<<"$got" | awk '!seen[$0]++')" = "$want_in_order" ] ||
  note_failure "the events lack, or misorder, some of: '$want_in_order'"
! grep -q '^E|' <<<"$got" || note_failure "an error event: $(grep '^E|' <<<"$got")"
! grep -qF "Se hiberna el ordenador" <<<"$got" || note_failure "the PC was hibernated"

wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1 || note_failure "/uninstall ended with $?"
finish session_warning
