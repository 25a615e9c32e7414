#pragma once
// Plays one stream file from an open file stream while the file is read block by block. Each channel
// has a ring of blocks in a block of the archive player's stream buffer; load tasks on the task thread
// fill the ring ahead of playback, each track (one or two channels) plays on one voice looping over its
// rings, and the sound frame follows the play position, issuing one load per block consumed. The
// stream's own loop and end are set on the voices when the last file block enters the ring. When loads
// fall behind, the voices pause until every issued load has run.
//
// Threads: the game thread sets up, prepares, starts, stops and pauses (under SoundGlobalLock); the task
// thread reads the header and the data blocks (under the load-buffer lock, shared by every stream player);
// the sound frame runs UpdateFrame, AfterVoiceUpdate and the voice callbacks. The engine lock guards the
// task list, the task pool, the buffer pool and every voice.
#include <atomic>
#include <cstdint>

#include "mw/snd/BasicPlayer.h"
#include "mw/snd/SoundThread.h"
#include "mw/snd/StrmFile.h"
#include "mw/snd/TaskManager.h"
#include "mw/ut/LinkList.h"

namespace mw::ut {
class FileStream;
}

namespace mw::snd {

class StrmBufferPool;
class Voice;

class StrmPlayer : public BasicPlayer, public PlayerFrameListener {
public:
    static constexpr int32_t STRM_TRACK_NUM = StrmFile::kTrackMax;
    static constexpr int32_t STRM_CHANNEL_NUM = StrmFile::kChannelMax;
    static constexpr int32_t BUFFER_BLOCK_COUNT_MAX = 32;
    static constexpr uint32_t LOAD_BUFFER_SIZE = 0x4000;

    enum StartOffsetType : int32_t { kStartOffsetSample = 0, kStartOffsetMillisecond = 1 };
    enum SetupResult : int32_t { kSetupSuccess = 0, kSetupBufferShortage = 1, kSetupNoTrack = 2 };

    struct StrmChannel {
        void* bufferAddress = nullptr;
        AdpcmParam adpcmParam = {};
        AdpcmLoopParam adpcmLoopParam = {};
        // The first byte of the block last loaded at ring index 0: the decoder's state when the ring wraps.
        uint16_t adpcmPredScale = 0;
    };

    struct StrmTrack {
        bool activeFlag = false;
        Voice* mVoice = nullptr;
        StrmTrackInfo info;
        float volume = 1.0f;
        float pan = 0.0f;
    };

    struct LoopInfo {
        bool loopFlag;
        uint32_t sampleRate;
        uint32_t loopStart;
        uint32_t loopEnd;
    };

    StrmPlayer();
    ~StrmPlayer() override;

    // Takes a ring block for each of min(channelCount, 16) channels and activates the tracks of the set
    // bits of allocTrackFlag (bits above 7 are reported and end the scan).
    int32_t Setup(StrmBufferPool* bufferPool, int32_t channelCount, uint16_t allocTrackFlag, int32_t voiceOutCount);
    // Queues the header load; the player is active from here. Always true.
    bool Prepare(ut::FileStream* fileStream, int32_t startOffsetType, int32_t startOffset);
    // Stop, then gives up the pool and its tasks.
    void Shutdown();

    bool Start() override;
    void Stop() override;
    void Pause(bool flag) override;
    bool IsActive() const override { return activeFlag; }
    bool IsStarted() const override { return startedFlag; }
    bool IsPause() const override { return pauseFlag; }
    bool IsPrepared() const { return preparedFlag.load(std::memory_order_acquire); }

    // The play position in samples from the stream's start (within its current pass), -1 when inactive
    // or without track 0, 0 before prepared.
    int32_t GetPlaySamplePosition() const;
    bool ReadStreamLoopInfo(LoopInfo* info) const;
    int32_t GetBufferingPercent() const;
    void SetTrackVolume(uint32_t trackBitFlag, float volume);
    void SetTrackPan(uint32_t trackBitFlag, float pan);
    StrmTrack* GetPlayerTrack(int32_t index);
    StrmChannel* GetPlayerChannel(StrmTrack* track, int32_t index);
    // DSP-ADPCM only: the predictor/scale of ring block 0 for up to 16 channels; how many were taken.
    int32_t SetAdpcmLoopContext(int32_t count, const uint16_t* predictorScales);

    // PlayerFrameListener
    void UpdateFrame() override;
    void AfterVoiceUpdate() override;
    void ShutdownFrame() override { Stop(); }

    static void VoiceCallback(Voice* voice, uint32_t status, void* track);

    // What the ring set-up chose, for the archive player's debugging and the tests.
    int32_t GetRingSize() const { return ringSize; }
    int32_t GetLoadAheadCount() const { return loadAheadCount; }
    int32_t GetPlayRingLength() const { return playRingLength; }
    int32_t GetLoopCounter() const { return loopCounter; }
    bool IsEndScheduled() const { return endScheduled; }
    int32_t GetTrackCount() const { return mTrackCount; }
    int32_t GetChannelCount() const { return mChannelCount; }
    const StrmInfo& GetStrmInfo() const { return strmInfo; }

private:
    class StrmHeaderLoadTask : public Task {
    public:
        void Run() override;
        void RequestStop() override;

        StrmPlayer* player = nullptr;
        ut::FileStream* fileStream = nullptr;
        int32_t startOffsetType = kStartOffsetSample;
        int32_t startOffset = 0;
    };

    class StrmDataLoadTask : public Task {
    public:
        void Run() override;
        void OnDequeued() override;
        void RequestStop() override;

        StrmPlayer* player = nullptr;
        ut::FileStream* fileStream = nullptr;
        uint32_t loadSize = 0;
        uint32_t offset = 0;
        uint32_t blockSize = 0;
        int32_t bufferBlockIndex = 0;
        bool needUpdateAdpcmLoop = false;
        ut::LinkListNode playerLink;
    };
    using DataLoadTaskList = ut::TypedLinkList<StrmDataLoadTask, MW_LINK_OFFSET(StrmDataLoadTask, playerLink)>;

    struct StartPosition {
        int32_t startBlock;
        uint32_t offsetInBlock;
        int32_t loopCount;
    };

    // Loads (StrmPlayerLoad.cpp), on the task thread.
    bool LoadHeader(ut::FileStream* fileStream, int32_t startOffsetType, int32_t startOffset);
    bool LoadStreamData(StrmDataLoadTask& task);
    bool SetupRing();
    void IssueDataLoad();
    // The task leaves the list and returns to the pool; a task that ran also lowers the pending count.
    void ReleaseDataLoadTask(StrmDataLoadTask* task, bool ran);
    bool CalcStartOffset(StartPosition* position) const;
    // Ring length of a pass that starts at file block `block`: one more block when the stream's loop
    // point would otherwise fall inside the last ring block.
    int32_t CalcLoadRingLength(int32_t block) const;
    bool AllocChannelBuffers();
    void FreeChannelBuffers();
    static void InitLoadBufferLock();

    // Playback (StrmPlayer.cpp), in the sound frame.
    bool AllocVoices();
    void FreeVoices();
    void SetupVoice(StrmTrack& track, uint32_t offsetInBlock, uint32_t ringSamples);
    void UpdateVoiceParams(StrmTrack& track);
    void AdvancePlayBlock();
    void UpdateLoopAddress(int32_t lastBlockRingIndex);
    void SetLoopOnVoices(uint32_t loopStartSample, uint32_t loopEndSample);
    void UpdatePauseStatus();
    StrmChannel* TrackChannel(const StrmTrack& track, int32_t index);
    template <typename Visit>
    void ForEachVoice(Visit visit);

    bool mSetupFlag = false;
    bool activeFlag = false;
    bool startedFlag = false;
    std::atomic<bool> preparedFlag{false};
    std::atomic<bool> taskErrorFlag{false};
    std::atomic<bool> taskCancelFlag{false};
    bool loadingDelayFlag = false;
    bool pauseFlag = false;
    bool pauseStatus = false;
    bool loadWaitFlag = false;
    bool loopContextHold = false;
    bool ringContextReady = false;
    bool endScheduled = false;
    bool loadFinished = false;
    bool buffersAllocated = false;

    StrmInfo strmInfo;
    int32_t loopCounter = 0;
    int32_t initialLoadCounter = 0;
    int32_t ringSize = 0;
    int32_t loadAheadCount = 0;
    uint32_t ringBlockSize = 0;
    int32_t loadRingLength = 0;
    int32_t loadRingIndex = 0;
    int32_t loadFileBlock = 0;
    int32_t playRingLength = 0;
    int32_t playRingIndex = 0;
    int32_t playFileBlock = 0;
    int32_t loopStartBlock = 0;
    int32_t lastBlockIndex = 0;
    int32_t pendingLoadCount = 0;
    int32_t startOffsetType = kStartOffsetSample;
    int32_t startOffset = 0;

    StrmHeaderLoadTask mStrmHeaderLoadTask;
    // Issued tasks, and the free ones: every task of the pool is in exactly one of the two lists.
    DataLoadTaskList mStrmDataLoadTaskList;
    DataLoadTaskList mFreeDataLoadTasks;
    StrmDataLoadTask mDataLoadTasks[BUFFER_BLOCK_COUNT_MAX];

    StrmBufferPool* mBufferPool = nullptr;
    ut::FileStream* mFileStream = nullptr;
    int32_t mTrackCount = 0;
    int32_t mChannelCount = 0;
    int32_t mVoiceOutCount = 1;
    StrmChannel mChannels[STRM_CHANNEL_NUM];
    StrmTrack mTracks[STRM_TRACK_NUM];
};

} // namespace mw::snd
