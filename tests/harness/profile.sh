# Profile records and the script's powercfg calls for the Wine scripts (harness_use profile;
# the script defines $user). Failures here are noted and the script goes on.
#   profile_lines KEY V1..V8   .reg lines of a record with eight values in external order
#   stored_record              "name=decimal" lines of $user's record as stored, sorted; its date
#                              as "fecha=text"
#   expect_record V1..V8       notes a failure unless $user's record holds these values and a date
#   expected_calls V1..V8      the powercfg calls the installed script makes for eight values: the
#                              Vista/7 variant's, or on WINDOWS_RELEASE winxp the XP variant's (on
#                              our own scheme, then made active)
#   calls                      the calls the recording powercfg.exe stand-in saw, one a line
#   wait_for_calls N           until N calls came and the script ended (20 s at most each)
#   profile_script_ended       true once no profile script runs in the prefix
#   expect_calls V1..V8        notes a failure unless the calls are those of these values
#   summary V1..V8             the service's event text that lists a profile's eight values
#   expect_logon_events N EVENT...   notes a failure unless the events after the first N are, from
#                              the logon of $user on, the logon event and these EVENTs ("I|text")

NAMES=("$kMonitorAc" "$kMonitorDc" "$kDiskAc" "$kDiskDc" "$kStandByAc" "$kStandByDc" "$kHibernateAc" "$kHibernateDc")
users_key="HKEY_LOCAL_MACHINE\\$kUsersKey"

profile_lines() {
  local key=$1 i; shift
  local -a v=("$@")
  printf '[%s]\r\n' "$key"
  for i in 0 1 2 3 4 5 6 7; do printf '"%s"=dword:%08x\r\n' "${NAMES[$i]}" "${v[$i]}"; done
}

# reg query lists values by name, so the order of writing is the unit tests' to check.
stored_record() {
  local name type data
  wine_run reg query "$users_key\\$user" 2>/dev/null | tr -d '\r' | while read -r name type data; do
    case $type in
      REG_DWORD) echo "$name=$((data))" ;;
      REG_SZ) [ -n "$data" ] && echo "$name=text" ;;
    esac
  done | sort
}

expect_record() {
  local -a v=("$@")
  local i expected actual
  expected=$(for i in 0 1 2 3 4 5 6 7; do echo "${NAMES[$i]}=${v[$i]}"; done; echo "$kProfileDate=text")
  expected=$(sort <<<"$expected")
  actual=$(stored_record)
  [ "$actual" = "$expected" ] || note_failure "record of $user:
--- expected
$expected
--- got
$actual"
}

expected_calls() {
  local -a v=("$@")
  if [ "${WINDOWS_RELEASE:-win7}" = winxp ]; then
    local scheme='"Noctara QLM"'
    printf '%s\n' "/create $scheme" "/change $scheme /monitor-timeout-ac ${v[0]}" \
      "/change $scheme /monitor-timeout-dc ${v[1]}" "/change $scheme /disk-timeout-ac ${v[2]}" \
      "/change $scheme /disk-timeout-dc ${v[3]}" "/change $scheme /standby-timeout-ac ${v[4]}" \
      "/change $scheme /standby-timeout-dc ${v[5]}" "/change $scheme /hibernate-timeout-ac ${v[6]}" \
      "/change $scheme /hibernate-timeout-dc ${v[7]}" "/setactive $scheme"
    return
  fi
  printf '%s\n' "-change -monitor-timeout-ac ${v[0]}" "-change -monitor-timeout-dc ${v[1]}" \
    "-change -disk-timeout-ac ${v[2]}" "-change -disk-timeout-dc ${v[3]}" \
    "-change -standby-timeout-ac ${v[4]}" "-change -standby-timeout-dc ${v[5]}" \
    "-change -hibernate-timeout-ac ${v[6]}" "-change -hibernate-timeout-dc ${v[7]}"
}

calls() {
  local log=$WINEPREFIX/drive_c/noctara-test/powercfg.exe.log
  [ -f "$log" ] && tr -d '\r' <"$log" | sed 's/[[:space:]]*$//'
}

calls_came() { [ "$(calls | wc -l)" -ge "$1" ]; }
# The script is started through cmd, whose command line names it.
profile_script_ended() { ! program_running 'powercfg'; }
# Once the script has ended, no call of its may follow.
wait_for_calls() {
  wait_until 20 calls_came "$1"
  wait_until 20 profile_script_ended || note_failure "the profile script still runs after 20 s"
}

expect_calls() {
  local actual expected
  expected=$(expected_calls "$@")
  wait_for_calls "$(wc -l <<<"$expected")"
  actual=$(calls)
  [ "$actual" = "$expected" ] || note_failure "powercfg calls:
--- expected
$expected
--- got
$actual"
}

summary() {
  local -a v=("$@")
  local text="Parámetros del perfil de ahorro energético: " i
  for i in 0 1 2 3 4 5 6 7; do
    text+="[${NAMES[$i]}, ${v[$i]}]"
    [ "$i" -lt 7 ] && text+=", "
  done
  printf '%s' "$text"
}

expect_logon_events() {
  local from=$1 actual expected
  shift
  actual=$(events_from "$from" | sed -n "/^I|Servicio Noctara QLM: Inicio de Sesión de /,\$p")
  expected=$(printf '%s\n' "I|Servicio Noctara QLM: Inicio de Sesión de $user" "$@")
  [ "$actual" = "$expected" ] || note_failure "events:
--- expected
$expected
--- got
$actual"
}
