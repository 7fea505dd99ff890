# Before-and-after dumps of a prefix, for the Wine scripts that install or remove (sourced after
# wine-lib.sh; $c is the prefix's drive C:).
#   dump NAME [FOLDER...]   the registry trees we write to (HKLM\SOFTWARE, the services, the
#                           current user's run keys) into $NOCTARA_WINE_ROOT/NAME.reg, and every
#                           file of drive C: but Wine's scratch folders and the FOLDERs given (the
#                           test's own, relative to C:, e.g. ./probes) into NAME.files; false
#                           when a tree could not be exported
#   changes reg|files NAME  the lines that differ from the dump "before", each with its + or -

# A regedit export one value a line, expandable strings as text: "name"=expand:TEXT.
readable_export() {
  python3 - "$1" <<'PY'
import re, sys
text = open(sys.argv[1], encoding="utf-16").read().replace("\r", "")
text = re.sub(r"\\\n\s*", "", text)
def expand(m):
    raw = bytes(int(b, 16) for b in m.group(2).split(",") if b)
    return m.group(1) + "=expand:" + raw.decode("utf-16-le").rstrip("\0")
print(re.sub(r'^(".*?")=hex\(2\):([0-9a-f,]*)$', expand, text, flags=re.M))
PY
}

dump() {
  local name=$1 tree key status=0
  shift
  local prune=(-path ./windows/temp -prune -o -path './users/*/Temp' -prune)
  for key in "$@"; do prune+=(-o -path "$key" -prune); done
  {
    for tree in 'HKEY_LOCAL_MACHINE\SOFTWARE' 'HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services'; do
      wine_run regedit /E 'C:\dump.reg' "$tree" >/dev/null 2>&1 || { status=1; continue; }
      readable_export "$c/dump.reg"
      rm -f "$c/dump.reg"
    done
    # Absent keys print nothing: no run key of the user is a state too.
    for key in 'HKCU\Software\Microsoft\Windows\CurrentVersion\Run' 'HKCU\Software\Microsoft\Windows\CurrentVersion\RunOnce'; do
      echo "[$key]"
      wine_run reg query "$key" 2>/dev/null | tr -d '\r'
    done
  } >"$NOCTARA_WINE_ROOT/$name.reg"
  (cd "$c" && find . "${prune[@]}" -o -print | LC_ALL=C sort) >"$NOCTARA_WINE_ROOT/$name.files"
  return $status
}

changes() {
  diff "$NOCTARA_WINE_ROOT/before.$1" "$NOCTARA_WINE_ROOT/$2.$1" | sed -n 's/^\([<>]\) /\1 /p' | sed 's/^</-/; s/^>/+/'
}
