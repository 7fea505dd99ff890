#!/usr/bin/env bash
# Signs programs, DLLs and packages in place (Authenticode, SHA-256) with the school's certificate:
#   NOCTARA_SIGN_CERT            a PKCS#12 file (.pfx/.p12) holding the certificate and its key
#   NOCTARA_SIGN_PASSWORD_FILE   a file whose first line is that file's password (optional)
# Without NOCTARA_SIGN_CERT nothing is signed. The password is read from its file, never from the
# command line, where other users of the machine could see it.
#   sign.sh FILE...
set -eu
[ -n "${NOCTARA_SIGN_CERT:-}" ] || exit 0
[ -f "$NOCTARA_SIGN_CERT" ] || { echo "sign.sh: no certificate at $NOCTARA_SIGN_CERT" >&2; exit 1; }
password=()
if [ -n "${NOCTARA_SIGN_PASSWORD_FILE:-}" ]; then
  [ -f "$NOCTARA_SIGN_PASSWORD_FILE" ] || { echo "sign.sh: no password file at $NOCTARA_SIGN_PASSWORD_FILE" >&2; exit 1; }
  password=(-readpass "$NOCTARA_SIGN_PASSWORD_FILE")
fi
for file in "$@"; do
  osslsigncode sign -pkcs12 "$NOCTARA_SIGN_CERT" "${password[@]}" -h sha256 -n "Noctara QLM" \
    -in "$file" -out "$file.signed" >/dev/null
  mv "$file.signed" "$file"
  echo "== signed $(basename "$file")"
done
