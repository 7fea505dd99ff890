#include "tests/fake/FakeSessions.h"

namespace noctara::fake {

std::uint32_t FakeSessions::GetActiveConsoleSessionId() {
  kernel_.Record("WTSGetActiveConsoleSessionId");
  return consoleSession;
}

bool FakeSessions::QueryUserToken(std::uint32_t sessionId, sys::Handle* token) {
  kernel_.Record("WTSQueryUserToken " + std::to_string(sessionId));
  *token = sys::kNoHandle;
  if (sessionId != consoleSession || consoleUserSid.empty()) {
    kernel_.lastError = sys::error::kNoToken;
    return false;
  }
  *token = processes_.OpenTokenFor(consoleUserSid);
  return true;
}

bool FakeSessions::CreateEnvironmentBlock(sys::Handle token, bool, sys::Handle* environment) {
  kernel_.Record("CreateEnvironmentBlock");
  *environment = sys::kNoHandle;
  if (environmentFails || !kernel_.IsOpen(token, HandleKind::Token)) return false;
  *environment = kernel_.Open(HandleKind::Environment);
  return true;
}

bool FakeSessions::DestroyEnvironmentBlock(sys::Handle environment) {
  kernel_.Record("DestroyEnvironmentBlock");
  return kernel_.Close(environment, HandleKind::Environment);
}

bool FakeSessions::CreateProcessAsUser(sys::Handle token, const std::string& commandLine, std::uint32_t creationFlags,
                                       sys::Handle environment, const sys::StartupOptions& startup,
                                       sys::CreatedProcess* created) {
  kernel_.Record("CreateProcessAsUser " + commandLine);
  *created = sys::CreatedProcess();
  if (createProcessFails || !kernel_.IsOpen(token, HandleKind::Token)) return false;
  const std::string sid = processes_.TokenSid(token);
  started.push_back(Started{sid, commandLine, creationFlags, kernel_.IsOpen(environment, HandleKind::Environment),
                            startup});
  created->process = processes_.OpenHandleFor(processes_.Start("cmd.exe", sid));
  created->thread = kernel_.Open(HandleKind::Thread);
  return true;
}

bool FakeSessions::CreateProcess(const std::string& applicationName, const std::string& commandLine,
                                 std::uint32_t creationFlags, const sys::StartupOptions& startup,
                                 sys::CreatedProcess* created) {
  kernel_.Record("CreateProcess " + commandLine);
  *created = sys::CreatedProcess();
  const auto program = programs.find(applicationName);
  if (createProcessError || program == programs.end()) {
    kernel_.lastError = createProcessError ? *createProcessError : sys::error::kFileNotFound;
    return false;
  }
  const Launch launch{applicationName, commandLine, creationFlags, startup};
  launches.push_back(launch);
  const std::uint32_t id = processes_.Start(applicationName.substr(applicationName.find_last_of('\\') + 1));
  FakeProcesses::Process* process = processes_.Find(id);
  process->exitCode = program->second.exitCode;
  process->waitsUntilExit = program->second.waitsUntilExit;
  created->process = processes_.OpenHandleFor(id);
  created->thread = kernel_.Open(HandleKind::Thread);
  if (onLaunch) onLaunch(launch);
  return true;
}

bool FakeSessions::EnumerateSessions(std::vector<std::uint32_t>* sessionIds) {
  kernel_.Record("WTSEnumerateSessions");
  sessionIds->clear();
  if (!sessionUsers) {
    kernel_.lastError = sys::error::kServiceNotActive;
    return false;
  }
  for (const auto& session : *sessionUsers) sessionIds->push_back(session.first);
  return true;
}

bool FakeSessions::QuerySessionUserName(std::uint32_t sessionId, std::string* userName) {
  kernel_.Record("WTSQuerySessionInformation " + std::to_string(sessionId));
  userName->clear();
  if (!sessionUsers || !sessionUsers->count(sessionId)) {
    kernel_.lastError = sys::error::kInvalidParameter;
    return false;
  }
  *userName = sessionUsers->at(sessionId);
  return true;
}

}  // namespace noctara::fake
