#pragma once
// Brings the sound middleware up on the audio voice engine and takes it down again: the output stage on
// the engine's callbacks, the remote speaker's set-up flag, the AX-voice, voice and channel pools over one
// work area (installed as the sound frame's voice and channel stages), the task thread "NWTaskThread",
// and the sound frame in the output stage's frame chain. Also the wait the game makes before a reset while
// the output fades to silence. Runs on the game's thread; every check is a report and work goes on.
#include <cstdint>

namespace mw::snd {

struct SoundSystemParam {
    int32_t soundThreadPriority = 4;
    uint32_t soundThreadStackSize = 0; // a multiple of 8
    int32_t dvdThreadPriority = 3;     // the task thread's
    uint32_t dvdThreadStackSize = 0;   // a multiple of 8; 0 the default
};

class SoundSystem {
public:
    static constexpr uint32_t kMaxVoiceCount = 96;
    // The AX-voice, voice and channel records of kMaxVoiceCount voices.
    static constexpr uint32_t kRecordBytes = 52824;

    // Both stacks and the records, in that order after the task thread's stack.
    static uint32_t GetRequiredMemSize(const SoundSystemParam& param);

    // Over the game's own work area of kRecordBytes (both stacks 0).
    static void InitSoundSystem(const SoundSystemParam& param = SoundSystemParam{});
    // Over a caller's work area. Needs the engine. Nothing when initialised; after a shut-down only what
    // it tore down is set up again.
    static void InitSoundSystem(const SoundSystemParam& param, void* workMem, uint32_t workMemSize);
    static bool IsInitializedSoundSystem();
    // The frame out of the chain, the task thread ended, every channel and voice stopped and the pools
    // destroyed, the engine's callbacks as they were before. Nothing when not initialised.
    static void ShutdownSoundSystem();
    // Polls (without sleeping) the reset-ready counter of the output stage until it is 0, at most one
    // second ("SoundSystem::WaitForResetReady is TIME OUT.\n"). At once when not initialised.
    static void WaitForResetReady();
};

} // namespace mw::snd
