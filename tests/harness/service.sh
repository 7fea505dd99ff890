# Shared by the service's Wine scripts (harness_use service).
#   service_setup NAME             a fresh prefix; the kit's vatigard.exe in system32, the SCM client in
#                                  C:\probes, the stand-in shell in C:\standins
#   service_config NAME=VALUE...   DWORD (a number) or string values ("text:" before a number
#                                  stores it as a string) in the root key; names in the profiles'
#                                  key start with "perfil/", in the savings key with "ahorro/"
#   expect_state ACTION STATE      the SCM client's ACTION on the service; its answer starts with
#                                  STATE ("4", "4 accepts=71"); REPORT (fail unless set) says when
#                                  it does not
# The service is deleted and the stand-in shells ended on every way out: an auto-start service
# would start at the next boot.

service_setup() {
  wine_begin "$1"
  cp "$kit/vatigard.exe" "$WINEPREFIX/drive_c/windows/system32/vatigard.exe"
  copy_probes service_probe
  copy_shell
  trap 'end_shells; service_delete; wine_cleanup_all' EXIT
}

service_delete() {
  [ -n "${WINEPREFIX:-}" ] && [ -d "$WINEPREFIX" ] && wine_run sc delete "$kServiceName" >/dev/null 2>&1
  return 0
}

service_config() {
  local reg=$WINEPREFIX/drive_c/config.reg setting name value key
  printf 'REGEDIT4\r\n\r\n' >"$reg"
  for setting in "$@"; do
    name=${setting%%=*} value=${setting#*=} key=$kRootKey
    case $name in
      perfil/*) key=$kProfilesKey name=${name#perfil/} ;;
      ahorro/*) key=$kSavingsKey name=${name#ahorro/} ;;
    esac
    if [[ $value =~ ^[0-9]+$ ]]; then
      value=$(printf 'dword:%08x' "$value")
    else
      value=${value#text:}
      value="\"${value//\\/\\\\}\""
    fi
    printf '[HKEY_LOCAL_MACHINE\\%s]\r\n"%s"=%s\r\n\r\n' "$key" "$name" "$value" >>"$reg"
  done
  wine_run reg import 'C:\config.reg' >/dev/null 2>&1 || fail "the configuration could not be imported"
}

expect_state() {
  local answer
  answer=$(probe "$1" "$kServiceName")
  [[ $answer == "$2 "* ]] || ${REPORT:-fail} "$1: $answer"
}
