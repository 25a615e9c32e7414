/*
 * Joins a stream player to the life of a basic sound. Setup resets the parameters and hands the
 * player its buffer pool, channels and tracks; Prepare then gives it the opened stream. Track
 * volumes wait in trackVolume until StepFades advances the ramps and ApplyParams passes their
 * values to the player. Shutdown gives the instance up, so it has to be the last call on it.
 */
#include "mw/snd/StrmSound.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/Util.h"

namespace mw::snd {

const ut::RuntimeTypeInfo StrmSound::typeInfo = {&BasicSound::typeInfo};

StrmSound::StrmSound(SoundInstanceHome* home, int32_t priority, int32_t ambientPriority)
    : BasicSound(priority, ambientPriority), manager(home)
{
}

int32_t StrmSound::Setup(StrmBufferPool* bufferPool, int32_t channelCount, uint16_t allocTrackFlag)
{
    if (!MW_NOT_NULL(bufferPool))
        return StrmPlayer::kSetupBufferShortage;
    ResetParams();
    return player.Setup(bufferPool, channelCount, allocTrackFlag, GetVoiceOutCount());
}

bool StrmSound::Prepare(int32_t startOffsetType, int32_t startOffset, ut::FileStream* fileStream)
{
    if (player.Prepare(fileStream, startOffsetType, startOffset))
        return true;
    player.Shutdown();
    return false;
}

void StrmSound::SetTrackVolume(uint32_t trackBitFlag, float volume, int32_t)
{
    AxLock lock;
    // Bit i selects track i: a flag of 0x05 sets tracks 0 and 2 and leaves the others on their
    // ramps.
    for (int32_t i = 0; i < StrmPlayer::STRM_TRACK_NUM; ++i)
        if ((trackBitFlag & (1u << i)) != 0)
            trackVolume[i].SetTarget(ClampFloat(volume, 0.0f, 1.0f), 0);
}

void StrmSound::Shutdown()
{
    BasicSound::Shutdown();
    if (manager != nullptr)
        manager->Free(this); // the last touch: the instance is gone afterwards
}

void StrmSound::DetachTypedTempHandle()
{
    if (tempSpecialHandle != nullptr)
        tempSpecialHandle->DetachSound();
}

void StrmSound::ResetParams()
{
    BasicSound::ResetParams();
    for (MoveValue<float, int32_t>& ramp : trackVolume) {
        ramp = MoveValue<float, int32_t>(0.0f);
        ramp.SetTarget(1.0f, 1);
    }
}

void StrmSound::OnPriorityChanged()
{
    if (manager != nullptr)
        manager->UpdatePriority(this);
}

void StrmSound::StepFades()
{
    BasicSound::StepFades();
    for (MoveValue<float, int32_t>& ramp : trackVolume)
        ramp.Update();
}

void StrmSound::ApplyParams()
{
    BasicSound::ApplyParams();
    AxLock lock;
    // Each track goes out under a mask of its own single bit, track 3 as 8, since every track has
    // its own volume.
    for (int32_t i = 0; i < StrmPlayer::STRM_TRACK_NUM; ++i)
        player.SetTrackVolume(1u << i, trackVolume[i].GetValue());
}

} // namespace mw::snd
