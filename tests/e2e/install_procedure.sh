#!/usr/bin/env bash
# The installation procedure for real under Wine, without the wizard: a classroom installation
# from a copy of the kit over an earlier uninstallation's leftovers, then an office one over it.
# After each: the registry read back against the configuration table, the files in the system
# folder and the program folder, the service registered as configured and running with its
# start-up events, the permission tool's and powercfg's command lines (recording stand-ins), and
# for offices the start-menu shortcut read back.
#   install_procedure.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service install

wine_begin install_procedure
trap 'service_delete; wine_cleanup_all' EXIT
prepare_kit
drive=$(drive_path) logs=$(records_path) program_folder=$(program_folder_path)

run_install() {
  (cd "$drive/kit" && WINE_TIMEOUT=120 wine_run 'C:\probes\install_probe.exe' run "$@" 2>/dev/null | tr -d '\r')
}

echo "== leftovers of an earlier uninstallation and configuration"
run_once="HKLM\\$kRunOnceKey"
wine_run reg add "$run_once" /v "$kFolderRemovalValue" /t REG_EXPAND_SZ /d 'cmd.exe /c rd /s /q "%PROGRAMFILES%\QLM\Noctara"' /f >/dev/null 2>&1 ||
  fail "could not set the RunOnce value"
wine_run reg add "HKLM\\$kUsersKey\\ana" /v "$kMonitorAc" /t REG_DWORD /d 7 /f >/dev/null 2>&1
mkdir -p "$program_folder/restos" && echo viejo >"$program_folder/restos/viejo.txt"

echo "== a classroom installation from the kit folder"
events_before=$(wine_events | wc -l)
rm -rf "$logs"
steps=$(run_install aula)
want="begin 0
end 0
begin 1
end 1
begin 2
end 2
begin 3
end 3
begin 4
end 4
begin 5
notice
end 5
done"
[ "$steps" = "$want" ] || fail "the classroom run printed: $steps"
# Checked in the same server session: Wine drops RunOnce values when its server starts again.
wine_run reg query "$run_once" /v "$kFolderRemovalValue" >/dev/null 2>&1 && fail "the scheduled removal is still there"
wine_run reg query "HKLM\\$kUsersKey\\ana" >/dev/null 2>&1 && fail "an old user profile survived"
check_installation classroom 15 Aula "5 5 10 10 15 15 20 20" SetACL.exe.log \
  "SetACL.exe avisoqlm.exe desinstalar.exe powercfg_qlmenergy.cmd "
find "$drive" -iname '*perfil energ*.lnk' | grep -q . && fail "a classroom installation made a shortcut"

echo "== an office installation over it, the permission tool given by path"
remove_service
events_before=$(wine_events | wc -l)
rm -rf "$logs"
steps=$(run_install despacho 'C:\standins\SetACL-override.exe')
[ "$steps" = "$want" ] || fail "the office run printed: $steps"
check_installation office 30 Despacho "10 5 15 10 20 15 30 20" SetACL-override.exe.log \
  "SetACL.exe avisoqlm.exe desinstalar.exe perfilqlm.exe powercfg_qlmenergy.cmd "

check_shortcut
echo "PASS"
