#pragma once
// Inside the win32 layer: the common part of events, semaphores, threads and processes, the objects a
// wait can name.
// One process-wide dispatcher lock guards every waitable's signal state, reference count and waiter list,
// so a wait on several objects sees them all at one instant and a signal can never slip between a waiter's
// test and its sleep.
//
// A waitable is counted: its handle holds one reference, a running thread one more, a wait in progress
// another, so closing the handle never frees an object that a thread or a wait still uses. The handle is a
// WaitableHandle registered with the layer's handle table (KernelHandle.h); CloseHandle destroys it,
// which drops its reference.
#include <pthread.h>

#include "platform/win32/KernelHandle.h"
#include "platform/win32/ThreadSuspension.h"
#include "platform/win32/WinTypes.h"

namespace win32 {

struct WaitBlock;

// Links one waiting call to one of the objects it waits on.
struct WaitLink {
    WaitBlock* block = nullptr;
    WaitLink* next = nullptr;
    WaitLink* prev = nullptr;
};

class Waitable {
public:
    enum class Kind { Event, Semaphore, Thread, Process };

    explicit Waitable(Kind kind) : kind(kind) {}
    virtual ~Waitable() = default;
    Waitable(const Waitable&) = delete;
    Waitable& operator=(const Waitable&) = delete;

    // Both under the dispatcher lock. Take is what a satisfied wait does to the object: an auto-reset
    // event clears, a semaphore counts down, a thread stays signalled.
    virtual bool IsSignalled() const = 0;
    virtual void Take() {}

    // Under the dispatcher lock: every thread waiting on this object tests its wait again.
    void WakeWaiters();

    const Kind kind;
    int32_t references = 0; // under the dispatcher lock
    WaitLink* waiters = nullptr;
};

pthread_mutex_t* DispatcherLock();

// The deferral begins before the lock is taken and ends after it is released: a suspended thread never
// holds the lock that its resume needs.
class DispatcherGuard {
public:
    DispatcherGuard() { pthread_mutex_lock(DispatcherLock()); }
    ~DispatcherGuard() { pthread_mutex_unlock(DispatcherLock()); }
    DispatcherGuard(const DispatcherGuard&) = delete;
    DispatcherGuard& operator=(const DispatcherGuard&) = delete;

private:
    SuspensionDeferral deferral;
};

// Registers a handle holding one reference to object. Not under the dispatcher lock.
HANDLE OpenWaitableHandle(Waitable* object);
// Under the dispatcher lock: the waitable an open handle names, or null for a null, pseudo, closed or
// foreign handle. The dispatcher lock keeps the handle from being destroyed meanwhile.
Waitable* WaitableFromHandleLocked(HANDLE handle);
// Under the dispatcher lock: drops one reference and deletes the object with the last one.
void ReleaseLocked(Waitable* object);

// The handle GetCurrentThread returns; it is never registered.
inline HANDLE CurrentThreadPseudoHandle()
{
    return reinterpret_cast<HANDLE>(intptr_t(-2));
}

} // namespace win32
