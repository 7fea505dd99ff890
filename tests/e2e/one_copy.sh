#!/usr/bin/env bash
# One installer or uninstaller at a time, under Wine. While the wizard waits on its language page
# (a copy holding the lock: a file it keeps open, in our folder for administrators under Program
# Files), the unattended installer and the unattended uninstaller started beside it end with code
# 7, say why in their logs and change nothing. Alt+F4 ends the wizard; its lock file and the folders
# it made for it are gone, and the unattended installer then runs to its end.
#   one_copy.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service install ui

display_start || fail "Xvfb did not start"
wine_begin one_copy
trap 'service_delete; wine_cleanup_all' EXIT
prepare_kit
drive=$(drive_path)
copy_probes ui_driver
lock_folder="$drive/Program Files/QLM/Noctara-registros"
lock="$lock_folder/instalacion.bloqueo"

step=first-copy
(cd "$drive/kit" && exec timeout 120 wine 'C:\kit\Instalador.exe' </dev/null >/dev/null 2>&1) &
wizard=$!
page FIdioma "Selección del Idioma / Selección de la llengua" 30000
[ -e "$lock" ] || fail "the wizard holds no lock file: $(find "$drive/Program Files" -maxdepth 3)"

step=second-copies
installed=$(configuration)
code=$(code_of 'C:\kit\Instalador.exe' /quiet /tipo=aula '/log=C:\windows\temp\instalador.log')
[ "$code" = 7 ] || fail "the unattended installer beside the wizard gave $code, not 7"
grep -qF "Ya se está ejecutando el instalador o el desinstalador" "$drive/windows/temp/instalador.log" ||
  fail "the installer's log: $(cat "$drive/windows/temp/instalador.log")"
cp "$drive/kit/desinstalar.exe" "$drive/desinstalar.exe"
code=$(code_of 'C:\desinstalar.exe' /quiet '/log=C:\windows\temp\desinstalador.log')
[ "$code" = 7 ] || fail "the unattended uninstaller beside the wizard gave $code, not 7"
grep -qF "Ya se está ejecutando el instalador o el desinstalador" "$drive/windows/temp/desinstalador.log" ||
  fail "the uninstaller's log: $(cat "$drive/windows/temp/desinstalador.log")"
[ "$(configuration)" = "$installed" ] || fail "a refused copy changed the registry"
[ ! -e "$drive/Program Files/QLM/Noctara" ] || fail "a refused copy made the program folder"
[ -e "$lock" ] || fail "a refused copy took the wizard's lock file away"

step=first-copy-ends
driver altf4 FIdioma || fail "Alt+F4 on the language page"
expect_ended "$wizard" "the wizard"
[ ! -e "$lock" ] || fail "the lock file outlived the wizard"
[ ! -e "$drive/Program Files/QLM" ] || fail "the wizard left its folders: $(find "$drive/Program Files/QLM")"

step=after
[ "$(code_of 'C:\kit\Instalador.exe' /quiet /tipo=aula)" = 0 ] || fail "the unattended installer after the wizard failed"
[ "$(probe state "$kServiceName")" = 4 ] || fail "the service does not run: $(probe state "$kServiceName")"
[ ! -e "$lock" ] || fail "the lock file outlived the unattended installer"
echo "one_copy: PASS"
