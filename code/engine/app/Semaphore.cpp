/*
 * Wraps a Win32 semaphore handle so that Create can be called again: it closes the previous handle
 * first.
 */
#include "engine/app/Semaphore.h"

#include "platform/win32/KernelHandle.h"
#include "platform/win32/Wait.h"
#include "platform/win32/Semaphore.h"

void Semaphore::Create()
{
    Close();
    handle = CreateSemaphoreW(nullptr, 0, kMaximumCount, nullptr);
    // Set even when the handle is null, so IsCreated reports the call, not its success.
    created = 1;
}

void Semaphore::Close()
{
    if (!created)
        return;
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
    created = 0;
}

void Semaphore::Release()
{
    ReleaseSemaphore(handle, 1, nullptr);
}

bool Semaphore::Wait(uint32_t milliseconds)
{
    return WaitForSingleObject(handle, milliseconds) == WAIT_OBJECT_0;
}
