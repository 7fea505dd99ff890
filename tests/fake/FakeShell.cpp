#include "tests/fake/FakeShell.h"

#include "common/text/Text.h"

namespace noctara::fake {

void FakeShell::AddProgram(const std::string& file, int waitsUntilExit) { programs[AsciiLower(file)] = waitsUntilExit; }

const int* FakeShell::Program(const std::string& file) const {
  auto it = programs.find(AsciiLower(file));
  return it == programs.end() ? nullptr : &it->second;
}

std::intptr_t FakeShell::ShellExecute(sys::Handle ownerWindow, const std::string& verb, const std::string& file,
                                      const std::string& parameters, const std::string& directory, int show) {
  kernel_.Record("ShellExecute " + file + " " + parameters);
  executions.push_back(Execution{ownerWindow, 0, verb, file, parameters, directory, show});
  if (shellExecuteResult) return *shellExecuteResult;
  if (!Program(file)) return file.empty() ? 11 : 2;
  processes_.Start(file);
  return 42;
}

bool FakeShell::ShellExecuteAsDesktopUser(const std::string& verb, const std::string& file, int show) {
  kernel_.Record("ShellExecute (desktop shell) " + file);
  if (!desktopShell) return false;
  desktopExecutions.push_back(verb + " " + file + " " + std::to_string(show));
  return true;
}

bool FakeShell::ShellExecuteEx(const sys::ShellExecuteRequest& request, sys::Handle* process) {
  kernel_.Record("ShellExecuteEx " + request.file + " " + request.parameters);
  executions.push_back(Execution{request.ownerWindow, request.mask, request.verb, request.file, request.parameters,
                                 request.directory, request.show});
  *process = sys::kNoHandle;
  const int* waits = Program(request.file);
  if (!waits) {
    // The shell's own box, as Windows shows it unless asked for no UI.
    if (!(request.mask & sys::seemask::kFlagNoUi)) {
      MessageBox(request.ownerWindow, kShellFileNotFound, request.file, sys::mb::kOk | sys::mb::kIconError);
    }
    kernel_.lastError = sys::error::kFileNotFound;
    return false;
  }
  if (!(request.mask & sys::seemask::kNoZoneChecks) && files_.Exists(request.file + ":Zone.Identifier")) {
    MessageBox(request.ownerWindow, kShellZoneWarning, request.file, sys::mb::kOk | sys::mb::kIconWarning);
    kernel_.lastError = 1223;  // ERROR_CANCELLED
    return false;
  }
  const std::uint32_t id = processes_.Start(request.file);
  processes_.Find(id)->waitsUntilExit = *waits;
  if (exitCodeOf) processes_.Find(id)->exitCode = exitCodeOf(executions.back());
  if (request.mask & sys::seemask::kNoCloseProcess) *process = processes_.OpenHandleFor(id);
  if (onStart) onStart(Execution(executions.back()));  // a copy: the hook may start programs too
  return true;
}

int FakeShell::MessageBox(sys::Handle ownerWindow, const std::string& text, const std::string& caption,
                          std::uint32_t type) {
  kernel_.Record("MessageBox " + text);
  boxes.push_back(Box{ownerWindow, text, caption, type});
  return 1;  // IDOK
}

int FakeShell::DeleteWithShell(const std::string& path, std::uint32_t flags) {
  kernel_.Record("SHFileOperation " + path);
  deletions.push_back(FolderDeletion{path, flags});
  for (const char c : path) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return static_cast<int>(sys::error::kBadPathname);
  }
  const std::string folder = AsciiLower(path);
  for (const auto& [key, entry] : files_.entries) {
    if (!entry.locked || (key != folder && key.rfind(folder + "\\", 0) != 0)) continue;
    // The deletion stops at a file in use (here before anything went), with the shell's own box
    // unless it was told to show none.
    if (!(flags & sys::fof::kNoErrorUi)) MessageBox(sys::kNoHandle, kShellFileInUse, "", sys::mb::kOk | sys::mb::kIconError);
    return kSharingViolation;
  }
  return files_.RemoveTree(path) ? 0 : 2;
}

bool FakeShell::CreateShellLink(const std::string& linkPath, const sys::ShellLink& link) {
  links[linkPath] = link;
  files_.PutFile(linkPath, link.target);
  return true;
}

}  // namespace noctara::fake
