#!/usr/bin/env bash
# Builds the Windows Installer package of a kit folder.
#   build-msi.sh KIT_DIR OUTPUT.msi VERSION win64|win32
# Every file of the kit goes into the package; noctara.wxs says what is done with them.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
kit=$(cd "$1" && pwd)
output=$(realpath -m "$2")
version=$3
case $4 in
  win64) arch=x64 win64=yes ;;
  win32) arch=x86 win64=no ;;
  *) echo "build-msi.sh: unknown architecture '$4'" >&2; exit 2 ;;
esac
for program in Instalador.exe desinstalar.exe; do
  [ -f "$kit/$program" ] || { echo "build-msi.sh: $kit has no $program" >&2; exit 1; }
done

# The upgrade code stays for ever; the product code is the release's own, derived from the version
# and the architecture (a name-based UUID under the upgrade code), so that a newer package replaces
# an older one. 2.0.1, the first release in the field, keeps the codes it was deployed with.
upgrade_code=2B7A82E9-E194-47A9-AC52-675C45D46316
case $version-$arch in
  2.0.1-x64) product_code=E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8 ;;
  2.0.1-x86) product_code=72655BA3-D59C-453B-88F9-9D3EC1972914 ;;
  *) product_code=$(python3 -c 'import sys, uuid; print(str(uuid.uuid3(uuid.UUID(sys.argv[1]), sys.argv[2])).upper())' \
       "$upgrade_code" "Noctara $version $arch") ;;
esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The two programs the package runs are named in noctara.wxs; the fragment lists the others.
(cd "$kit" && find . -maxdepth 1 -type f ! -name '*.msi' -printf '%f\n' | sort |
   grep -v -x -e Instalador.exe -e desinstalar.exe) |
  wixl-heat -p "" --directory-ref STAGINGFOLDER --component-group KitFiles --var var.KitDir \
    $([ "$win64" = yes ] && echo --win64) >"$work/files.wxs"
# wixl takes sources relative to where it runs.
(cd "$kit" && wixl -a "$arch" -D Version="$version" -D Arch="$arch" -D ProductCode="$product_code" -D UpgradeCode="$upgrade_code" -D Win64="$win64" -D KitDir=. \
   -o "$work/package.msi" "$here/noctara.wxs" "$work/files.wxs")

# wixl cannot give a program run its working directory, and the installer takes the kit's files
# from its current folder: each run of a file of the package becomes a run of that file by its full
# path (type 34) in the folder where the kit is staged.
# The same for the checks of the properties: wixl writes no error action (type 19), so each
# Refuse... action, written as setting a property to its message, becomes one that shows the
# message and ends the package.
# Nor a run of a program from the Binary table (type 2): KeepForUpgrade, written as setting a
# property to its command line, becomes the run of KeepProgram with it.
msiinfo export "$work/package.msi" CustomAction | tr -d '\r' |
  awk -F'\t' -v OFS='\t' 'NR > 3 && $2 % 64 == 18 { $2 += 16; $4 = "\"[#" $3 "]\" " $4; $3 = "STAGINGFOLDER" }
                          NR > 3 && $1 ~ /^Refuse/ && $2 % 64 == 51 { $2 = 19; $3 = "" }
                          NR > 3 && $1 == "KeepForUpgrade" && $2 % 64 == 51 { $2 = 2; $3 = "KeepProgram" } { print }' \
  >"$work/CustomAction.idt"
(cd "$work" && msibuild package.msi -i CustomAction.idt)

# wixl cannot mark properties secure; a managed installation (Group Policy, elevated) drops the
# ones that are not, so the switches' properties are added here.
secure=$(msiinfo export "$work/package.msi" Property | tr -d '\r' | awk -F'\t' '$1 == "SecureCustomProperties" { print $2 }')
msibuild "$work/package.msi" -q "UPDATE \`Property\` SET \`Value\` = '${secure:+$secure;}TIPO;IDIOMA;MINUTOS;PERFIL;SINPERFIL;SINHIBERNAR' WHERE \`Property\` = 'SecureCustomProperties'"
mv "$work/package.msi" "$output"
