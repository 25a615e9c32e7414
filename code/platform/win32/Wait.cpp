/*
 * Blocks callers until waitable objects are signalled, with the dispatcher lock guarding reference
 * counts, waiter lists and signalled state. A wait turns its handles into objects, holds a
 * reference on each and tries to satisfy itself at once. Failing that, it links one condition
 * variable into the waiter list of each object and sleeps. WakeWaiters signals those variables,
 * and the woken call tests its objects again under the lock, because a wake-up alone proves
 * nothing.
 */
#include "platform/win32/Wait.h"

#include <cerrno>
#include <ctime>

#include "platform/win32/WaitObserver.h"
#include "platform/win32/Waitable.h"

namespace win32 {

// One waiting call: its own condition variable, signalled by any object it waits on.
struct WaitBlock {
    // Initialised for CLOCK_MONOTONIC, the clock DeadlineAfter reads, so changes to the wall clock
    // do not shift a timeout.
    pthread_cond_t cond;
};

namespace {

pthread_mutex_t dispatcherLock = PTHREAD_MUTEX_INITIALIZER;

// The handle-table entry of a waitable.
class WaitableHandle : public ::KernelObject {
public:
    explicit WaitableHandle(Waitable* target) : target(target)
    {
        DispatcherGuard guard;
        ++target->references;
    }
    ~WaitableHandle() override
    {
        DispatcherGuard guard;
        ReleaseLocked(target);
    }

    Waitable* const target;
};

void Link(Waitable* object, WaitLink* link)
{
    link->prev = nullptr;
    link->next = object->waiters;
    if (object->waiters)
        object->waiters->prev = link;
    object->waiters = link;
}

// A link without a predecessor is the head, so the object's list then starts at its successor.
void Unlink(Waitable* object, WaitLink* link)
{
    if (link->prev)
        link->prev->next = link->next;
    else
        object->waiters = link->next;
    if (link->next)
        link->next->prev = link->prev;
}

// Carries whole seconds out of the nanosecond sum: 1500 ms after 10 s 700000000 ns gives
// 1200000000 ns, hence 12 s 200000000 ns.
timespec DeadlineAfter(DWORD milliseconds)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    int64_t nanoseconds = int64_t(now.tv_nsec) + int64_t(milliseconds % 1000) * 1000000;
    timespec deadline;
    deadline.tv_sec = now.tv_sec + time_t(milliseconds / 1000) + time_t(nanoseconds / 1000000000);
    deadline.tv_nsec = long(nanoseconds % 1000000000);
    return deadline;
}

// Under the lock. The index of the object that satisfies the wait (0 for wait-all), or -1.
int32_t TrySatisfy(Waitable* const* objects, DWORD count, bool waitAll)
{
    if (!waitAll) {
        for (DWORD i = 0; i < count; ++i) {
            if (objects[i]->IsSignalled()) {
                objects[i]->Take();
                return int32_t(i);
            }
        }
        return -1;
    }
    // Tests all objects before taking one, so an unsatisfied wait-all leaves them untouched.
    for (DWORD i = 0; i < count; ++i) {
        if (!objects[i]->IsSignalled())
            return -1;
    }
    for (DWORD i = 0; i < count; ++i)
        objects[i]->Take();
    return 0;
}

} // namespace

void Waitable::WakeWaiters()
{
    // One signal per block is enough, since a single call sleeps on it; callers that find nothing
    // to take sleep again.
    for (WaitLink* link = waiters; link; link = link->next)
        pthread_cond_signal(&link->block->cond);
}

pthread_mutex_t* DispatcherLock()
{
    return &dispatcherLock;
}

HANDLE OpenWaitableHandle(Waitable* object)
{
    return ToHandle(new WaitableHandle(object));
}

Waitable* WaitableFromHandleLocked(HANDLE handle)
{
    // Null here makes a wait on the pseudo handle return WAIT_FAILED.
    if (handle == CurrentThreadPseudoHandle())
        return nullptr;
    auto* entry = FromHandle<WaitableHandle>(handle);
    return entry ? entry->target : nullptr;
}

void ReleaseLocked(Waitable* object)
{
    // May delete the object, so the caller must not use it afterwards without another reference.
    if (--object->references == 0)
        delete object;
}

} // namespace win32

using namespace win32;

DWORD WaitForSingleObject(HANDLE object, DWORD milliseconds)
{
    return WaitForMultipleObjects(1, &object, FALSE, milliseconds);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr)
        return WAIT_FAILED;

    DispatcherGuard guard;
    Waitable* objects[MAXIMUM_WAIT_OBJECTS];
    for (DWORD i = 0; i < count; ++i) {
        objects[i] = WaitableFromHandleLocked(handles[i]);
        bool repeated = false;
        for (DWORD j = 0; waitAll && objects[i] && j < i; ++j)
            repeated |= objects[j] == objects[i];
        if (objects[i] == nullptr || repeated) {
            // The object at i has no reference from this call yet, so only those before it are
            // released.
            for (DWORD j = 0; j < i; ++j)
                ReleaseLocked(objects[j]);
            return WAIT_FAILED;
        }
        // A handle closed by another thread during the wait must not free the object under it.
        ++objects[i]->references;
    }

    int32_t satisfied = TrySatisfy(objects, count, waitAll);
    if (satisfied < 0 && milliseconds != 0) {
        WaitBlock block;
        pthread_condattr_t attributes;
        pthread_condattr_init(&attributes);
        pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
        pthread_cond_init(&block.cond, &attributes);
        pthread_condattr_destroy(&attributes);

        WaitLink links[MAXIMUM_WAIT_OBJECTS];
        for (DWORD i = 0; i < count; ++i) {
            links[i].block = &block;
            Link(objects[i], &links[i]);
        }
        // Computed once, so early wake-ups do not lengthen the wait.
        timespec deadline = milliseconds == INFINITE ? timespec{} : DeadlineAfter(milliseconds);
        NotifyWait(WaitPhase::Begins, milliseconds);
        for (;;) {
            int waited = milliseconds == INFINITE
                ? pthread_cond_wait(&block.cond, DispatcherLock())
                : pthread_cond_timedwait(&block.cond, DispatcherLock(), &deadline);
            // Tested before the timeout is considered, so an object signalled right at the
            // deadline still counts.
            satisfied = TrySatisfy(objects, count, waitAll);
            if (satisfied >= 0 || waited == ETIMEDOUT)
                break;
        }
        NotifyWait(WaitPhase::Ends, milliseconds);
        // The links and the block live on this stack frame and must leave the lists before it
        // ends.
        for (DWORD i = 0; i < count; ++i)
            Unlink(objects[i], &links[i]);
        pthread_cond_destroy(&block.cond);
    }

    for (DWORD i = 0; i < count; ++i)
        ReleaseLocked(objects[i]);
    return satisfied >= 0 ? WAIT_OBJECT_0 + DWORD(satisfied) : WAIT_TIMEOUT;
}
