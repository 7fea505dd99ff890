#!/usr/bin/env bash
# Settings damaged as a hand or another tool leaves them, read by the real service under Wine: a
# number of two bytes, a 64-bit number, a text without its terminating NUL, two hundred thousand characters of text and
# a multi-string in a policy key. The service starts, says each value it cannot take, keeps going
# and stops when asked. Takes about half a minute.
#   service_settings_damaged.sh TOOLS_DIR KIT_DIR
set -u
WINE_LINGER=
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service

service_setup service_settings_damaged
reg=$WINEPREFIX/drive_c/damaged.reg
{
  printf 'REGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\%s]\r\n' "$kRootKey"
  printf '"%s"=dword:00000001\r\n' "$kStartService" "$kLogStart" "$kAutoShutdown"
  printf '"%s"=hex(4):0f,00\r\n' "$kIdleMinutes"
  printf '"%s"=hex(b):05,00,00,00,00,00,00,00\r\n' "$kShutdownDelay"
  # "shutdown" in UTF-16 without the terminating NUL.
  printf '"%s"=hex(1):73,00,68,00,75,00,74,00,64,00,6f,00,77,00,6e,00\r\n' "$kShutdownCommand"
  printf '"%s"="%s"\r\n' "$kExcludedHours" "$(head -c 200000 /dev/zero | tr '\0' '7')"
  printf '\r\n[HKEY_LOCAL_MACHINE\\%s]\r\n"%s"=dword:00000000\r\n' "$kProfilesKey" "$kApplyProfiles"
  printf '\r\n[HKEY_LOCAL_MACHINE\\%s]\r\n' "$kPolicyRootKey"
  printf '"%s"=hex(7):38,00,35,00,00,00,00,00\r\n\r\n' "$kPowerWatts"
} >"$reg"
wine_run reg import 'C:\damaged.reg' >/dev/null 2>&1 || fail "the damaged settings could not be imported"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || fail "/install /silent ended with $?"

echo "== the service starts on them, says what it cannot take, and stops when asked"
expect_state start 4
settings="I|Servicio Noctara QLM: Configuración en uso: apagado automático sí, tras 5 minutos sin usuario, con un aviso de 0 minutos; modo de prueba no; horas sin apagado: ninguna; informe de ahorro no."
wait_for_event 0 "$settings" 30 || fail "no settings event with the defaults taken"
# Running on through a few passes over them.
sleep 3
expect_state stop 1

got=$(wine_events)
echo "$got" | cut -c1-160 | sed 's/^/   /'
for name in "$kIdleMinutes" "$kShutdownDelay" "$kPowerWatts"; do
  grep -q "^W|Servicio Noctara QLM: El valor $name no está guardado con el tipo que le corresponde" <<<"$got" ||
    fail "no warning for $name"
done
# Wine's trace shows only the start of so long an event; its length is checked over the fake.
grep -q "^W|El valor $kExcludedHours \"7777" <<<"$got" || fail "no warning for the long hours"
! grep -q '^E|' <<<"$got" || fail "an error event: $(grep '^E|' <<<"$got" | cut -c1-200)"

wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1 || fail "/uninstall ended with $?"
echo "PASS"
