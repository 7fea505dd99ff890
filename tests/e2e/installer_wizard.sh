#!/usr/bin/env bash
# The installer's wizard under Wine, on a virtual screen with a window manager, driven by our UI
# driver the way a user would, from the kit's folder (so the splash finds its slides):
#   1. Spanish to the settings page, back with Volver and the close box, then Valencian to the
#      settings page; Alt+F4 there ends the program. Screenshots of every page in both languages.
#   2. Alt+F4 on the type page ends the program.
#   3. The release check: Windows 2003 and Windows 10 refused with both boxes; XP and Vista pass (7,
#      the default, in step 1).
#   4. A service named NoctaraQLM already there: its warning, and the end.
#   5. Nothing on the computer changed: the registry and the system folders as before.
# Screenshots go to ${NOCTARA_ARTIFACTS:-$PWD/artifacts}.
#   installer_wizard.sh KIT_DIR UI_DRIVER_EXE
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-lib.sh"
kit=$1
driver_exe=$2
artifacts=${NOCTARA_ARTIFACTS:-$PWD/artifacts}
mkdir -p "$artifacts"

failures=0
fail() {
  echo "FAIL $step: $*"
  failures=$((failures + 1))
}

display_start || { echo "FAIL: Xvfb did not start"; exit 1; }

wine_begin installer
c=$WINEPREFIX/drive_c
mkdir -p "$c/kit" "$c/noctara-test"
cp -r "$kit"/. "$c/kit/"
cp "$driver_exe" "$c/noctara-test/ui_driver.exe"

driver() {
  WINE_TIMEOUT=20 wine_run 'C:\noctara-test\ui_driver.exe' "$@" 2>/dev/null | tr -d '\r'
  return "${PIPESTATUS[0]}"
}
shot() { import -display "$DISPLAY" -window root "$artifacts/$1.png" 2>/dev/null || fail "screenshot $1"; }

# What an installation would change: the top-level software keys and services, our own keys, the
# run-once commands, and the files of the system and program folders. (A recursive dump of the
# whole of HKLM\SOFTWARE is too large to take reliably under load.)
snapshot() {
  local key
  for key in 'HKLM\SOFTWARE' 'HKLM\SOFTWARE\QLM' 'HKLM\SYSTEM\CurrentControlSet\Services' \
    'HKLM\SYSTEM\CurrentControlSet\Services\EventLog\Application' \
    'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Uninstall' \
    'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\RunOnce'; do
    echo "[$key]"
    wine_run reg query "$key" 2>/dev/null | tr -d '\r'
  done
  (cd "$c" && find windows/system32 'Program Files' ProgramData -type f 2>/dev/null | sort)
}
step=setup
snapshot >"$NOCTARA_WINE_ROOT/before.txt"

start() {
  (cd "$c/kit" && exec timeout 90 wine 'C:\kit\Instalador.exe' </dev/null >/dev/null 2>&1) &
  installer_pid=$!
}
expect_ended() {
  local i
  for i in $(seq 1 100); do
    kill -0 "$installer_pid" 2>/dev/null || return 0
    sleep 0.1
  done
  fail "Instalador.exe still running"
  kill "$installer_pid" 2>/dev/null
}
# Waits for a page (by its model name) and checks its caption.
page() {
  driver wait "$1" "${3:-5000}" >/dev/null || { fail "no page $1"; return; }
  [ "$(driver caption "$1")" = "$2" ] || fail "$1 reads \"$(driver caption "$1")\", not \"$2\""
  sleep 0.3
}
# Splash, then the language page, then Spanish or Valencian.
to_explanation() {
  start
  sleep 2
  [ "$1" = es ] && shot installer-splash
  page FIdioma "Selección del Idioma / Selección de la llengua" 15000
  [ "$1" = es ] && shot installer-language
  driver click FIdioma "$([ "$1" = es ] && echo SpeedButton1 || echo SpeedButton2)" || fail "choosing $1"
}
wait_box() {
  local i boxes
  for i in $(seq 1 40); do
    boxes=$(driver boxes)
    [ -n "$boxes" ] && { printf '%s\n' "$boxes"; return 0; }
    sleep 0.25
  done
  return 1
}
expect_box() {
  local actual
  actual=$(wait_box) || { fail "no message box (expected $1)"; return; }
  [ "$actual" = "$1" ] || fail "message box:
--- expected
$1
--- got
$actual"
  driver ok "${1%%|*}" || fail "ok on the box"
  sleep 0.3
}
explanation_es="Aplicación de eficiencia energética de la QLM"
type_es="Seleccione el tipo de instalación"
settings_es="Configuración Personalizada. Parámetros de Ahorro Energético del ordenador."

# 1. Both languages there and back.
step=walk
to_explanation es
page FExplic "$explanation_es"
shot installer-explanation-es
driver click FExplic BCont || fail "Continuar on the explanation page"
page FTipo "$type_es"
shot installer-type-es
driver click FTipo CBAula || fail "ticking classrooms"
sleep 0.3
driver click FTipo BCont || fail "Continuar on the type page"
page FTiempos "$settings_es"
shot installer-settings-es
[ "$(driver text FTiempos GP1E2)" = 15 ] || fail "shutdown field: $(driver text FTiempos GP1E2)"
driver click FTiempos BVolver || fail "Volver on the settings page"
page FTipo "$type_es"
driver close FTipo || fail "close box of the type page"
page FExplic "$explanation_es"
driver click FExplic BVolver || fail "Volver on the explanation page"
page FIdioma "Selección del Idioma / Selección de la llengua"
driver click FIdioma SpeedButton2 || fail "choosing Valencian"
page FExplic "Aplicació d'eficiència energètica de la QLM"
shot installer-explanation-va
[ "$(driver text FExplic BVolver)" = Tornar ] || fail "back button reads $(driver text FExplic BVolver)"
driver click FExplic BCont || fail "Continuar in Valencian"
page FTipo "Seleccione el tipus d'instal·lació"
shot installer-type-va
[ "$(driver checked FTipo CBAula)" = 1 ] || fail "classrooms no longer ticked"
driver click FTipo BCont || fail "Continuar on the Valencian type page"
page FTiempos "Configuració Personalitzada. Paràmetres d'Estalvi Energètic de l'ordinador."
shot installer-settings-va
driver altf4 FTiempos || fail "Alt+F4 on the settings page"
expect_ended

# 2. Alt+F4 on the type page.
step=altf4-type
to_explanation es
page FExplic "$explanation_es"
driver click FExplic BCont || fail "Continuar"
page FTipo "$type_es"
driver altf4 FTipo || fail "Alt+F4"
expect_ended

# 3. Windows releases, told to Wine for this program only.
appdefaults='HKCU\Software\Wine\AppDefaults\Instalador.exe'
# Windows 7, Wine's default, is accepted in step 1.
for release in win2003:"Windows 2003" win10:"Sistema Operativo Desconocido." winxp: vista:; do
  step="release ${release%%:*}"
  name=${release#*:}
  wine_run reg add "$appdefaults" /v Version /d "${release%%:*}" /f >/dev/null 2>&1 || fail "reg add Version"
  to_explanation es
  page FExplic "$explanation_es"
  driver click FExplic BCont || fail "Continuar"
  if [ -n "$name" ]; then
    expect_box "Information|Este programa solo puede instalarse en Windows XP, Vista o Windows 7."
    expect_box "Warning|La aplicación de Noctara de la QLM no está preparada para funcionar en $name"
    expect_ended
  else
    page FTipo "$type_es"
    [ -z "$(driver boxes)" ] || fail "unexpected box: $(driver boxes)"
    driver altf4 FTipo || fail "Alt+F4"
    expect_ended
  fi
done
wine_run reg delete "$appdefaults" /f >/dev/null 2>&1

# 4. A service of the same name.
step=service
wine_run sc create NoctaraQLM binpath= 'C:\windows\system32\notepad.exe' start= demand >/dev/null 2>&1 ||
  fail "sc create NoctaraQLM"
to_explanation es
page FExplic "$explanation_es"
driver click FExplic BCont || fail "Continuar"
shot installer-service-exists
expect_box "Warning|Ya existe un servicio con el mismo nombre que el que usted está intentando instalar ahora. Utilice \
el programa de desinstalación primero, y a continuación, intente instalar nuevamente el programa de Noctara de la QLM."
expect_ended
wine_run sc delete NoctaraQLM >/dev/null 2>&1 || fail "sc delete NoctaraQLM"

# 5. Nothing changed.
step=unchanged
snapshot >"$NOCTARA_WINE_ROOT/after.txt"
diff "$NOCTARA_WINE_ROOT/before.txt" "$NOCTARA_WINE_ROOT/after.txt" >"$NOCTARA_WINE_ROOT/changes.txt" ||
  fail "the computer changed:
$(head -20 "$NOCTARA_WINE_ROOT/changes.txt")"

wine_end
if [ "$failures" -gt 0 ]; then
  echo "installer_wizard: $failures failure(s); screenshots in $artifacts"
  exit 1
fi
echo "installer_wizard: all steps passed; screenshots in $artifacts"
