#!/usr/bin/env bash
# A short show of the 64-bit kit under Wine, in a throw-away prefix.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/tests/e2e/wine-lib.sh"
kit=$(ls -d "$root"/dist/noctara-*-win64 | head -1)
probes=$root/build/win64/tests/e2e

echo "== the kit: $kit"
ls -l "$kit" | tail -n +2

echo
echo "== which Windows the programs see (version classification, Wine told to be each release)"
wine_begin show
mkdir -p "$WINEPREFIX/drive_c/probes"
for release in winxp vista win7 win2003; do
  cp "$probes/windows_version.exe" "$WINEPREFIX/drive_c/probes/v_$release.exe"
  wine_run reg add "HKCU\\Software\\Wine\\AppDefaults\\v_$release.exe" /v Version /d "$release" /f >/dev/null 2>&1
  IFS='|' read -r code name supported < <(wine_run "C:\\probes\\v_$release.exe" 2>/dev/null | tr -d '\r')
  printf '   %-8s code %2s  %-22s %s\n' "$release" "$code" "$name" "$([ "$supported" = 1 ] && echo supported || echo refused)"
done
