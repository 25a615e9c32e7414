#pragma once
// The output stage with the real voice and AX-voice pools in place of the faked voice stage: 96 voices
// and their handles over the harness's engine, as the game's start-up sets them up. Both pools are shut
// down and the stage uninstalled on the way out.
#include <cstdint>
#include <memory>

#include "mw/snd/AxVoiceManager.h"
#include "mw/snd/VoiceManager.h"
#include "support/mw/OutputStageHarness.h"

class VoicePoolHarness {
public:
    static constexpr uint32_t kVoices = AxSystem::kVoiceCount;

    VoicePoolHarness()
        : voiceMemory(new uint64_t[mw::snd::VoiceManager::GetRequiredMemSize(kVoices) / 8 + 1]),
          axVoiceMemory(new uint64_t[mw::snd::AxVoiceManager::GetRequiredMemSize(kVoices) / 8 + 1])
    {
        mw::snd::AxVoiceManager::GetInstance().Setup(
            axVoiceMemory.get(), mw::snd::AxVoiceManager::GetRequiredMemSize(kVoices));
        mw::snd::VoiceManager::GetInstance().Setup(voiceMemory.get(), mw::snd::VoiceManager::GetRequiredMemSize(kVoices));
        mw::snd::SoundVoiceStage::Install(&mw::snd::VoiceStage::GetInstance());
    }
    ~VoicePoolHarness()
    {
        mw::snd::VoiceManager::GetInstance().Shutdown();
        mw::snd::AxVoiceManager::GetInstance().Shutdown();
        mw::snd::SoundVoiceStage::Install(nullptr);
    }
    VoicePoolHarness(const VoicePoolHarness&) = delete;
    VoicePoolHarness& operator=(const VoicePoolHarness&) = delete;

    AxSystem& Engine() { return output.Engine(); }
    // One sound frame's voice steps: dropped handles told, the owners' step (the channels), voices
    // updated, ramps finished.
    void Frame(void (*owners)() = nullptr)
    {
        mw::snd::VoiceStage& stage = mw::snd::VoiceStage::GetInstance();
        stage.ReleaseDroppedAxVoices();
        if (owners != nullptr)
            owners();
        stage.UpdateVoices();
        stage.FinishRamps();
    }

    OutputStageHarness output;

private:
    std::unique_ptr<uint64_t[]> voiceMemory;
    std::unique_ptr<uint64_t[]> axVoiceMemory;
};
