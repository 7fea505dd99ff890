#pragma once
// <windows.h> and the other system headers we use, without the A/W macros whose names our system interfaces use as
// method names (RegisterEventSource, MessageBox, ...). Include this instead of <windows.h>, and call the "W" functions
// by their full names.
// clang-format off
#include <windows.h>
#include <objbase.h>
#include <sddl.h>
#include <shellapi.h>
#include <shlobj.h>
#include <tlhelp32.h>
#include <userenv.h>
#include <wtsapi32.h>
// clang-format on

#undef CopyFile
#undef CreateDirectory
#undef CreateMutex
#undef CreateProcess
#undef CreateProcessAsUser
#undef CreateService
#undef DeleteFile
#undef GetCurrentDirectory
#undef GetFileAttributes
#undef GetModuleFileName
#undef GetSystemDirectory
#undef LookupAccountSid
#undef MessageBox
#undef OpenMutex
#undef OpenSCManager
#undef OpenService
#undef QueryServiceConfig
#undef RegisterEventSource
#undef RegisterServiceCtrlHandler
#undef RemoveDirectory
#undef ReportEvent
#undef SetFileAttributes
#undef ShellExecute
#undef ShellExecuteEx
#undef StartService
#undef StartServiceCtrlDispatcher
