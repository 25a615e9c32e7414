#pragma once
// The player of one wave sound: when started it asks its provider for the wave sound's parameters, its
// first note and the wave, allocates one channel and feeds it every sound frame until the channel ends.
// It is told when the memory of its wave sound file is reused (dispose-callback list) and runs in the
// sound frame (player frame listener). Everything runs under SoundGlobalLock.
#include <cstdint>

#include "mw/snd/BasicPlayer.h"
#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/Lfo.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/WaveData.h"
#include "mw/snd/WsdFile.h"

namespace mw::snd {

class Channel;

// Where a wave sound's data comes from (the archive player's wave sound provider): the wave sound info,
// the note's info and its wave for the wave sound file, index and note; false when any is missing.
class WsdCallback {
public:
    virtual ~WsdCallback() = default;
    virtual bool GetWaveSoundData(WaveSoundInfo* info, WaveSoundNoteInfo* noteInfo, WaveData* waveData,
        const void* waveSoundData, int32_t index, int32_t noteIndex, uintptr_t callbackData) const = 0;
};

class WsdPlayer : public BasicPlayer, public DisposeCallback, public PlayerFrameListener {
public:
    enum StartOffsetType : int32_t { kStartOffsetSample = 0, kStartOffsetMillisecond = 1 };
    // The channel sits this far above the player's priority.
    static constexpr int32_t kChannelPriorityOffset = 64;

    WsdPlayer() = default;
    ~WsdPlayer() override;

    // Finishes a still-active player, resets everything, keeps the arguments, joins the dispose-callback
    // list and becomes active. Always true.
    bool Prepare(const void* waveSoundData, int32_t index, StartOffsetType startOffsetType, int32_t startOffset,
        int32_t voiceOutCount, const WsdCallback* callback, uintptr_t callbackData);

    bool Start() override;
    void Stop() override { FinishPlayer(); }
    void Pause(bool flag) override;
    bool IsActive() const override { return activeFlag; }
    bool IsStarted() const override { return startedFlag; }
    bool IsPause() const override { return pauseFlag; }

    void SetChannelPriority(int32_t priority);
    void SetReleasePriorityFix(bool fix) { releasePriorityFix = fix; }
    void SetPanRange(float range) { panRange = range; }
    LfoParam& GetLfoParam() { return lfoParam; }
    // The channel's play position in samples, -1 without a channel.
    int32_t GetPlaySamplePosition() const;
    struct WaveDataInfo {
        bool loop;
        uint32_t sampleRate;
        uint32_t loopStart;
        uint32_t loopEnd;
    };
    bool ReadWaveSoundDataInfo(WaveDataInfo* info) const;
    Channel* GetChannel() const { return channel; }

    void InvalidateData(const void* start, const void* end) override;
    void InvalidateWaveData(const void*, const void*) override {}
    void UpdateFrame() override { Update(); }
    void ShutdownFrame() override { FinishPlayer(); }

private:
    void Update();
    void StartChannel();
    void UpdateChannel();
    // Out of the frame and the dispose list, the channel (if still playing) released and forgotten.
    void FinishPlayer();
    static void ChannelCallback(Channel* channel, uint32_t status, void* player);

    bool activeFlag = false;
    bool startedFlag = false;
    bool pauseFlag = false;
    bool channelStarted = false;
    bool releasePriorityFix = false;
    float panRange = 1.0f;
    int32_t voiceOutCount = 1;
    uint8_t priority = 64;
    const WsdCallback* callback = nullptr;
    uintptr_t callbackData = 0;
    const void* waveSoundData = nullptr;
    int32_t index = 0;
    StartOffsetType startOffsetType = kStartOffsetSample;
    int32_t startOffset = 0;
    LfoParam lfoParam;
    WaveSoundInfo waveSoundInfo;
    Channel* channel = nullptr;
};

} // namespace mw::snd
