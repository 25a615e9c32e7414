#pragma once
// The stages of the sound frame that the voice and channel managers provide: the output stage, the AX
// voice wrapper and the frame reach them through these seams, installed by the managers' set-up. Nothing
// is called while none is installed.
#include <cstdint>

namespace mw::snd {

class AxVoice;

// The voice manager and the AX-voice manager.
class SoundVoiceStage {
public:
    virtual ~SoundVoiceStage() = default;
    // Tells the owners of AX voices the engine dropped since the last frame and frees those wrappers.
    virtual void ReleaseDroppedAxVoices() = 0;
    // The engine took the wrapper's voice away: it moves from the in-use to the dropped list.
    virtual void MarkAxVoiceDropped(AxVoice* voice) = 0;
    // ORs bits into the update flags of every active voice (8 volume, 16 output mode).
    virtual void MarkAllVoicesDirty(uint32_t bits) = 0;
    virtual void UpdateVoices() = 0;
    // After the frame's mix: every active voice's volume and mix ramps end at their targets.
    virtual void FinishRamps() = 0;

    static SoundVoiceStage* Get();
    static void Install(SoundVoiceStage* stage);
};

// The channel manager.
class SoundChannelStage {
public:
    virtual ~SoundChannelStage() = default;
    virtual void UpdateAllChannels() = 0;

    static SoundChannelStage* Get();
    static void Install(SoundChannelStage* stage);
};

} // namespace mw::snd
