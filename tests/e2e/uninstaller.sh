#!/usr/bin/env bash
# The uninstaller under Wine, on a virtual screen with a window manager, told it runs on Windows
# XP so that it also takes the permissions back. All in one server session: Wine keeps access
# lists and run-once values only while its server runs.
#   1. An installed system made by hand: the kit's files copied, "vatigard.exe /install /silent",
#      the service started, the configuration imported, SetACL's grants on the profile key and on
#      the two power keys of Windows XP.
#   2. Alt+F4 within the first two seconds: the program ends and nothing is removed.
#   3. desinstalar.exe started from the program folder and left to run; Alt+F4 pressed while the
#      steps run changes nothing. Every box ends ticked and the window closes itself; the registry
#      and the files then differ from a dump taken before the installation only by the program
#      folder, the (empty) key SOFTWARE\QLM and the run-once value; the grants are gone.
#   4. The prefix's next boot (in the same server session) runs the run-once value, which removes
#      the program folder.
# Screenshots go to ${NOCTARA_ARTIFACTS:-$PWD/artifacts}.
#   uninstaller.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use ui snapshot release
display_start || { echo "FAIL: Xvfb did not start"; exit 1; }

wine_begin uninstaller
trap 'wine_run sc delete "$kServiceName" >/dev/null 2>&1; wine_cleanup_all' EXIT
c=$WINEPREFIX/drive_c
folder="$c/Program Files/QLM/Noctara"
start_menu="$c/ProgramData/Microsoft/Windows/Start Menu/Programs/Noctara de la QLM"
copy_probes ui_driver service_probe key_acl

state() { probe state "$kServiceName"; }
# How many entries INTERACTIVE has on the key.
interactive_count() { interactive_entries "$1" | grep -c .; }

# 1. An installed system.
step=install
# The two keys where Windows XP keeps its power settings: part of the system before we come.
wine_run reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Controls Folder\PowerCfg' /f >/dev/null 2>&1
wine_run reg add 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Power' /f >/dev/null 2>&1
wine_run reg add 'HKCU\Software\Wine\AppDefaults\desinstalar.exe' /v Version /d winxp /f >/dev/null 2>&1 ||
  note_failure "telling Wine the uninstaller runs on XP"
dump before

cp "$kit/vatigard.exe" "$kit/noctara.dll" "$c/windows/system32/"
mkdir -p "$folder" "$start_menu"
cp "$kit/desinstalar.exe" "$kit/SetACL.exe" "$kit/perfilqlm.exe" "$folder/"
cp "$kit/powercfg_qlmenergy_vista_w7.cmd" "$folder/powercfg_qlmenergy.cmd"
printf 'link' >"$start_menu/Módulo de Configuración del perfil energético.lnk"
{
  printf 'REGEDIT4\r\n\r\n'
  printf '[HKEY_LOCAL_MACHINE\\%s]\r\n' "$kRootKey"
  printf '"%s"=dword:00000001\r\n' "$kStartService" "$kLogStart"
  printf '"%s"=dword:00000000\r\n\r\n' "$kAutoShutdown"
  printf '[HKEY_LOCAL_MACHINE\\%s]\r\n"%s"="Despacho"\r\n\r\n' "$kProfilesKey" "$kInstallationType"
  printf '[HKEY_LOCAL_MACHINE\\%s]\r\n"%s"="Perfiles"\r\n\r\n' "$kUsersKey" "$kUsersNote"
  printf '[HKEY_LOCAL_MACHINE\\%s\\ana]\r\n"%s"=dword:0000000a\r\n\r\n' "$kUsersKey" "$kMonitorAc"
  printf '[HKEY_LOCAL_MACHINE\\%s]\r\n"%s"=dword:0000001f\r\n\r\n' "$kEventSourceKey" "$kTypesSupported"
  # The second event source an older kit registered.
  printf '[HKEY_LOCAL_MACHINE\\%s\\Vatigard]\r\n"%s"=dword:00000007\r\n\r\n' "${kEventSourceKey%\\*}" "$kTypesSupported"
  printf '[HKEY_LOCAL_MACHINE\\%s]\r\n"%s"="Noctara QLM"\r\n"%s"="2.0.1"\r\n\r\n' "$kUninstallKey" "$kDisplayName" \
    "$kDisplayVersion"
} >"$c/config.reg"
wine_run reg import 'C:\config.reg' >/dev/null 2>&1 || note_failure "reg import"
rm -f "$c/config.reg"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || note_failure "vatigard.exe /install /silent"
wine_run 'C:\probes\service_probe.exe' start "$kServiceName" >/dev/null 2>&1
[ "$(state)" = 4 ] || note_failure "the service does not run: $(state)"
for object in "${power_keys[@]}" "$users_object"; do
  target=hklm${object#MACHINE}
  wine_run "$(printf 'C:\\Program Files\\QLM\\Noctara\\SetACL.exe')" -on "$target" -ot reg -actn ace \
    -ace 'n:.\INTERACTIVE;p:full' >/dev/null 2>&1 || note_failure "SetACL grant on $target"
  [ "$(interactive_count "$object")" = 1 ] || note_failure "no grant on $object"
done

# Started from the program folder, as the uninstall entry does.
start_uninstaller() {
  (cd "$folder" && timeout 90 wine 'C:\Program Files\QLM\Noctara\desinstalar.exe' </dev/null >/dev/null 2>&1) &
  uninstaller_pid=$!
}

# 2. Leaving at once.
step=leave
start_uninstaller
driver altf4 FUninstall 15000 || note_failure "Alt+F4"
expect_ended "$uninstaller_pid" desinstalar.exe 5
[ "$(state)" = 4 ] || note_failure "the service was touched: $(state)"
[ -f "$c/windows/system32/vatigard.exe" ] || note_failure "vatigard.exe was removed"
wine_run reg query "HKLM\\$kRootKey" >/dev/null 2>&1 || note_failure "the configuration was removed"

# 3. The whole removal, with an Alt+F4 in the middle that must change nothing.
step=uninstall
start_uninstaller
# Drawn, and still within the two seconds before the steps.
drawn FUninstall 15000
shot uninstaller-start
driver ticked FUninstall CB1 15000 ||
  note_failure "the first step never ended"
driver altf4 FUninstall || note_failure "Alt+F4 during the steps"
driver ticked FUninstall CB7 30000 || note_failure "the last box was never ticked"
shot uninstaller-end
expect_ended "$uninstaller_pid" desinstalar.exe 15
[ -z "$(driver boxes)" ] || note_failure "a message box is left: $(driver boxes)"
[ "$(state)" = absent ] || note_failure "the service is still registered: $(state)"
for object in "${power_keys[@]}"; do
  [ "$(interactive_count "$object")" = 0 ] || note_failure "INTERACTIVE still has an entry on $object"
done

dump after
expect_removed note_failure SetACL.exe desinstalar.exe perfilqlm.exe powercfg_qlmenergy.cmd

# 4. What Windows runs at the next logon: Wine's own boot runs and deletes the run-once values.
step=runonce
wine_run wineboot -r >/dev/null 2>&1
wine_run reg query "HKLM\\$kRunOnceKey" /v "$kFolderRemovalValue" >/dev/null 2>&1 &&
  note_failure "the next boot left the run-once value"
[ ! -e "$folder" ] || note_failure "the next boot left the program folder: $(ls "$folder")"

wine_end
echo "screenshots in $artifacts"
finish uninstaller
