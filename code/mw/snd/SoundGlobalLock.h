#pragma once
// The middleware's global lock: the sound thread's recursive critical section, made with the sound thread
// on first use (concurrent first uses make it once). The sound frame holds it, and so does every public
// middleware operation that touches players, sounds or channels. Taken before the engine's lock, never
// after it.
#include "mw/snd/SoundThread.h"

namespace mw::snd {

class SoundGlobalLock {
public:
    static void Enter() { SoundThread::GetInstance().EnterLock(); }
    static void Leave() { SoundThread::GetInstance().LeaveLock(); }

    // Held for a scope, left on every way out of it.
    class Scope {
    public:
        Scope() { Enter(); }
        ~Scope() { Leave(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};

} // namespace mw::snd
