# What an installation leaves on the computer, checked against what it should leave (sourced after
# check-lib.sh; $drive is the prefix's drive C:, the kit is copied to C:\kit, install_probe.exe and
# service_probe.exe are in C:\probes). Failures are noted and the script goes on.
#   expected_configuration MINUTES TYPE "T1 .. T8"   the configuration table, as "install_probe dump"
#                          prints it: MINUTES of idle shutdown, TYPE Aula or Despacho, the eight
#                          default timeouts from Monitor_AC to Hib_DC
#   check_installed WHAT MINUTES TYPE "T1 .. T8" "FILES" EVENTS_BEFORE
#                          the registry read back against the table, the programs in the system
#                          folder, the program folder holding FILES (names sorted, one blank after
#                          each), the service registered and running with its start-up events among
#                          the events after the first EVENTS_BEFORE
#   check_shortcut         the office's start-menu shortcut read back

expected_configuration() {
  local minutes=$1 type=$2 timeouts=($3) today
  today=$(date +%Y%m%d)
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

check_installed() {
  local what=$1 minutes=$2 type=$3 timeouts=$4 expected_files=$5 events_before=$6 got files config expected line
  local folder="$drive/Program Files/QLM/Noctara"
  echo "== $what: the registry read back against the configuration table"
  got=$(wine_run 'C:\probes\install_probe.exe' dump 2>/dev/null | tr -d '\r')
  # Wine lists a key's values by name; the order of the writes is the unit tests' concern.
  got=$(diff <(expected_configuration "$minutes" "$type" "$timeouts" | LC_ALL=C sort) <(echo "$got" | LC_ALL=C sort)) ||
    note_failure "$what: the registry differs (< expected, > read back):
$got"

  echo "== $what: the files"
  cmp -s "$drive/kit/vatigard.exe" "$drive/windows/system32/vatigard.exe" || note_failure "vatigard.exe is not the kit's"
  cmp -s "$drive/kit/noctara.dll" "$drive/windows/system32/noctara.dll" || note_failure "noctara.dll is not the kit's"
  cmp -s "$drive/kit/powercfg_qlmenergy_vista_w7.cmd" "$folder/powercfg_qlmenergy.cmd" ||
    note_failure "the profile script is not the Vista/7 variant"
  files=$(cd "$folder" && LC_ALL=C ls | tr '\n' ' ')
  [ "$files" = "$expected_files" ] || note_failure "$what: the program folder holds '$files', expected '$expected_files'"
  echo "   $files"

  echo "== $what: the service registered, running, with its start-up events"
  config=$(probe config NoctaraQLM)
  expected='16|2|1|C:\windows\system32\vatigard.exe|LocalSystem|NoctaraQLM||'
  [ "${config,,}" = "${expected,,}" ] || note_failure "registration read back as '$config'"
  [ "$(probe state NoctaraQLM)" = 4 ] || note_failure "the service is not running: $(probe state NoctaraQLM)"
  for line in "I|Iniciando el servicio de Noctara de la QLM ..." "I|Sistema Operativo: Windows 7" \
    "I|Configuración cargada desde el Registro de Windows."; do
    events_from "$events_before" | grep -qxF "$line" || note_failure "no start-up event '$line'"
  done
}

check_shortcut() {
  local link='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Noctara de la QLM\Módulo de Configuración del perfil energético.lnk'
  local want='C:\Program Files\QLM\Noctara\perfilqlm.exe||C:\Program Files\QLM\Noctara|Módulo de Configuración Energética'
  local got
  echo "== the start-menu shortcut read back"
  got=$(wine_run 'C:\probes\install_probe.exe' link "$link" 2>/dev/null | tr -d '\r')
  [ "$got" = "$want" ] || note_failure "the shortcut reads back as '$got'"
  echo "   $got"
}
