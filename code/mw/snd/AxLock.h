#pragma once
// The audio voice engine's recursive lock held for a scope, which in the middleware stands for disabled
// interrupts. Without an engine there is nothing to exclude: the scope takes no lock.
#include "console/ax/AxSystem.h"

namespace mw::snd {

class AxLock {
public:
    AxLock() : engine(AxSystem::Instance())
    {
        if (engine != nullptr)
            engine->Lock();
    }
    ~AxLock()
    {
        if (engine != nullptr)
            engine->Unlock();
    }
    AxLock(const AxLock&) = delete;
    AxLock& operator=(const AxLock&) = delete;

private:
    AxSystem* engine;
};

} // namespace mw::snd
