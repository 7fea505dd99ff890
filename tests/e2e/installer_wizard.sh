#!/usr/bin/env bash
# The installer's wizard under Wine, on a virtual screen with a window manager, driven by our UI
# driver the way a user would, from the kit's folder (so the splash finds its slides):
#   1. Spanish to the settings page, back with Volver and the close box, then Valencian to the
#      settings page; Alt+F4 there ends the program. Screenshots of every page in both languages.
#   2. Alt+F4 on the type page ends the program.
#   3. The release check: Windows 2003 and Windows 10 refused with both boxes; XP and Vista pass (7,
#      the default, in step 1).
#   4. A service of our service's name already there: its warning, and the end.
#   5. Nothing on the computer changed: the registry and the system folders as before.
# Screenshots go to ${NOCTARA_ARTIFACTS:-$PWD/artifacts}.
#   installer_wizard.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use ui

display_start || fail "Xvfb did not start"

wine_begin installer
c=$WINEPREFIX/drive_c
mkdir -p "$c/kit"
cp -r "$kit"/. "$c/kit/"
copy_probes ui_driver

# What an installation would change: the top-level software keys and services, our own keys, the
# run-once commands, and the files of the system and program folders. (A recursive dump of the
# whole of HKLM\SOFTWARE is too large to take reliably under load.)
snapshot() {
  local key
  for key in 'HKLM\SOFTWARE' "HKLM\\${kRootKey%\\*}" 'HKLM\SYSTEM\CurrentControlSet\Services' \
    "HKLM\\${kEventSourceKey%\\*}" "HKLM\\${kUninstallKey%\\*}" "HKLM\\$kRunOnceKey"; do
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
# Splash, then the language page, then Spanish or Valencian.
to_explanation() {
  start
  sleep 2  # a moment of the splash's timed slides
  [ "$1" = es ] && shot installer-splash
  page FIdioma "Selección del Idioma / Selección de la llengua" 15000
  [ "$1" = es ] && shot installer-language
  driver click FIdioma "$([ "$1" = es ] && echo SpeedButton1 || echo SpeedButton2)" || note_failure "choosing $1"
}
explanation_es="Aplicación de eficiencia energética de la QLM"
type_es="Seleccione el tipo de instalación"
settings_es="Configuración Personalizada. Parámetros de Ahorro Energético del ordenador."

# 1. Both languages there and back.
step=walk
to_explanation es
page FExplic "$explanation_es"
shot installer-explanation-es
driver click FExplic BCont || note_failure "Continuar on the explanation page"
page FTipo "$type_es"
shot installer-type-es
driver click FTipo CBAula || note_failure "ticking classrooms"
classrooms_ticked() { [ "$(driver checked FTipo CBAula)" = 1 ]; }
wait_until 5 classrooms_ticked || note_failure "classrooms not ticked"
driver click FTipo BCont || note_failure "Continuar on the type page"
page FTiempos "$settings_es"
shot installer-settings-es
[ "$(driver text FTiempos GP1E2)" = 15 ] || note_failure "shutdown field: $(driver text FTiempos GP1E2)"
driver click FTiempos BVolver || note_failure "Volver on the settings page"
page FTipo "$type_es"
driver close FTipo || note_failure "close box of the type page"
page FExplic "$explanation_es"
driver click FExplic BVolver || note_failure "Volver on the explanation page"
page FIdioma "Selección del Idioma / Selección de la llengua"
driver click FIdioma SpeedButton2 || note_failure "choosing Valencian"
page FExplic "Aplicació d'eficiència energètica de la QLM"
shot installer-explanation-va
[ "$(driver text FExplic BVolver)" = Tornar ] || note_failure "back button reads $(driver text FExplic BVolver)"
driver click FExplic BCont || note_failure "Continuar in Valencian"
page FTipo "Seleccione el tipus d'instal·lació"
shot installer-type-va
[ "$(driver checked FTipo CBAula)" = 1 ] || note_failure "classrooms no longer ticked"
driver click FTipo BCont || note_failure "Continuar on the Valencian type page"
page FTiempos "Configuració Personalitzada. Paràmetres d'Estalvi Energètic de l'ordinador."
shot installer-settings-va
driver altf4 FTiempos || note_failure "Alt+F4 on the settings page"
expect_ended "$installer_pid" Instalador.exe

# 2. Alt+F4 on the type page.
step=altf4-type
to_explanation es
page FExplic "$explanation_es"
driver click FExplic BCont || note_failure "Continuar"
page FTipo "$type_es"
driver altf4 FTipo || note_failure "Alt+F4"
expect_ended "$installer_pid" Instalador.exe

# 3. Windows releases, told to Wine for this program only.
appdefaults='HKCU\Software\Wine\AppDefaults\Instalador.exe'
# Windows 7, Wine's default, is accepted in step 1.
for release in win2003:"Windows 2003" win10:"Sistema Operativo Desconocido." winxp: vista:; do
  step="release ${release%%:*}"
  name=${release#*:}
  wine_run reg add "$appdefaults" /v Version /d "${release%%:*}" /f >/dev/null 2>&1 || note_failure "reg add Version"
  to_explanation es
  page FExplic "$explanation_es"
  driver click FExplic BCont || note_failure "Continuar"
  if [ -n "$name" ]; then
    accept_box "Information|Este programa solo puede instalarse en Windows XP, Vista o Windows 7."
    accept_box "Warning|La aplicación de Noctara de la QLM no está preparada para funcionar en $name"
    expect_ended "$installer_pid" Instalador.exe
  else
    page FTipo "$type_es"
    [ -z "$(driver boxes)" ] || note_failure "unexpected box: $(driver boxes)"
    driver altf4 FTipo || note_failure "Alt+F4"
    expect_ended "$installer_pid" Instalador.exe
  fi
done
wine_run reg delete "$appdefaults" /f >/dev/null 2>&1

# 4. A service of the same name.
step=service
wine_run sc create "$kServiceName" binpath= 'C:\windows\system32\notepad.exe' start= demand >/dev/null 2>&1 ||
  note_failure "sc create $kServiceName"
to_explanation es
page FExplic "$explanation_es"
driver click FExplic BCont || note_failure "Continuar"
wait_box >/dev/null && drawn Warning
shot installer-service-exists
accept_box "Warning|Ya existe un servicio con el mismo nombre que el que usted está intentando instalar ahora. Utilice \
el programa de desinstalación primero, y a continuación, intente instalar nuevamente el programa de Noctara de la QLM."
expect_ended "$installer_pid" Instalador.exe
wine_run sc delete "$kServiceName" >/dev/null 2>&1 || note_failure "sc delete $kServiceName"

# 5. Nothing changed.
step=unchanged
snapshot >"$NOCTARA_WINE_ROOT/after.txt"
diff "$NOCTARA_WINE_ROOT/before.txt" "$NOCTARA_WINE_ROOT/after.txt" >"$NOCTARA_WINE_ROOT/changes.txt" ||
  note_failure "the computer changed:
$(head -20 "$NOCTARA_WINE_ROOT/changes.txt")"

wine_end
echo "screenshots in $artifacts"
finish installer_wizard
