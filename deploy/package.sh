#!/usr/bin/env bash
# Makes a kit folder ready for a whole school: its programs signed when a certificate is given
# (see sign.sh), its Windows Installer package, and the Group Policy templates in gpo/.
#   package.sh KIT_DIR VERSION win64|win32
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# The package and its name carry the release's three parts (2.0.1 of 2.0.1.1).
kit=$1 version=$(echo "$2" | cut -d. -f1-3) arch=$3
msi=$kit/noctara-$version-$arch.msi

# The package carries the programs as signed, so they are signed first.
bash "$here/sign.sh" "$kit"/*.exe "$kit"/*.dll
if [ -f "$kit/Instalador.exe" ] && [ -f "$kit/desinstalar.exe" ]; then
  bash "$here/msi/build-msi.sh" "$kit" "$msi" "$version" "$arch"
  bash "$here/sign.sh" "$msi"
else
  echo "== no package for $(basename "$kit"): the package runs Instalador.exe and desinstalar.exe, and the kit lacks them"
fi

# Valencian Windows looks for its texts in ca-ES-valencia, Catalan Windows in ca-ES: one text serves both.
rm -rf "$kit/gpo"
cp -r "$here/gpo" "$kit/gpo"
cp -r "$kit/gpo/ca-ES" "$kit/gpo/ca-ES-valencia"
