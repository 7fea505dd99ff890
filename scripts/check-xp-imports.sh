#!/usr/bin/env bash
# The 32-bit kit must load on Windows XP: every function a program or DLL of it imports must be in
# the table of imports (xp-imports.txt beside this script, unless TABLE is given), with the first
# Windows release that has it no newer than the XP the kit is for. An import the table lacks fails
# the build until someone has looked it up and added its line.
#   check-xp-imports.sh KIT_DIR [TABLE]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
kit=$1 table=${2:-$here/xp-imports.txt}

# "DLL FUNCTION" a line, DLL in lower case; an import by ordinal alone as "#ORDINAL".
imports_of() {
  i686-w64-mingw32-objdump -p "$1" | awk '
    /^\tDLL Name: / { dll = tolower($3); next }
    /^$/ { dll = "" }
    dll != "" && /^\t[0-9a-f]+\t/ { if (NF >= 3) print dll, $3; else print dll, "#" $2 }'
}

# Each file's imports, then a line "FILE -" so that a file without imports still counts.
every_import() {
  local file
  for file in "$kit"/*.exe "$kit"/*.dll; do
    [ -f "$file" ] || continue
    imports_of "$file" | sed "s|^|$(basename "$file") |"
    echo "$(basename "$file") -"
  done
}

python3 - "$kit" "$table" <(every_import) <<'PY'
import sys

kit, table_path, imports_path = sys.argv[1:4]
table_name = table_path.rstrip("/").split("/")[-1]
# Oldest first. The kit is for Windows XP with its last service pack, the one XP PCs still run.
releases = ["nt4", "2000", "xp", "xpsp1", "xpsp2", "xpsp3", "2003", "vista", "7", "8", "8.1", "10"]
newest_allowed = releases.index("xpsp3")

table, problems = {}, []
for number, line in enumerate(open(table_path, encoding="utf-8"), 1):
    fields = line.split("#", 1)[0].split()
    if not fields:
        continue
    if len(fields) != 3 or fields[2] not in releases:
        problems.append(f"{table_name}:{number}: '{line.strip()}' is not 'DLL FUNCTION RELEASE' "
                        f"with RELEASE one of {' '.join(releases)}")
        continue
    table[(fields[0].lower(), fields[1])] = fields[2]

files, missing = set(), {}
for line in open(imports_path, encoding="utf-8"):
    parts = line.split()
    if len(parts) == 2:
        files.add(parts[0])
        continue
    if len(parts) != 3:
        continue
    name, dll, function = parts
    release = table.get((dll, function))
    if release is None:
        missing.setdefault((dll, function), []).append(name)
    elif releases.index(release) > newest_allowed:
        problems.append(f"{name} imports {dll}!{function}, first in Windows {release}: Windows XP cannot load {name}")

if missing:
    lines = "\n".join(f"    {dll} {function} RELEASE    # imported by {', '.join(sorted(set(names)))}"
                      for (dll, function), names in sorted(missing.items()))
    problems.append(f"imports that {table_path} does not list; look up each one's \"minimum supported client\" in "
                    f"the Windows API documentation and add its line with RELEASE one of {' '.join(releases)} "
                    f"(newer than xpsp3: Windows XP cannot load the program):\n{lines}")
if not files:
    problems.append(f"no program or DLL in {kit}")
for problem in problems:
    print(problem)
if problems:
    sys.exit(1)
print(f"== {kit.rstrip('/').split('/')[-1]}: every import of its {len(files)} files is in {table_name}, "
      f"none newer than Windows XP SP3")
PY
