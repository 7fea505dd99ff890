#!/usr/bin/env bash
# The version classification over the real GetVersionEx: Wine told, program by program, to be
# each release in turn (HKCU\Software\Wine\AppDefaults\<exe>\Version).
#   windows_version.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"

wine_begin windows-version
folder=$WINEPREFIX/drive_c/probes
mkdir -p "$folder"
while IFS='|' read -r release expected; do
  cp "$tools/windows_version.exe" "$folder/v_$release.exe"
  wine_run reg add "HKCU\\Software\\Wine\\AppDefaults\\v_$release.exe" /v Version /d "$release" /f >/dev/null 2>&1
  actual=$(wine_run "C:\\probes\\v_$release.exe" 2>/dev/null | tr -d '\r')
  if [ "$actual" = "$expected" ]; then
    echo "ok   $release: $actual"
  else
    echo "FAIL $release: expected '$expected', got '$actual'"
    failures=$((failures + 1))
  fi
done <<'CASES'
winxp|6|Windows XP|1
vista|8|Windows Vista|1
win7|9|Windows 7|1
win2k|5|Windows 2000|0
win2003|7|Windows 2003|0
nt40|4|Windows NT|0
win10|-1|Sistema Operativo Desconocido.|0
CASES
finish windows_version
