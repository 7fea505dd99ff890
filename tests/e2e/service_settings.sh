#!/usr/bin/env bash
# Settings that change while the service runs, under Wine: a policy value overrides the service's
# own, and taking it back brings the own value back; each change is read on the parameter-change
# control and, without any control, as it is written; no restart, and the settings event says it.
# Takes about a minute.
#   service_settings.sh TOOLS_DIR KIT_DIR
set -u
WINE_LINGER=
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service

service_setup service_settings
policy="HKLM\\$kPolicyRootKey"
service_config "$kStartService=1" "$kLogStart=1" "$kAutoShutdown=1" "$kIdleMinutes=30" \
  "$kShutdownCommand=shutdown" "perfil/$kApplyProfiles=0"
wine_run reg add "$policy" /v "$kIdleMinutes" /t REG_DWORD /d 20 /f >/dev/null 2>&1 ||
  fail "the policy value could not be set"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"

settings() {
  echo "I|Servicio Noctara QLM: Configuración en uso: apagado automático sí, tras $1 minutos sin usuario, con un aviso de 0 minutos; modo de prueba no; horas sin apagado: ninguna; informe de ahorro no."
}
reread="I|Servicio Noctara QLM: La configuración ha cambiado y se ha vuelto a cargar desde el Registro de Windows."
# Sends the parameter-change control and waits for the settings event with these minutes.
change_takes_effect() {
  local seen answer
  seen=$(wine_events | wc -l)
  answer=$(probe paramchange "$kServiceName")
  [[ $answer == "4 "* ]] || fail "paramchange: $answer"
  wait_for_event "$seen" "$(settings "$1")" 20 || fail "no settings event with $1 minutes within 20 s"
}

echo "== a policy's 20 minutes override the service's own 30 from the start"
started=$(probe start "$kServiceName")
[[ $started == "4 "* ]] || fail "start: $started"
wait_for_event 0 "$(settings 20)" 30 || fail "the start did not take the policy's 20 minutes"

echo "== the policy taken back: the own 30 minutes, without a restart"
wine_run reg delete "$policy" /v "$kIdleMinutes" /f >/dev/null 2>&1 || fail "the policy value could not be removed"
change_takes_effect 30

echo "== the own value changed: 45 minutes"
wine_run reg add "HKLM\\$kRootKey" /v "$kIdleMinutes" /t REG_DWORD /d 45 /f >/dev/null 2>&1 ||
  fail "the own value could not be changed"
change_takes_effect 45

echo "== a policy again: 10 minutes"
wine_run reg add "$policy" /v "$kIdleMinutes" /t REG_DWORD /d 10 /f >/dev/null 2>&1 ||
  fail "the policy value could not be set again"
change_takes_effect 10

# Written and awaited: the service sees the change by itself.
change_seen() {
  local seen
  seen=$(wine_events | wc -l)
  wine_run reg add "$1" /v "$kIdleMinutes" /t REG_DWORD /d "$2" /f >/dev/null 2>&1 || fail "$1 could not be changed"
  wait_for_event "$seen" "$(settings "$3")" 20 || fail "no settings event with $3 minutes within 20 s of the change"
}

echo "== without a control: a policy value changed, then the own one under it"
change_seen "$policy" 12 12
seen=$(wine_events | wc -l)
wine_run reg delete "$policy" /v "$kIdleMinutes" /f >/dev/null 2>&1 || fail "the policy value could not be removed"
wait_for_event "$seen" "$(settings 45)" 20 || fail "the policy's removal was not seen"
change_seen "HKLM\\$kRootKey" 50 50

stopped=$(probe stop "$kServiceName")
[[ $stopped == "1 "* ]] || fail "stop: $stopped"

echo "== the events"
got=$(wine_events)
echo "$got" | sed 's/^/   /'
# Each settings event once in a row: a change the service sees by itself may be read again at the
# control that follows it.
want_in_order="$(settings 20)
$(settings 30)
$(settings 45)
$(settings 10)
$(settings 12)
$(settings 45)
$(settings 50)
W|Finalizando servicio de noctara de la QLM. Servicio detenido."
[ "$(grep -xF -f <(echo "$want_in_order") <<<"$got" | uniq)" = "$want_in_order" ] ||
  fail "the events lack, or misorder, some of: '$want_in_order'"
grep -qxF "$reread" <<<"$got" || fail "no event says the settings were read again"
! grep -q '^E|' <<<"$got" || fail "an error event: $(grep '^E|' <<<"$got")"
! grep -qF "Se ha dado la orden" <<<"$got" || fail "an order was given"

wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1 || fail "/uninstall ended with $?"
wine_run reg delete "HKLM\\${kPolicyRootKey%\\*}" /f >/dev/null 2>&1
echo "PASS"
