#include "platform/win32/DebugOutput.h"

#include <fcntl.h>
#include <unistd.h>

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
    text[n] = 0;
    const char* field = strstr(text, "TracerPid:");
    if (field == nullptr)
        return FALSE;
    field += strlen("TracerPid:");
    while (*field == ' ' || *field == '\t')
        ++field;
    return *field >= '1' && *field <= '9' ? TRUE : FALSE;
}

void OutputDebugStringA(const char* text)
{
    if (text == nullptr || !IsDebuggerPresent())
        return;
    size_t length = strlen(text);
    while (length != 0) {
        ssize_t n = write(STDERR_FILENO, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= size_t(n);
    }
}

void DebugBreak()
{
#if defined(__i386__) || defined(__x86_64__)
    __asm__ volatile("int3");
#else
    __builtin_trap();
#endif
}
