#!/usr/bin/env bash
# The registry's names for the Wine scripts (cmake/ShellSchema.cmake) made from small headers: each
# name as its variable, key paths from the root, a declaration broken after its "=", an empty name;
# a name the shell file cannot carry, or one written in another form, stops the configuration; the
# file is not written again when nothing changed; the project's own header gives a file the shell
# reads.
#   registry_schema_shell_test.sh CMAKE SOURCE_ROOT WORK_DIR
set -u
cmake=$1 root=$2 work=$3
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
rm -rf "$work" && mkdir -p "$work"

# generate HEADER OUTPUT: the generator run as the configuration runs it; its messages in $work/log.
generate() {
  printf 'include(%s/cmake/ShellSchema.cmake)\nnoctara_shell_schema(%s %s)\n' "$root" "$1" "$2" >"$work/run.cmake"
  "$cmake" -P "$work/run.cmake" >"$work/log" 2>&1
}

cat >"$work/good.h" <<'HEADER'
namespace noctara::schema {
inline constexpr const char* kRootKey = "\\SOFTWARE\\QLM\\Noctara";
inline constexpr const char* kPolicyDefaultProfileKey =
    "\\SOFTWARE\\Policies\\QLM\\Noctara\\Perfil_Energetico\\Config_Defecto";
inline constexpr const char* kShellFoldersKey = "Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
inline constexpr const char* kIdleMinutes = "Apagado_TMax_no_login";
inline constexpr const char* kNothing = "";
}
HEADER
generate "$work/good.h" "$work/good.sh" || fail "a sound header: $(cat "$work/log")"
while IFS='|' read -r name expected; do
  actual=$(bash -c 'source "$1" && eval "printf %s \"\${$2-unset}\""' _ "$work/good.sh" "$name")
  [ "$actual" = "$expected" ] || fail "$name is '$actual', not '$expected'"
done <<'CASES'
kRootKey|SOFTWARE\QLM\Noctara
kPolicyDefaultProfileKey|SOFTWARE\Policies\QLM\Noctara\Perfil_Energetico\Config_Defecto
kShellFoldersKey|Software\MicroSoft\Windows\CurrentVersion\Explorer\Shell Folders
kIdleMinutes|Apagado_TMax_no_login
kNothing|
CASES

before=$(stat -c %Y.%N "$work/good.sh" 2>/dev/null)
sleep 1.1  # a second write would show in the modification time
generate "$work/good.h" "$work/good.sh" || fail "the same header again: $(cat "$work/log")"
[ "$(stat -c %Y.%N "$work/good.sh" 2>/dev/null)" = "$before" ] || fail "the file was written again without a change"

while IFS='|' read -r what declaration; do
  printf 'inline constexpr const char* kRootKey = "\\\\SOFTWARE";\n%s\n' "$declaration" >"$work/bad.h"
  rm -f "$work/bad.sh"
  generate "$work/bad.h" "$work/bad.sh" && fail "$what was taken"
  [ ! -e "$work/bad.sh" ] || fail "$what left a file"
done <<'CASES'
a name with a quote|inline constexpr const char* kQuoted = "it's";
a name given by another|inline constexpr const char* kAlias = kRootKey;
CASES

generate "$root/common/settings/RegistrySchema.h" "$work/project.sh" || fail "the project's header: $(cat "$work/log")"
bash -n "$work/project.sh" || fail "the project's names are no shell file"

[ "$failures" -eq 0 ] && echo "registry_schema_shell: PASS"
exit $((failures > 0))
