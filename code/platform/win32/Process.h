#pragma once
// Starting another program and waiting for it: the CreateProcessA subset the engine calls, over fork and
// exec. The command line is split into an argument array by the Windows rules (below) and handed to the
// program directly, never through a shell. The program file is the application name when one is given
// (looked up relative to the current directory only, never on a search path), else the command line's
// first argument; it goes through the layer's path translation ('\' to '/', letter case ignored when the
// path misses).
//
// The process handle is waitable (WaitForSingleObject) and signalled when the program ends. The thread
// handle is a second handle to the same object: the end of the process is all that can be observed of its
// first thread here. Both must be closed.
//
// Supported: no environment block (the parent's environment), an optional current directory, creation
// flags 0. Anything else fails with ERROR_INVALID_PARAMETER. No handle is inherited whatever
// inheritHandles says: every descriptor this layer opens is closed on exec. The show-window request of
// the start-up information has no meaning for a host process and is accepted as given.
#include <cstdarg>
#include <string>
#include <vector>

#include "platform/win32/WinTypes.h"

constexpr DWORD STARTF_USESHOWWINDOW = 0x1;

constexpr DWORD ERROR_BAD_EXE_FORMAT = 193;

struct STARTUPINFOA {
    DWORD cb;
    char* lpReserved;
    char* lpDesktop;
    char* lpTitle;
    DWORD dwX;
    DWORD dwY;
    DWORD dwXSize;
    DWORD dwYSize;
    DWORD dwXCountChars;
    DWORD dwYCountChars;
    DWORD dwFillAttribute;
    DWORD dwFlags;
    WORD wShowWindow;
    WORD cbReserved2;
    BYTE* lpReserved2;
    HANDLE hStdInput;
    HANDLE hStdOutput;
    HANDLE hStdError;
};

struct PROCESS_INFORMATION {
    HANDLE hProcess;
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};

// TRUE once the program runs, with both handles and ids filled. FALSE with the last error set when it
// cannot be started: ERROR_FILE_NOT_FOUND for a missing program, ERROR_ACCESS_DENIED for one that may not
// be run, ERROR_INVALID_PARAMETER for a missing command and program or an unsupported request.
BOOL CreateProcessA(const char* applicationName, char* commandLine, SECURITY_ATTRIBUTES* processAttributes,
                    SECURITY_ATTRIBUTES* threadAttributes, BOOL inheritHandles, DWORD creationFlags,
                    LPVOID environment, const char* currentDirectory, STARTUPINFOA* startupInfo,
                    PROCESS_INFORMATION* processInformation);

// STILL_ACTIVE while the program runs; then its exit status, or 128 plus the signal number for a program
// ended by a signal. FALSE for a handle that names no process.
BOOL GetExitCodeProcess(HANDLE process, DWORD* exitCode);

// The arguments of a command line by the Windows rules: white space (space, tab) separates arguments
// outside double quotes; a double quote starts or ends a quoted run; inside a run two double quotes give
// one. Backslashes are plain except before a double quote: 2n backslashes and a quote give n backslashes
// and the quote's usual meaning, 2n + 1 backslashes and a quote give n backslashes and a literal quote.
// The first argument, the program's name, takes quotes only as grouping and backslashes as they stand.
std::vector<std::string> SplitCommandLine(const char* commandLine);

constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x200;
constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x1000;

// The text of a system error code (FORMAT_MESSAGE_FROM_SYSTEM; the source, language and arguments are not
// used) into buffer, ending in CR LF like the system's own texts. Returns the characters written without
// the terminator; 0 for a code without a text or a buffer that is too small.
DWORD FormatMessageA(DWORD flags, const void* source, DWORD messageId, DWORD languageId, char* buffer,
                     DWORD size, va_list* arguments);
