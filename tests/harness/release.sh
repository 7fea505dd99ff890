# The Windows release a Wine script plays, and what the system does differently on it (harness_use
# release, with WINDOWS_RELEASE set before). WINDOWS_RELEASE is win7 (the prefix's own) or winxp.
#   report_release        tells the current prefix to report the release to every program started
#                         from now on; on XP also makes the two keys where XP keeps its power
#                         settings, as XP has them
#   release_name          the release's name as the service writes it in its start-up event
#   release_script        the kit's variant of the profile script the installation places
#   granted_keys          the keys whose access list the installation opens to INTERACTIVE
#   power_keys            the two keys of XP's power settings (key_acl's object names)
#   granted_word OBJECT   the permission word the installer's line asks for INTERACTIVE on the key
#   granted_entry OBJECT  the entry of INTERACTIVE that line leaves, as key_acl prints it
#   grant_lines, revoke_lines   the permission tool's command lines, as a recording stand-in
#                         records them, for an installation and for a removal

WINDOWS_RELEASE=${WINDOWS_RELEASE:-win7}
case $WINDOWS_RELEASE in
  win7 | winxp) ;;
  *) echo "unknown Windows release '$WINDOWS_RELEASE' (win7 or winxp)" >&2; exit 2 ;;
esac

users_object="MACHINE\\$kUsersKey"
power_keys=('MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Controls Folder\PowerCfg'
  'MACHINE\SYSTEM\CurrentControlSet\Control\Session Manager\Power')
# What the installer asks the permission tool to grant INTERACTIVE (S-1-5-4), and the entry each
# grant reads back as through key_acl ("allow FLAGS MASK SID", 0x2 handing it on to subkeys):
#   the profile records' key   p:records  read, query and set values, create and list subkeys
#                                         (0x2001f); no delete, no links, no permissions or owner
#   Windows XP's power keys    p:full     full control (0xf003f), as Windows' power tool needs
records_grant_word='p:records'
records_grant_entry='allow 0x2 0x2001f S-1-5-4'
power_grant_word='p:full'
power_grant_entry='allow 0x2 0xf003f S-1-5-4'

granted_word() { if [ "$1" = "$users_object" ]; then echo "$records_grant_word"; else echo "$power_grant_word"; fi; }
granted_entry() { if [ "$1" = "$users_object" ]; then echo "$records_grant_entry"; else echo "$power_grant_entry"; fi; }

report_release() {
  [ "$WINDOWS_RELEASE" = winxp ] || return 0
  wine_run reg add 'HKCU\Software\Wine' /v Version /d winxp /f >/dev/null 2>&1 || return 1
  wine_run reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Controls Folder\PowerCfg' \
    /v CurrentPowerPolicy /d 0 /f >/dev/null 2>&1 || return 1
  wine_run reg add 'HKLM\SOFTWARE\Microsoft\Windows\CurrentVersion\Controls Folder\PowerCfg\PowerPolicies' \
    /f >/dev/null 2>&1 || return 1
  wine_run reg add 'HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\Power' /f >/dev/null 2>&1
}

release_name() {
  case $WINDOWS_RELEASE in winxp) echo "Windows XP" ;; *) echo "Windows 7" ;; esac
}

release_script() {
  case $WINDOWS_RELEASE in winxp) echo powercfg_qlmenergy_w2k_xp.cmd ;; *) echo powercfg_qlmenergy_vista_w7.cmd ;; esac
}

granted_keys() {
  [ "$WINDOWS_RELEASE" = winxp ] && printf '%s\n' "${power_keys[@]}"
  echo "$users_object"
}

# MACHINE\X\Y as the permission tool's lines name it: hklm\x\y.
tool_object() { printf 'hklm%s' "${1#MACHINE}" | tr 'A-Z' 'a-z'; }

grant_lines() {
  local object
  while read -r object; do
    # The line for the users' key has always had two blanks before its "-ace".
    if [ "$object" = "$users_object" ]; then
      printf -- '-on "%s" -ot reg -actn ace  -ace "n:.\\INTERACTIVE;%s"\n' "$(tool_object "$object")" "$(granted_word "$object")"
    else
      printf -- '-on "%s" -ot reg -actn ace -ace "n:.\\INTERACTIVE;%s"\n' "$(tool_object "$object")" "$(granted_word "$object")"
    fi
  done < <(granted_keys)
}

revoke_lines() {
  local object
  [ "$WINDOWS_RELEASE" = winxp ] || return 0
  while read -r object; do
    printf -- '-on "%s" -ot reg -actn trustee -trst "n1:.\\INTERACTIVE;ta:remtrst;w:dacl"\n' "$(tool_object "$object")"
  done < <(granted_keys)
}

# The access lists read back by our probe (C:\probes\key_acl.exe), within the server session that
# made them: Wine keeps them no longer. Failures are noted (checks.sh).
#   interactive_entries OBJECT   INTERACTIVE's entries on the key, one a line
#   expect_grants        exactly the granted keys hold INTERACTIVE's entry, once each
#   expect_revoked       none of the three keys holds an entry of INTERACTIVE
interactive_entries() {
  wine_run 'C:\probes\key_acl.exe' "$1" 2>/dev/null | tr -d '\r' | grep ' S-1-5-4$'
}

expect_grants() {
  local object granted
  granted=$(granted_keys)
  for object in "${power_keys[@]}" "$users_object"; do
    if grep -qxF "$object" <<<"$granted"; then
      [ "$(interactive_entries "$object")" = "$(granted_entry "$object")" ] ||
        note_failure "the grant on $object reads back as '$(interactive_entries "$object")', not '$(granted_entry "$object")'"
    else
      [ -z "$(interactive_entries "$object")" ] ||
        note_failure "INTERACTIVE has an entry on $object on $(release_name): $(interactive_entries "$object")"
    fi
  done
}

expect_revoked() {
  local object
  for object in "${power_keys[@]}" "$users_object"; do
    [ -z "$(interactive_entries "$object")" ] ||
      note_failure "INTERACTIVE still has an entry on $object: $(interactive_entries "$object")"
  done
}
