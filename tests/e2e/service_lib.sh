# Shared by the service's Wine scripts (sourced after wine-lib.sh).
#   service_setup NAME VATIGARD PROBE   a fresh prefix; vatigard.exe in system32, the probe in C:\probes
#   service_config NAME=VALUE...   DWORD (a number) or string values; names under Perfil_Energetico
#                                  start with "perfil/", under Ahorro_Energetico with "ahorro/"
#   events_from N                  the events after the first N ("I|text" lines)
#   wait_for_event N LINE SECONDS  true once LINE is among the events after the first N
#   fail TEXT                      says what went wrong, shows the events, ends with 1
# The service is deleted on every way out: an auto-start service would start at the next boot.

service_setup() {
  wine_begin "$1"
  system32=$WINEPREFIX/drive_c/windows/system32
  cp "$2" "$system32/vatigard.exe"
  mkdir -p "$WINEPREFIX/drive_c/probes" "$WINEPREFIX/drive_c/standins"
  cp "$3" "$WINEPREFIX/drive_c/probes/service_probe.exe"
  trap 'service_delete; wine_cleanup_all' EXIT
}

service_delete() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && wine_run sc delete NoctaraQLM >/dev/null 2>&1
  return 0
}

probe() { wine_run 'C:\probes\service_probe.exe' "$@" 2>/dev/null | tr -d '\r'; }

service_config() {
  local reg=$WINEPREFIX/drive_c/config.reg setting name value key
  printf 'REGEDIT4\r\n\r\n' >"$reg"
  for setting in "$@"; do
    name=${setting%%=*} value=${setting#*=} key='HKEY_LOCAL_MACHINE\SOFTWARE\QLM\Noctara'
    case $name in
      perfil/*) key="$key\\Perfil_Energetico" name=${name#perfil/} ;;
      ahorro/*) key="$key\\Ahorro_Energetico" name=${name#ahorro/} ;;
    esac
    if [[ $value =~ ^[0-9]+$ ]]; then value=$(printf 'dword:%08x' "$value"); else value="\"${value//\\/\\\\}\""; fi
    printf '[%s]\r\n"%s"=%s\r\n\r\n' "$key" "$name" "$value" >>"$reg"
  done
  wine_run reg import 'C:\config.reg' >/dev/null 2>&1 || fail "the configuration could not be imported"
}

events_from() { wine_events | tail -n +$(($1 + 1)); }

wait_for_event() {
  local from=$1 line=$2 deadline=$((SECONDS + $3))
  while [ $SECONDS -le $deadline ]; do
    events_from "$from" | grep -qxF "$line" && return 0
    sleep 0.2
  done
  return 1
}

fail() {
  echo "FAIL: $*"
  echo "-- events of the run:"
  wine_events
  exit 1
}
