#pragma once
// The voice pools of the game's start-up with the channel pool over them (one channel more than there are
// voices) as the sound frame's channel stage. The pool is shut down and the stage uninstalled on the way
// out, before the voice pools go.
#include <cstdint>
#include <memory>

#include "mw/snd/ChannelManager.h"
#include "support/mw/VoicePoolHarness.h"

class ChannelPoolHarness {
public:
    static constexpr uint32_t kChannels = VoicePoolHarness::kVoices + 1;

    ChannelPoolHarness() : memory(new uint64_t[mw::snd::ChannelManager::GetRequiredMemSize(VoicePoolHarness::kVoices) / 8 + 1])
    {
        mw::snd::ChannelManager& channels = mw::snd::ChannelManager::GetInstance();
        channels.Setup(memory.get(), mw::snd::ChannelManager::GetRequiredMemSize(VoicePoolHarness::kVoices));
        mw::snd::SoundChannelStage::Install(&channels);
    }
    ~ChannelPoolHarness()
    {
        mw::snd::ChannelManager::GetInstance().Shutdown();
        mw::snd::SoundChannelStage::Install(nullptr);
    }
    ChannelPoolHarness(const ChannelPoolHarness&) = delete;
    ChannelPoolHarness& operator=(const ChannelPoolHarness&) = delete;

    // One sound frame's channel and voice steps, in the frame's order.
    void Frame()
    {
        voices.Frame([] { mw::snd::ChannelManager::GetInstance().UpdateAll(); });
    }

    VoicePoolHarness voices;

private:
    std::unique_ptr<uint64_t[]> memory;
};
