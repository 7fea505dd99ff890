#!/usr/bin/env bash
# The 32-bit kit as Windows XP's loader reads it (it cannot run here): every program and DLL is a
# 32-bit x86 PE file whose subsystem version is one XP runs (5.1 or lower; XP refuses an image that
# asks for a newer Windows).
#   check-xp-headers.sh KIT_DIR
set -eu
kit=$1
status=0
checked=0
for file in "$kit"/*.exe "$kit"/*.dll; do
  [ -f "$file" ] || continue
  checked=$((checked + 1))
  name=$(basename "$file")
  # The 64-bit binutils read both formats.
  format=$(x86_64-w64-mingw32-objdump -f "$file" 2>/dev/null | sed -n 's/.*file format //p')
  if [ "$format" != pei-i386 ]; then
    echo "$name: file format '$format', not pei-i386 (a 32-bit x86 PE file)"
    status=1
    continue
  fi
  headers=$(i686-w64-mingw32-objdump -p "$file")
  major=$(sed -n 's/^MajorSubsystemVersion[[:space:]]*//p' <<<"$headers")
  minor=$(sed -n 's/^MinorSubsystemVersion[[:space:]]*//p' <<<"$headers")
  if [ -z "$major" ] || [ -z "$minor" ] || [ $((major * 100 + minor)) -gt 501 ]; then
    echo "$name: subsystem version '$major.$minor', Windows XP runs 5.1 or lower"
    status=1
  fi
done
[ $checked -gt 0 ] || { echo "no program or DLL in $kit"; exit 1; }
[ $status -eq 0 ] && echo "== $(basename "$kit"): $checked files, each a 32-bit PE file that Windows XP's subsystem version allows"
exit $status
