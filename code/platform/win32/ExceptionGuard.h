#pragma once
// Structured exceptions over signals. A guarded call runs its body; a fault that the body raises on the
// same thread (a bad memory access, an illegal instruction, an arithmetic trap, a bus error) is shown to
// the guard's filter as a Win32 exception record, and the filter's verdict is carried out:
// - EXCEPTION_EXECUTE_HANDLER: the body is abandoned (no destructors run) and the call returns its
//   handled result;
// - EXCEPTION_CONTINUE_SEARCH: the next guard out on the thread is asked, and after the outermost the
//   signal takes the course it had before any guard existed (the default ends the process);
// - EXCEPTION_CONTINUE_EXECUTION: the faulting instruction runs again.
// When every guard of the thread declines, or the thread has none, the process's unhandled-exception
// filter is asked last: EXCEPTION_EXECUTE_HANDLER ends the process (its exit status the exception code's
// low byte), EXCEPTION_CONTINUE_EXECUTION runs the instruction again, EXCEPTION_CONTINUE_SEARCH leaves the
// signal its default course.
// Filters run inside the signal handler, on a per-thread alternate stack so that a stack overflow still
// reaches them; they must keep to what is safe there.
#include "platform/win32/WinTypes.h"

constexpr DWORD EXCEPTION_BREAKPOINT = 0x80000003;
constexpr DWORD EXCEPTION_ACCESS_VIOLATION = 0xC0000005;
constexpr DWORD EXCEPTION_IN_PAGE_ERROR = 0xC0000006;
constexpr DWORD EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D;
constexpr DWORD EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D;
constexpr DWORD EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E;
constexpr DWORD EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F;
constexpr DWORD EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090;
constexpr DWORD EXCEPTION_FLT_OVERFLOW = 0xC0000091;
constexpr DWORD EXCEPTION_FLT_UNDERFLOW = 0xC0000093;
constexpr DWORD EXCEPTION_INT_DIVIDE_BY_ZERO = 0xC0000094;
constexpr DWORD EXCEPTION_INT_OVERFLOW = 0xC0000095;
constexpr DWORD EXCEPTION_PRIV_INSTRUCTION = 0xC0000096;

constexpr LONG EXCEPTION_EXECUTE_HANDLER = 1;
constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

// Set in ExceptionFlags when no fault raised the signal but a process sent it (kill, tgkill, sigqueue): no
// address was touched, and the one information value is the sender's process id.
constexpr DWORD kExceptionSentByProcess = 0x20000000;

// For an access violation or in-page error: information 0 is 1 for a write and 0 otherwise, information 1
// the address touched.
struct EXCEPTION_RECORD {
    DWORD ExceptionCode;
    DWORD ExceptionFlags;
    EXCEPTION_RECORD* ExceptionRecord;
    LPVOID ExceptionAddress;
    DWORD NumberParameters;
    uintptr_t ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};

// Here the processor state is the signal's ucontext_t.
struct CONTEXT;

struct EXCEPTION_POINTERS {
    EXCEPTION_RECORD* ExceptionRecord;
    CONTEXT* ContextRecord;
};

using PEXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* exception, LPVOID context);
using PGUARDED_BODY = DWORD (*)(LPVOID argument);
using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* exception);

// Installs the process's last filter (null removes it) and returns the previous one. Installing gives the
// calling thread its alternate signal stack; other threads get theirs from their first guarded call.
// Removing is safe inside a fault handler.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// Runs body(argument) under filter(exception, filterContext); a null filter declines every exception.
// Returns the body's result, or handledResult when the filter chose EXCEPTION_EXECUTE_HANDLER.
DWORD CallWithExceptionFilter(PGUARDED_BODY body, LPVOID argument, PEXCEPTION_FILTER filter,
                              LPVOID filterContext, DWORD handledResult);
