#pragma once
// The emulated console audio voice engine: one object, reached through one process-wide pointer that is
// null until the game's sound start-up publishes it. It holds the 96 voice records, the 32 priority lists
// that the voices move between (list 0 is the free list) and the engine's two locks:
// - the recursive lock (owner thread id, depth) that guards the voices' parameter blocks; a thread that owns
//   it only counts up, any other spins on a compare-exchange of the owner from 0, without sleeping;
// - the voice-list lock, a plain spin word exchanged to 1 and back to 0, not recursive, that guards the
//   lists, the priorities and the free or in-use status of every voice.
#include <cstdint>

#include "console/ax/AxVoiceBlock.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioVoice.h"
#include "engine/core/RefCounted.h"
#include "platform/win32/WinTypes.h"

struct AxVoiceRecord {
    AxParamBlock mixerBlock; // the mixer's own copy of the parameters
    AxVoiceBlock block;
    uint8_t ended;
};

class AxSystem {
public:
    static constexpr uint32_t kVoiceCount = 96;
    static constexpr uint32_t kPriorityCount = 32;

    // Every voice numbered and free, linked into the free list in index order; both locks clear.
    AxSystem();
    AxSystem(const AxSystem&) = delete;
    AxSystem& operator=(const AxSystem&) = delete;

    // The process-wide engine, or null.
    static AxSystem* Instance();
    static void SetInstance(AxSystem* engine);

    void Lock();
    void Unlock();
    void LockVoiceLists();
    void UnlockVoiceLists();

    // Stops the record on both sides, clears its callback and user value and moves it to the end of the
    // free list with priority 0. The caller holds the voice-list lock.
    void FreeVoice(AxVoiceRecord* record);

    // Appends the voice at the end of the list of its priority. No lock taken.
    void LinkVoice(AxVoiceBlock* voice);
    // Takes the node out of its list and clears both links. No lock taken.
    static void UnlinkVoice(AxListNode* node);

    static bool ListIsEmpty(const AxListNode* list) { return list->next == list; }

    // The output is paused while the application has lost the focus and while the configuration tool
    // runs, which can overlap: pauses are counted, the output stops at the first and starts again only
    // when each has been resumed. A resume without a pause does nothing. Both under the recursive lock.
    // Pausing stops the device's engine and pauses the output and stream voices; resuming starts the
    // voices and then the engine. Whichever of the three does not exist is left out.
    void PauseOutput();
    void ResumeOutput();
    bool IsOutputPaused() const { return outputPauses != 0; }
    // The same on the process-wide engine; nothing while it does not exist.
    static void PauseInstanceOutput();
    static void ResumeInstanceOutput();

    // The audio device with its output voice, and the movie sound's stream voice: null until the engine's
    // start-up and the stream's opening make them.
    RefPtr<AudioDevice> device;
    AudioVoice* outputVoice = nullptr;
    AudioVoice* streamVoice = nullptr;
    uint32_t outputPauses = 0;
    AxVoiceRecord voices[kVoiceCount];
    volatile LONG lockOwner = 0; // thread id, 0 when free
    int32_t lockDepth = 0;
    AxListNode lists[kPriorityCount];
    volatile LONG voiceListLock = 0;
};
