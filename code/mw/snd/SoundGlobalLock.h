#pragma once
// The process-wide sound lock: one recursive critical section shared by the main thread and the sound
// threads, made on first use (concurrent first uses make it once). The sound library enters it around
// changes of its shared state. The object also carries two lists of the sound library, which it empties
// at exit; the critical section itself is never deleted, since sound threads may still leave it then.
#include "engine/core/CriticalSection.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class SoundLockObject {
public:
    SoundLockObject();
    SoundLockObject(const SoundLockObject&) = delete;
    SoundLockObject& operator=(const SoundLockObject&) = delete;
    ~SoundLockObject();

    void Enter() { section->Enter(); }
    void Leave() { section->Leave(); }

    // The two lists the sound library keeps here (their elements are the sound library's).
    ut::LinkList lists[2];

private:
    CriticalSection* section;
};

class SoundGlobalLock {
public:
    // The lock object, made on first use.
    static SoundLockObject& GetObject();
    static void Enter() { GetObject().Enter(); }
    static void Leave() { GetObject().Leave(); }
};

} // namespace mw::snd
