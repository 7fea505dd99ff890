#!/usr/bin/env bash
# Instalador.exe from a copy of the kit without a window: the usage on the console, a bad switch
# refused with code 2, no log and nothing changed, a classroom installation with the proposed values, a
# second run refused with code 5 (the service is there), and an office one with the service's
# field settings; each compared with the same table as the procedure's test, each log read back.
# On the Windows release RELEASE (release.sh; win7 unless given).
#   install_quiet.sh TOOLS_DIR KIT_DIR [RELEASE]
set -u
WINDOWS_RELEASE=${3:-win7}
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service install

wine_begin "install_quiet-$WINDOWS_RELEASE"
trap 'service_delete; wine_cleanup_all' EXIT
report_release || fail "the prefix cannot be made to report $(release_name)"
prepare_kit
drive=$(drive_path) logs=$(records_path)

# Runs the kit's installer from another folder, as a management tool would; prints its exit code.
quiet() { code_of 'C:\kit\Instalador.exe' "$@"; }
# log_has LOG TEXT...: the log holds each text.
log_has() {
  local log=$1 text
  shift
  for text in "$@"; do
    tr -d '\r' <"$drive/$log" | grep -qF "$text" || fail "$log lacks '$text': $(cat "$drive/$log")"
  done
}

echo "== /? prints the usage on the standard output"
usage=$(cd "$drive/kit" && wine_run 'C:\kit\Instalador.exe' '/?' 2>/dev/null | tr -d '\r')
for part in "Instalación desatendida de Noctara:" "/quiet /tipo=aula|despacho" "7 ya se está ejecutando el instalador o el desinstalador."; do
  grep -qF -- "$part" <<<"$usage" || fail "the usage lacks '$part': $usage"
done

echo "== a bad value: code 2, no log at all (its path came with what was refused), nothing changed"
before=$(configuration)
[ "$(quiet /quiet /tipo=laboratorio '/log=C:\mal.log')" = 2 ] || fail "a bad type did not give 2"
[ -e "$drive/mal.log" ] && fail "a refused command line wrote a log: $(cat "$drive/mal.log")"
[ "$(configuration)" = "$before" ] || fail "a refused run changed the registry"
[ -e "$drive/windows/system32/vatigard.exe" ] && fail "a refused run copied the service program"

echo "== a classroom, every choice but the type left to the proposed values"
events_before=$(wine_events | wc -l)
rm -rf "$logs"
[ "$(quiet /QUIET /tipo=Aula '/log=C:\aula.log')" = 0 ] || fail "the classroom installation failed: $(cat "$drive/aula.log")"
log_has aula.log "Iniciando el Servicio ..." "Código de salida 0."
check_installation classroom 15 Aula "10 5 15 10 20 15 30 20" SetACL.exe.log \
  "SetACL.exe avisoqlm.exe desinstalar.exe powercfg_qlmenergy.cmd "

echo "== once more: code 5, the service is there, nothing changed"
before=$(configuration)
[ "$(quiet /quiet /tipo=despacho '/log=C:\otra.log')" = 5 ] || fail "a second installation did not give 5"
log_has otra.log "Ya existe un servicio con el mismo nombre"
[ "$(configuration)" = "$before" ] || fail "the refused second run changed the registry"

echo "== an office with its own minutes and the service's field settings"
remove_service
events_before=$(wine_events | wc -l)
rm -rf "$logs"
code=$(quiet -quiet -TIPO=despacho /minutos=40 /prueba /informe_ahorro /vatios=85 /horas_excluidas=07:45-15:00 \
  '/log=C:\despacho.log')
[ "$code" = 0 ] || fail "the office installation gave $code: $(cat "$drive/despacho.log")"
field="$kRootKey|$kTrialMode|dword:1
$kRootKey|$kEnergyReport|dword:1
$kRootKey|$kPowerWatts|dword:85
$kRootKey|$kExcludedHours|sz:07:45-15:00"
check_installation office 40 Despacho "10 5 15 10 20 15 30 20" SetACL.exe.log \
  "SetACL.exe avisoqlm.exe desinstalar.exe perfilqlm.exe powercfg_qlmenergy.cmd " "$field"
echo "PASS"
