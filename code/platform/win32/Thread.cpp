#include "platform/win32/Thread.h"

#include <linux/futex.h>
#include <sched.h>
#include <semaphore.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <ctime>
#include <mutex>
#include <new>

#include "platform/win32/LastError.h"
#include "platform/win32/WaitObserver.h"
#include "platform/win32/Waitable.h"

namespace {

constexpr size_t kLeastStack = 1 << 20;

constexpr DWORD kMaximumSuspendCount = 127;

class ThreadObject : public win32::Waitable {
public:
    ThreadObject() : Waitable(Kind::Thread)
    {
        pthread_cond_init(&gate, nullptr);
        sem_init(&acknowledged, 0, 0);
    }
    ~ThreadObject() override
    {
        sem_destroy(&acknowledged);
        pthread_cond_destroy(&gate);
    }

    bool IsSignalled() const override { return finished; }

    LPTHREAD_START_ROUTINE routine = nullptr;
    LPVOID parameter = nullptr;
    pthread_t thread{};
    DWORD id = 0;
    bool running = false; // the new thread has stored its id
    bool finished = false;
    DWORD suspendCount = 0;
    DWORD exitCode = STILL_ACTIVE;
    int priority = THREAD_PRIORITY_NORMAL;
    // Signalled under the dispatcher lock when the thread stores its id and when it may leave suspension.
    pthread_cond_t gate;

    // A thread created suspended waits at the gate; past it (running its routine) a suspension stops it
    // through the signal. Under the dispatcher lock.
    bool pastGate = false;
    // Read by the signal handler, so lock-free atomics and a semaphore (whose post is signal-safe):
    // hold is 1 from the suspension that stops the running thread to the resume that frees it, and the
    // thread waits on it as a futex word; each suspender waits for one acknowledgement of its signal.
    std::atomic<int> hold{0};
    std::atomic<int> acknowledgementsOwed{0};
    sem_t acknowledged;
};

thread_local DWORD currentThreadId = 0;
// The level set on a thread this layer did not create (the main thread); its own threads keep theirs.
thread_local int foreignThreadPriority = THREAD_PRIORITY_NORMAL;

ThreadObject* ThreadFromHandleLocked(HANDLE handle)
{
    win32::Waitable* object = win32::WaitableFromHandleLocked(handle);
    return object && object->kind == win32::Waitable::Kind::Thread ? static_cast<ThreadObject*>(object)
                                                                       : nullptr;
}

// The calling thread's object when this layer created it.
thread_local ThreadObject* currentThreadObject = nullptr;

// How deep the calling thread is in suspension deferrals, and whether a suspension waits for their end.
// Both are read by the signal handler of the same thread.
thread_local volatile sig_atomic_t deferralDepth = 0;
thread_local volatile sig_atomic_t suspensionPending = 0;

long Futex(std::atomic<int>* word, int operation, int value)
{
    return syscall(SYS_futex, reinterpret_cast<int*>(word), operation, value, nullptr, nullptr, 0);
}

// Waits until the thread's hold is released; only system calls, so it may run in the signal handler.
void WaitWhileHeld(ThreadObject* self)
{
    while (self->hold.load(std::memory_order_acquire) != 0)
        Futex(&self->hold, FUTEX_WAIT_PRIVATE, 1);
}

void Acknowledge(ThreadObject* self)
{
    for (int owed = self->acknowledgementsOwed.exchange(0); owed > 0; --owed)
        sem_post(&self->acknowledged);
}

void OnSuspendSignal(int)
{
    const int savedErrno = errno;
    if (ThreadObject* self = currentThreadObject) {
        // The acknowledgement promises that the thread runs none of its caller's code until resumed: inside
        // a deferral it runs on only to the deferral's end.
        if (deferralDepth > 0)
            suspensionPending = 1;
        Acknowledge(self);
        if (deferralDepth == 0)
            WaitWhileHeld(self);
    }
    errno = savedErrno;
}

int SuspendSignal()
{
    // A real-time signal: queued per thread, and used by nothing else in the process.
    static const int number = [] {
        const int chosen = SIGRTMIN + 3;
        struct sigaction action{};
        action.sa_handler = OnSuspendSignal;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        sigaction(chosen, &action, nullptr);
        return chosen;
    }();
    return number;
}

void* ThreadMain(void* parameter)
{
    auto* self = static_cast<ThreadObject*>(parameter);
    currentThreadObject = self;
    DWORD id = GetCurrentThreadId();
    {
        win32::DispatcherGuard guard;
        self->id = id;
        self->running = true;
        pthread_cond_broadcast(&self->gate);
        if (self->suspendCount > 0) {
            win32::NotifyWait(WaitPhase::Begins, INFINITE);
            while (self->suspendCount > 0)
                pthread_cond_wait(&self->gate, win32::DispatcherLock());
            win32::NotifyWait(WaitPhase::Ends, INFINITE);
        }
        self->pastGate = true;
    }
    DWORD exitCode = self->routine(self->parameter);
    win32::DispatcherGuard guard;
    self->exitCode = exitCode;
    self->finished = true;
    self->WakeWaiters();
    currentThreadObject = nullptr;
    win32::ReleaseLocked(self);
    // Everything the thread did is done and seen as finished: an observer waiting for that may look.
    win32::NotifyWait(WaitPhase::ThreadEnds, 0);
    return nullptr;
}

int NiceOffset(int priority)
{
    switch (priority) {
    case THREAD_PRIORITY_IDLE:
        return 19;
    case THREAD_PRIORITY_LOWEST:
        return 10;
    case THREAD_PRIORITY_BELOW_NORMAL:
        return 5;
    default:
        return 0;
    }
}

bool IsPriorityLevel(int priority)
{
    return priority == THREAD_PRIORITY_IDLE || priority == THREAD_PRIORITY_TIME_CRITICAL
        || (priority >= THREAD_PRIORITY_LOWEST && priority <= THREAD_PRIORITY_HIGHEST);
}

// The process's nice value when the first priority was set: the level every normal thread runs at.
int BaseNice()
{
    static const int base = [] {
        errno = 0;
        int nice = getpriority(PRIO_PROCESS, 0);
        return errno == 0 ? nice : 0;
    }();
    return base;
}

bool ApplyPriority(DWORD threadId, int priority)
{
    int nice = BaseNice() + NiceOffset(priority);
    if (nice > 19)
        nice = 19;
    return setpriority(PRIO_PROCESS, id_t(threadId), nice) == 0;
}

// UTF-16 to UTF-8, pairs of surrogates joined, stopping before a character that would pass capacity bytes.
uint32_t NameToUtf8(PCWSTR text, char* out, uint32_t capacity)
{
    uint32_t length = 0;
    for (uint32_t i = 0; text[i] != 0; ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        char bytes[4];
        uint32_t n;
        if (code < 0x80) {
            bytes[0] = char(code);
            n = 1;
        } else if (code < 0x800) {
            bytes[0] = char(0xC0 | (code >> 6));
            bytes[1] = char(0x80 | (code & 0x3F));
            n = 2;
        } else if (code < 0x10000) {
            bytes[0] = char(0xE0 | (code >> 12));
            bytes[1] = char(0x80 | ((code >> 6) & 0x3F));
            bytes[2] = char(0x80 | (code & 0x3F));
            n = 3;
        } else {
            bytes[0] = char(0xF0 | (code >> 18));
            bytes[1] = char(0x80 | ((code >> 12) & 0x3F));
            bytes[2] = char(0x80 | ((code >> 6) & 0x3F));
            bytes[3] = char(0x80 | (code & 0x3F));
            n = 4;
        }
        if (length + n > capacity)
            break;
        for (uint32_t k = 0; k < n; ++k)
            out[length++] = bytes[k];
    }
    out[length] = 0;
    return length;
}

} // namespace

namespace win32 {

SuspensionDeferral::SuspensionDeferral()
{
    deferralDepth = deferralDepth + 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

SuspensionDeferral::~SuspensionDeferral()
{
    std::atomic_signal_fence(std::memory_order_seq_cst);
    deferralDepth = deferralDepth - 1;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    if (deferralDepth == 0 && suspensionPending) {
        suspensionPending = 0;
        if (ThreadObject* self = currentThreadObject)
            WaitWhileHeld(self);
    }
}

} // namespace win32

HANDLE CreateThread(SECURITY_ATTRIBUTES*, size_t stackSize, LPTHREAD_START_ROUTINE startAddress,
                    LPVOID parameter, DWORD creationFlags, DWORD* threadId)
{
    if (startAddress == nullptr)
        return nullptr;
    auto* object = new (std::nothrow) ThreadObject();
    if (object == nullptr)
        return nullptr;
    object->routine = startAddress;
    object->parameter = parameter;
    object->suspendCount = (creationFlags & CREATE_SUSPENDED) ? 1 : 0;

    size_t page = size_t(sysconf(_SC_PAGESIZE));
    size_t stack = stackSize < kLeastStack ? kLeastStack : (stackSize + page - 1) / page * page;
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_attr_setstacksize(&attributes, stack);

    // The handle holds one reference, the running thread another until its routine has returned.
    HANDLE handle = win32::OpenWaitableHandle(object);
    {
        win32::DispatcherGuard guard;
        ++object->references;
    }
    int created = pthread_create(&object->thread, &attributes, ThreadMain, object);
    pthread_attr_destroy(&attributes);
    if (created != 0) {
        {
            win32::DispatcherGuard guard;
            win32::ReleaseLocked(object);
        }
        CloseHandle(handle);
        return nullptr;
    }
    win32::DispatcherGuard guard;
    while (!object->running)
        pthread_cond_wait(&object->gate, win32::DispatcherLock());
    if (threadId)
        *threadId = object->id;
    return handle;
}

DWORD ResumeThread(HANDLE handle)
{
    win32::DispatcherGuard guard;
    ThreadObject* thread = ThreadFromHandleLocked(handle);
    if (thread == nullptr)
        return 0xFFFFFFFF;
    DWORD before = thread->suspendCount;
    if (before > 0 && --thread->suspendCount == 0) {
        pthread_cond_broadcast(&thread->gate);
        if (thread->hold.exchange(0, std::memory_order_release) != 0)
            Futex(&thread->hold, FUTEX_WAKE_PRIVATE, INT_MAX);
    }
    return before;
}

DWORD SuspendThread(HANDLE handle)
{
    const int signal = SuspendSignal();
    ThreadObject* stopSelf = nullptr;
    ThreadObject* awaited = nullptr;
    DWORD before;
    {
        win32::DispatcherGuard guard;
        ThreadObject* thread = handle == win32::CurrentThreadPseudoHandle() ? currentThreadObject
                                                                            : ThreadFromHandleLocked(handle);
        if (thread == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0xFFFFFFFF;
        }
        before = thread->suspendCount;
        if (before >= kMaximumSuspendCount) {
            SetLastError(ERROR_SIGNAL_REFUSED);
            return 0xFFFFFFFF;
        }
        ++thread->suspendCount;
        // A thread still at its start gate stays there; one that has finished has nothing left to stop.
        if (before == 0 && thread->pastGate && !thread->finished) {
            thread->hold.store(1, std::memory_order_release);
            if (thread == currentThreadObject) {
                stopSelf = thread;
            } else {
                // Not finished under the lock: the thread is alive, and the reference keeps its object
                // (and semaphore) while the acknowledgement is awaited.
                thread->acknowledgementsOwed.fetch_add(1);
                ++thread->references;
                pthread_kill(thread->thread, signal);
                awaited = thread;
            }
        }
    }
    if (stopSelf != nullptr)
        WaitWhileHeld(stopSelf);
    if (awaited != nullptr) {
        while (sem_wait(&awaited->acknowledged) != 0 && errno == EINTR) {
        }
        win32::DispatcherGuard guard;
        win32::ReleaseLocked(awaited);
    }
    return before;
}

BOOL GetExitCodeThread(HANDLE handle, DWORD* exitCode)
{
    win32::DispatcherGuard guard;
    ThreadObject* thread = ThreadFromHandleLocked(handle);
    if (thread == nullptr || exitCode == nullptr)
        return FALSE;
    *exitCode = thread->exitCode;
    return TRUE;
}

HANDLE GetCurrentThread()
{
    return win32::CurrentThreadPseudoHandle();
}

DWORD GetCurrentThreadId()
{
    if (currentThreadId == 0)
        currentThreadId = DWORD(syscall(SYS_gettid));
    return currentThreadId;
}

DWORD GetThreadId(HANDLE handle)
{
    if (handle == win32::CurrentThreadPseudoHandle())
        return GetCurrentThreadId();
    win32::DispatcherGuard guard;
    ThreadObject* thread = ThreadFromHandleLocked(handle);
    return thread ? thread->id : 0;
}

BOOL SetThreadPriority(HANDLE handle, int priority)
{
    if (!IsPriorityLevel(priority))
        return FALSE;
    win32::DispatcherGuard guard;
    ThreadObject* thread = handle == win32::CurrentThreadPseudoHandle() ? currentThreadObject
                                                                        : ThreadFromHandleLocked(handle);
    if (thread == nullptr) {
        if (handle != win32::CurrentThreadPseudoHandle() || !ApplyPriority(GetCurrentThreadId(), priority))
            return FALSE;
        foreignThreadPriority = priority;
        return TRUE;
    }
    if (thread->finished || !ApplyPriority(thread->id, priority))
        return FALSE;
    thread->priority = priority;
    return TRUE;
}

int GetThreadPriority(HANDLE handle)
{
    win32::DispatcherGuard guard;
    if (handle == win32::CurrentThreadPseudoHandle())
        return currentThreadObject ? currentThreadObject->priority : foreignThreadPriority;
    ThreadObject* thread = ThreadFromHandleLocked(handle);
    return thread ? thread->priority : THREAD_PRIORITY_ERROR_RETURN;
}

HRESULT SetThreadDescription(HANDLE handle, PCWSTR description)
{
    if (description == nullptr)
        return E_INVALIDARG;
    char name[kThreadNameBytes + 1];
    NameToUtf8(description, name, kThreadNameBytes);
    if (handle == win32::CurrentThreadPseudoHandle())
        return pthread_setname_np(pthread_self(), name) == 0 ? S_OK : E_INVALIDARG;
    // Under the lock the thread cannot finish, so its pthread_t still names a live thread.
    win32::DispatcherGuard guard;
    ThreadObject* thread = ThreadFromHandleLocked(handle);
    if (thread == nullptr)
        return E_INVALIDARG;
    if (thread->finished)
        return S_OK;
    return pthread_setname_np(thread->thread, name) == 0 ? S_OK : E_INVALIDARG;
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    win32::NotifyWait(WaitPhase::Begins, milliseconds);
    if (milliseconds == INFINITE) {
        for (;;)
            pause();
    }
    timespec remaining{time_t(milliseconds / 1000), long(milliseconds % 1000) * 1000000};
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
    win32::NotifyWait(WaitPhase::Ends, milliseconds);
}
