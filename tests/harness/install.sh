# What an installation under Wine must leave, for the procedure's test and the unattended
# installer's: the configuration table, the files, the programs run and the service, on the
# release WINDOWS_RELEASE plays (release.sh). Expects prepare_kit first, and events_before set
# before each installation.
#   drive_path, program_folder_path, records_path   where the prefix's C: drive, the program
#                         folder and the recording stand-ins' records are
#   prepare_kit           the kit copied to C:\kit, with recording stand-ins and the probes
#   configuration         our registry values as the install probe lists them
#   code_of PROGRAM ARGS...   the exit code of a program run from C:\
#   check_installation ...    (below) what an installation must leave
#   check_shortcut        the office's start-menu shortcut read back
#   remove_service        the service stopped and deleted, its profile script ended
source "$(dirname "${BASH_SOURCE[0]}")/release.sh"
source "$(dirname "${BASH_SOURCE[0]}")/profile.sh"

# Places in the prefix: its C: drive, the program folder the installation makes, and the folder
# of the recording stand-ins' records.
#   drive_path, program_folder_path, records_path
drive_path() { printf '%s/drive_c' "$WINEPREFIX"; }
program_folder_path() { printf '%s/Program Files/QLM/Noctara' "$(drive_path)"; }
records_path() { printf '%s/noctara-test' "$(drive_path)"; }

# A copy of the kit in C:\kit whose permission tool and powercfg only record their command
# lines, and the probes.
#   prepare_kit
prepare_kit() {
  local drive
  drive=$(drive_path)
  mkdir -p "$drive/standins" "$drive/kit"
  copy_probes install_probe service_probe
  cp -r "$kit"/. "$drive/kit/"
  # The permission tool and powercfg only record their command lines here: nothing real happens.
  cp "$tools/record_call.exe" "$drive/kit/SetACL.exe"
  cp "$tools/record_call.exe" "$drive/standins/SetACL-override.exe"
  cp "$tools/record_call.exe" "$drive/windows/system32/powercfg.exe"
  # A kit of a branch that has no uninstaller yet still has a file of that name to copy.
  [ -f "$drive/kit/desinstalar.exe" ] || printf 'MZ placeholder' >"$drive/kit/desinstalar.exe"
}

# Our registry values as the install probe lists them, one "KEY|NAME|TYPE:DATA" a line.
configuration() { wine_run 'C:\probes\install_probe.exe' dump 2>/dev/null | tr -d '\r'; }

# Runs a program from C:\ (as a management tool would, from another folder than the program's)
# and prints its exit code.
code_of() { (cd "$(drive_path)" && WINE_TIMEOUT=120 wine_run "$@" >/dev/null 2>&1; echo $?); }

expected_dump() {
  local minutes=$1 type=$2 timeouts=($3) extra=${4:-} today
  today=$(date +%Y%m%d)
  [ -z "$extra" ] || printf '%s\n' "$extra"
  cat <<DUMP
$kRootKey|$kStartService|dword:1
$kRootKey|$kLogStart|dword:1
$kRootKey|$kAutoShutdown|dword:1
$kRootKey|$kIdleMinutes|dword:$minutes
$kRootKey|$kShutdownDelay|dword:0
$kRootKey|$kShutdownCommand|sz:shutdown
$kProfilesKey|$kApplyProfiles|dword:1
$kProfilesKey|$kNoSavingProfile|dword:0
$kProfilesKey|$kScreenSaverOffLoggedOut|dword:0
$kProfilesKey|$kScreenSaverOffAlways|dword:0
$kProfilesKey|$kLanguage|sz:castellano
$kProfilesKey|$kInstallationType|sz:$type
$kProfilesKey|$kApplyAtLogon|dword:1
$kProfilesKey|$kLogProfiles|dword:1
$kDefaultProfileKey|$kMonitorAc|dword:${timeouts[0]}
$kDefaultProfileKey|$kMonitorDc|dword:${timeouts[1]}
$kDefaultProfileKey|$kDiskAc|dword:${timeouts[2]}
$kDefaultProfileKey|$kDiskDc|dword:${timeouts[3]}
$kDefaultProfileKey|$kStandByAc|dword:${timeouts[4]}
$kDefaultProfileKey|$kStandByDc|dword:${timeouts[5]}
$kDefaultProfileKey|$kHibernateAc|dword:${timeouts[6]}
$kDefaultProfileKey|$kHibernateDc|dword:${timeouts[7]}
$kDefaultProfileKey|$kHibernation|dword:1
$kUsersKey|$kUsersNote|sz:Directorio de configuración del perfil para cada usuario en entorno de despachos
$kEventSourceKey|$kEventMessageFile|expand:%SystemRoot%\\system32\\noctara.dll
$kEventSourceKey|$kTypesSupported|dword:31
$kUninstallKey|$kDisplayName|sz:Noctara QLM
$kUninstallKey|$kDisplayVersion|sz:2.0.1
$kUninstallKey|$kContact|sz:Quinta Liga de Municipios. Servicio de Informática
$kUninstallKey|$kComments|sz:Equipo de Sistemas <sistemas@qlm.example>
$kUninstallKey|$kDisplayIcon|expand:%PROGRAMFILES%\\QLM\\Noctara\\desinstalar.exe
$kUninstallKey|$kVersionMajor|sz:2
$kUninstallKey|$kVersionMinor|sz:0
$kUninstallKey|$kHelpLink|sz:https://www.qlm.example/noctara/ayuda
$kUninstallKey|$kUrlInfoAbout|sz:https://www.qlm.example/informatica
$kUninstallKey|$kNoModify|dword:1
$kUninstallKey|$kNoRepair|dword:1
$kUninstallKey|$kInstallDate|sz:$today
$kUninstallKey|$kPublisher|sz:Quinta Liga de Municipios. Servicio de Informática.
$kUninstallKey|$kEstimatedSize|dword:6000
$kUninstallKey|$kUrlUpdateInfo|sz:https://www.qlm.example/noctara/descargas
$kUninstallKey|$kUninstallString|sz:"C:\\Program Files\\QLM\\Noctara\\desinstalar.exe"
$kUninstallKey|$kInstallLocation|expand:%PROGRAMFILES%\\QLM\\Noctara
DUMP
}

# check_installation WHAT MINUTES TYPE "V1..V8" TOOL_LOG FILES [EXTRA_DUMP_LINES]: TOOL_LOG names the
# recording stand-in's log of the permission tool's lines, or is empty when the kit's own tool ran
# (then its grants are read back from the keys' access lists).
check_installation() {
  local what=$1 minutes=$2 type=$3 timeouts=$4 tool_log=$5 expected_files=$6 extra=${7:-}
  local drive program_folder logs got files config expected line
  drive=$(drive_path) program_folder=$(program_folder_path) logs=$(records_path)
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

  echo "== $what: the session program, started at every logon by the machine's Run key"
  local session_program
  session_program=$(wine_run reg query "HKLM\\$kRunKey" /v "$kSessionProgramValue" 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ *//p')
  case $session_program in
    '"'?':\Program Files\QLM\Noctara\avisoqlm.exe"') ;;
    *) fail "$what: the Run value $kSessionProgramValue is '$session_program'" ;;
  esac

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
  config=$(probe config "$kServiceName")
  expected="16|2|1|C:\\windows\\system32\\vatigard.exe|LocalSystem|$kServiceName||"
  [ "${config,,}" = "${expected,,}" ] || fail "registration read back as '$config'"
  [ "$(probe state "$kServiceName")" = 4 ] || fail "the service is not running: $(probe state "$kServiceName")"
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
  probe stop "$kServiceName" >/dev/null
  wine_run sc delete "$kServiceName" >/dev/null 2>&1
  # A profile the service applied (Wine's desktop process counts as a logged-on user) may still be
  # running its powercfg calls: they must not land in the next installation's record.
  wait_until 30 profile_script_ended || fail "the service's profile script is still running"
}

