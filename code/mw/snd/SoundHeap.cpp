/*
 * Runs each FrameHeap operation under the heap's own lock. Destroy, Clear and LoadState can drop
 * blocks, so they also take the sound lock, in second place. Alloc gives each block DisposeBlock
 * as its callback, which passes the block's range on to the dispose-callback list.
 */
#include "mw/snd/SoundHeap.h"


#include "engine/core/CriticalSection.h"
#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/SoundGlobalLock.h"

namespace mw::snd {

namespace {

class HeapLock {
public:
    explicit HeapLock(CriticalSection* lock) : lock(lock) { lock->Enter(); }
    ~HeapLock() { lock->Leave(); }
    HeapLock(const HeapLock&) = delete;
    HeapLock& operator=(const HeapLock&) = delete;

private:
    CriticalSection* lock;
};

} // namespace

SoundHeap::SoundHeap() : lock(new CriticalSection) {}

SoundHeap::~SoundHeap()
{
    // Destroy still enters the lock, so the lock can be deleted only afterwards.
    Destroy();
    delete lock;
}

bool SoundHeap::Create(void* startAddress, uint32_t size)
{
    HeapLock hold(lock);
    return heap.Create(startAddress, size);
}

void SoundHeap::Destroy()
{
    HeapLock hold(lock);
    // Declared after hold, so it is released first. Code that already holds the sound lock must
    // not call in here, or the two locks would be taken in opposite orders.
    SoundGlobalLock::Scope sound;
    heap.Destroy();
}

bool SoundHeap::IsValid()
{
    HeapLock hold(lock);
    return heap.IsValid();
}

void SoundHeap::DisposeBlock(void* address, uint32_t size, void*)
{
    DisposeCallbackManager& list = DisposeCallbackManager::GetInstance();
    list.Dispose(address, size);
    list.DisposeWave(address, size);
}

void* SoundHeap::Alloc(uint32_t size)
{
    HeapLock hold(lock);
    return heap.Alloc(size, &DisposeBlock, nullptr);
}

void SoundHeap::Clear()
{
    HeapLock hold(lock);
    SoundGlobalLock::Scope sound;
    heap.Clear();
}

int32_t SoundHeap::SaveState()
{
    HeapLock hold(lock);
    return heap.SaveState();
}

void SoundHeap::LoadState(int32_t level)
{
    HeapLock hold(lock);
    SoundGlobalLock::Scope sound;
    heap.LoadState(level);
}

int32_t SoundHeap::GetCurrentLevel()
{
    HeapLock hold(lock);
    return heap.GetCurrentLevel();
}

uint32_t SoundHeap::GetFreeSize()
{
    HeapLock hold(lock);
    return heap.GetFreeSize();
}

} // namespace mw::snd
