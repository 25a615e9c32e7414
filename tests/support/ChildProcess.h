#pragma once
// Runs a piece of a test in a forked child and reports how the child ended, for behaviour that ends the
// process (a crash filter, a fault nobody handles). The child writes no core file.
//
// The user-mode emulator that runs these tests mishandles some signal work once a process has had several
// threads, and later thread starts in the same process fail; a child keeps that away from the other tests.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer checks its thread bookkeeping in a forked child, which fails under the emulator
// once the parent has had several threads; and it handles a fault nobody takes itself, by a report and
// an exit code instead of the signal.
#define SKIP_IN_SANITIZED_CHILD() GTEST_SKIP() << "forked children do not run under the address sanitizer here"
#else
#define SKIP_IN_SANITIZED_CHILD()
#endif

// The child's wait status (WIFEXITED/WEXITSTATUS, WIFSIGNALED/WTERMSIG); the body's result is its exit
// code when it returns.
inline int RunInChild(const std::function<int()>& body)
{
    pid_t child = fork();
    if (child == 0) {
        rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        _exit(body());
    }
    int status = -1;
    waitpid(child, &status, 0);
    return status;
}
