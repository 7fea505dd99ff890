# Snapshots of a prefix to compare before and after: the two registry trees we write to, and
# every file but Wine's own scratch folders and the probes. Each test's snapshots are kept beside
# its own prefix, so that tests running at once do not mix them. Needs wine.sh and checks.sh.
#   dump NAME        takes the snapshot NAME (registry and files)
#   changes KIND NAME  the lines of snapshot NAME (KIND reg or files) that differ from "before",
#                    each with its + or -
#   folder_removal_line  the run-once value a removal leaves, as a snapshot shows it
#   expect_removed REPORT [FILE...]  the snapshot "after" differs from "before" in the registry only
#                    by that run-once value and the empty key above ours, and in the files only by
#                    the program folder, holding FILE... (anything when none is given); the stand-ins'
#                    records (C:\noctara-test) aside. REPORT (fail or note_failure) says what differs.
folder_removal_line="\"$kFolderRemovalValue\""'="cmd /c rmdir /s /q \"C:\\Program Files\\QLM\\Noctara\""'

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
  local name=$1 tree drive_c=$WINEPREFIX/drive_c
  for tree in 'HKEY_LOCAL_MACHINE\SOFTWARE' 'HKEY_LOCAL_MACHINE\SYSTEM\CurrentControlSet\Services'; do
    wine_run regedit /E 'C:\dump.reg' "$tree" >/dev/null 2>&1 || fail "regedit /E $tree"
    readable_export "$drive_c/dump.reg"
    rm -f "$drive_c/dump.reg"
  done >"$WINEPREFIX.$name.reg"
  (cd "$drive_c" && find . -path ./windows/temp -prune -o -path './users/*/Temp' -prune -o -path ./probes -prune \
    -o -print | sort) >"$WINEPREFIX.$name.files"
}

changes() {
  diff "$WINEPREFIX.before.$1" "$WINEPREFIX.$2.$1" | sed -n 's/^\([<>]\) /\1 /p' | sed 's/^</-/; s/^>/+/'
}

expect_removed() {
  local report=$1 registry_changes unexpected expected_files file_changes name
  shift
  registry_changes=$(changes reg after)
  grep -qxF "+ $folder_removal_line" <<<"$registry_changes" || $report "no run-once value:
$registry_changes"
  unexpected=$(grep -vxF -e "+ $folder_removal_line" -e "+ [HKEY_LOCAL_MACHINE\\${kRootKey%\\*}]" -e '+ ' -e '' \
    <<<"$registry_changes")
  [ -z "$unexpected" ] || $report "the registry differs from before the installation:
$unexpected"
  expected_files=$({
    printf '%s\n' './Program Files/QLM' './Program Files/QLM/Noctara'
    for name in "$@"; do echo "./Program Files/QLM/Noctara/$name"; done
  } | sort | sed 's/^/+ /')
  file_changes=$(changes files after | grep -v '^+ ./noctara-test')
  [ $# -gt 0 ] || file_changes=$(grep -v '^+ ./Program Files/QLM/Noctara/' <<<"$file_changes")
  [ "$file_changes" = "$expected_files" ] || $report "the files differ from before the installation:
$file_changes"
}
