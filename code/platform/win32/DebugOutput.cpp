/*
 * Detects a tracer from the process's own status text and writes debug text straight to file
 * descriptors. The writers and the opener share one atomic descriptor, which is -1 while no log is
 * open. Opening a log swaps the descriptor, and each write loads it afresh, so later output
 * follows the newest log.
 */
#include "platform/win32/DebugOutput.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

BOOL IsDebuggerPresent()
{
    int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return FALSE;
    char text[4096];
    ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return FALSE;
    // The read left one byte free, so the terminator fits even after a full read.
    text[n] = 0;
    const char* field = strstr(text, "TracerPid:");
    if (field == nullptr)
        return FALSE;
    field += strlen("TracerPid:");
    while (*field == ' ' || *field == '\t')
        ++field;
    // The field is 0 without a tracer, so a nonzero first digit decides.
    return *field >= '1' && *field <= '9' ? TRUE : FALSE;
}

namespace {

std::atomic<int> logFile{-1};

void WriteAll(int fd, const char* text, size_t length)
{
    // A write may take just part of the text, so the rest is offered again.
    while (length != 0) {
        ssize_t n = write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

} // namespace

void OutputDebugStringA(const char* text)
{
    if (text == nullptr)
        return;
    const size_t length = strlen(text);
    const int fd = logFile.load();
    WriteAll(fd >= 0 ? fd : STDERR_FILENO, text, length);
}

bool WriteDebugOutputLog(const char* text)
{
    const int fd = logFile.load();
    if (fd < 0)
        return false;
    if (text != nullptr)
        WriteAll(fd, text, strlen(text));
    return true;
}

bool OpenDebugOutputLog(const char* path)
{
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const int previous = logFile.exchange(fd);
    if (previous >= 0)
        close(previous);
    return true;
}

void DebugBreak()
{
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("int3");
#else
    __builtin_trap();
#endif
}
