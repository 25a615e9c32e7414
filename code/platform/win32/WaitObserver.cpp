/*
 * Holds one process-wide observer, swapped and read atomically, and passes wait phases to it
 * unless it is null.
 */
#include "platform/win32/WaitObserver.h"

#include <atomic>

namespace {

std::atomic<WaitObserver> observer{nullptr};

} // namespace

WaitObserver SetWaitObserver(WaitObserver next)
{
    return observer.exchange(next);
}

void win32::NotifyWait(WaitPhase phase, DWORD milliseconds)
{
    if (WaitObserver current = observer.load(std::memory_order_acquire))
        current(phase, milliseconds);
}
