#pragma once
// The middleware's output stage over the audio voice engine: the per-frame callback chain it installs on
// the engine, the three aux buses (A, B, C) with their effects and the aux callback that runs them, the
// master, main-out and reset volumes it writes into the engine each frame, the zero buffer that idle
// voices point at, and the output mode. One instance for the process, made on first use and never
// destroyed. State changes run under the engine's recursive lock; the callbacks run on "AX audio".
#include <atomic>
#include <cstdint>

#include "console/ax/AxSystem.h"
#include "mw/snd/FxEffect.h"
#include "mw/snd/MoveValue.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

enum OutputMode : uint32_t { kOutputStereo = 0, kOutputSurround = 1, kOutputDpl2 = 2, kOutputMono = 3 };
// "STEREO", "SURROUND", "DPL2", "MONO"; null for any other value.
const char* OutputModeName(uint32_t mode);

class AxManager {
public:
    static constexpr uint32_t kBusCount = 3;
    static constexpr uint32_t kZeroBufferBytes = 256;
    // Each aux callback zeroes or hands on 384 bytes (96 samples) of each channel.
    static constexpr uint32_t kAuxBufferBytes = 384;
    static constexpr uint8_t kFirstEffectSilentFrames = 2;

    // A per-frame callback in the chain, run in list order before the engine's previous frame callback.
    struct CallbackListNode {
        ut::LinkListNode link;
        void (*callback)() = nullptr;
    };

    static AxManager& GetInstance();

    // Once: the zero buffer from sample memory, the engine's aux callbacks saved and cleared, the frame
    // callback replaced (the previous one is called after the chain). Needs the engine.
    void Init();
    // Undoes Init: the previous frame callback back, every bus cleared, the saved aux callbacks back, the
    // zero buffer forgotten, a prepared reset undone (reset volume at 1, counter 0, preparable again).
    // Nothing when not initialised. Callers must not hold the engine's lock.
    void Shutdown();
    bool IsInitialized() const { return initialized; }

    // The zero buffer; without one "Zero buffer is not created." is reported and null returned.
    void* GetZeroBufferAddress();

    void RegisterCallback(CallbackListNode* node, void (*callback)());
    void UnregisterCallback(CallbackListNode* node);

    // Return volume of the bus to unity, then the effect's Start; false (nothing appended) when it does not
    // start. The bus's first effect registers the aux callback, which stays silent for two frames.
    bool AppendEffect(uint32_t bus, FxEffect* effect);
    // Stops every effect of the bus and removes its aux callback; an empty bus is left alone.
    void ClearEffect(uint32_t bus);
    // fadeFrames is not used: the bus is cleared at once.
    void ClearEffect(uint32_t bus, int32_t fadeFrames);

    // The same mode does nothing; otherwise the engine mode (0 for stereo and mono), every voice's output
    // updated and every effect told.
    void SetOutputMode(uint32_t mode);
    uint32_t GetOutputMode() const { return outputMode; }

    // Volume 0..1 (clamped) over fadeTime milliseconds, in 5 ms frames rounded up; a master volume set at
    // once updates every voice's volume at once. The volumes change under the global lock, which the sound
    // frame holds while it steps them (Update): callers must not hold the engine's lock.
    void SetMasterVolume(float volume, int32_t fadeTime);
    float GetMasterVolume() const { return masterVolume.GetValue(); }
    void SetMainOutVolume(float volume, int32_t fadeTime);
    float GetMainOutVolume() const { return mainOutVolume.GetValue(); }
    // Fades the output to silence over three frames and sets the reset-ready counter to -1; once until
    // Shutdown. Nothing counts the counter back to 0, so a wait for the reset ends by its time-out.
    void PrepareReset();
    // 0 until a reset is prepared; polled by the sound system's reset wait on the game's thread.
    int32_t GetResetReadyCounter() const { return resetReadyCounter.load(); }

    // Once per sound frame, inside it: steps the volumes and writes main-out x reset into the engine.
    void Update();

    // The engine's frame callback and aux callback (context: the bus).
    static void FrameCallback();
    static void AuxCallback(AxAuxChannels* channels, uint32_t bus);

private:
    AxManager() = default;
    // Reports an index outside 0..2; true when it is inside.
    static bool CheckBus(uint32_t index);
    void RunAux(AxAuxChannels* channels, uint32_t bus);

    using EffectList = ut::TypedLinkList<FxEffect, MW_LINK_OFFSET(FxEffect, link)>;
    using CallbackList = ut::TypedLinkList<CallbackListNode, MW_LINK_OFFSET(CallbackListNode, link)>;

    uint32_t outputMode = kOutputStereo;
    void* zeroBuffer = nullptr;
    CallbackList callbacks;
    AxFrameCallback previousFrameCallback = nullptr;
    bool initialized = false;
    MoveValue<float, int32_t> masterVolume{1.0f};
    MoveValue<float, int32_t> mainOutVolume{1.0f};
    MoveValue<float, int32_t> resetVolume{1.0f};
    bool resetPrepared = false;
    std::atomic<int32_t> resetReadyCounter{0};
    EffectList effects[kBusCount];
    AxAuxCallback savedAuxCallback[kBusCount] = {};
    uint32_t savedAuxContext[kBusCount] = {};
    uint8_t auxWait[kBusCount] = {};
};

} // namespace mw::snd
