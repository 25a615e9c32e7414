#pragma once
// The sound type that plays one wave sound of a wave sound file through its own WsdPlayer. Instances
// live in the archive player's wave-sound instance manager (SoundInstanceHome) and go back to it when
// they end. The game reaches one through a SoundHandle or a WaveSoundHandle.
#include <cstdint>

#include "mw/snd/BasicSound.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundInstanceHome.h"
#include "mw/snd/WsdPlayer.h"

namespace mw::snd {

class WaveSound;
using WaveSoundHandle = TypedSoundHandle<WaveSound>;

class WaveSound : public BasicSound {
public:
    static const ut::RuntimeTypeInfo typeInfo;
    const ut::RuntimeTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }

    WaveSound(SoundInstanceHome* manager, int32_t priority, int32_t ambientPriority);

    // Resets the parameters and prepares the player (finishing one still active). Always true.
    bool Prepare(const void* waveSoundBase, int32_t index, WsdPlayer::StartOffsetType startOffsetType,
        int32_t startOffset, const WsdCallback* callback, uintptr_t callbackData);
    void SetChannelPriority(int32_t priority);
    void SetReleasePriorityFix(bool fix) { player.SetReleasePriorityFix(fix); }

    // BasicSound's shut-down, then the instance goes back to its manager (which destroys it).
    void Shutdown() override;
    bool IsPrepared() const override { return preparedFlag; }
    bool HasTypedTempHandle() const override { return tempSpecialHandle != nullptr; }
    void DetachTypedTempHandle() override;
    BasicPlayer& GetBasicPlayer() override { return player; }
    const BasicPlayer& GetBasicPlayer() const override { return player; }
    void OnPriorityChanged() override;

    WsdPlayer& GetPlayer() { return player; }

private:
    friend class TypedSoundHandle<WaveSound>;

    WsdPlayer player;
    WaveSoundHandle* tempSpecialHandle = nullptr;
    SoundInstanceHome* manager;
    bool preparedFlag = false;
};

} // namespace mw::snd
