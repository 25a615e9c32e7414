#pragma once
// The sound type of streamed sounds: a BasicSound that owns one StrmPlayer and fades each of its eight
// tracks on a ramp of its own. The archive player takes one from its stream-sound instance manager, sets
// it up with the stream buffer pool and the sound's track and channel counts, prepares it on an opened
// file stream and starts it; it goes back to the manager when it ends. The game reaches it through a
// SoundHandle or a StrmSoundHandle.
#include <cstdint>

#include "mw/snd/BasicSound.h"
#include "mw/snd/MoveValue.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundInstanceHome.h"
#include "mw/snd/StrmPlayer.h"

namespace mw::ut {
class FileStream;
}

namespace mw::snd {

class StrmBufferPool;
class StrmSound;
using StrmSoundHandle = TypedSoundHandle<StrmSound>;

class StrmSound : public BasicSound {
public:
    static const ut::RuntimeTypeInfo typeInfo;
    const ut::RuntimeTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }

    StrmSound(SoundInstanceHome* manager, int32_t priority, int32_t ambientPriority);

    // The player's set-up result (StrmPlayer::SetupResult) after the parameters are reset.
    int32_t Setup(StrmBufferPool* bufferPool, int32_t channelCount, uint16_t allocTrackFlag);
    // The player prepared on the stream (the header load queued); when that fails the player is shut down.
    bool Prepare(int32_t startOffsetType, int32_t startOffset, ut::FileStream* fileStream);
    // Tracks 0..7 whose bit is set take the volume (clamped to 0..1) at the next parameter update;
    // fadeFrames is not used.
    void SetTrackVolume(uint32_t trackBitFlag, float volume, int32_t fadeFrames);

    // BasicSound's shut-down, then the instance goes back to its manager (which destroys it).
    void Shutdown() override;
    bool IsPrepared() const override { return player.IsPrepared(); }
    bool HasTypedTempHandle() const override { return tempSpecialHandle != nullptr; }
    void DetachTypedTempHandle() override;
    // Every track starts at 0.0 and reaches 1.0 after one frame, so a stream fades in over its first frame.
    void ResetParams() override;
    BasicPlayer& GetBasicPlayer() override { return player; }
    const BasicPlayer& GetBasicPlayer() const override { return player; }
    void OnPriorityChanged() override;

    StrmPlayer& GetPlayer() { return player; }

protected:
    void StepFades() override;
    void ApplyParams() override;

private:
    friend class TypedSoundHandle<StrmSound>;

    StrmPlayer player;
    StrmSoundHandle* tempSpecialHandle = nullptr;
    SoundInstanceHome* manager;
    MoveValue<float, int32_t> trackVolume[StrmPlayer::STRM_TRACK_NUM];
};

} // namespace mw::snd
