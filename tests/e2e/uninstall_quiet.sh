#!/usr/bin/env bash
# desinstalar.exe without a window after an unattended office installation, in one server session
# (Wine keeps a run-once value only while its server runs): the usage on the console, a bad switch
# refused with code 2, no log and nothing changed, then the removal, started from another folder as
# a management tool would: code 0, each step in its log, the permission tool's lines of the release
# (on Windows XP the three revocations after the three grants), and of ours only the program
# folder and the run-once value that removes it at the next logon are left. On the Windows release
# RELEASE (release.sh; win7 unless given).
#   uninstall_quiet.sh TOOLS_DIR KIT_DIR [RELEASE]
set -u
WINDOWS_RELEASE=${3:-win7}
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service install snapshot

wine_begin "uninstall_quiet-$WINDOWS_RELEASE"
trap 'service_delete; wine_cleanup_all' EXIT
report_release || fail "the prefix cannot be made to report $(release_name)"
prepare_kit
drive=$(drive_path) logs=$(records_path) program_folder=$(program_folder_path)
uninstaller='C:\Program Files\QLM\Noctara\desinstalar.exe'

step=install
dump before
[ "$(code_of 'C:\kit\Instalador.exe' /quiet /tipo=despacho)" = 0 ] || fail "the unattended installation failed"
[ "$(probe state "$kServiceName")" = 4 ] || fail "the service does not run: $(probe state "$kServiceName")"

step=usage
usage=$(cd "$program_folder" && wine_run "$uninstaller" '-?' 2>/dev/null | tr -d '\r')
for part in "desinstalar.exe /quiet [/log=FICHERO]" "7 ya se está ejecutando el instalador o el desinstalador."; do
  grep -qF -- "$part" <<<"$usage" || fail "the usage lacks '$part': $usage"
done

step=refusal
installed=$(configuration)
code=$(code_of "$uninstaller" '/log=C:\windows\temp\mal.log' /quiet /ventana)
[ "$code" = 2 ] || fail "an unknown switch gave $code, not 2"
[ -e "$drive/windows/temp/mal.log" ] && fail "a refused command line wrote a log: $(cat "$drive/windows/temp/mal.log")"
[ "$(configuration)" = "$installed" ] || fail "a refused run changed the registry"
[ "$(probe state "$kServiceName")" = 4 ] || fail "a refused run touched the service"

step=removal
log="$drive/windows/temp/desinstalación.log"
code=$(code_of "$uninstaller" -QUIET '/Log=C:\windows\temp\desinstalación.log')
[ "$code" = 0 ] || fail "the removal gave $code: $(cat "$log")"
expected_log="Desinstalación desatendida de Noctara.
Deteniendo servicio de Noctara de la QLM ...
  hecho.
Desinstalando servicio ...
  hecho.
Eliminando archivos copiados anteriormente ...
  hecho.
Borrando información del Registro de Windows ...
  hecho.
El proceso ha finalizado.
Código de salida 0."
[ "$(tr -d '\r' <"$log")" = "$expected_log" ] || fail "the log: $(cat "$log")"
[ "$(probe state "$kServiceName")" = absent ] || fail "the service is still registered: $(probe state "$kServiceName")"
tool_lines=$(tr -d '\r' <"$logs/SetACL.exe.log")
expected_lines=$(grant_lines; revoke_lines)
[ "$tool_lines" = "$expected_lines" ] || fail "the permission tool's lines on $(release_name):
--- expected
$expected_lines
--- got
$tool_lines"

dump after
wine_run reg query "HKLM\\$kRunKey" /v "$kSessionProgramValue" >/dev/null 2>&1 &&
  fail "the Run value $kSessionProgramValue is still there"
expect_removed fail SetACL.exe avisoqlm.exe desinstalar.exe perfilqlm.exe powercfg_qlmenergy.cmd
echo "uninstall_quiet: PASS"
