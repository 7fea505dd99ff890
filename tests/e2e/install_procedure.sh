#!/usr/bin/env bash
# The installation procedure for real under Wine, without the wizard: a classroom installation
# from a copy of the kit over an earlier uninstallation's leftovers, then an office one over it.
# After each: the registry read back against the configuration table, the files in the system
# folder and the program folder, the service registered as configured and running with its
# start-up events, the permission tool's and powercfg's command lines (recording stand-ins), and
# for offices the start-menu shortcut read back.
#   install_procedure.sh INSTALL_PROBE SERVICE_PROBE RECORD_CALL KIT_DIR
set -u
here=$(cd "$(dirname "$0")" && pwd)
source "$here/wine-lib.sh"
source "$here/check-lib.sh"
source "$here/service_lib.sh"
install_probe=$1 service_probe=$2 record_call=$3 kit_dir=$4

wine_begin install_procedure
trap 'service_delete; wine_cleanup_all' EXIT
drive=$WINEPREFIX/drive_c
mkdir -p "$drive/probes" "$drive/standins" "$drive/kit"
cp "$install_probe" "$drive/probes/install_probe.exe"
cp "$service_probe" "$drive/probes/service_probe.exe"
cp -r "$kit_dir"/. "$drive/kit/"
# The permission tool and powercfg only record their command lines here: nothing real happens.
cp "$record_call" "$drive/kit/SetACL.exe"
cp "$record_call" "$drive/standins/SetACL-override.exe"
cp "$record_call" "$drive/windows/system32/powercfg.exe"
# A kit of a branch that has no uninstaller yet still has a file of that name to copy.
[ -f "$drive/kit/desinstalar.exe" ] || printf 'MZ placeholder' >"$drive/kit/desinstalar.exe"
program_folder="$drive/Program Files/QLM/Noctara"
today=$(date +%Y%m%d)
logs=$drive/noctara-test

run_install() {
  (cd "$drive/kit" && WINE_TIMEOUT=120 wine_run 'C:\probes\install_probe.exe' run "$@" 2>/dev/null | tr -d '\r')
}

expected_dump() {
  local minutes=$1 type=$2 timeouts=($3)
  cat <<DUMP
SOFTWARE\\QLM\\Noctara|iniciar_servicio|dword:1
SOFTWARE\\QLM\\Noctara|log_inicio|dword:1
SOFTWARE\\QLM\\Noctara|Apagado_Automatico|dword:1
SOFTWARE\\QLM\\Noctara|Apagado_TMax_no_login|dword:$minutes
SOFTWARE\\QLM\\Noctara|Apagado_Tiempo_Espera|dword:0
SOFTWARE\\QLM\\Noctara|Apagado_Comando|sz:shutdown
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico|aplicar_perfil_energetico|dword:1
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico|aplicar_perfil_sin_ahorro|dword:0
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico|desactivar_protector_pantalla_con_sesion_cerrada|dword:0
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico|desactivar_protector_pantalla_permanentemente|dword:0
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico|Idioma|sz:castellano
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico|Tipo_Instalacion|sz:$type
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico|aplicar_al_iniciar_sesion|dword:1
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico|log_perfil_energetico|dword:1
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Monitor_AC|dword:${timeouts[0]}
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Monitor_DC|dword:${timeouts[1]}
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Disco_AC|dword:${timeouts[2]}
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Disco_DC|dword:${timeouts[3]}
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Susp_AC|dword:${timeouts[4]}
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Susp_DC|dword:${timeouts[5]}
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Hib_AC|dword:${timeouts[6]}
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Hib_DC|dword:${timeouts[7]}
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto|Hibernacion|dword:1
SOFTWARE\\QLM\\Noctara\\Perfil_Energetico\\Usuarios|Nota|sz:Directorio de configuración del perfil para cada usuario en entorno de despachos
SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\NoctaraQLM|EventMessageFile|expand:%SystemRoot%\\system32\\noctara.dll
SYSTEM\\CurrentControlSet\\Services\\Eventlog\\Application\\NoctaraQLM|TypesSupported|dword:31
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|DisplayName|sz:Noctara QLM
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|DisplayVersion|sz:2.0.1
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|Contact|sz:Quinta Liga de Municipios. Servicio de Informática
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|Comments|sz:Equipo de Sistemas <sistemas@qlm.example>
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|DisplayIcon|expand:%PROGRAMFILES%\\QLM\\Noctara\\desinstalar.exe
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|VersionMajor|sz:2
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|VersionMinor|sz:0
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|HelpLink|sz:https://www.qlm.example/noctara/ayuda
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|URLInfoAbout|sz:https://www.qlm.example/informatica
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|NoModify|dword:1
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|NoRepair|dword:1
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|InstallDate|sz:$today
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|Publisher|sz:Quinta Liga de Municipios. Servicio de Informática.
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|EstimatedSize|dword:6000
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|URLUpdateInfo|sz:https://www.qlm.example/noctara/descargas
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|UninstallString|expand:%PROGRAMFILES%\\QLM\\Noctara\\desinstalar.exe
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|InstallLocation|expand:%PROGRAMFILES%\\QLM\\Noctara
DUMP
}

check_installation() {
  local what=$1 minutes=$2 type=$3 timeouts=$4 tool_log=$5 expected_files=$6
  echo "== $what: the registry read back against the configuration table"
  got=$(wine_run 'C:\probes\install_probe.exe' dump 2>/dev/null | tr -d '\r')
  # Wine lists a key's values by name; the order of the writes is the unit tests' concern.
  diff <(expected_dump "$minutes" "$type" "$timeouts" | LC_ALL=C sort) <(echo "$got" | LC_ALL=C sort) ||
    fail "$what: the registry differs (< expected, > read back)"

  echo "== $what: the files"
  cmp -s "$drive/kit/vatigard.exe" "$drive/windows/system32/vatigard.exe" || fail "vatigard.exe is not the kit's"
  cmp -s "$drive/kit/noctara.dll" "$drive/windows/system32/noctara.dll" || fail "noctara.dll is not the kit's"
  cmp -s "$drive/kit/powercfg_qlmenergy_vista_w7.cmd" "$program_folder/powercfg_qlmenergy.cmd" ||
    fail "the profile script is not the Vista/7 variant"
  files=$(cd "$program_folder" && LC_ALL=C ls | tr '\n' ' ')
  [ "$files" = "$expected_files" ] || fail "$what: the program folder holds '$files', expected '$expected_files'"
  echo "   $files"

  echo "== $what: the programs it ran"
  # The service's own logon profile runs powercfg too (through the script); ours comes first.
  [ "$(tr -d '\r' <"$logs/powercfg.exe.log" | head -1)" = "/hibernate on" ] || fail "powercfg: $(cat "$logs/powercfg.exe.log")"
  grant='-on "hklm\software\qlm\noctara\perfil_energetico\usuarios" -ot reg -actn ace  -ace "n:.\INTERACTIVE;p:full"'
  [ "$(tr -d '\r' <"$logs/$tool_log")" = "$grant" ] || fail "permission tool: '$(cat "$logs/$tool_log")'"

  echo "== $what: the service registered, running, with its start-up events"
  config=$(probe config NoctaraQLM)
  expected='16|2|1|C:\windows\system32\vatigard.exe|LocalSystem|NoctaraQLM||'
  [ "${config,,}" = "${expected,,}" ] || fail "registration read back as '$config'"
  [ "$(probe state NoctaraQLM)" = 4 ] || fail "the service is not running: $(probe state NoctaraQLM)"
  for line in "I|Iniciando el servicio de Noctara de la QLM ..." "I|Sistema Operativo: Windows 7" \
    "I|Configuración cargada desde el Registro de Windows."; do
    events_from "$events_before" | grep -qxF "$line" || fail "no start-up event '$line'"
  done
}

remove_service() {
  probe stop NoctaraQLM >/dev/null
  wine_run sc delete NoctaraQLM >/dev/null 2>&1
}

echo "== leftovers of an earlier uninstallation and configuration"
run_once='HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\RunOnce'
wine_run reg add "$run_once" /v BorrarNoctaraQLM /t REG_EXPAND_SZ /d 'cmd.exe /c rd /s /q "%PROGRAMFILES%\QLM\Noctara"' /f >/dev/null 2>&1 ||
  fail "could not set the RunOnce value"
wine_run reg add 'HKLM\SOFTWARE\QLM\Noctara\Perfil_Energetico\Usuarios\ana' /v Monitor_AC /t REG_DWORD /d 7 /f >/dev/null 2>&1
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
wine_run reg query "$run_once" /v BorrarNoctaraQLM >/dev/null 2>&1 && fail "the scheduled removal is still there"
wine_run reg query 'HKLM\SOFTWARE\QLM\Noctara\Perfil_Energetico\Usuarios\ana' >/dev/null 2>&1 && fail "an old user profile survived"
check_installation classroom 15 Aula "5 5 10 10 15 15 20 20" SetACL.exe.log \
  "SetACL.exe desinstalar.exe powercfg_qlmenergy.cmd "
find "$drive" -iname '*perfil energ*.lnk' | grep -q . && fail "a classroom installation made a shortcut"

echo "== an office installation over it, the permission tool given by path"
remove_service
events_before=$(wine_events | wc -l)
rm -rf "$logs"
steps=$(run_install despacho 'C:\standins\SetACL-override.exe')
[ "$steps" = "$want" ] || fail "the office run printed: $steps"
check_installation office 30 Despacho "10 5 15 10 20 15 30 20" SetACL-override.exe.log \
  "SetACL.exe desinstalar.exe perfilqlm.exe powercfg_qlmenergy.cmd "

echo "== office: the start-menu shortcut read back"
link='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Noctara de la QLM\Módulo de Configuración del perfil energético.lnk'
got=$(wine_run 'C:\probes\install_probe.exe' link "$link" 2>/dev/null | tr -d '\r')
want='C:\Program Files\QLM\Noctara\perfilqlm.exe||C:\Program Files\QLM\Noctara|Módulo de Configuración Energética'
[ "$got" = "$want" ] || fail "the shortcut reads back as '$got'"
echo "   $got"
echo "PASS"
