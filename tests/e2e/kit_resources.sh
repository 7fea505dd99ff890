#!/usr/bin/env bash
# What Windows reads from the kit's files: every program and DLL carries the product's version
# resource (product "Noctara", a company, a description, file and product version VERSION), and
# every program a manifest asking for its execution level: the window programs a user runs ask
# for nothing more than his own rights, the installer and the uninstaller for an administrator.
#   kit_resources.sh TOOLS_DIR KIT_DIR VERSION
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
version=$3

level_of() {
  case ${1,,} in
    vatigard.exe | perfilqlm.exe | setacl.exe | informe.exe | avisoqlm.exe) echo asInvoker ;;
    instalador.exe | desinstalar.exe) echo requireAdministrator ;;
    *.dll) echo - ;;
    *) echo unknown ;;
  esac
}

wine_begin kit-resources
folder=$WINEPREFIX/drive_c/kit
mkdir -p "$folder"
cp "$kit"/*.exe "$kit"/*.dll "$folder/"
cp "$tools/file_resources.exe" "$WINEPREFIX/drive_c/file_resources.exe"
files=()
for file in "$folder"/*.exe "$folder"/*.dll; do files+=("C:\\kit\\$(basename "$file")"); done
[ ${#files[@]} -ge 3 ] || fail "the kit holds only ${#files[@]} programs and DLLs"
facts=$(wine_run 'C:\file_resources.exe' "${files[@]}" 2>/dev/null | tr -d '\r')
[ "$(wc -l <<<"$facts")" -eq ${#files[@]} ] || fail "the probe read ${#files[@]} files as:
$facts"
while IFS='|' read -r path file_version product_version product company description text_file text_product level; do
  step=${path##*\\}
  echo "   $step: $file_version/$product_version \"$product\" \"$company\" \"$description\" $text_file/$text_product $level"
  [ "$file_version|$product_version|$text_file|$text_product" = "$version|$version|$version|$version" ] ||
    note_failure "versions $file_version, $product_version, \"$text_file\", \"$text_product\"; expected $version"
  [ "$product" = Noctara ] || note_failure "product name \"$product\""
  [ "$company" != - ] && [ -n "$company" ] || note_failure "no company name"
  [ "$description" != - ] && [ -n "$description" ] || note_failure "no description"
  [ "$level" = "$(level_of "$step")" ] || note_failure "execution level $level, expected $(level_of "$step")"
done <<<"$facts"
step=
wine_end
finish kit_resources
