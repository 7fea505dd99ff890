#!/usr/bin/env bash
# The programs' real windows under Wine, photographed page by page while the end-to-end tests
# drive them (the installer's wizard and installation page, the profile tool, the uninstaller),
# then one contact sheet of every picture: artifacts/contact-sheet.png.
set -u
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
artifacts=${NOCTARA_ARTIFACTS:-$root/artifacts}
rm -rf "$artifacts" && mkdir -p "$artifacts"
echo "== the windows, driven as a technician and a user would (screenshots into $artifacts)"
NOCTARA_ARTIFACTS=$artifacts ctest --test-dir build/win64 -j2 \
  -R '^e2e\.(installer_wizard|install_page|profiletool|uninstaller)$' 2>&1 | grep -E 'Test +#|tests passed|tests failed'
shopt -s nullglob
shots=("$artifacts"/*.png)
[ ${#shots[@]} -gt 0 ] || { echo "no screenshots were taken"; exit 1; }
# Each screenshot cut to what is not the empty screen, labelled with its name.
montage -label '%t' -trim -geometry '320x240>+6+6' -tile 5x -background '#dddddd' -pointsize 11 \
  "${shots[@]}" "$artifacts/contact-sheet.png"
echo "== contact sheet of ${#shots[@]} windows: $artifacts/contact-sheet.png"
