#pragma once
// The objects that refer into sound data (voices, wave-sound and sequence players, the archive player),
// told before a block of sound-data memory is reused: first InvalidateData for every member, then
// InvalidateWaveData. Each member compares what it refers to with both bounds inclusively.
#include <cstdint>

#include "mw/ut/LinkList.h"

namespace mw::snd {

class DisposeCallback {
public:
    virtual ~DisposeCallback() = default;
    virtual void InvalidateData(const void* start, const void* end) = 0;
    virtual void InvalidateWaveData(const void* start, const void* end) = 0;

    ut::LinkListNode link;
};

class DisposeCallbackManager {
public:
    static DisposeCallbackManager& GetInstance();

    // Voices register under the engine's lock, wave sounds under the global lock.
    void RegisterDisposeCallback(DisposeCallback* callback);
    void UnregisterDisposeCallback(DisposeCallback* callback);
    // Under the global lock, every member in list order with (start, start + size); a member may
    // unregister itself from within its call.
    void Dispose(const void* start, uint32_t size);
    void DisposeWave(const void* start, uint32_t size);
    int32_t CountCallbacks() const { return callbacks.GetSize(); }

private:
    DisposeCallbackManager() = default;
    using List = ut::TypedLinkList<DisposeCallback, MW_LINK_OFFSET(DisposeCallback, link)>;
    List callbacks;
};

} // namespace mw::snd
