// The store's crash-report entries. The local store keeps the report beside the user's statistics; it
// holds the comment, the exception code and build id, and the crash report of the fault.
#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "platform/crash/CrashReport.h"
#include "platform/store/LocalStoreState.h"

void StoreAPI_SetMiniDumpComment(const char* comment)
{
    char* to = LocalStore().miniDumpComment;
    size_t size = sizeof LocalStore().miniDumpComment;
    if (comment == nullptr) {
        to[0] = 0;
        return;
    }
    size_t n = strnlen(comment, size - 1);
    memcpy(to, comment, n);
    to[n] = 0;
}

void StoreAPI_WriteMiniDump(uint32_t exceptionCode, void* exceptionInfo, uint32_t buildId)
{
    const LocalStoreState& state = LocalStore();
    if (state.run == 0 || state.miniDumpPath[0] == 0)
        return;
    int fd = open(state.miniDumpPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // The heading line: code and build id in hexadecimal, formatted by hand to stay clear of the heap.
    char heading[] = "store report: code 0x00000000 build 0x00000000\n";
    char* code = strstr(heading, "0x") + 2;
    char* build = strstr(code, "0x") + 2;
    for (int i = 0; i < 8; ++i) {
        code[i] = "0123456789abcdef"[(exceptionCode >> (28 - 4 * i)) & 0xF];
        build[i] = "0123456789abcdef"[(buildId >> (28 - 4 * i)) & 0xF];
    }
    if (write(fd, heading, sizeof heading - 1) == ssize_t(sizeof heading - 1))
        WriteCrashReport(fd, static_cast<const EXCEPTION_POINTERS*>(exceptionInfo), state.miniDumpComment);
    close(fd);
}
