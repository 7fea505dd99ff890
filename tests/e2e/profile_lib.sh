# Profile records for the Wine scripts (sourced; the script defines $user and fail).
#   profile_lines KEY V1..V8   .reg lines of a record with eight values in external order
#   stored_record              "name=decimal" lines of $user's record as stored, sorted; fecha=text
#   expect_record V1..V8       fails unless $user's record holds these values and a date

NAMES=(Monitor_AC Monitor_DC Disco_AC Disco_DC Susp_AC Susp_DC Hib_AC Hib_DC)
users_key='HKEY_LOCAL_MACHINE\SOFTWARE\QLM\Noctara\Perfil_Energetico\Usuarios'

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
  expected=$(for i in 0 1 2 3 4 5 6 7; do echo "${NAMES[$i]}=${v[$i]}"; done; echo "fecha=text")
  expected=$(sort <<<"$expected")
  actual=$(stored_record)
  [ "$actual" = "$expected" ] || fail "record of $user:
--- expected
$expected
--- got
$actual"
}
