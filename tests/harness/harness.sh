# The start of every Wine script, sourced first with the script's own arguments:
#   SCRIPT.sh TOOLS_DIR KIT_DIR [ARGS...]
#   TOOLS_DIR  the build's folder of probes and stand-ins, by their names (record_call.exe,
#              service_probe.exe, ui_driver.exe, ...): $tools; and registry_schema.sh, the registry's
#              names as the programs spell them (kRootKey, kIdleMinutes, kServiceName, ...), made
#              from common/settings/RegistrySchema.h when the build is configured, key paths without
#              HKLM\
#   KIT_DIR    the kit as built, whose programs the scripts install and run: $kit
# Brings wine.sh and checks.sh; harness_use LIBRARY... brings more of this folder (service, install,
# release, profile, ui, snapshot). Variables a library reads when it is brought (WINE_LINGER,
# WINDOWS_RELEASE) are set before.
harness=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ $# -lt 2 ] || [ ! -d "$1" ] || [ ! -d "$2" ]; then
  echo "usage: $(basename "$0") TOOLS_DIR KIT_DIR [ARGS...]" >&2
  exit 2
fi
tools=$1 kit=$2
if [ ! -f "$tools/registry_schema.sh" ]; then
  echo "no registry_schema.sh in $tools: configure the build again" >&2
  exit 2
fi
source "$tools/registry_schema.sh"
source "$harness/wine.sh"
source "$harness/checks.sh"

harness_use() {
  local library
  for library in "$@"; do source "$harness/$library.sh"; done
}
