#!/usr/bin/env bash
# Makes a kit folder ready for a whole school: its programs signed when a certificate is given
# (see sign.sh), its Windows Installer package, the Group Policy templates in gpo/ and the event
# subscription in wef/.
#   package.sh KIT_DIR VERSION win64|win32
set -eu
here=$(cd "$(dirname "$0")" && pwd)
# The package and its name carry the release's three parts (2.0.1 of 2.0.1.1).
kit=$1 version=$(echo "$2" | cut -d. -f1-3) arch=$3
msi=$kit/noctara-$version-$arch.msi

# The package is named and marked for one architecture: a program of the other in it would install
# where it cannot run (a 64-bit one on 32-bit Windows XP).
case $arch in win32) format=pei-i386 ;; win64) format=pei-x86-64 ;; *) echo "package.sh: unknown architecture '$arch'" >&2; exit 2 ;; esac
for file in "$kit"/*.exe "$kit"/*.dll; do
  [ -f "$file" ] || continue
  found=$(x86_64-w64-mingw32-objdump -f "$file" 2>/dev/null | sed -n 's/.*file format //p')
  [ "$found" = "$format" ] || { echo "package.sh: $(basename "$file") is '$found', not $format for a $arch kit" >&2; exit 1; }
done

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

# The event subscription the collector is given (wecutil cs), beside the report that reads its events.
rm -rf "$kit/wef"
cp -r "$here/wef" "$kit/wef"
