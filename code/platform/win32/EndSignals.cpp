#include "platform/win32/EndSignals.h"

#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <ctime>

#include "platform/win32/WindowInternal.h"

namespace {

std::atomic<bool> routed{false};

sigset_t EndSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void RouteEndSignalsToWindowClose()
{
    const sigset_t set = EndSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    routed = true;
}

namespace win32window {

bool TakeEndSignal()
{
    if (!routed.load(std::memory_order_relaxed))
        return false;
    const sigset_t set = EndSignals();
    const timespec now{0, 0};
    bool taken = false;
    while (sigtimedwait(&set, nullptr, &now) > 0)
        taken = true;
    return taken;
}

} // namespace win32window
