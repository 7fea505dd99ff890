#!/usr/bin/env bash
# What the MinGW binutils read from a kit's files (the 32-bit kit cannot run here): every program
# and DLL carries the version resource of the product at VERSION and no debug section (they only
# make the kit and its package larger; the build folders keep the symbols), and every program a
# manifest asking for its execution level in the asm.v2 namespace (Windows XP before its third
# service pack fails to start a program that asks in asm.v3; XP reads asm.v2 and ignores it).
#   check-kit-resources.sh KIT_DIR VERSION
set -eu
kit=$1 version=$2
case $kit in *win32*) windres=i686-w64-mingw32-windres ;; *) windres=x86_64-w64-mingw32-windres ;; esac
fixed="${version//./, }"
status=0
level_of() {
  case ${1,,} in
    vatigard.exe | perfilqlm.exe | avisoqlm.exe | setacl.exe | informe.exe) echo asInvoker ;;
    instalador.exe | desinstalar.exe) echo requireAdministrator ;;
    *.dll) echo "" ;;
    *) echo unknown ;;
  esac
}
for file in "$kit"/*.exe "$kit"/*.dll; do
  [ -f "$file" ] || continue
  name=$(basename "$file")
  resources=$($windres -i "$file" -O rc 2>&1) || true
  problems=()
  grep -qF "FILEVERSION $fixed" <<<"$resources" || problems+=("file version")
  grep -qF "PRODUCTVERSION $fixed" <<<"$resources" || problems+=("product version")
  grep -qF "VALUE \"ProductName\", \"Noctara\"" <<<"$resources" || problems+=("product name")
  grep -qF "VALUE \"FileVersion\", \"$version\"" <<<"$resources" || problems+=("file version text")
  grep -qF "VALUE \"ProductVersion\", \"$version\"" <<<"$resources" || problems+=("product version text")
  grep -qE 'VALUE "CompanyName", L?"[^"]' <<<"$resources" || problems+=("company")
  grep -qE 'VALUE "FileDescription", L?"[^"]' <<<"$resources" || problems+=("description")
  # objdump of either target reads both PE formats.
  debug=$(x86_64-w64-mingw32-objdump -h "$file" | awk '$2 ~ /^\.debug/ { printf "%s%s", sep, $2; sep = " " }')
  [ -z "$debug" ] || problems+=("debug sections $debug")
  level=$(grep -o 'requestedExecutionLevel level=""[A-Za-z]*""' <<<"$resources" | sed 's/.*level=""\(.*\)""/\1/' || true)
  [ "$level" = "$(level_of "$name")" ] || problems+=("execution level '$level', expected '$(level_of "$name")'")
  if [ -n "$level" ]; then
    grep -qF '<trustInfo xmlns=""urn:schemas-microsoft-com:asm.v2"">' <<<"$resources" && ! grep -qF 'asm.v3' <<<"$resources" ||
      problems+=("execution level not in the asm.v2 namespace")
  fi
  if [ ${#problems[@]} -gt 0 ]; then
    echo "$name: $(IFS=';'; echo "${problems[*]}" | sed 's/;/; /g')"
    status=1
  fi
done
[ $status -eq 0 ] && echo "== $(basename "$kit"): version $version, no debug section and the manifests' execution levels in every file"
exit $status
