#pragma once
// A lock built on an auto-reset event. The lock word is separate from the event so that one event can
// serve several words. The owner is 0 when free; the plain form stores 1, the recursive form the owner's
// thread id. Waiters sleep on the event; the unlock that frees a word sets the event when anyone waits,
// and every woken waiter tries the word again.
#include <cstdint>

#include "platform/win32/WinTypes.h"

struct EventLockWord {
    volatile LONG owner = 0;
    LONG depth = 0;
};

class EventLock {
public:
    EventLock();
    ~EventLock();
    EventLock(const EventLock&) = delete;
    EventLock& operator=(const EventLock&) = delete;

    // Return without the lock only when the wait on the event fails.
    void Lock(EventLockWord& word);
    void LockRecursive(EventLockWord& word);
    // Takes a free word, or one the caller already owns, for the calling thread, without waiting.
    bool TryLock(EventLockWord& word);
    // False unless the caller owns the word: its thread id is the owner, or the word is held in the plain
    // form, whose holder is not recorded.
    bool Unlock(EventLockWord& word);

    int32_t Waiters() const { return waiters; }

private:
    void Acquire(EventLockWord& word, LONG owner, bool recursive);

    HANDLE event;
    volatile LONG waiters = 0;
};
