#!/usr/bin/env bash
# The next logon's removal of a program folder whose Program Files folder holds % signs: an
# unattended office installation under "C:\Pro%PATH%gram %%Files", the unattended removal, then the
# prefix's next boot (the same server session: Wine keeps a run-once value only while its server
# runs), which runs the run-once value through Wine's own cmd. The program folder is gone; the
# folder beside it and the one above it are still there.
#   folder_removal.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service install

wine_begin folder_removal
trap 'service_delete; wine_cleanup_all' EXIT
prepare_kit
drive=$(drive_path)
run_once_key="HKLM\\$kRunOnceKey"
program_files='C:\Pro%PATH%gram %%Files'
program_files_unix="$drive/Pro%PATH%gram %%Files"
program_folder="$program_files_unix/QLM/Noctara"

step=install
wine_run reg add "HKLM\\$kWindowsCurrentVersionKey" /v "$kProgramFilesDir" /d "$program_files" /f \
  >/dev/null 2>&1 || fail "could not set $kProgramFilesDir"
[ "$(code_of 'C:\kit\Instalador.exe' /quiet /tipo=despacho)" = 0 ] || fail "the unattended installation failed"
[ -f "$program_folder/desinstalar.exe" ] || fail "nothing installed in $program_folder"
# What must outlive the removal: a folder beside ours.
mkdir -p "$program_files_unix/QLM/Otro"
touch "$program_files_unix/QLM/Otro/kept"

step=removal
code=$(code_of 'C:\Pro%PATH%gram %%Files\QLM\Noctara\desinstalar.exe' /quiet)
[ "$code" = 0 ] || fail "the removal gave $code"
[ "$(probe state "$kServiceName")" = absent ] || fail "the service is still registered"
run_once_value() {
  wine_run reg query "$run_once_key" /v "$kFolderRemovalValue" 2>/dev/null | tr -d '\r' |
    sed -n "s/^ *$kFolderRemovalValue *REG_SZ *//p"
}
command=$(run_once_value)
[ -n "$command" ] || fail "no run-once value of type REG_SZ"
echo "run-once command: $command"

step=next-boot
wine_run wineboot -r >/dev/null 2>&1
[ -z "$(run_once_value)" ] || fail "the next boot left the run-once value"
[ ! -e "$program_folder" ] || fail "the next boot left the program folder: $(ls "$program_folder")"
[ -f "$program_files_unix/QLM/Otro/kept" ] || fail "the next boot removed the folder beside ours"
echo "folder_removal: PASS"
