#!/usr/bin/env bash
# The whole life of Noctara on a PC under Wine, through the programs' own windows on a virtual
# screen, first for an office, then for a classroom, each in a fresh prefix and within one server
# session (Wine drops run-once values and access lists when its server starts again), on the
# Windows release RELEASE: win7 (the prefix's own) or winxp (Wine told to report Windows XP, with
# the two keys where XP keeps its power settings):
#   1. the registry and the files dumped before;
#   2. (office) the run-once value an earlier removal leaves, which the installation deletes first;
#   3. Instalador.exe started from the kit's folder, as a technician would, and clicked through
#      every page (powercfg a recording stand-in; the shutdown command it configures is Wine's
#      stub, which does nothing, and is never due within the test); then the service registered
#      and running with its start-up events, the files and the release's script variant, the
#      registry against the configuration table, the kit's permission tool's grants read back
#      from the keys' access lists (on XP three), and the shortcut (offices) or none;
#   4. (office) a user logs on (a stand-in shell): the service applies his profile through the
#      installed script (on XP its own powercfg syntax, on our scheme, made active);
#   5. (office) the installed profile tool changes one value and saves it: his record holds it,
#      and the script ran with it;
#   6. desinstalar.exe started as the control panel starts it, through Wine's Add/Remove Programs
#      client and the uninstall entry the installation wrote, and left to run to its end (the
#      layout report's variable set, which the elevated program must not follow); no access
#      entry of INTERACTIVE is left (on XP the uninstaller's three revocations);
#   7. the dump after differs from the one before only by the program folder, the (empty) key
#      SOFTWARE\QLM and the run-once value; the prefix's next boot runs that value, which removes
#      the program folder.
# Screenshots go to ${NOCTARA_ARTIFACTS:-$PWD/artifacts}, numbered in the order they were taken.
#   whole_cycle.sh TOOLS_DIR KIT_DIR RELEASE
set -u
# One server for each prefix, up until the prefix ends.
WINE_LINGER=
WINDOWS_RELEASE=${3:-}
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service profile ui install snapshot

user=$(id -un)
run_once_key="HKLM\\$kRunOnceKey"
run_once_command='cmd /c rmdir /s /q "C:\Program Files\QLM\Noctara"'
# What an older kit's removal left: the installation deletes it all the same.
older_run_once_command='cmd /c rmdir /s /q "%PROGRAMFILES%\QLM\Noctara"'
settings_caption="Configuración Personalizada. Parámetros de Ahorro Energético del ordenador."
# The settings page's proposed profile, in the order of NAMES (profile.sh).
PROPOSED=(10 5 15 10 20 15 30 20)

display_start || fail "Xvfb did not start"
trap 'end_shells; service_delete; wine_cleanup_all' EXIT

# Named by their order, the installation type and the window: cycle-01-office-splash, and on XP
# xp-cycle-01-office-splash.
shots=0
shot_prefix=$([ "$WINDOWS_RELEASE" = winxp ] && echo xp-)cycle
numbered_shot() {
  shots=$((shots + 1))
  shot "$shot_prefix-$(printf %02d $shots)-$kind-$1"
}

# A fresh prefix reporting the release: the kit where a technician would unpack it, with its own
# permission tool; our probes, the stand-ins.
begin_prefix() {
  kind=$1
  wine_begin "$shot_prefix-$1"
  report_release || fail "the prefix cannot be made to report $(release_name)"
  prepare_kit
  c=$(drive_path)
  folder=$(program_folder_path)
  cp "$kit/SetACL.exe" "$c/kit/SetACL.exe"
  copy_probes ui_driver key_acl
  copy_shell
}

run_once_value() {
  wine_run reg query "$run_once_key" /v "$kFolderRemovalValue" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$kFolderRemovalValue *REG_\\(EXPAND_\\)\\{0,1\\}SZ *//p"
}

# 3. The wizard, page by page, as a technician goes through it in Spanish.
install_through_wizard() {
  local type_box=$1 minutes=$2 run_once=${3:-} installer_pid deadline copied
  (cd "$c/kit" && exec timeout 120 wine 'C:\kit\Instalador.exe' </dev/null >/dev/null 2>&1) &
  installer_pid=$!
  driver wait FInicio 15000 >/dev/null || note_failure "no splash"
  sleep 1.5  # the first slide shown
  numbered_shot splash
  page FIdioma "Selección del Idioma / Selección de la llengua" 15000 || return
  numbered_shot language
  driver click FIdioma SpeedButton1 || note_failure "choosing Spanish"
  page FExplic "Aplicación de eficiencia energética de la QLM" || return
  driver click FExplic BCont || note_failure "Continuar on the explanation page"
  page FTipo "Seleccione el tipo de instalación" || return
  driver click FTipo "$type_box" || note_failure "ticking $type_box"
  wait_until 5 ticked FTipo "$type_box" || note_failure "$type_box not ticked"
  drawn FTipo
  numbered_shot type
  driver click FTipo BCont || note_failure "Continuar on the type page"
  page FTiempos "$settings_caption" || return
  [ "$(driver text FTiempos GP1E2)" = "$minutes" ] || note_failure "shutdown minutes proposed: $(driver text FTiempos GP1E2)"
  numbered_shot settings
  driver click FTiempos BCont || note_failure "Continuar on the settings page"
  driver wait FInstala 5000 >/dev/null || { note_failure "no page FInstala"; return; }
  # The caption goes on with a credit of the organisation's.
  [[ $(driver caption FInstala) == "Instalación del Noctara de la QLM. "* ]] ||
    note_failure "FInstala reads \"$(driver caption FInstala)\""
  drawn FInstala
  numbered_shot ready
  driver click FInstala BInstalar || note_failure "Instalar"
  # The earlier removal's command goes at the first step, before any file is copied.
  if [ -n "$run_once" ]; then
    deadline=$((SECONDS + 20))
    while :; do
      # Looked at before the value: a copy seen then happened before the value was read.
      copied=$([ -e "$c/windows/system32/vatigard.exe" ] && echo 1)
      [ -z "$(run_once_value)" ] && break
      [ -z "$copied" ] || { note_failure "the run-once value outlived the copying of the files"; break; }
      [ $SECONDS -lt $deadline ] || { note_failure "the run-once value was never deleted"; break; }
    done
  fi
  sleep 1.5  # a moment of the steps, which show nothing the driver reads
  numbered_shot installing
  wait_until 30 service_running || note_failure "the service never ran"
  expect_ended "$installer_pid" Instalador.exe 20
  [ -z "$(driver boxes)" ] || note_failure "a message box is left: $(driver boxes)"
}
ticked() { [ "$(driver checked "$1" "$2")" = 1 ]; }
service_running() { [ "$(probe state "$kServiceName")" = 4 ]; }

# What the installation left, against the table and the kit, and the shortcut or for a classroom
# none.
check_wizard_installation() {
  local what=$1 minutes=$2 type=$3 files=$4
  check_installation "$what" "$minutes" "$type" "${PROPOSED[*]}" "" "$files"
  if [ "$type" = Despacho ]; then
    check_shortcut
  else
    [ -z "$(find "$c/ProgramData" -iname '*.lnk' -ipath '*noctara*')" ] || note_failure "a classroom installation made a shortcut"
  fi
}

# 6. The uninstaller as the control panel starts it, to its end.
uninstall_through_window() {
  local uninstaller_pid
  (NOCTARA_LAYOUT_REPORT='C:\noctara-test\layout.txt' exec timeout 90 wine uninstaller --remove "${kUninstallKey##*\\}" \
    </dev/null >/dev/null 2>&1) &
  uninstaller_pid=$!
  drawn FUninstall 15000 || return
  numbered_shot uninstaller
  driver ticked FUninstall CB7 30000 || note_failure "the last box was never ticked"
  numbered_shot uninstalled
  expect_ended "$uninstaller_pid" desinstalar.exe 15
  [ -z "$(driver boxes)" ] || note_failure "a message box is left: $(driver boxes)"
  [ "$(probe state "$kServiceName")" = absent ] || note_failure "the service is still registered: $(probe state "$kServiceName")"
  expect_revoked
  [ ! -e "$c/noctara-test/layout.txt" ] || note_failure "the elevated uninstaller wrote the layout report"
}

# 7. Nothing of ours left but the program folder, the empty key SOFTWARE\QLM and the run-once
# value; the next boot of the prefix (the same server session) runs that value, which removes the
# program folder.
check_removed() {
  local files=$1 command
  rm -rf "$(records_path)"  # the stand-ins' records, not the programs' doing
  dump after
  expect_removed note_failure $files

  command=$(run_once_value)
  [ "$command" = "$run_once_command" ] || note_failure "run-once command: '$command'"
  wine_run wineboot -r >/dev/null 2>&1
  [ -z "$(run_once_value)" ] || note_failure "the next boot left the run-once value"
  [ ! -e "$folder" ] || note_failure "the next boot left the program folder: $(ls "$folder")"
}

office_files="SetACL.exe avisoqlm.exe desinstalar.exe perfilqlm.exe powercfg_qlmenergy.cmd "
classroom_files="SetACL.exe avisoqlm.exe desinstalar.exe powercfg_qlmenergy.cmd "

# An office, the whole cycle.
step=office-install
begin_prefix office
dump before
wine_run reg add "$run_once_key" /v "$kFolderRemovalValue" /t REG_EXPAND_SZ /d "$older_run_once_command" /f >/dev/null 2>&1
[ "$(run_once_value)" = "$older_run_once_command" ] || note_failure "the run-once value could not be set"
events_before=$(wine_events | wc -l)
install_through_wizard CBDesp 30 run-once
[ -z "$(run_once_value)" ] || note_failure "the run-once value is still there"
check_wizard_installation office 30 Despacho "$office_files"

# The technician's session ends with the wizard (Wine's desktop goes with the last window); the
# service sees nobody, then a user logs on and gets the profile the installation made for him.
step=office-logon
desktop_running() { program_running 'explorer.exe /desktop'; }
wait_until 30 eval '! desktop_running' || note_failure "Wine's desktop outlived the wizard; running:
$(wine_pids_of "$WINEPREFIX" | while read -r pid; do tr '\0' ' ' <"/proc/$pid/cmdline"; echo; done 2>/dev/null)"
sleep 2  # a pass of the service's without a user
: >"$c/noctara-test/powercfg.exe.log"
events_before=$(wine_events | wc -l)
start_shell
wait_for_event "$events_before" "I|$(summary "${PROPOSED[@]}")" 15 || note_failure "no profile applied at the logon"
expect_logon_events "$events_before" "I|El usuario ${user^^} ya tenía un perfil anterior que será respetado." \
  "I|$(summary "${PROPOSED[@]}")"
expect_calls "${PROPOSED[@]}"
expect_record "${PROPOSED[@]}"

step=office-profile-tool
: >"$c/noctara-test/powercfg.exe.log"
CHANGED=(25 "${PROPOSED[@]:1}")
(cd "$folder" && exec timeout 60 wine 'C:\Program Files\QLM\Noctara\perfilqlm.exe' </dev/null >/dev/null 2>&1) &
tool_pid=$!
if page FTiempos "$settings_caption" 15000; then
  [ "$(driver text FTiempos GPMonE2)" = "${PROPOSED[0]}" ] || note_failure "monitor on mains shows $(driver text FTiempos GPMonE2)"
  driver set FTiempos GPMonE2 "${CHANGED[0]}" || note_failure "typing into GPMonE2"
  numbered_shot profile-tool
  driver click FTiempos BCont || note_failure "Guardar y Salir"
  driver gone FTiempos 10000 >/dev/null || note_failure "the window stays after saving"
fi
expect_ended "$tool_pid" perfilqlm.exe
expect_record "${CHANGED[@]}"
expect_calls "${CHANGED[@]}"

step=office-uninstall
uninstall_through_window
end_shells
check_removed "$office_files"
wine_end

# A classroom: installed and removed.
step=classroom-install
begin_prefix classroom
dump before
events_before=$(wine_events | wc -l)
install_through_wizard CBAula 15
check_wizard_installation classroom 15 Aula "$classroom_files"
step=classroom-uninstall
uninstall_through_window
check_removed "$classroom_files"
wine_end

echo "screenshots in $artifacts"
finish whole_cycle
