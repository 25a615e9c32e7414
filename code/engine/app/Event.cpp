/*
 * Wraps one Win32 event handle; Create closes the handle of an earlier call first, and Close nulls
 * it, so the destructor may close again.
 */
#include "engine/app/Event.h"

#include "platform/win32/Event.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Wait.h"

void Event::Create()
{
    Close();
    handle = CreateEventW(nullptr, FALSE, FALSE, nullptr);
}

void Event::Close()
{
    if (handle)
        CloseHandle(handle);
    handle = nullptr;
}

void Event::Set()
{
    SetEvent(handle);
}

void Event::Reset()
{
    ResetEvent(handle);
}

bool Event::Wait(uint32_t milliseconds)
{
    return WaitForSingleObject(handle, milliseconds) == WAIT_OBJECT_0;
}
