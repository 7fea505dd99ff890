#!/usr/bin/env bash
# The installer started from a kit whose splash pictures are damaged, with GDI+ decoding what
# reaches it: an empty file, one cut short, a PNG and a text named .jpg, a picture whose header
# declares 65535 x 65535 pixels, a file of 50 MB, one with its header's bytes flipped, a folder in a
# picture's place, and one sound picture last. The splash shows, and the language page comes up
# within the splash's own time and some.
#   splash_damage.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use ui

display_start || fail "Xvfb did not start"

wine_begin splash_damage
c=$WINEPREFIX/drive_c
mkdir -p "$c/kit"
cp -r "$kit"/. "$c/kit/"
copy_probes ui_driver
pictures=$c/kit/imagenes
sound=$pictures/img09.jpg
[ -s "$sound" ] || fail "the kit has no img09.jpg"

# Where the sound picture's baseline frame header begins (FF C0), in bytes from its start.
frame=$(od -An -v -tx1 "$sound" | tr -s ' \n' ' ' | awk '{for (i = 1; i < NF; i++) if ($i == "ff" && $(i + 1) == "c0") {print i - 1; exit}}')
[ -n "$frame" ] || fail "no frame header in img09.jpg"

: >"$pictures/img01.jpg"
head -c 300 "$sound" >"$pictures/img02.jpg"
convert -size 40x20 xc:orange "png:$pictures/img03.jpg" || fail "no PNG made"
printf 'esto no es una foto\r\n' >"$pictures/img04.jpg"
# Height and width, after the marker, the length and the precision: 65535 each.
cp "$sound" "$pictures/img05.jpg"
printf '\377\377\377\377' | dd of="$pictures/img05.jpg" bs=1 seek=$((frame + 5)) conv=notrunc status=none
{ head -c 2000 "$sound"; head -c $((50 * 1024 * 1024)) /dev/zero | tr '\0' 'U'; printf '\377\331'; } >"$pictures/img06.jpg"
cp "$sound" "$pictures/img07.jpg"
printf '\125\252\125\252\125\252' | dd of="$pictures/img07.jpg" bs=1 seek=$((frame - 40)) conv=notrunc status=none
rm -f "$pictures/img08.jpg"
mkdir "$pictures/img08.jpg"

step=splash
started=$(date +%s)
(cd "$c/kit" && exec timeout 90 wine 'C:\kit\Instalador.exe' </dev/null >/dev/null 2>&1) &
installer_pid=$!
driver wait FInicio 15000 >/dev/null || note_failure "no splash"
sleep 2  # painted: the one sound slide, or the splash's own picture
shot splash-damaged-pictures
# Nine half-second slides and a two-second pause: the language page within 30 seconds of the start.
page FIdioma "Selección del Idioma / Selección de la llengua" 30000
elapsed=$(($(date +%s) - started))
[ "$elapsed" -le 30 ] || note_failure "the language page came after $elapsed s"
shot splash-damaged-language
driver click FIdioma BitBtn1 || note_failure "Salir on the language page"
expect_ended "$installer_pid" Instalador.exe

wine_end
finish splash_damage
