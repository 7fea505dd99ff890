#!/usr/bin/env bash
# A kit made ready for a school by deploy/package.sh: with a certificate every program, the DLL,
# the package and the programs inside the package are signed and verify; without one nothing is
# signed; a wrong password stops the build. The templates come along in gpo/, one folder a language.
# The 32-bit kit's package holds the 32-bit files; a kit with programs of the other architecture
# is refused.
#   kit_package_test.sh SOURCE_ROOT PROGRAM.exe LIBRARY.dll WORK_DIR
set -eu
root=$1 program=$2 library=$3 work=$4
version=$(sed -n 's/^set(NOCTARA_VERSION \([0-9]*\.[0-9]*\.[0-9]*\).*/\1/p' "$root/CMakeLists.txt")
programs=(Instalador.exe desinstalar.exe vatigard.exe perfilqlm.exe avisoqlm.exe SetACL.exe informe.exe)
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

rm -rf "$work" && mkdir -p "$work"
# A throw-away certificate, its key in a PKCS#12 file behind a password with a blank in it.
echo "clave de prueba" >"$work/password"
echo "otra clave" >"$work/wrong-password"
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
  -subj "/CN=Noctara prueba" -addext "extendedKeyUsage=codeSigning" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" -passout "file:$work/password"

# A kit of real Windows executables under the kit's names (any program serves for signing).
new_kit() {
  local kit=$work/$1
  mkdir -p "$kit"
  for name in "${programs[@]}"; do cp "$program" "$kit/$name"; done
  cp "$library" "$kit/noctara.dll"
  printf 'echo\r\n' >"$kit/powercfg_qlmenergy_vista_w7.cmd"
  echo "$kit"
}
signed() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" 2>&1 | grep -q "Signature verification: ok"; }

# Signed.
kit=$(new_kit signed)
NOCTARA_SIGN_CERT=$work/cert.pfx NOCTARA_SIGN_PASSWORD_FILE=$work/password \
  bash "$root/deploy/package.sh" "$kit" "$version" win64 >"$work/signed.log"
msi=$kit/noctara-$version-win64.msi
[ -f "$msi" ] || fail "no package $msi"
for file in "${programs[@]}" noctara.dll "$(basename "$msi")"; do
  signed "$kit/$file" || fail "$file is not signed"
done
mkdir "$work/unpacked" && (cd "$work/unpacked" && msiextract "$msi" >/dev/null)
inside=$(find "$work/unpacked" -name Instalador.exe)
[ -n "$inside" ] && signed "$inside" || fail "the package carries an unsigned Instalador.exe"

# Unsigned: no certificate given.
kit=$(new_kit unsigned)
env -u NOCTARA_SIGN_CERT -u NOCTARA_SIGN_PASSWORD_FILE bash "$root/deploy/package.sh" "$kit" "$version" win64 >"$work/unsigned.log"
for file in "${programs[@]}" noctara.dll "noctara-$version-win64.msi"; do
  [ -f "$kit/$file" ] || fail "unsigned kit lacks $file"
  osslsigncode verify -in "$kit/$file" >/dev/null 2>&1 && fail "$file was signed without a certificate"
done

# A wrong password: the build stops rather than shipping unsigned programs.
kit=$(new_kit refused)
if NOCTARA_SIGN_CERT=$work/cert.pfx NOCTARA_SIGN_PASSWORD_FILE=$work/wrong-password \
   bash "$root/deploy/package.sh" "$kit" "$version" win64 >"$work/refused.log" 2>&1; then
  fail "a wrong password went through"
fi
[ -f "$kit/noctara-$version-win64.msi" ] && fail "a package was made with a wrong password"

# The 32-bit kit's package holds its 32-bit files, and a 64-bit program in a 32-bit kit stops the build.
printf '#include <windows.h>\nint main(void) { return (int)GetTickCount(); }\n' >"$work/program32.c"
i686-w64-mingw32-gcc -O2 -o "$work/program32.exe" "$work/program32.c" || fail "compiling a 32-bit program"
i686-w64-mingw32-gcc -shared -o "$work/library32.dll" "$work/program32.c" || fail "linking a 32-bit DLL"
kit=$(program=$work/program32.exe library=$work/library32.dll new_kit win32)
env -u NOCTARA_SIGN_CERT bash "$root/deploy/package.sh" "$kit" "$version" win32 >"$work/win32.log" 2>&1 ||
  fail "the 32-bit kit was refused: $(cat "$work/win32.log")"
mkdir "$work/unpacked32" && (cd "$work/unpacked32" && msiextract "$kit/noctara-$version-win32.msi" >/dev/null)
for file in "${programs[@]}" noctara.dll; do
  inside=$(find "$work/unpacked32" -name "$file")
  [ -n "$inside" ] && cmp -s "$inside" "$kit/$file" || fail "the 32-bit package does not hold the kit's $file"
done
kit=$(new_kit mixed)
cp "$work/program32.exe" "$kit/Instalador.exe"
if env -u NOCTARA_SIGN_CERT bash "$root/deploy/package.sh" "$kit" "$version" win32 >"$work/mixed.log" 2>&1; then
  fail "a 32-bit kit with 64-bit programs was packaged"
fi
grep -qF "is 'pei-x86-64', not pei-i386 for a win32 kit" "$work/mixed.log" || fail "mixed kit: $(cat "$work/mixed.log")"
[ -f "$kit/noctara-$version-win32.msi" ] && fail "a package was made of a mixed kit"

# The templates, with the Valencian texts where both Catalan and Valencian Windows look for them.
kit=$work/signed
for file in gpo/noctara.admx gpo/es-ES/noctara.adml gpo/ca-ES/noctara.adml gpo/ca-ES-valencia/noctara.adml \
            gpo/en-US/noctara.adml; do
  [ -f "$kit/$file" ] || fail "kit lacks $file"
done
cmp -s "$kit/gpo/ca-ES/noctara.adml" "$kit/gpo/ca-ES-valencia/noctara.adml" || fail "ca-ES-valencia texts differ"
cmp -s "$kit/wef/noctara-suscripcion.xml" "$root/deploy/wef/noctara-suscripcion.xml" || fail "kit lacks the event subscription"

[ "$failures" -eq 0 ] && echo "kit package: all checks passed"
exit "$failures"
