#pragma once
// The crash-dump filter: on an exception nothing else handles, in any thread, it writes a dump named after
// the local time into the "ZQ_Application" folder of the user's Saved Games folder and ends the process
// with exit code -1 at once: no exit handlers or static destructors run, since the process is broken.
// The first crash disarms it: a second exception (in another thread, or during the writing) is declined
// and takes its default course.
//
// The filter runs inside a signal handler, where the fault may have struck with the heap or any lock held
// by its own thread: everything that allocates or locks (the folder's path, the dump file's handle, the
// local time's offset from UTC) is made at installation, and the filter itself makes system calls only.
#include <cstdint>

#include "engine/core/String.h"
#include "platform/crash/MiniDump.h"

// Keeps the dump writer and installs CrashDumpFilter as the process's unhandled-exception filter and as
// the filter of every engine thread's guard. A null writer installs nothing: faults then take their
// default course. Also fixes the dump folder (the Saved Games folder as it is now) and the local time's
// offset from UTC (a change of daylight saving time after this is not followed).
void InstallCrashDumpFilter(MiniDumpWriteDumpFunction writer);

// Writes the dump and ends the process; EXCEPTION_CONTINUE_SEARCH when it declines (a dump is being
// written already, or there is no writer).
LONG CrashDumpFilter(EXCEPTION_POINTERS* exception);

// "crash_2024-03-07_09h05m.dmp" for 7 March 2024, 09:05.
String CrashDumpFileName(uint32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute);

// The folder the dumps go to: the Saved Games folder joined with "ZQ_Application".
String CrashDumpFolder();
