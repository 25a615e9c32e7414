/*
 * Hands out blocks from one fixed range by moving a single allocation point forward. Create must
 * set the range before Alloc can return memory, and blocks are never freed singly: Clear, which
 * the destructor also runs, takes back the whole range after telling the dispose callbacks.
 * Attaching or detaching a sound only changes a pointer and frees nothing.
 */
#include "mw/snd/PlayerHeap.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/SoundGlobalLock.h"

namespace mw::snd {

PlayerHeap::~PlayerHeap()
{
    Clear();
    mAllocAddress = 0;
}

bool PlayerHeap::Create(void* startAddress, uint32_t size)
{
    const uintptr_t first = reinterpret_cast<uintptr_t>(startAddress);
    const uintptr_t rounded = (first + 31) & ~uintptr_t(31);
    // Rounding near the top of the address space can wrap, hence the first test. A start of 0x1004
    // with size 0x100 gives the range 0x1020 to 0x1104.
    if (rounded < first || rounded - first > size)
        return false;
    start = mAllocAddress = rounded;
    end = first + size;
    return true;
}

void* PlayerHeap::Alloc(uint32_t size)
{
    MW_ALIGNED_AT(MW_HERE, mAllocAddress, 32, "mAllocAddress");
    // Compared with the room left instead of adding to the address, so a huge size cannot wrap
    // past the test.
    if (size > end - mAllocAddress)
        return nullptr;
    void* block = reinterpret_cast<void*>(mAllocAddress);
    const uintptr_t next = mAllocAddress + size;
    // Past the end only when the block ends within the last 31 bytes; the point then rests at the end.
    const uintptr_t rounded = (next + 31) & ~uintptr_t(31);
    mAllocAddress = rounded < next || rounded > end ? end : rounded;
    return block;
}

void PlayerHeap::Clear()
{
    SoundGlobalLock::Scope hold;
    if (start != 0 && mAllocAddress > start) {
        const auto* first = reinterpret_cast<const void*>(start);
        const uint32_t used = uint32_t(mAllocAddress - start);
        DisposeCallbackManager::GetInstance().Dispose(first, used);
        DisposeCallbackManager::GetInstance().DisposeWave(first, used);
    }
    mAllocAddress = start;
}

uint32_t PlayerHeap::GetFreeSize() const
{
    const intptr_t offset = intptr_t(end - mAllocAddress);
    MW_ASSERT(offset >= 0);
    return offset >= 0 ? uint32_t(offset) : 0;
}

void PlayerHeap::AttachSound(BasicSound* sound)
{
    if (MW_NOT_NULL(sound) && MW_ASSERT(mSound == NULL))
        mSound = sound;
}

void PlayerHeap::DetachSound(BasicSound* sound)
{
    if (MW_NOT_NULL(sound) && MW_ASSERT(sound == mSound))
        mSound = nullptr;
}

} // namespace mw::snd
