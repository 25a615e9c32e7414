#pragma once
// The kernel object behind a file handle of this layer; shared by the file and file-mapping calls.
#include <unistd.h>

#include "platform/win32/KernelHandle.h"

struct FileObject : KernelObject {
    int fd = -1;
    DWORD access = 0;     // GENERIC_READ and/or GENERIC_WRITE
    bool overlapped = false;

    ~FileObject() override
    {
        if (fd >= 0)
            close(fd);
    }
};
