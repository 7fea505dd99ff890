#pragma once
// The elevated programs load no library from the folder they were started in: an administrator's
// prompt in his downloads must not hand them a DLL of someone else's.
namespace noctara::win32 {

// Takes the current folder out of this process's DLL search (SetDllDirectory with an empty
// text). Called first thing in main.
void RemoveCurrentFolderFromDllSearch();

}  // namespace noctara::win32
