#include "platform/win32/SystemInfo.h"

#include <cstring>
#include <unistd.h>

void GetSystemInfo(SYSTEM_INFO* info)
{
    memset(info, 0, sizeof(*info));
    long page = sysconf(_SC_PAGESIZE);
    long processors = sysconf(_SC_NPROCESSORS_ONLN);
    info->dwPageSize = page > 0 ? DWORD(page) : 4096;
    // Windows grants address space in 64 KB steps; keeping that step here keeps view offsets the same
    // on both systems, and it is a multiple of any page size the host uses up to 64 KB.
    info->dwAllocationGranularity = info->dwPageSize > 65536 ? info->dwPageSize : 65536;
    info->dwNumberOfProcessors = processors > 0 ? DWORD(processors) : 1;
    info->dwActiveProcessorMask = info->dwNumberOfProcessors >= 32 ? ~uintptr_t(0)
                                                                   : (uintptr_t(1) << info->dwNumberOfProcessors) - 1;
    info->lpMinimumApplicationAddress = reinterpret_cast<void*>(uintptr_t(0x10000));
    info->lpMaximumApplicationAddress = reinterpret_cast<void*>(uintptr_t(0x7FFEFFFF));
    info->dwProcessorType = 586;
    info->wProcessorLevel = 6;
}
