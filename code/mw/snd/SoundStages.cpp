#include "mw/snd/SoundStages.h"

#include <atomic>

namespace mw::snd {

namespace {

// Installed on the game's thread at set-up, read on the engine's thread.
std::atomic<SoundVoiceStage*> voiceStage{nullptr};
std::atomic<SoundChannelStage*> channelStage{nullptr};

} // namespace

SoundVoiceStage* SoundVoiceStage::Get()
{
    return voiceStage.load(std::memory_order_acquire);
}

void SoundVoiceStage::Install(SoundVoiceStage* stage)
{
    voiceStage.store(stage, std::memory_order_release);
}

SoundChannelStage* SoundChannelStage::Get()
{
    return channelStage.load(std::memory_order_acquire);
}

void SoundChannelStage::Install(SoundChannelStage* stage)
{
    channelStage.store(stage, std::memory_order_release);
}

} // namespace mw::snd
