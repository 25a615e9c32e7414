/*
 * Ties a sound instance to its own WsdPlayer and to the manager that owns it. Prepare readies the
 * player, and Shutdown ends the instance's life by giving it back.
 */
#include "mw/snd/WaveSound.h"

#include "mw/db/DbCheck.h"

namespace mw::snd {

const ut::RuntimeTypeInfo WaveSound::typeInfo = {&BasicSound::typeInfo};

WaveSound::WaveSound(SoundInstanceHome* home, int32_t priority, int32_t ambientPriority)
    : BasicSound(priority, ambientPriority), manager(home)
{
}

bool WaveSound::Prepare(const void* waveSoundBase, int32_t index, WsdPlayer::StartOffsetType startOffsetType,
    int32_t startOffset, const WsdCallback* callback, uintptr_t callbackData)
{
    MW_NOT_NULL(waveSoundBase);
    MW_NOT_NULL(callback);
    ResetParams();
    // Runs after ResetParams, so the voice out count handed over is the one in force after the
    // reset.
    player.Prepare(waveSoundBase, index, startOffsetType, startOffset, GetVoiceOutCount(), callback, callbackData);
    preparedFlag = true;
    return true;
}

void WaveSound::SetChannelPriority(int32_t priority)
{
    MW_MINMAX_ASSERT(priority, 0, 127);
    player.SetChannelPriority(priority);
}

void WaveSound::Shutdown()
{
    // The base shut-down needs a live instance, so it must come before Free.
    BasicSound::Shutdown();
    if (manager != nullptr)
        manager->Free(this); // the last touch: the instance is gone afterwards
}

void WaveSound::DetachTypedTempHandle()
{
    if (tempSpecialHandle != nullptr)
        tempSpecialHandle->DetachSound();
}

void WaveSound::OnPriorityChanged()
{
    // An instance without a manager has no one to tell about the new priority.
    if (manager != nullptr)
        manager->UpdatePriority(this);
}

} // namespace mw::snd
