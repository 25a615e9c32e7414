#pragma once
// What the stream player's and stream sound's tests stand on: the voice pools over an engine, a stream
// buffer pool in sample memory (blockCount blocks of poolBlock bytes), a stream file in memory, and the
// frame and load steps the tests drive themselves: loads run only when the test runs the task queue, so a
// load held back is a load the test has not run yet.
#include <cstdint>

#include "console/ax/AxSampleMemory.h"
#include "mw/snd/AxVoice.h"
#include "mw/snd/StrmBufferPool.h"
#include "mw/snd/StrmPlayer.h"
#include "mw/snd/TaskManager.h"
#include "mw/snd/Voice.h"
#include "support/mw/MemoryFileStream.h"
#include "support/mw/VoicePoolHarness.h"

class StreamRig {
public:
    StreamRig(std::vector<uint8_t> file, uint32_t poolBlock = 40960, int32_t blockCount = 4)
        : stream(std::move(file))
    {
        pool.Setup(AxAllocSampleMemory(poolBlock * uint32_t(blockCount)), poolBlock * uint32_t(blockCount), blockCount);
    }

    // Runs every queued load; how many ran.
    static int32_t RunLoads()
    {
        int32_t count = 0;
        while (mw::snd::TaskManager::GetInstance().RunNext() != nullptr)
            ++count;
        return count;
    }
    // One sound frame of the player: its step, the voices, its block tracking.
    void Frame(mw::snd::StrmPlayer& player)
    {
        player.UpdateFrame();
        voices.Frame();
        player.AfterVoiceUpdate();
    }

    // Where a voice's first engine voice reads, loops and ends, in samples of its wave.
    static mw::snd::AxVoice& Engine(mw::snd::Voice* voice, int32_t channel = 0) { return *voice->GetAxVoice(channel, 0); }
    static uint32_t SampleOf(mw::snd::Voice* voice, uint32_t address, int32_t channel = 0)
    {
        mw::snd::AxVoice& ax = Engine(voice, channel);
        return mw::snd::AxVoice::GetSampleByDspAddress(ax.GetWaveAddress(), address, ax.GetFormat());
    }
    static uint32_t LoopStart(mw::snd::Voice* voice, int32_t channel = 0)
    {
        return SampleOf(voice, Engine(voice, channel).GetLoopAddress(), channel);
    }
    // The sample after the last one played.
    static uint32_t End(mw::snd::Voice* voice, int32_t channel = 0)
    {
        return SampleOf(voice, Engine(voice, channel).GetEndAddress(), channel) + 1;
    }
    // Moves the voice's play position, as the engine's mixing would.
    static void PlayAt(mw::snd::Voice* voice, uint32_t sample)
    {
        for (int32_t c = 0; c < voice->GetChannelCount(); ++c) {
            mw::snd::AxVoice& ax = Engine(voice, c);
            const uint32_t address = mw::snd::AxVoice::GetDspAddressBySample(ax.GetWaveAddress(), sample, ax.GetFormat());
            AxPbAddress& a = ax.GetVoice()->pending.address;
            a.currentAddressHigh = uint16_t(address >> 16);
            a.currentAddressLow = uint16_t(address);
        }
    }

    VoicePoolHarness voices;
    mw::snd::StrmBufferPool pool;
    MemoryFileStream stream;
};
