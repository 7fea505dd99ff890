# What an installation under Wine must leave, for the procedure's test and the unattended
# installer's: the configuration table, the files, the programs run and the service, on the
# release WINDOWS_RELEASE plays (release.sh). Expects prepare_kit first, and events_before set
# before each installation.
source "$(dirname "${BASH_SOURCE[0]}")/release.sh"

# A copy of the kit in C:\kit whose permission tool and powercfg only record their command
# lines, and the probes.
#   prepare_kit
prepare_kit() {
  drive=$WINEPREFIX/drive_c
  mkdir -p "$drive/standins" "$drive/kit"
  copy_probes install_probe service_probe
  cp -r "$kit"/. "$drive/kit/"
  # The permission tool and powercfg only record their command lines here: nothing real happens.
  cp "$tools/record_call.exe" "$drive/kit/SetACL.exe"
  cp "$tools/record_call.exe" "$drive/standins/SetACL-override.exe"
  cp "$tools/record_call.exe" "$drive/windows/system32/powercfg.exe"
  # A kit of a branch that has no uninstaller yet still has a file of that name to copy.
  [ -f "$drive/kit/desinstalar.exe" ] || printf 'MZ placeholder' >"$drive/kit/desinstalar.exe"
  program_folder="$drive/Program Files/QLM/Noctara"
  today=$(date +%Y%m%d)
  logs=$drive/noctara-test
}

# Our registry values as the install probe lists them, one "KEY|NAME|TYPE:DATA" a line.
configuration() { wine_run 'C:\probes\install_probe.exe' dump 2>/dev/null | tr -d '\r'; }

# Runs a program from C:\ (as a management tool would, from another folder than the program's)
# and prints its exit code.
code_of() { (cd "$drive" && WINE_TIMEOUT=120 wine_run "$@" >/dev/null 2>&1; echo $?); }

expected_dump() {
  local minutes=$1 type=$2 timeouts=($3) extra=${4:-}
  [ -z "$extra" ] || printf '%s\n' "$extra"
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
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|UninstallString|sz:"C:\\Program Files\\QLM\\Noctara\\desinstalar.exe"
SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\NoctaraQLM|InstallLocation|expand:%PROGRAMFILES%\\QLM\\Noctara
DUMP
}

# check_installation WHAT MINUTES TYPE "V1..V8" TOOL_LOG FILES [EXTRA_DUMP_LINES]: TOOL_LOG names the
# recording stand-in's log of the permission tool's lines, or is empty when the kit's own tool ran
# (then its grants are read back from the keys' access lists).
check_installation() {
  local what=$1 minutes=$2 type=$3 timeouts=$4 tool_log=$5 expected_files=$6 extra=${7:-}
  echo "== $what: the registry read back against the configuration table"
  got=$(configuration)
  # Wine lists a key's values by name; the order of the writes is the unit tests' concern.
  diff <(expected_dump "$minutes" "$type" "$timeouts" "$extra" | LC_ALL=C sort) <(echo "$got" | LC_ALL=C sort) ||
    fail "$what: the registry differs (< expected, > read back)"

  echo "== $what: the files"
  cmp -s "$drive/kit/vatigard.exe" "$drive/windows/system32/vatigard.exe" || fail "vatigard.exe is not the kit's"
  cmp -s "$drive/kit/noctara.dll" "$drive/windows/system32/noctara.dll" || fail "noctara.dll is not the kit's"
  cmp -s "$drive/kit/$(release_script)" "$program_folder/powercfg_qlmenergy.cmd" ||
    fail "the profile script is not $(release_script)"
  files=$(cd "$program_folder" && LC_ALL=C ls | tr '\n' ' ')
  [ "$files" = "$expected_files" ] || fail "$what: the program folder holds '$files', expected '$expected_files'"
  echo "   $files"

  echo "== $what: the programs it ran"
  # The service's own logon profile runs powercfg too (through the script); ours comes first.
  [ "$(tr -d '\r' <"$logs/powercfg.exe.log" | head -1)" = "/hibernate on" ] || fail "powercfg: $(cat "$logs/powercfg.exe.log")"
  # A recording stand-in shows the permission tool's lines; after the real one, the keys' lists.
  if [ -n "$tool_log" ]; then
    [ "$(tr -d '\r' <"$logs/$tool_log")" = "$(grant_lines)" ] || fail "permission tool: '$(cat "$logs/$tool_log")'"
  else
    expect_grants
  fi

  echo "== $what: the service registered, running, with its start-up events"
  config=$(probe config NoctaraQLM)
  expected='16|2|1|C:\windows\system32\vatigard.exe|LocalSystem|NoctaraQLM||'
  [ "${config,,}" = "${expected,,}" ] || fail "registration read back as '$config'"
  [ "$(probe state NoctaraQLM)" = 4 ] || fail "the service is not running: $(probe state NoctaraQLM)"
  for line in "I|Iniciando el servicio de Noctara de la QLM ..." "I|Sistema Operativo: $(release_name)" \
    "I|Configuración cargada desde el Registro de Windows."; do
    events_from "$events_before" | grep -qxF "$line" || fail "no start-up event '$line'"
  done
}

# The office's start-menu shortcut read back.
check_shortcut() {
  local link='C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Noctara de la QLM\Módulo de Configuración del perfil energético.lnk'
  local want='C:\Program Files\QLM\Noctara\perfilqlm.exe||C:\Program Files\QLM\Noctara|Módulo de Configuración Energética'
  local got
  echo "== office: the start-menu shortcut read back"
  got=$(wine_run 'C:\probes\install_probe.exe' link "$link" 2>/dev/null | tr -d '\r')
  [ "$got" = "$want" ] || fail "the shortcut reads back as '$got'"
  echo "   $got"
}

remove_service() {
  probe stop NoctaraQLM >/dev/null
  wine_run sc delete NoctaraQLM >/dev/null 2>&1
  # A profile the service applied (Wine's desktop process counts as a logged-on user) may still be
  # running its powercfg calls: they must not land in the next installation's record.
  wait_until 30 no_profile_script || fail "the service's profile script is still running"
}
no_profile_script() { ! program_running 'powercfg'; }

