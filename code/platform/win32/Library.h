#pragma once
// Loading libraries by name. The system libraries here are the ones this platform layer provides itself:
// "xinput1_4.dll" and "xinput1_3.dll" (the latter with the extended state query at ordinal 100), matched
// by file name alone, letter case aside. Any other path names a host shared library ('\' read as '/',
// the file name kept as it is), whose exports are found by name.
#include "platform/win32/WinTypes.h"

using HMODULE = void*;
using LPCSTR = const char*;
// The generic function type: callers convert the result to the export's own type.
using FARPROC = void (*)();

constexpr DWORD ERROR_MOD_NOT_FOUND = 126;
constexpr DWORD ERROR_PROC_NOT_FOUND = 127;

// "C:\Windows\system32"; the characters copied without the terminating zero, or the size needed with it
// when size is too small.
UINT GetSystemDirectoryA(char* buffer, UINT size);
// Null with ERROR_MOD_NOT_FOUND when no such library loads.
HMODULE LoadLibraryA(LPCSTR path);
BOOL FreeLibrary(HMODULE module);
// name is an export name, or an ordinal in its low word (high word zero). Null with ERROR_PROC_NOT_FOUND.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
