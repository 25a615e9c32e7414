#pragma once
// The pool of voices. Voices in use are kept in ascending priority, the earlier of equals first, so the
// front is the one to drop when the pool runs out. It also runs the voices' part of the sound frame and
// is, with the AX-voice manager, the frame's voice stage. One instance for the process; everything runs
// under the engine's recursive lock.
#include <cstdint>

#include "mw/snd/SoundStages.h"
#include "mw/snd/Voice.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class VoiceManager {
public:
    static VoiceManager& GetInstance();

    static constexpr uint32_t GetRequiredMemSize(uint32_t count) { return count * sizeof(Voice); }
    // Once: as many voices as fit the memory, on the free list.
    void Setup(void* memory, uint32_t size);
    // Stops every voice (kCanceled) and destroys the pool.
    void Shutdown();
    bool IsInitialized() const { return initialized; }

    // A voice with its engine voices, or null. With none free, the front voice is dropped (kDropVoice)
    // when its priority is not above the request.
    Voice* AllocVoice(int32_t channelCount, int32_t voiceOutCount, int32_t priority, Voice::Callback callback,
        void* data);
    void FreeVoice(Voice* voice);
    // Re-sorts a voice after its priority changed.
    void Reposition(Voice* voice);
    // Drops the front voice when none is free and its priority is not above the given one; the engine
    // voices that frees.
    int32_t DropLowest(int32_t priority);
    int32_t CountAxVoicesInUse();
    // Engine voices held by active voices from the front up to the first above the priority.
    int32_t CountAxVoicesUpTo(int32_t priority);
    void StopAll();

    void MarkAllDirty(uint8_t bits);
    void UpdateVoices();
    void FinishRamps();

    int32_t CountActive() const { return activeList.GetSize(); }
    int32_t CountFree() const { return freeList.GetSize(); }
    // Active voices from the lowest priority up.
    template <typename Visit>
    void ForEachActive(Visit visit)
    {
        for (auto it = activeList.GetBeginIter(); it != activeList.GetEndIter();) {
            Voice& voice = *it++;
            visit(voice);
        }
    }

private:
    friend class Voice;
    VoiceManager() = default;
    // After the last voice whose priority is not above its own.
    void InsertByPriority(Voice* voice);
    // From the voice to the end of the list: engine priority 16, stopping at a releasing voice, skipping
    // the voices that are never taken.
    void UpdateAxPriorities(Voice* from);
    // Stops and frees the front voice, then tells its owner kDropVoice; the engine voices that freed.
    int32_t DropFront();
    // Moves a voice from the active to the free list (Voice::Free).
    void ReturnVoice(Voice* voice);

    using List = ut::TypedLinkList<Voice, MW_LINK_OFFSET(Voice, managerLink)>;
    List activeList;
    List freeList;
    bool initialized = false;
};

// The sound frame's voice stage over the two managers.
class VoiceStage : public SoundVoiceStage {
public:
    static VoiceStage& GetInstance();
    void ReleaseDroppedAxVoices() override;
    void MarkAxVoiceDropped(AxVoice* voice) override;
    void MarkAllVoicesDirty(uint32_t bits) override;
    void UpdateVoices() override;
    void FinishRamps() override;
};

} // namespace mw::snd
