#!/usr/bin/env bash
# The logon profile under Wine: the real service and the real Vista/7 script, a recording
# stand-in as powercfg.exe in system32 and a long-running EXPLORER.EXE as the logged-on user.
# At its first pass the service sees the user log on and starts the script as him; the stand-in
# shows the powercfg calls the script made. Each case runs in a fresh prefix and ends with the
# service deleted.
#   profile_logon.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service profile

# Under Wine every process, the shell stand-in included, belongs to the Unix user.
user=$(id -un)
USER_UPPER=$(printf '%s' "$user" | tr 'a-z' 'A-Z')

# Values in external order, as NAMES of profile.sh: monitor, disk, stand-by, hibernation; on mains, on battery.
DEFAULT_VALUES=(10 5 20 10 30 15 60 45)
OWN_VALUES=(12 6 25 11 35 16 55 40)
ZERO_VALUES=(0 0 0 0 0 0 0 0)

# A fresh prefix holding the service's configuration, the script (altered or not), the stand-ins
# and a logged-on user; then the service installed and started.
begin_case() {
  local type=$1 no_saving=$2 returning=$3 intact=$4
  service_setup "profile-$step"
  local c=$WINEPREFIX/drive_c
  cp "$tools/record_call.exe" "$c/windows/system32/powercfg.exe"
  mkdir -p "$c/Program Files/QLM/Noctara" "$c/noctara-test"
  cp "$kit/powercfg_qlmenergy_vista_w7.cmd" "$c/Program Files/QLM/Noctara/powercfg_qlmenergy.cmd"
  if [ "$intact" = 0 ]; then  # one byte changed: still a working script, no longer ours
    sed -i 's/exit \/b 0/exit \/b 2/' "$c/Program Files/QLM/Noctara/powercfg_qlmenergy.cmd"
  fi
  rm -f "$c/noctara-test/powercfg.exe.log"

  {
    printf 'REGEDIT4\r\n\r\n'
    printf '[HKEY_LOCAL_MACHINE\\%s]\r\n' "$kRootKey"
    printf '"%s"=dword:00000001\r\n' "$kStartService" "$kLogStart"
    # Never a shutdown order in a test.
    printf '"%s"=dword:00000000\r\n"%s"="C:\\\\noctara-test\\\\none.exe"\r\n' "$kAutoShutdown" "$kShutdownCommand"
    printf '[HKEY_LOCAL_MACHINE\\%s]\r\n' "$kProfilesKey"
    printf '"%s"=dword:00000001\r\n' "$kApplyProfiles" "$kApplyAtLogon" "$kLogProfiles"
    printf '"%s"=dword:%08x\r\n' "$kNoSavingProfile" "$no_saving"
    printf '"%s"="%s"\r\n' "$kInstallationType" "$type"
    profile_lines "HKEY_LOCAL_MACHINE\\$kDefaultProfileKey" "${DEFAULT_VALUES[@]}"
    printf '[%s]\r\n"%s"="Perfiles de los usuarios"\r\n' "$users_key" "$kUsersNote"
    if [ "$returning" = 1 ]; then
      profile_lines "$users_key\\$user" "${OWN_VALUES[@]}"
      printf '"%s"="01/09/2026 9:30:00"\r\n' "$kProfileDate"
    fi
  } >"$c/noctara-test/config.reg"
  wine_run reg import 'C:\noctara-test\config.reg' >/dev/null 2>&1 || note_failure "reg import"

  # The user logs on before the service starts: its first pass sees him arrive.
  start_shell
  wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1 || note_failure "vatigard /install /silent"
  local started
  started=$(probe start "$kServiceName")
  [ "${started%% *}" = 4 ] || note_failure "the service did not reach running: $started"
}

end_case() {
  probe stop "$kServiceName" >/dev/null
  end_shells
  wine_run sc delete "$kServiceName" >/dev/null 2>&1 || note_failure "sc delete $kServiceName"
  wine_end
}

# The cases that apply a profile: the installation type, the no-saving profile's switch, whether the user
# has a record already, the values applied, the event between his logon and their summary, and
# whether his record is kept (with the values applied) or none is made.
while IFS='|' read -r -u 3 step type no_saving returning applied between record; do
  applied=($applied)
  begin_case "$type" "$no_saving" "$returning" 1
  wait_for_event 0 "I|$(summary "${applied[@]}")" 20 || note_failure "no summary event"
  expect_calls "${applied[@]}"
  expect_logon_events 0 ${between:+"I|$between"} "I|$(summary "${applied[@]}")"
  if [ "$record" = kept ]; then
    expect_record "${applied[@]}"
  else
    [ -z "$(stored_record)" ] || note_failure "a classroom stores no user record"
  fi
  end_case
done 3<<CASES
office-new-user|Despacho|0|0|${DEFAULT_VALUES[*]}|El usuario $USER_UPPER es nuevo y no tiene perfil energético previo.|kept
office-returning-user|Despacho|0|1|${OWN_VALUES[*]}|El usuario $USER_UPPER ya tenía un perfil anterior que será respetado.|kept
classroom-no-saving|Aula|1|0|${ZERO_VALUES[*]}||none
CASES

step=altered-script
begin_case Aula 0 0 0
wait_for_event 0 "E|No se puede aplicar el perfil. El script ha sido modificado." 20 || note_failure "no error event"
# No script to wait for: a while in which none may run.
sleep 2
[ -z "$(calls)" ] || note_failure "an altered script ran: $(calls)"
expect_logon_events 0 "E|No se puede aplicar el perfil. El script ha sido modificado."
end_case

finish profile_logon
