#pragma once
// The debugger calls: whether a debugger is attached, text for the debugger's output, and a break into it.
// A debugger here is a tracer of the process (TracerPid in the process status); the output goes to the
// standard error stream while one is attached and is dropped otherwise, as nobody would see it.
#include "platform/win32/WinTypes.h"

BOOL IsDebuggerPresent();
void OutputDebugStringA(const char* text);
// A breakpoint trap: the attached debugger stops here; without one the trap is an exception
// (EXCEPTION_BREAKPOINT) that reaches the exception guards and the unhandled-exception filter.
void DebugBreak();
