#pragma once
// The voice and channel stages of the sound frame, recording their calls into one log (shared by both
// when given the same one) so that tests see the frame's order. Installed for as long as they live.
#include <cstdint>
#include <string>
#include <vector>

#include "mw/snd/AxVoice.h"
#include "mw/snd/SoundStages.h"
#include "mw/snd/Util.h"

class FakeSoundVoiceStage : public mw::snd::SoundVoiceStage {
public:
    explicit FakeSoundVoiceStage(std::vector<std::string>* log) : log(log) { Install(this); }
    ~FakeSoundVoiceStage() override { Install(nullptr); }

    void ReleaseDroppedAxVoices() override { log->push_back("release dropped"); }
    void MarkAxVoiceDropped(mw::snd::AxVoice* voice) override
    {
        dropped.push_back(voice);
        log->push_back("dropped");
    }
    void MarkAllVoicesDirty(uint32_t bits) override { log->push_back("dirty " + std::to_string(bits)); }
    // The shared random state as the voices see it.
    void UpdateVoices() override { log->push_back("update voices " + std::to_string(mw::snd::Util::GetRandomSeed())); }
    void FinishRamps() override { log->push_back("finish ramps"); }

    std::vector<mw::snd::AxVoice*> dropped;

private:
    std::vector<std::string>* log;
};

class FakeSoundChannelStage : public mw::snd::SoundChannelStage {
public:
    explicit FakeSoundChannelStage(std::vector<std::string>* log) : log(log) { Install(this); }
    ~FakeSoundChannelStage() override { Install(nullptr); }

    void UpdateAllChannels() override
    {
        log->push_back("update channels " + std::to_string(mw::snd::Util::GetRandomSeed()));
    }

private:
    std::vector<std::string>* log;
};
