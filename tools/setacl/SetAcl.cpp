/*
 * Runs one command line: it is split into arguments and parsed into a Command, which goes to
 * GrantAccess or RemoveTrustee. Anything that does not parse ends with the usage text and kUsage
 * before the registry is read.
 */
#include "tools/setacl/SetAcl.h"

#include "tools/setacl/KeyPermissions.h"
#include "tools/setacl/SetAclCommandLine.h"

namespace noctara::setacl {

Outcome RunSetAcl(sys::System& system, const std::string& commandLine) {
  const std::optional<Command> command = ParseCommand(SplitArguments(commandLine));
  if (!command) return {exitcode::kUsage, kUsage};
  const sys::ErrorCode result = command->action == Action::Grant
                                    ? GrantAccess(system, command->objectName, command->trusteeSid, command->access)
                                    : RemoveTrustee(system, command->objectName, command->trusteeSid);
  // A default Outcome is kDone with no message; a failure names the key, the system's text for the
  // error and its number.
  if (result == sys::error::kSuccess) return {};
  return {exitcode::kFailed, "SetACL: no se ha podido cambiar la lista de acceso de " + command->objectName + ": " +
                                 system.machine.ErrorMessage(result) + " (" + std::to_string(result) + ")\n"};
}

}  // namespace noctara::setacl
