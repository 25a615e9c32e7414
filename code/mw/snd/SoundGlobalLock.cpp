/*
 * Builds the one SoundLockObject on the first GetObject call, which the static local makes
 * thread-safe, with its critical section in malloc memory; destruction empties its lists.
 */
#include "mw/snd/SoundGlobalLock.h"

#include <cstdlib>
#include <new>

#include "engine/core/Memory.h"

namespace mw::snd {

SoundLockObject::SoundLockObject()
{
    void* block = malloc(sizeof(CriticalSection));
    if (block == nullptr)
        OutOfMemory(sizeof(CriticalSection));
    section = new (block) CriticalSection();
}

SoundLockObject::~SoundLockObject()
{
    for (ut::LinkList& list : lists)
        list.Clear();
}

SoundLockObject& SoundGlobalLock::GetObject()
{
    static SoundLockObject object;
    return object;
}

} // namespace mw::snd
