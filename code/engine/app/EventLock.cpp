/*
 * Builds a lock from a compare-exchange on the word's owner and an event to sleep on. Acquire
 * counts itself in waiters before it tries the word, and Unlock frees the owner before it reads
 * waiters; in this order a release is either seen by the try or finds the waiter and sets the
 * event.
 */
#include "engine/app/EventLock.h"

#include "platform/win32/Event.h"
#include "platform/win32/KernelHandle.h"
#include "platform/win32/Wait.h"
#include "platform/win32/Interlocked.h"
#include "platform/win32/Thread.h"

namespace {
constexpr LONG kPlainOwner = 1;
}

EventLock::EventLock() : event(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

EventLock::~EventLock()
{
    if (event)
        CloseHandle(event);
}

void EventLock::Acquire(EventLockWord& word, LONG owner, bool recursive)
{
    InterlockedIncrement(&waiters);
    MemoryBarrier();
    for (;;) {
        if (InterlockedCompareExchange(&word.owner, owner, 0) == 0 || (recursive && word.owner == owner)) {
            ++word.depth;
            break;
        }
        if (WaitForSingleObject(event, INFINITE) != WAIT_OBJECT_0)
            break;
    }
    InterlockedDecrement(&waiters);
}

void EventLock::Lock(EventLockWord& word)
{
    Acquire(word, kPlainOwner, false);
}

void EventLock::LockRecursive(EventLockWord& word)
{
    Acquire(word, LONG(GetCurrentThreadId()), true);
}

bool EventLock::TryLock(EventLockWord& word)
{
    LONG self = LONG(GetCurrentThreadId());
    if (word.owner != self && InterlockedCompareExchange(&word.owner, self, 0) != 0)
        return false;
    ++word.depth;
    return true;
}

bool EventLock::Unlock(EventLockWord& word)
{
    LONG owner = word.owner;
    if (owner != LONG(GetCurrentThreadId()) && owner != kPlainOwner)
        return false;
    // After two LockRecursive calls depth is 2: the first Unlock leaves 1 and the owner in place,
    // the second reaches 0 and frees the word.
    if (--word.depth == 0) {
        InterlockedExchange(&word.owner, 0);
        if (waiters > 0)
            SetEvent(event);
    }
    return true;
}
