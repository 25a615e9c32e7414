/*
 * A semaphore is a Waitable whose count reads as signalled while above zero. Take lowers it by
 * one, and ReleaseSemaphore raises it under the dispatcher guard before waking waiters.
 */
#include "platform/win32/Semaphore.h"

#include <new>

#include "platform/win32/Waitable.h"

namespace {

class SemaphoreObject : public win32::Waitable {
public:
    SemaphoreObject(LONG count, LONG maximum) : Waitable(Kind::Semaphore), count(count), maximum(maximum) {}

    bool IsSignalled() const override { return count > 0; }
    // Does not test the count, so it must follow a true IsSignalled or the count would go
    // negative.
    void Take() override { --count; }

    LONG count;
    const LONG maximum;
};

} // namespace

HANDLE CreateSemaphoreW(SECURITY_ATTRIBUTES*, LONG initialCount, LONG maximumCount, PCWSTR name)
{
    if (name != nullptr || initialCount < 0 || maximumCount < 1 || initialCount > maximumCount)
        return nullptr;
    auto* semaphore = new (std::nothrow) SemaphoreObject(initialCount, maximumCount);
    return semaphore ? win32::OpenWaitableHandle(semaphore) : nullptr;
}

BOOL ReleaseSemaphore(HANDLE handle, LONG releaseCount, LONG* previousCount)
{
    win32::DispatcherGuard guard;
    win32::Waitable* object = win32::WaitableFromHandleLocked(handle);
    if (object == nullptr || object->kind != win32::Waitable::Kind::Semaphore || releaseCount < 1)
        return FALSE;
    auto* semaphore = static_cast<SemaphoreObject*>(object);
    // Comparing with the room left avoids overflow: at count 3 of 5, a release of 3 exceeds 2 and
    // fails.
    if (releaseCount > semaphore->maximum - semaphore->count)
        return FALSE;
    if (previousCount)
        *previousCount = semaphore->count;
    semaphore->count += releaseCount;
    semaphore->WakeWaiters();
    return TRUE;
}
