#!/usr/bin/env bash
# A short show of the 64-bit kit under Wine, in a throw-away prefix on a virtual screen:
# the service installed from the kit and started, a user logging on and getting his profile,
# the profile tool changing it, and everything removed again. Says how long it took.
set -u
started=$SECONDS
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# The Wine tests' harness, over the kit in dist/ and the build's probes and stand-ins.
source "$root/tests/harness/harness.sh" "$root/build/win64/wine-tools" "$(ls -d "$root"/dist/noctara-*-win64 | head -1)"
harness_use service ui profile

seen=0
new_events() {  # the events since the last call, as the Event Viewer would list them
  local line
  while IFS= read -r line; do
    case ${line%%|*} in I) printf '   [información] ' ;; W) printf '   [advertencia] ' ;; E) printf '   [error]       ' ;; esac
    printf '%s\n' "${line#*|}"
  done < <(events_from "$seen")
  seen=$(wine_events | wc -l)
}

echo "== the kit: $kit"
ls -l "$kit" | tail -n +2 | awk '{ printf "   %9s  %s\n", $5, $9 }'

# A screen of our own for the profile tool's window.
display_start || fail "Xvfb did not start"

service_setup show
c=$WINEPREFIX/drive_c
folder="$c/Program Files/QLM/Noctara"
mkdir -p "$folder" "$c/noctara-test"
cp "$kit/noctara.dll" "$c/windows/system32/"
cp "$kit/powercfg_qlmenergy_vista_w7.cmd" "$folder/powercfg_qlmenergy.cmd"
cp "$kit/perfilqlm.exe" "$folder/"
copy_probes ui_driver windows_version
cp "$tools/record_call.exe" "$c/windows/system32/powercfg.exe"

echo
echo "== which Windows the programs see (Wine told to be each release in turn)"
for release in winxp vista win7 win2003; do
  cp "$c/probes/windows_version.exe" "$c/probes/v_$release.exe"
  wine_run reg add "HKCU\\Software\\Wine\\AppDefaults\\v_$release.exe" /v Version /d "$release" /f >/dev/null 2>&1
  IFS='|' read -r code name supported < <(wine_run "C:\\probes\\v_$release.exe" 2>/dev/null | tr -d '\r')
  printf '   %-8s code %2s  %-22s %s\n' "$release" "$code" "$name" "$([ "$supported" = 1 ] && echo supported || echo refused)"
done

echo
echo "== an office configuration, as the installer writes it (idle shutdown after 30 minutes)"
service_config "$kStartService=1" "$kLogStart=1" "$kAutoShutdown=1" "$kIdleMinutes=30" "$kShutdownDelay=0" \
  "$kShutdownCommand=C:\\noctara-test\\no-apagar.exe" "perfil/$kApplyProfiles=1" "perfil/$kNoSavingProfile=0" \
  "perfil/$kLanguage=castellano" "perfil/$kInstallationType=Despacho" "perfil/$kApplyAtLogon=1" \
  "perfil/$kLogProfiles=1"
default_profile=(10 5 20 10 30 15 60 45)
{
  printf 'REGEDIT4\r\n\r\n'
  profile_lines "HKEY_LOCAL_MACHINE\\$kDefaultProfileKey" "${default_profile[@]}"
  printf '"%s"=dword:00000001\r\n\r\n' "$kHibernation"
} >"$c/default.reg"
wine_run reg import 'C:\default.reg' >/dev/null 2>&1
echo "   default profile: monitor 10/5, disk 20/10, stand-by 30/15, hibernate 60/45 minutes (mains/battery)"

echo
echo "== vatigard.exe /install /silent, then a start through the service control manager"
wine_run 'C:\windows\system32\vatigard.exe' /install /silent >/dev/null 2>&1
IFS='|' read -r type start errors path account display _ < <(probe config "$kServiceName")
echo "   registered: type $type, start $start (automatic), error control $errors, $path, $account, \"$display\""
echo "   start: state $(probe start "$kServiceName")"
# The settings in use are the last of the start-up events.
settings_said() { events_from "$seen" | grep -q '^I|Servicio Noctara QLM: Configuración en uso: '; }
wait_until 10 settings_said || echo "   no settings event within 10 s"
new_events

echo
echo "== a user logs on (a stand-in shell as EXPLORER.EXE): the service applies his profile"
SHELL_SECONDS=300 start_shell
wait_for_event "$seen" "I|$(summary "${default_profile[@]}")" 15
wait_for_calls 8
new_events
echo "   powercfg calls the script made:"
tr -d '\r' <"$c/noctara-test/powercfg.exe.log" | sed 's/ *$//; s/^/     powercfg /'
: >"$c/noctara-test/powercfg.exe.log"

echo
echo "== the user opens the profile tool, changes his profile and saves it"
timeout 120 wine "C:\\Program Files\\QLM\\Noctara\\perfilqlm.exe" </dev/null >/dev/null 2>&1 &
tool_pid=$!
driver drawn FTiempos 20000 >/dev/null || echo "   the window did not appear"
import -display "$DISPLAY" -window root "$artifacts/show-profiletool.png" 2>/dev/null &&
  echo "   screenshot: $artifacts/show-profiletool.png"
boxes=(GP1E2 GPMonE2 GPMonE6 GPDiscoE2 GPDiscoE6 GPSuspE2 GPSuspE6 GPHibE2 GPHibE6)
shown=""
for box in "${boxes[@]}"; do shown+="$(driver text FTiempos "$box") "; done
echo "   shown: ${shown}(shutdown minutes, then the eight timeouts)"
index=0
for value in 15 7 25 12 20 10 45 30; do
  driver set FTiempos "${boxes[$((index + 1))]}" "$value" >/dev/null
  index=$((index + 1))
done
driver click FTiempos BCont >/dev/null
driver gone FTiempos 10000 >/dev/null && echo "   saved and closed"
wait "$tool_pid" 2>/dev/null
# The tool applies the saved profile through the script.
wait_for_calls 8
echo "   the user's record now:"
wine_run reg query "HKLM\\$kUsersKey\\$(id -un)" 2>/dev/null |
  iconv -f CP437 -t UTF-8 | tr -d '\r' | while read -r name type value; do
    case $type in
      REG_DWORD) printf '     %-11s %d\n' "$name" "$value" ;;
      REG_SZ) printf '     %-11s %s\n' "$name" "$value" ;;
    esac
  done
echo "   powercfg calls the script made:"
tr -d '\r' <"$c/noctara-test/powercfg.exe.log" | sed 's/ *$//; s/^/     powercfg /'

echo
echo "== the user logs off; the service is stopped and removed"
end_shells
echo "   stop: state $(probe stop "$kServiceName")"
new_events
wine_run 'C:\windows\system32\vatigard.exe' /uninstall /silent >/dev/null 2>&1
echo "   after /uninstall /silent the service is $(probe state "$kServiceName")"
echo "== the show took $((SECONDS - started)) s"
