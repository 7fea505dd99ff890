#!/usr/bin/env bash
# An unattended installation killed half-way, in one prefix: once while it pauses after copying the
# files, once after the service program has registered the service. Each time desinstalar.exe
# /quiet, started from the program folder the cut installation left, ends with 0 and leaves of ours
# only the program folder with its run-once removal, and a new Instalador.exe /quiet then installs
# a running service.
#   cut_install.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service install snapshot

wine_begin cut_install
trap 'service_delete; wine_cleanup_all' EXIT
prepare_kit
drive=$(drive_path) logs=$(records_path) program_folder=$(program_folder_path)
mkdir -p "$logs"
uninstaller='C:\Program Files\QLM\Noctara\desinstalar.exe'
last_line() { tr -d '\r' <"$1" 2>/dev/null | tail -n1; }
service_registered() { [ "$(probe state "$kServiceName")" != absent ]; }

# Starts Instalador.exe /quiet and kills it (the process itself, as a power cut would end it) as
# soon as its log's last line is the step's text and the condition holds: during the second's
# pause after the step's actions. Fails when that moment never comes.
#   install_cut_at LOG_NAME STEP_TEXT CONDITION...
install_cut_at() {
  local log=$logs/$1 text=$2 pid cut=
  shift 2
  rm -f "$log"
  # exec: the background job's process is the Windows process itself.
  (cd "$drive" && exec wine 'C:\kit\Instalador.exe' /quiet /tipo=despacho "/log=C:\\noctara-test\\$(basename "$log")" \
    >/dev/null 2>&1) &
  pid=$!
  for _ in $(seq 1 400); do
    if [ "$(last_line "$log")" = "$text" ] && "$@"; then
      kill -9 "$pid" 2>/dev/null && cut=1
      break
    fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  wait "$pid" 2>/dev/null
  [ -n "$cut" ] || fail "the installation was not cut after '$text': $(cat "$log" 2>/dev/null)"
  grep -qF "Código de salida" "$log" && fail "the cut installation ran to its end: $(cat "$log")"
  wineserver_idle
}
# Lets Wine finish with the killed process before the next program.
wineserver_idle() { wine_run cmd /c exit >/dev/null 2>&1; }

# The removal after a cut: code 0, and of ours only the program folder with its run-once removal.
removal_leaves_nothing() {
  local code
  code=$(code_of "$uninstaller" /quiet '/log=C:\noctara-test\baja.log')
  [ "$code" = 0 ] || fail "the removal gave $code: $(cat "$logs/baja.log" 2>/dev/null)"
  [ "$(probe state "$kServiceName")" = absent ] || fail "the service is still registered: $(probe state "$kServiceName")"
  dump after
  expect_removed fail
}

# A new installation after the removal: code 0 and the service running; then removed again.
installs_again() {
  local code
  code=$(code_of 'C:\kit\Instalador.exe' /quiet /tipo=despacho '/log=C:\noctara-test\otra.log')
  [ "$code" = 0 ] || fail "the new installation gave $code: $(cat "$logs/otra.log" 2>/dev/null)"
  [ "$(probe state "$kServiceName")" = 4 ] || fail "the new service does not run: $(probe state "$kServiceName")"
  [ -f "$program_folder/desinstalar.exe" ] || fail "the new installation has no uninstaller"
  code=$(code_of "$uninstaller" /quiet)
  [ "$code" = 0 ] || fail "removing the new installation gave $code"
}

dump before

step="cut after the copy"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Noctara de la QLM/Módulo de Configuración del perfil energético.lnk"
install_cut_at corte-copia.log "Copiando archivos ..." test -f "$shortcut"
[ -f "$drive/windows/system32/vatigard.exe" ] || fail "the cut came before the copy"
service_registered && fail "the cut came after the service's registration"
removal_leaves_nothing
installs_again

step="cut after the service's registration"
install_cut_at corte-servicio.log "Instalando el Servicio ..." service_registered
[ "$(probe state "$kServiceName")" = 4 ] && fail "the cut came after the service was started"
removal_leaves_nothing
installs_again
echo "cut_install: PASS"
