/*
 * Starts child processes that fault or hit a breakpoint on purpose and reads from their wait
 * status how an unhandled exception ended them. A child sets verdict, installs RecordAndAnswer and
 * then raises the exception; the filter notes the code and hands back the verdict. Both globals
 * are changed in the child alone, so one case cannot leak into the next.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <csignal>

#include "platform/win32/DebugOutput.h"
#include "platform/win32/ExceptionGuard.h"
#include "support/ChildProcess.h"

namespace {

DWORD seenCode = 0;
LONG verdict = EXCEPTION_CONTINUE_SEARCH;

LONG RecordAndAnswer(EXCEPTION_POINTERS* exception)
{
    seenCode = exception->ExceptionRecord->ExceptionCode;
    return verdict;
}

void WriteToAClosedPage()
{
    auto* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
    // The page allows no access, so this store raises SIGSEGV; volatile keeps the compiler from
    // dropping a write that nobody reads.
    page[8] = 1;
}

DWORD FaultInGuard(LPVOID)
{
    WriteToAClosedPage();
    return 0;
}

LONG Decline(EXCEPTION_POINTERS*, LPVOID)
{
    return EXCEPTION_CONTINUE_SEARCH;
}

TEST(Win32UnhandledExceptionFilter, IsAskedLastAndItsVerdictDecidesTheProcessesEnd)
{
    SKIP_IN_SANITIZED_CHILD();
    struct Case {
        const char* why;
        LONG answer;
        bool inDecliningGuard;
        bool exits; // else ends by the signal
        int exitCode;
    };
    // Exit code 5 is the low byte of the access violation code 0xC0000005, since an exit status
    // holds only eight bits.
    for (const Case& c : {Case{"handled: the process ends with the code's low byte", EXCEPTION_EXECUTE_HANDLER, false, true, 5},
                          Case{"declined: the default course", EXCEPTION_CONTINUE_SEARCH, false, false, 0},
                          Case{"after every guard declined", EXCEPTION_EXECUTE_HANDLER, true, true, 5}}) {
        int status = RunInChild([&] {
            verdict = c.answer;
            SetUnhandledExceptionFilter(RecordAndAnswer);
            if (c.inDecliningGuard)
                CallWithExceptionFilter(FaultInGuard, nullptr, Decline, nullptr, 0);
            else
                WriteToAClosedPage();
            // Reached only if the fault let the child go on; 99 fits none of the cases.
            return 99;
        });
        if (c.exits) {
            ASSERT_TRUE(WIFEXITED(status)) << c.why;
            EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.why;
        } else {
            ASSERT_TRUE(WIFSIGNALED(status)) << c.why;
            EXPECT_EQ(WTERMSIG(status), SIGSEGV) << c.why;
        }
    }
}

TEST(Win32UnhandledExceptionFilter, BreakpointWithoutADebuggerIsAnException)
{
    SKIP_IN_SANITIZED_CHILD();
    ASSERT_FALSE(IsDebuggerPresent());
    int status = RunInChild([] {
        verdict = EXCEPTION_CONTINUE_SEARCH;
        SetUnhandledExceptionFilter(RecordAndAnswer);
        DebugBreak();
        return 99;
    });
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGTRAP);

    status = RunInChild([] {
        verdict = EXCEPTION_CONTINUE_EXECUTION; // the trap leaves the instruction pointer past it
        SetUnhandledExceptionFilter(RecordAndAnswer);
        DebugBreak();
        // Compared in the child, where the filter stored the code; a 0 also shows that execution
        // went on after DebugBreak.
        return seenCode == EXCEPTION_BREAKPOINT ? 0 : 1;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(Win32UnhandledExceptionFilter, InstallingReturnsThePreviousFilter)
{
    // This runs in the test process itself, so the second call also puts the earlier filter back.
    LPTOP_LEVEL_EXCEPTION_FILTER before = SetUnhandledExceptionFilter(RecordAndAnswer);
    EXPECT_EQ(SetUnhandledExceptionFilter(before), RecordAndAnswer);
}

} // namespace
