#pragma once
// The Win32 base types, result codes and limits shared by the calls of this layer. Handles are
// opaque pointers; DWORD is 32 bits wide so that Win32 thread ids and engine ids are the same type.
#include <cstddef>
#include <cstdint>

using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using LONG = int32_t;
using ULONG = uint32_t;
using UINT = uint32_t;
using UINT32 = uint32_t;
using LONGLONG = int64_t;
using HRESULT = int32_t;
using HANDLE = void*;
using WCHAR = char16_t;
using PCWSTR = const WCHAR*;
using LPVOID = void*;

// A window handle is the SDL window itself: every layer over SDL (window, swap chain, input) converts it
// with a cast, so no handle registry has to be shared between them.
struct HWND__;
using HWND = HWND__*;

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;
constexpr HRESULT S_OK = 0;
constexpr HRESULT E_INVALIDARG = int32_t(0x80070057);
constexpr HRESULT E_OUTOFMEMORY = int32_t(0x8007000E);

constexpr DWORD INFINITE = 0xFFFFFFFF;
constexpr DWORD WAIT_OBJECT_0 = 0;
constexpr DWORD WAIT_TIMEOUT = 258;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
// Exit code of a thread that has not ended yet.
constexpr DWORD STILL_ACTIVE = 259;

// A handle value that never names an object: what the file calls return on failure.
inline const HANDLE INVALID_HANDLE_VALUE = reinterpret_cast<HANDLE>(intptr_t(-1));

// 100-nanosecond intervals since 1601-01-01 UTC.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

union LARGE_INTEGER {
    struct {
        DWORD LowPart;
        LONG HighPart;
    };
    LONGLONG QuadPart;
};

// Security attributes are accepted and ignored: every object here is private to the process.
struct SECURITY_ATTRIBUTES;

// The show-window commands that both a window and a new process's start-up information take.
constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;
