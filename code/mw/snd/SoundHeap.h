#pragma once
// The game's sound heaps: a FrameHeap behind a lock of its own, whose blocks tell the dispose-callback list
// when they go (so the archive player's group table and the wave sounds forget them). The state changes
// take SoundGlobalLock inside the heap's lock.
#include <cstdint>

#include "mw/snd/FrameHeap.h"
#include "mw/snd/SoundAllocator.h"

class CriticalSection;

namespace mw::snd {

class SoundHeap : public SoundAllocator {
public:
    SoundHeap();
    ~SoundHeap() override;
    SoundHeap(const SoundHeap&) = delete;
    SoundHeap& operator=(const SoundHeap&) = delete;

    bool Create(void* startAddress, uint32_t size);
    void Destroy();
    bool IsValid();
    void* Alloc(uint32_t size) override;
    void Clear();
    int32_t SaveState();
    void LoadState(int32_t level);
    int32_t GetCurrentLevel();
    uint32_t GetFreeSize();

private:
    // A block's range goes to the dispose-callback list: data, then wave data.
    static void DisposeBlock(void* address, uint32_t size, void* argument);

    CriticalSection* lock;
    FrameHeap heap;
};

} // namespace mw::snd
