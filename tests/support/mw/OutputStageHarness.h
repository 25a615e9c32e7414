#pragma once
// The middleware's output stage over a published audio voice engine (a fake device, passes run by the
// test), with the voice and channel stages faked into one log. On the way out everything the process-wide
// objects hold is put back as a fresh process has it: volumes and mode, the sound frame unregistered, the
// output stage shut down, the engine unpublished.
#include <string>
#include <vector>

#include "mw/snd/AxManager.h"
#include "mw/snd/SoundThread.h"
#include "support/engine/FakeAudioDevice.h"
#include "support/mw/FakeSoundStages.h"

class OutputStageHarness {
public:
    OutputStageHarness() : voices(&log), channels(&log) { mw::snd::AxManager::GetInstance().Init(); }
    ~OutputStageHarness()
    {
        mw::snd::SoundThread::GetInstance().Shutdown();
        mw::snd::AxManager& output = mw::snd::AxManager::GetInstance();
        output.SetMasterVolume(1.0f, 0);
        output.SetMainOutVolume(1.0f, 0);
        output.SetOutputMode(mw::snd::kOutputStereo);
        output.Shutdown();
    }
    OutputStageHarness(const OutputStageHarness&) = delete;
    OutputStageHarness& operator=(const OutputStageHarness&) = delete;

    AxSystem& Engine() { return *audio.engine; }

    PublishedAudioEngine audio;
    std::vector<std::string> log;
    FakeSoundVoiceStage voices;
    FakeSoundChannelStage channels;
};
