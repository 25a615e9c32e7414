#pragma once
// The debugger calls: whether a debugger is attached, text for the debugger's output, and a break into it.
// A debugger here is a tracer of the process (TracerPid in the process status). The output goes to the log
// file once one is open, attached or not, and to the standard error stream before that, so that nothing
// is lost: what the person running the program must see is written there by the program itself.
#include "platform/win32/WinTypes.h"

BOOL IsDebuggerPresent();
void OutputDebugStringA(const char* text);
// The log file the debug output also goes to from now on, emptied first; false when it cannot be made,
// and the output then goes to the error stream alone.
bool OpenDebugOutputLog(const char* path);
// Text for the log file alone: details that the person at the terminal need not see. False when no log is
// open, and the text then went nowhere.
bool WriteDebugOutputLog(const char* text);
// A breakpoint trap: the attached debugger stops here; without one the trap is an exception
// (EXCEPTION_BREAKPOINT) that reaches the exception guards and the unhandled-exception filter.
void DebugBreak();
