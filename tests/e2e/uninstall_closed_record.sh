#!/usr/bin/env bash
# desinstalar.exe /quiet after an unattended office installation, over a record a pupil made in a
# teacher's name and closed to everybody (its owner the pupil's account, its list denying Everyone
# every right), in one server session (Wine keeps a key's list only while its server runs).
# Windows gives an administrator WRITE_OWNER for the take-ownership privilege, and the removal
# takes the key over and deletes it (proved over the fake); Wine 8 gives nothing for it, so here
# the key cannot be opened by anyone: the removal runs every step, removes all else, gives code 6,
# names in its log what stays (our configuration key, which holds the closed record), and leaves
# the closed key as it was.
#   uninstall_closed_record.sh TOOLS_DIR KIT_DIR
set -u
source "$(dirname "$0")/../harness/harness.sh" "$@"
harness_use service install snapshot

wine_begin uninstall_closed_record
trap 'service_delete; wine_cleanup_all' EXIT
prepare_kit
drive=$(drive_path)
copy_probes close_key key_acl
uninstaller='C:\Program Files\QLM\Noctara\desinstalar.exe'
record="$kUsersKey\\profe"
pupil=S-1-5-21-1004336348-1177238915-682003330-1005

step=install
[ "$(code_of 'C:\kit\Instalador.exe' /quiet /tipo=despacho)" = 0 ] || fail "the unattended installation failed"
[ "$(probe state "$kServiceName")" = 4 ] || fail "the service does not run: $(probe state "$kServiceName")"

step=closed
closed=$(wine_run 'C:\probes\close_key.exe' "$record" "$pupil" 2>/dev/null | tr -d '\r')
[ "$closed" = closed ] || fail "the pupil's record is not closed to an administrator: $closed"

step=removal
log="$drive/windows/temp/desinstalación.log"
code=$(code_of "$uninstaller" /quiet '/log=C:\windows\temp\desinstalación.log')
[ "$code" = 6 ] || fail "the removal gave $code, not 6 (Wine gives no WRITE_OWNER for the privilege): $(cat "$log")"
for line in "Borrando información del Registro de Windows ..." "El proceso ha finalizado." \
  "  AVISO: No se ha podido eliminar todo Noctara de la QLM. Sigue en el ordenador: la clave HKEY_LOCAL_MACHINE\\$kRootKey." \
  "Código de salida 6."; do
  grep -qxF -- "$line" <(tr -d '\r' <"$log") || fail "the log lacks '$line': $(cat "$log")"
done
grep -q FORZADO "$log" && fail "a key said taken over that Wine cannot give: $(cat "$log")"
[ "$(probe state "$kServiceName")" = absent ] || fail "the service is still registered: $(probe state "$kServiceName")"
for gone in 'C:\windows\system32\vatigard.exe' 'C:\windows\system32\noctara.dll'; do
  [ -e "$drive/$(sed 's/^C:\\//; s/\\/\//g' <<<"$gone")" ] && fail "$gone is still there"
done
still=$(wine_run reg query "HKLM\\$kRootKey" /s 2>/dev/null | tr -d '\r' | grep -c '^HKEY')
[ "$still" -ge 1 ] || fail "the configuration key is gone, yet its closed record could not be opened"
reopened=$(wine_run 'C:\probes\key_acl.exe' "MACHINE\\$record" 2>/dev/null | tr -d '\r')
[ "$reopened" = "failed 5" ] || fail "the closed record changed: $reopened"
echo "uninstall_closed_record: PASS"
