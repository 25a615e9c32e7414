/*
 * Runs small bodies under CallWithExceptionFilter and checks how a memory fault or a sent SIGSEGV
 * reaches the filter as an exception record, and what each filter verdict then does. The writing
 * bodies find their target through the global activePage, so a test sets it before the guarded
 * call, and the filters report back through the context pointer they are given. The two cases that
 * resume the write or let the signal end the process run in a child, whose wait status carries the
 * outcome.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/win32/ExceptionGuard.h"
#include "support/ChildProcess.h"

namespace {

// A page that faults on every access until the test opens it.
struct GuardPage {
    GuardPage() { page = static_cast<char*>(mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)); }
    ~GuardPage() { munmap(page, 4096); }
    char* page;
};

// Points at a guard that is local to one test, so it is valid only while that test runs and has to
// be set again by the next.
GuardPage* activePage = nullptr;

struct Seen {
    int calls = 0;
    DWORD code = 0;
    // Starts at a value that a recorded write, which gives 1, cannot leave behind, so a test can
    // tell that no access was recorded.
    uintptr_t writeFlag = 99;
    uintptr_t address = 0;
    DWORD flags = 0;
    uintptr_t sender = 0;
    LONG verdict = EXCEPTION_CONTINUE_SEARCH;
};

LONG RecordingFilter(EXCEPTION_POINTERS* exception, LPVOID context)
{
    auto* seen = static_cast<Seen*>(context);
    ++seen->calls;
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    seen->code = record.ExceptionCode;
    seen->flags = record.ExceptionFlags;
    // The parameter count tells the two kinds of record apart: two for a fault (access kind, then
    // address), one for a signal sent by a process (its sender).
    if (record.NumberParameters == 2) {
        seen->writeFlag = record.ExceptionInformation[0];
        seen->address = record.ExceptionInformation[1];
    } else if (record.NumberParameters == 1) {
        seen->sender = record.ExceptionInformation[0];
    }
    return seen->verdict;
}

DWORD WriteToGuardPage(LPVOID)
{
    activePage->page[16] = 7;
    // Reached only when the write went through, so a result of 5 tells a resumed body from one
    // that the filter ended.
    return 5;
}

DWORD SendSegvToThisThread(LPVOID)
{
    // Aims at the calling thread, which is the one inside the guarded call; a signal sent to the
    // whole process could be handled on another thread.
    syscall(SYS_tgkill, getpid(), syscall(SYS_gettid), SIGSEGV);
    return 5;
}

DWORD ReturnArgument(LPVOID argument)
{
    return DWORD(reinterpret_cast<uintptr_t>(argument));
}

TEST(Win32ExceptionGuard, BodyWithoutFaultReturnsItsResultAndNeverCallsTheFilter)
{
    Seen seen;
    EXPECT_EQ(CallWithExceptionFilter(ReturnArgument, reinterpret_cast<LPVOID>(42), RecordingFilter, &seen, 99), 42u);
    EXPECT_EQ(seen.calls, 0);
}

TEST(Win32ExceptionGuard, FilterSeesTheAccessViolationAndCanEndTheBody)
{
    GuardPage guard;
    activePage = &guard;
    Seen seen;
    seen.verdict = EXCEPTION_EXECUTE_HANDLER;
    EXPECT_EQ(CallWithExceptionFilter(WriteToGuardPage, nullptr, RecordingFilter, &seen, 1234), 1234u);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.code, EXCEPTION_ACCESS_VIOLATION);
    EXPECT_EQ(seen.writeFlag, 1u);
    EXPECT_EQ(seen.address, reinterpret_cast<uintptr_t>(guard.page + 16));

    // The guard is gone once its call has returned: a second guarded call works the same way.
    seen.calls = 0;
    EXPECT_EQ(CallWithExceptionFilter(WriteToGuardPage, nullptr, RecordingFilter, &seen, 4321), 4321u);
    EXPECT_EQ(seen.calls, 1);
}

TEST(Win32ExceptionGuard, SignalSentByAProcessNamesItsSenderAndNoAddressTouched)
{
    Seen seen;
    seen.verdict = EXCEPTION_EXECUTE_HANDLER;
    EXPECT_EQ(CallWithExceptionFilter(SendSegvToThisThread, nullptr, RecordingFilter, &seen, 77), 77u);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.code, EXCEPTION_ACCESS_VIOLATION);
    EXPECT_EQ(seen.flags, kExceptionSentByProcess);
    EXPECT_EQ(seen.sender, uintptr_t(getpid()));
    EXPECT_EQ(seen.writeFlag, 99u) << "no access recorded";

    // A fault keeps its access and carries no sender.
    GuardPage guard;
    activePage = &guard;
    Seen fault;
    fault.verdict = EXCEPTION_EXECUTE_HANDLER;
    CallWithExceptionFilter(WriteToGuardPage, nullptr, RecordingFilter, &fault, 0);
    EXPECT_EQ(fault.flags, 0u);
    EXPECT_EQ(fault.address, reinterpret_cast<uintptr_t>(guard.page + 16));
}

struct Nested {
    Seen inner;
    Seen outer;
};

DWORD InnerGuardedWrite(LPVOID context)
{
    auto* nested = static_cast<Nested*>(context);
    return CallWithExceptionFilter(WriteToGuardPage, nullptr, RecordingFilter, &nested->inner, 1);
}

TEST(Win32ExceptionGuard, DeclinedExceptionReachesTheOuterGuard)
{
    GuardPage guard;
    activePage = &guard;
    Nested nested;
    nested.inner.verdict = EXCEPTION_CONTINUE_SEARCH;
    nested.outer.verdict = EXCEPTION_EXECUTE_HANDLER;
    // The inner guard would return 1 and the outer returns 2, so the result tells which of them
    // ended the body.
    EXPECT_EQ(CallWithExceptionFilter(InnerGuardedWrite, &nested, RecordingFilter, &nested.outer, 2), 2u);
    EXPECT_EQ(nested.inner.calls, 1);
    EXPECT_EQ(nested.outer.calls, 1);
}

LONG OpenPageAndRetry(EXCEPTION_POINTERS*, LPVOID context)
{
    ++static_cast<Seen*>(context)->calls;
    // Has to happen before the verdict is returned: the same write runs again, and on a closed
    // page it would fault again and call the filter without end.
    mprotect(activePage->page, 4096, PROT_READ | PROT_WRITE);
    return EXCEPTION_CONTINUE_EXECUTION;
}

// Runs in the child, where a failed expectation would not reach the parent's results, so the
// checks are folded into the exit status: 0 when the body finished with 5, after one filter call,
// with the 7 stored.
int ContinueAfterOpeningThePage()
{
    GuardPage guard;
    activePage = &guard;
    Seen seen;
    DWORD result = CallWithExceptionFilter(WriteToGuardPage, nullptr, OpenPageAndRetry, &seen, 0);
    return result == 5 && seen.calls == 1 && guard.page[16] == 7 ? 0 : 1;
}

TEST(Win32ExceptionGuard, ContinueExecutionRunsTheFaultingInstructionAgain)
{
    SKIP_IN_SANITIZED_CHILD();
    int status = RunInChild(ContinueAfterOpeningThePage);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

int DeclineEveryException()
{
    GuardPage guard;
    activePage = &guard;
    Seen seen; // declines
    CallWithExceptionFilter(WriteToGuardPage, nullptr, RecordingFilter, &seen, 0);
    return 3; // not reached when the fault ends the process
}

TEST(Win32ExceptionGuard, ExceptionNoGuardTakesEndsTheProcessWithTheSignal)
{
    SKIP_IN_SANITIZED_CHILD();
    int status = RunInChild(DeclineEveryException);
    // Had the guarded call returned, the child would have exited normally with 3 and this would be
    // false.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGSEGV);
}

} // namespace
