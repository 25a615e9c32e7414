#pragma once
// The pool of AxVoice handles: free, in use (holding an engine voice), and dropped (the engine took the
// voice away; the owner is told on the next sound frame or acquisition, never from inside the engine).
// One instance for the process; everything runs under the engine's recursive lock.
#include <cstdint>

#include "mw/snd/AxVoice.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class AxVoiceManager {
public:
    // Handles beyond the engine's voices, so that dropped handles waiting for the next frame never leave
    // the pool without one to hand out.
    static constexpr uint32_t kSpareVoices = 16;
    // The AX status the owner's callback is given.
    enum Status : uint32_t { kShutdown = 0, kDropped = 1 };

    static AxVoiceManager& GetInstance();

    static constexpr uint32_t GetRequiredMemSize(uint32_t count) { return (count + kSpareVoices) * sizeof(AxVoice); }
    // Once: as many handles as fit the memory, on the free list; the handles' drop callback registered as
    // the engine's voice callback.
    void Setup(void* memory, uint32_t size);
    // Every handle in use and then dropped is stopped, told kShutdown and released; the pool forgotten and
    // the voice callback unregistered.
    void Shutdown();
    bool IsInitialized() const { return initialized; }

    // A handle with an engine voice of the given priority (which may take a lower priority's voice), its
    // owner callback installed; null when no handle or no engine voice can be had.
    AxVoice* Acquire(uint32_t priority, void (*callback)(AxVoice*, uint32_t, void*), void* owner);
    // A handle without an engine voice.
    AxVoice* Alloc();
    // Gives the engine voice back and returns the handle to the free list.
    void Release(AxVoice* voice);
    // The engine took the handle's voice: in use to dropped.
    void MarkDropped(AxVoice* voice);
    // Tells each dropped handle's owner (kDropped) and releases it.
    void ReleaseDropped();

    int32_t CountFree() const { return freeList.GetSize(); }
    int32_t CountInUse() const { return inUseList.GetSize(); }
    int32_t CountDropped() const { return droppedList.GetSize(); }
    int32_t GetVoiceCount() const { return voiceCount; }

private:
    AxVoiceManager() = default;
    AxVoice* TakeFree();

    using List = ut::TypedLinkList<AxVoice, MW_LINK_OFFSET(AxVoice, link)>;
    List inUseList;
    List freeList;
    List droppedList;
    int32_t voiceCount = 0;
    bool initialized = false;
};

} // namespace mw::snd
