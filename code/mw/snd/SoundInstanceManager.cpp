/*
 * Hands out sound instances from a fixed pool and keeps the live ones in a list sorted by rising
 * priority, so the front is the first to give way. When the pool is empty, Alloc shuts down the
 * front sound, whose record comes back through Free, and tries again. One lock guards both pool
 * and list.
 */
#include "mw/snd/SoundInstanceManager.h"

#include "mw/db/DbCheck.h"
#include "mw/db/DbReport.h"
#include "mw/snd/SoundPriority.h"

namespace mw::snd {

SoundInstanceManager::SoundInstanceManager(DebugSoundType soundType) : type(soundType) {}

uint32_t SoundInstanceManager::Create(
    void* buffer, uint32_t size, uint32_t recordSize, Construct constructor, void* context)
{
    CriticalSectionLock hold(&lock);
    construct = constructor;
    constructContext = context;
    return pool.Create(buffer, size, recordSize);
}

void SoundInstanceManager::Destroy(void* buffer, uint32_t size)
{
    CriticalSectionLock hold(&lock);
    pool.Destroy(buffer, size);
}

// Takes no lock itself, so callers must hold it. Equal priorities are stepped over: inserting 5
// into 3, 5, 8 puts it behind the old 5, which therefore gives way earlier.
void SoundInstanceManager::InsertPriorityList(BasicSound* sound, int32_t priority)
{
    auto it = priorityList.GetBeginIter();
    while (it != priorityList.GetEndIter() && it->CalcCurrentPlayerPriority() <= priority)
        ++it;
    priorityList.Insert(it, sound);
}

BasicSound* SoundInstanceManager::Alloc(int32_t priority, int32_t ambientPriority)
{
    const int32_t allocPriority = SoundPriorityClamp(priority, ambientPriority);
    lock.Enter();
    // Another thread may take the freed record while the lock is open, so each round starts again
    // from the pool and the current front.
    for (;;) {
        if (void* record = pool.Alloc(); record != nullptr && construct != nullptr) {
            BasicSound* sound = construct(constructContext, record, this, priority, ambientPriority);
            // Free gives the record back through the sound's address: the base must start the record.
            MW_ASSERT(static_cast<void*>(sound) == record);
            InsertPriorityList(sound, allocPriority);
            lock.Leave();
            return sound;
        }
        if (priorityList.IsEmpty())
            break;
        BasicSound& lowest = priorityList.GetFront();
        // A tie goes to the newcomer: with a front of 64, a request of 64 stops it, while 63 gives
        // up and answers null.
        if (allocPriority < lowest.CalcCurrentPlayerPriority())
            break;
        // The victim's shut-down comes back here (Free), so the lock is not held over it.
        lock.Leave();
        if (Debug::GetWarningFlag(Debug::GetWarningTypeOfSound(type)))
            db::ReportWarning(__FILE__, __LINE__, "Sound (id:%d) is stopped for not enough %s sound instance.",
                int(lowest.GetId()), Debug::GetSoundTypeString(type));
        lowest.Shutdown();
        lock.Enter();
    }
    lock.Leave();
    return nullptr;
}

void SoundInstanceManager::Free(BasicSound* sound)
{
    if (!MW_NOT_NULL(sound))
        return;
    CriticalSectionLock hold(&lock);
    if (priorityList.IsEmpty())
        return;
    // The sound leaves the list while still alive, and its record returns last, since the pool may
    // hand it out again.
    priorityList.Erase(sound);
    sound->~BasicSound();
    pool.Free(sound);
}

void SoundInstanceManager::UpdatePriority(BasicSound* sound)
{
    if (!MW_NOT_NULL(sound))
        return;
    CriticalSectionLock hold(&lock);
    // The insertion relies on a sorted list, so the sound is taken out before its new place is
    // searched.
    priorityList.Erase(sound);
    InsertPriorityList(sound, sound->CalcCurrentPlayerPriority());
}

void SoundInstanceManager::SortPriorityList()
{
    CriticalSectionLock hold(&lock);
    SortByCurrentPriority(priorityList);
}

BasicSound* SoundInstanceManager::GetLowestPrioritySound()
{
    CriticalSectionLock hold(&lock);
    return priorityList.IsEmpty() ? nullptr : &priorityList.GetFront();
}

} // namespace mw::snd
