#pragma once
// Inside the win32 layer: how a running thread is stopped by SuspendThread. The suspender sends the
// thread a signal; its handler acknowledges and then waits until ResumeThread releases it, the way a
// collector stops the threads it scans.
//
// A thread must never be held inside a lock that ResumeThread itself takes (the dispatcher lock, the
// handle registry), or no thread could resume it. Those locks are taken inside a SuspensionDeferral: a
// suspension that arrives there is acknowledged at once, and the thread stops when it leaves the
// outermost such scope, before it returns to its caller.
namespace win32 {

class SuspensionDeferral {
public:
    SuspensionDeferral();
    ~SuspensionDeferral();
    SuspensionDeferral(const SuspensionDeferral&) = delete;
    SuspensionDeferral& operator=(const SuspensionDeferral&) = delete;
};

} // namespace win32
