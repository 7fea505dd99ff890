#!/usr/bin/env bash
# The profile tool under Wine, on a virtual screen with a window manager, driven by our UI
# driver the way a user would, its controls found by their names: an office installation with the service registered and the
# shipped Vista/7 script in place, a recording stand-in as powercfg.exe and a long-running
# EXPLORER.EXE as the logged-on user.
#   1. Spanish, hibernation off at installation: the warning comes before the window; the window
#      shows the user's record completed from the defaults; a save with stand-by equal to
#      hibernation is refused; new values saved (one typed with a plus sign): the record and the
#      powercfg calls.
#   2. Valencian: the window in Valencian; "Eixir" stores nothing.
#   In both languages no controls overlap and every text fits, with the fonts Wine draws them in.
#   3. Classroom: the refusal box, then the program ends by itself.
# Screenshots go to ${NOCTARA_ARTIFACTS:-$PWD/artifacts}.
#   profiletool_window.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use profile ui

user=$(id -un)

display_start || fail "Xvfb did not start"

wine_begin profiletool
c=$WINEPREFIX/drive_c
mkdir -p "$c/noctara" "$c/noctara-test" "$c/Program Files/QLM/Noctara"
cp "$kit/perfilqlm.exe" "$c/noctara/perfilqlm.exe"
copy_probes ui_driver
copy_shell
cp "$tools/record_call.exe" "$c/windows/system32/powercfg.exe"
cp "$tools/long_running.exe" "$c/windows/system32/long_running.exe"
cp "$kit/powercfg_qlmenergy_vista_w7.cmd" "$c/Program Files/QLM/Noctara/powercfg_qlmenergy.cmd"

DEFAULT_VALUES=(10 5 20 10 30 15 60 45)
OWN_VALUES=(12 6 25 0 35 16 55 40)  # a 0 is shown, and saved, as the default
SHOWN_VALUES=(12 6 25 10 35 16 55 40)
NEW_VALUES=(15 7 22 12 33 18 50 41)
profiles_key="HKLM\\$kProfilesKey"

{
  printf 'REGEDIT4\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\%s]\r\n' "$kRootKey"
  printf '"%s"=dword:00000001\r\n"%s"=dword:0000001e\r\n' "$kStartService" "$kIdleMinutes"
  printf '[HKEY_LOCAL_MACHINE\\%s]\r\n' "$kProfilesKey"
  printf '"%s"=dword:00000001\r\n' "$kApplyProfiles" "$kApplyAtLogon"
  printf '"%s"=dword:00000000\r\n"%s"="castellano"\r\n"%s"="Despacho"\r\n' "$kNoSavingProfile" "$kLanguage" \
    "$kInstallationType"
  profile_lines "HKEY_LOCAL_MACHINE\\$kDefaultProfileKey" "${DEFAULT_VALUES[@]}"
  printf '"%s"=dword:00000000\r\n' "$kHibernation"
  printf '[%s]\r\n"%s"="Perfiles de los usuarios"\r\n' "$users_key" "$kUsersNote"
  profile_lines "$users_key\\$user" "${OWN_VALUES[@]}"
  printf '"%s"="01/09/2026 9:30:00"\r\n' "$kProfileDate"
} >"$c/noctara-test/config.reg"
step=setup
wine_run reg import 'C:\noctara-test\config.reg' >/dev/null 2>&1 || note_failure "reg import"
wine_run sc create "$kServiceName" binpath= 'C:\windows\system32\long_running.exe' start= demand >/dev/null 2>&1 ||
  note_failure "sc create $kServiceName"
SHELL_SECONDS=280 start_shell

layout_report=$c/noctara-test/layout.txt
start_tool() {
  rm -f "$layout_report"
  NOCTARA_LAYOUT_REPORT='C:\noctara-test\layout.txt' timeout 120 wine 'C:\noctara\perfilqlm.exe' </dev/null >/dev/null 2>&1 &
  tool_pid=$!
}
# The layout check the window ran when it was shown found nothing.
expect_sound_layout() {
  local report
  report=$(tr -d '\r' <"$layout_report" 2>/dev/null)
  [ "$report" = "checked FTiempos" ] || note_failure "layout report:
$report"
}
# The window's controls as the driver lists them (name|text|visible), read once per look: each
# driver run takes a while under Wine, and the program has its time limit.
read_controls() { listing=$(driver controls FTiempos); }
BOXES=(GP1E2 GPMonE2 GPMonE6 GPDiscoE2 GPDiscoE6 GPSuspE2 GPSuspE6 GPHibE2 GPHibE6)
# The texts of the nine number boxes, shutdown minutes first, on one line.
box_texts() {
  printf '%s\n' "$listing" | awk -F'|' -v order="${BOXES[*]}" '
    { text[$1] = $2 }
    END { n = split(order, names, " "); for (i = 1; i <= n; i++) printf "%s%s", text[names[i]], (i < n ? " " : "") }'
}
# expect_controls NAME TEXT ...: each named control is visible and reads its text.
expect_controls() {
  while [ $# -ge 2 ]; do
    printf '%s\n' "$listing" | awk -F'|' -v n="$1" -v t="$2" '$1 == n && $2 == t && $3 == 1 { found = 1 } END { exit !found }' ||
      note_failure "$1 is not visible reading \"$2\""
    shift 2
  done
}
# expect_visible NAME 0|1 ...: each named control is hidden (0) or shown (1).
expect_visible() {
  local actual
  while [ $# -ge 2 ]; do
    actual=$(printf '%s\n' "$listing" | awk -F'|' -v n="$1" '$1 == n { print $3 }')
    [ "$actual" = "$2" ] || note_failure "$1 visible: $actual, expected $2"
    shift 2
  done
}
expect_caption() {
  local actual
  actual=$(driver caption FTiempos)
  [ "$actual" = "$1" ] || note_failure "caption: $actual"
}

# 1. Spanish, with a warning, a refused save and a good one.
step=spanish
start_tool
# The box reads its carriage return as a line break; the driver's text comes without it.
expect_box "PerfilQLM|Durante la instalación indicó que no se activara la hibernación en el equipo. Así que los \
valores que indique en el apartado de <Hibernar el ordenador> no serán tenidos en cuenta."
driver wait FTiempos 0 >/dev/null && note_failure "the window is shown before its warning"
shot profiletool-es-warning
driver ok PerfilQLM || note_failure "ok on the warning"
drawn FTiempos 10000
shot profiletool-es
expect_caption "Configuración Personalizada. Parámetros de Ahorro Energético del ordenador."
read_controls
[ "$(box_texts)" = "30 ${SHOWN_VALUES[*]}" ] || note_failure "boxes show: $(box_texts), expected 30 ${SHOWN_VALUES[*]}"
expect_controls GP1E1 "El ordenador se apagará tras" GP1E5 "(Sin que nadie haya iniciado sesión)" \
  GPSuspE5 "Empleando baterías, suspenderlo en" BCont "Guardar y Salir" BVolver "Salir" \
  BRest "Restablecer los parámetros propuestos por el programa de instalación."
expect_visible Esc_Cast 1 Esc_Val 0
expect_sound_layout

driver set FTiempos GPHibE2 35 || note_failure "typing into GPHibE2"
driver click FTiempos BCont || note_failure "pressing Guardar y Salir"
expect_box "PerfilQLM|No se admiten valores menores a 5 minutos ni mayores a 60 minutos para los intervalos de \
tiempo.Recuerde que los tiempos de suspensión deben ser menores que los de hibernación, y no deje ningún campo \
en blanco."
shot profiletool-es-invalid
driver ok PerfilQLM || note_failure "ok on the bounds message"
# Found again once the box has gone and the window is back in front; a closed window never is.
driver wait FTiempos 5000 >/dev/null || note_failure "a refused save closed the window"
[ -z "$(calls)" ] || note_failure "a refused save ran the script"

for i in 0 1 2 3 4 5 6; do
  driver set FTiempos "${BOXES[$((i + 1))]}" "${NEW_VALUES[$i]}" || note_failure "typing into ${BOXES[$((i + 1))]}"
done
# A plus sign is read as the box's arrows read it: the number saved is the number checked.
driver set FTiempos GPHibE6 "+${NEW_VALUES[7]}" || note_failure "typing into GPHibE6"
arrows=$(driver position FTiempos GPHibE7)
[ "$arrows" = "${NEW_VALUES[7]}" ] || note_failure "GPHibE7 stands at $arrows after +${NEW_VALUES[7]}"
driver click FTiempos BCont || note_failure "pressing Guardar y Salir"
driver gone FTiempos 10000 || note_failure "the window stays after saving"
expect_ended "$tool_pid" perfilqlm.exe
expect_record "${NEW_VALUES[@]}"
[ "$(wine_run reg query "HKLM\\$kRootKey" /v "$kIdleMinutes" 2>/dev/null | tr -d '\r' |
  awk -v name="$kIdleMinutes" 'tolower($1) == tolower(name) { print $3 }')" = 0x1e ] || note_failure "shutdown minutes not kept at 30"
expect_calls "${NEW_VALUES[@]}"

# 2. Valencian, no warning; leaving stores nothing.
step=valencian
wine_run reg add "$profiles_key" /v "$kLanguage" /d valencia /f >/dev/null 2>&1 || note_failure "reg add $kLanguage"
wine_run reg add "HKLM\\$kDefaultProfileKey" /v "$kHibernation" /t REG_DWORD /d 1 /f >/dev/null 2>&1 ||
  note_failure "reg add $kHibernation"
start_tool
drawn FTiempos 15000
# A warning would have come before the window.
[ -z "$(driver boxes)" ] || note_failure "unexpected box: $(driver boxes)"
shot profiletool-va
expect_caption "Configuració Personalitzada. Paràmetres d'Estalvi Energètic de l'ordinador."
read_controls
[ "$(box_texts)" = "30 ${NEW_VALUES[*]}" ] || note_failure "boxes show: $(box_texts)"
expect_controls GP1E1 "L'ordinador s'apagarà després de" GPSuspE5 "Emprant bateries, suspendre-ho en " \
  BCont "Salvar i eixir" BVolver "Eixir" BRest "Restablir els paràmetres proposats pel programa d'instal·lació."
expect_visible Esc_Val 1 Esc_Cast 0
expect_sound_layout
driver set FTiempos GPMonE2 44 || note_failure "typing into GPMonE2"
driver click FTiempos BVolver || note_failure "pressing Eixir"
driver gone FTiempos 10000 || note_failure "the window stays after Eixir"
expect_ended "$tool_pid" perfilqlm.exe
expect_record "${NEW_VALUES[@]}"
[ "$(calls | wc -l)" -eq 8 ] || note_failure "the script ran again"

# 3. A classroom installation: refused, and the program ends by itself.
step=classroom
wine_run reg add "$profiles_key" /v "$kInstallationType" /d Aula /f >/dev/null 2>&1 || note_failure "reg add $kInstallationType"
start_tool
expect_box "PerfilQLM|En aules o laboratoris no es pot assignar un perfil energètic a cada usuari. És el mateix \
per a tots."
shot profiletool-va-classroom
driver ok PerfilQLM || note_failure "ok on the refusal"
expect_ended "$tool_pid" perfilqlm.exe 10
driver gone FTiempos 0 || note_failure "the window stays"

step=cleanup
end_shells
wine_run sc delete "$kServiceName" >/dev/null 2>&1 || note_failure "sc delete $kServiceName"
wine_end
echo "screenshots in $artifacts"
finish profiletool_window
