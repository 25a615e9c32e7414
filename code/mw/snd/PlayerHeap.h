#pragma once
// A sound player's heap for the sequence data of one sound at a time: a bump allocator over memory that
// lies behind it in the archive player's set-up buffer, lent to a sound and cleared when lent (the
// dispose-callback list is told what it held).
#include <cstdint>

#include "mw/snd/SoundAllocator.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class BasicSound;
class SoundPlayer;

class PlayerHeap : public SoundAllocator {
public:
    PlayerHeap() = default;
    // Cleared, then the allocation point is 0.
    ~PlayerHeap() override;
    PlayerHeap(const PlayerHeap&) = delete;
    PlayerHeap& operator=(const PlayerHeap&) = delete;

    // [start rounded up to 32, start + size); false when the rounded start passes the end.
    bool Create(void* startAddress, uint32_t size);
    // A block at the allocation point, which moves on rounded up to 32; null when it does not fit.
    void* Alloc(uint32_t size) override;
    // Under SoundGlobalLock: the used range disposed (data, then wave data), allocation point back at the start.
    void Clear();
    uint32_t GetFreeSize() const;

    void AttachSound(BasicSound* sound);
    void DetachSound(BasicSound* sound);
    BasicSound* GetSound() const { return mSound; }
    void AttachSoundPlayer(SoundPlayer* player) { this->player = player; }
    SoundPlayer* GetSoundPlayer() const { return player; }

    ut::LinkListNode link;

private:
    BasicSound* mSound = nullptr;
    SoundPlayer* player = nullptr;
    uintptr_t start = 0;
    uintptr_t end = 0;
    uintptr_t mAllocAddress = 0;
};

} // namespace mw::snd
