#pragma once
// The live sounds of one sound type and the pool of their records: a sound is constructed in a free
// record, kept in a priority list (lowest first, the oldest first among equals) and destroyed back into
// the pool when it ends. When the pool is empty a new sound takes the record of the lowest sound if its
// priority is at least that sound's. A lock of its own guards the pool and the list; pool access takes
// the engine's lock inside it.
#include <cstdint>

#include "engine/core/CriticalSection.h"
#include "mw/snd/BasicSound.h"
#include "mw/snd/InstancePool.h"
#include "mw/snd/SoundDebug.h"
#include "mw/snd/SoundInstanceHome.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class SoundInstanceManager : public SoundInstanceHome {
public:
    // Constructs the type's sound in a record, owned by home; context is what Create was given.
    using Construct = BasicSound* (*)(void* context, void* record, SoundInstanceHome* home, int32_t priority,
        int32_t ambientPriority);

    // The type names itself in the steal warning, which its warning switch governs.
    explicit SoundInstanceManager(DebugSoundType type);
    SoundInstanceManager(const SoundInstanceManager&) = delete;
    SoundInstanceManager& operator=(const SoundInstanceManager&) = delete;

    // Records of recordSize bytes over the buffer; how many fit.
    uint32_t Create(void* buffer, uint32_t size, uint32_t recordSize, Construct construct, void* context = nullptr);
    // The pool's records in [buffer, buffer + size) are taken back; live sounds must have ended first.
    void Destroy(void* buffer, uint32_t size);

    // A new sound of clamp(priority + ambientPriority, 0, 127), stealing the lowest sound's record when the
    // pool is empty and that priority is at least the lowest's; null otherwise.
    BasicSound* Alloc(int32_t priority, int32_t ambientPriority);
    // SoundInstanceHome: the sound leaves the list and is destroyed into the pool.
    void Free(BasicSound* sound) override;
    void UpdatePriority(BasicSound* sound) override;
    // Stable: among equal priorities the older sound stays first.
    void SortPriorityList();

    // The lowest sound (the first of the list), or null.
    BasicSound* GetLowestPrioritySound();
    int32_t GetActiveCount() const { return priorityList.GetSize(); }
    uint32_t GetFreeCount() { return pool.Count(); }

private:
    using PriorityList = ut::TypedLinkList<BasicSound, MW_LINK_OFFSET(BasicSound, priorityLink)>;

    // After every sound whose current priority is lower or equal.
    void InsertPriorityList(BasicSound* sound, int32_t priority);

    DebugSoundType type;
    Construct construct = nullptr;
    void* constructContext = nullptr;
    InstancePool pool;
    PriorityList priorityList;
    CriticalSection lock;
};

} // namespace mw::snd
