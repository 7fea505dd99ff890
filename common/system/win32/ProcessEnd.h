#pragma once
// Ending a program at once, for when one of its threads may be stuck where the runtime's orderly
// exit would wait for it.
namespace noctara::win32 {

// Ends this process with the exit code, without the runtime's exit handlers or the libraries'
// detach notices (TerminateProcess). What is to be kept must be written before.
[[noreturn]] void EndProcessNow(int exitCode);

}  // namespace noctara::win32
