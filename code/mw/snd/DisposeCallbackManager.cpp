/*
 * Tells the members of one shared list which address range is about to go, so that they can drop
 * what they refer to there. Both passes hold SoundGlobalLock from the first call to the last.
 */
#include "mw/snd/DisposeCallbackManager.h"

#include "mw/snd/SoundGlobalLock.h"

namespace mw::snd {

DisposeCallbackManager& DisposeCallbackManager::GetInstance()
{
    // Created on first use and not deleted, so it still exists while static objects are being
    // destroyed.
    static DisposeCallbackManager* instance = new DisposeCallbackManager;
    return *instance;
}

void DisposeCallbackManager::RegisterDisposeCallback(DisposeCallback* callback)
{
    callbacks.PushBack(callback);
}

void DisposeCallbackManager::UnregisterDisposeCallback(DisposeCallback* callback)
{
    callbacks.Erase(callback);
}

void DisposeCallbackManager::Dispose(const void* start, uint32_t size)
{
    SoundGlobalLock::Scope hold;
    const void* end = static_cast<const uint8_t*>(start) + size;
    for (auto it = callbacks.GetBeginIter(); it != callbacks.GetEndIter();) {
        // Stepping on before the call keeps the iterator valid when the member unlinks itself.
        DisposeCallback& callback = *it++;
        callback.InvalidateData(start, end);
    }
}

void DisposeCallbackManager::DisposeWave(const void* start, uint32_t size)
{
    SoundGlobalLock::Scope hold;
    const void* end = static_cast<const uint8_t*>(start) + size;
    for (auto it = callbacks.GetBeginIter(); it != callbacks.GetEndIter();) {
        DisposeCallback& callback = *it++;
        callback.InvalidateWaveData(start, end);
    }
}

} // namespace mw::snd
