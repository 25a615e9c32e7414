// The stream player's life (set-up, prepare, start, stop) and its sound-frame work: voices, parameters,
// block tracking, the stream's loop and end.
#include "mw/snd/StrmPlayer.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/StrmBufferPool.h"
#include "mw/snd/Util.h"
#include "mw/snd/Voice.h"
#include "mw/snd/VoiceManager.h"
#include "mw/ut/IOStream.h"

namespace mw::snd {

// The data load tasks are members of the player, and each starts in the free list. Stop and
// Shutdown check that all of them have come back to it.
StrmPlayer::StrmPlayer()
{
    InitLoadBufferLock();
    mStrmHeaderLoadTask.player = this;
    for (StrmDataLoadTask& task : mDataLoadTasks) {
        task.player = this;
        mFreeDataLoadTasks.PushBack(&task);
    }
}

StrmPlayer::~StrmPlayer()
{
    Shutdown();
}

int32_t StrmPlayer::Setup(StrmBufferPool* bufferPool, int32_t channelCount, uint16_t allocTrackFlag, int32_t voiceOutCount)
{
    SoundGlobalLock::Scope hold;
    if (!MW_NOT_NULL(bufferPool))
        return kSetupBufferShortage;
    // A second Setup ends the previous use first, so its voices, loads and channel blocks are
    // given up before the state is reset.
    if (mSetupFlag)
        Shutdown();
    InitParam();
    startedFlag = false;
    preparedFlag.store(false);
    pauseFlag = pauseStatus = loadWaitFlag = false;
    loopContextHold = ringContextReady = endScheduled = loadFinished = false;
    loopCounter = 0;
    mVoiceOutCount = 1;
    pendingLoadCount = 0;
    for (StrmTrack& track : mTracks)
        track = StrmTrack{};
    // No channel has a block until AllocChannelBuffers has run; the null address marks that.
    for (StrmChannel& channel : mChannels)
        channel.bufferAddress = nullptr;
    mChannelCount = std::clamp(channelCount, 0, STRM_CHANNEL_NUM);

    // Bit i of the flag turns on track i. Bits past the last track are reported once and ignored.
    mTrackCount = 0;
    for (int32_t i = 0; i < 16; ++i) {
        if ((allocTrackFlag & (1u << i)) == 0)
            continue;
        if (i >= STRM_TRACK_NUM) {
            db::ReportWarning(__FILE__, __LINE__, "Too large track index (%d). Max track index is %d.", int(i),
                int(STRM_TRACK_NUM - 1));
            break;
        }
        mTracks[i].activeFlag = true;
    }
    // The count is the highest set bit plus 1, not the number of tracks in use: 0x0005 gives 3,
    // with track 1 inactive. Loops over mTrackCount can therefore meet inactive tracks.
    for (int32_t i = 15; i >= 0; --i)
        if ((allocTrackFlag & (1u << i)) != 0) {
            mTrackCount = std::min(i + 1, STRM_TRACK_NUM);
            break;
        }
    if (mTrackCount == 0)
        return kSetupNoTrack;
    mVoiceOutCount = voiceOutCount;
    mBufferPool = bufferPool;
    if (!AllocChannelBuffers())
        return kSetupBufferShortage;
    // Set only once the buffers are there, so Prepare refuses a player whose Setup failed.
    mSetupFlag = true;
    return kSetupSuccess;
}

bool StrmPlayer::Prepare(ut::FileStream* fileStream, int32_t offsetType, int32_t offset)
{
    SoundGlobalLock::Scope hold;
    // Evaluated before the stream is tested, so both problems are reported when both are present.
    const bool setUp = MW_ASSERT(mSetupFlag);
    if (!MW_NOT_NULL(fileStream) || !setUp)
        return false;
    if (!MW_ASSERT(fileStream->CanRead()) || !MW_ASSERT(fileStream->CanSeek()))
        return false;
    // From here on the player closes the stream, in Stop. After a return of false above, the
    // stream has been neither kept nor closed.
    mFileStream = fileStream;
    startOffsetType = offsetType;
    startOffset = offset;
    // The flags are reset and the listener is linked before the task is queued, since the header
    // load may run as soon as it is in the queue.
    taskErrorFlag.store(false);
    taskCancelFlag.store(false);
    loadingDelayFlag = false;
    activeFlag = true;
    SoundThread::GetInstance().AddPlayerListener(this);
    mStrmHeaderLoadTask.fileStream = fileStream;
    mStrmHeaderLoadTask.startOffsetType = offsetType;
    mStrmHeaderLoadTask.startOffset = offset;
    TaskManager::GetInstance().Enqueue(&mStrmHeaderLoadTask, 1);
    return true;
}

void StrmPlayer::Shutdown()
{
    // Runs even for a player that was never set up, and comes before the pool pointer is dropped,
    // because the channel blocks go back to that pool.
    Stop();
    SoundGlobalLock::Scope hold;
    if (!mSetupFlag)
        return;
    mBufferPool = nullptr;
    MW_ASSERT_TEXT_AT(MW_HERE, mFreeDataLoadTasks.GetSize() == BUFFER_BLOCK_COUNT_MAX,
        "mStrmDataLoadTaskPool.Count() == BUFFER_BLOCK_COUNT_MAX");
    mSetupFlag = false;
}

// ---------------------------------------------------------------------------------------------------------
// Start and stop

bool StrmPlayer::AllocVoices()
{
    AxLock lock;
    for (StrmTrack& track : mTracks) {
        if (!track.activeFlag)
            continue;
        // The track's address goes along as callback data, which is how VoiceCallback finds the
        // track whose voice ended.
        Voice* voice = VoiceManager::GetInstance().AllocVoice(
            track.info.channelCount, mVoiceOutCount, Voice::kPriorityNoDrop, &StrmPlayer::VoiceCallback, &track);
        // Tracks handled before the failure keep their voices; Start frees them.
        if (voice == nullptr)
            return false;
        voice->SetFixedPitch(true);
        track.mVoice = voice;
    }
    return true;
}

void StrmPlayer::FreeVoices()
{
    AxLock lock;
    // Clearing the pointer makes a second call do nothing, which Stop relies on after a failed
    // Start or a finished voice.
    for (StrmTrack& track : mTracks)
        if (track.mVoice != nullptr) {
            track.mVoice->Free();
            track.mVoice = nullptr;
        }
}

StrmPlayer::StrmChannel* StrmPlayer::TrackChannel(const StrmTrack& track, int32_t index)
{
    // A track plays at most two channels. The index table comes from the file and may name a
    // channel the player does not have; callers skip the null they get for it.
    if (index < 0 || index > 1)
        return nullptr;
    const uint8_t channel = track.info.channelIndexTable[index];
    return channel < STRM_CHANNEL_NUM ? &mChannels[channel] : nullptr;
}

void StrmPlayer::SetupVoice(StrmTrack& track, uint32_t offsetInBlock, uint32_t ringSamples)
{
    Voice* voice = track.mVoice;
    // The voice sees the whole ring as one looping wave. The stream moves through it as blocks are
    // refilled, and the loop points are changed later, when the end of the stream comes near.
    WaveData wave;
    wave.format = strmInfo.format;
    wave.loop = true;
    wave.channelCount = uint32_t(voice->GetChannelCount());
    wave.sampleRate = strmInfo.sampleRate;
    wave.loopStart = 0;
    wave.loopEnd = ringSamples;
    for (int32_t c = 0; c < voice->GetChannelCount(); ++c) {
        const StrmChannel* channel = TrackChannel(track, c);
        if (channel == nullptr)
            continue;
        WaveChannelParam& param = wave.channelParam[c];
        param.dataAddr = channel->bufferAddress;
        param.adpcmParam = channel->adpcmParam;
        // The first byte of a DSP-ADPCM frame is its predictor and scale. It is taken from the
        // ring because the block at the ring's start need not be the stream's first one.
        if (channel->bufferAddress != nullptr)
            param.adpcmParam.predictorScale = *static_cast<const uint8_t*>(channel->bufferAddress);
        param.adpcmLoopParam = channel->adpcmLoopParam;
    }
    // Playback starts in ring block 0, so the offset within the block is also the offset within
    // the ring.
    voice->Setup(wave, offsetInBlock);
    voice->SetVoiceType(1);
    voice->Start();
    voice->Pause(false);
}

bool StrmPlayer::Start()
{
    SoundGlobalLock::Scope hold;
    if (!IsPrepared())
        return false;
    if (startedFlag)
        return true;
    if (!AllocVoices()) {
        FreeVoices();
        FreeChannelBuffers();
        return false;
    }
    StartPosition position;
    if (!CalcStartOffset(&position)) {
        MW_ASSERT_TEXT_AT(MW_HERE, false, "false");
        return false;
    }
    // Adds the loops already passed at the start position; the 64-bit sum is capped at INT32_MAX
    // instead of overflowing.
    loopCounter = int32_t(std::min<int64_t>(int64_t(loopCounter) + position.loopCount, INT32_MAX));
    uint32_t ringSamples = 0;
    // For 5 ring blocks of 8192 bytes this is 40960 bytes, which is 71680 samples in DSP-ADPCM.
    const uint32_t ringBytes = uint32_t(playRingLength) * strmInfo.blockSize;
    if (strmInfo.format == kSampleFormatPcm16 || strmInfo.format == kSampleFormatPcm8 ||
        strmInfo.format == kSampleFormatDspAdpcm)
        ringSamples = StrmBytesToSamples(strmInfo.format, ringBytes);
    else
        db::ReportPanic(__FILE__, __LINE__, "Invalid format\n");
    for (StrmTrack& track : mTracks)
        if (track.activeFlag && track.mVoice != nullptr) {
            AxLock lock;
            SetupVoice(track, position.offsetInBlock, ringSamples);
        }
    // AdvancePlayBlock sets the end addresses on entering the next-to-last block, which comes too
    // late for a start there or in the last block. With 10 blocks, a start in block 8 puts the
    // last block in ring block 1, and a start in block 9 puts it in ring block 0.
    if (int64_t(strmInfo.numBlocks) == int64_t(position.startBlock) + 2)
        UpdateLoopAddress(1);
    else if (int64_t(strmInfo.numBlocks) == int64_t(position.startBlock) + 1)
        UpdateLoopAddress(0);
    UpdatePauseStatus();
    startedFlag = true;
    return true;
}

void StrmPlayer::Stop()
{
    {
        SoundGlobalLock::Scope hold;
        // The voices are silenced and the frame work is unlinked first, so no further block is
        // asked for while the loads are being cancelled.
        for (StrmTrack& track : mTracks)
            if (track.activeFlag && track.mVoice != nullptr) {
                AxLock lock;
                track.mVoice->Stop();
            }
        if (activeFlag)
            SoundThread::GetInstance().RemovePlayerListener(this);
    }
    // Cancelling waits for a running load, which takes the engine lock to leave the list: no lock here.
    TaskManager& tasks = TaskManager::GetInstance();
    tasks.Cancel(&mStrmHeaderLoadTask);
    // The list is looked at afresh on each pass, since loads take themselves off it. The task
    // pointer may be used after the lock is released because the tasks are members of the player.
    for (;;) {
        StrmDataLoadTask* task;
        {
            AxLock lock;
            if (mStrmDataLoadTaskList.IsEmpty())
                break;
            task = &mStrmDataLoadTaskList.GetBack();
        }
        tasks.Cancel(task);
    }
    // Only now that no load is left: a running one still writes into the channel blocks and reads
    // from the stream closed below.
    FreeChannelBuffers();
    FreeVoices();
    {
        SoundGlobalLock::Scope hold;
        if (mFileStream != nullptr) {
            mFileStream->Close();
            mFileStream = nullptr;
        }
    }
    startedFlag = false;
    preparedFlag.store(false);
    activeFlag = false;
    MW_ASSERT_TEXT_AT(MW_HERE, mFreeDataLoadTasks.GetSize() == BUFFER_BLOCK_COUNT_MAX,
        "mStrmDataLoadTaskPool.Count() == BUFFER_BLOCK_COUNT_MAX");
}

void StrmPlayer::Pause(bool flag)
{
    SoundGlobalLock::Scope hold;
    pauseFlag = flag;
    // Pausing also raises the wait flag, which UpdateFrame clears once no data load is
    // outstanding. A resume that comes earlier stays silent until then, and one that comes later
    // takes effect at once.
    if (flag)
        loadWaitFlag = true;
    UpdatePauseStatus();
}

void StrmPlayer::UpdatePauseStatus()
{
    const bool pause = loadWaitFlag || pauseFlag;
    // The voices are touched only when the combined state of the two reasons changes, so ending
    // one reason while the other holds does not let sound through.
    if (pause == pauseStatus)
        return;
    AxLock lock;
    for (StrmTrack& track : mTracks)
        if (track.mVoice != nullptr && track.mVoice->IsPause() != pause)
            track.mVoice->Pause(pause);
    pauseStatus = pause;
}

// ---------------------------------------------------------------------------------------------------------
// Queries and track settings

int32_t StrmPlayer::GetPlaySamplePosition() const
{
    // -1 means no stream is active; 0 means one is, but it is not prepared or has no voice yet.
    if (!activeFlag || !mTracks[0].activeFlag)
        return -1;
    if (!IsPrepared() || mTracks[0].mVoice == nullptr)
        return 0;
    // The voice counts samples within the ring, so the distance between file block and ring block
    // is added. With 14336 samples per block, file block 7 in ring block 2 and a voice at 30000,
    // the result is 30000 + 5 * 14336 = 101680.
    const int64_t position = int64_t(mTracks[0].mVoice->GetPlayPosition()) +
        (int64_t(playFileBlock) - playRingIndex) * int64_t(strmInfo.blockSamples);
    return int32_t(std::clamp<int64_t>(position, INT32_MIN, INT32_MAX));
}

bool StrmPlayer::ReadStreamLoopInfo(LoopInfo* info) const
{
    // The stream's values are there only once the header has been loaded, hence the test for
    // prepared.
    if (!IsPrepared() || !MW_NOT_NULL(info))
        return false;
    *info = {strmInfo.loopFlag, strmInfo.sampleRate, strmInfo.loopStart, strmInfo.loopEnd};
    return true;
}

int32_t StrmPlayer::GetBufferingPercent() const
{
    if (!activeFlag || !mTracks[0].activeFlag)
        return 0;
    // Until the stream is prepared, this is the share of the first loads that are done: 1 left of
    // 4 gives 75.
    if (!IsPrepared())
        return loadAheadCount > 0 ? (loadAheadCount - initialLoadCounter) * 100 / loadAheadCount : 0;
    const int32_t span = loadAheadCount - 1;
    if (span <= 0 || mTracks[0].mVoice == nullptr || strmInfo.blockSamples == 0)
        return 0;
    // How far the voice is past the start of the block last tracked; a block or more means
    // AfterVoiceUpdate has yet to catch up.
    const int64_t inRing =
        int64_t(mTracks[0].mVoice->GetPlayPosition()) - int64_t(strmInfo.blockSamples) * playRingIndex;
    int32_t issued;
    {
        AxLock lock;
        issued = mStrmDataLoadTaskList.GetSize();
    }
    // With loadAheadCount 5 the span is 4, and one load still open gives (4 - 0 - 1) * 100 / 4 =
    // 75. The value can drop below 0 when playback runs ahead, so it is clamped.
    const int64_t percent = (span - inRing / strmInfo.blockSamples - issued) * 100 / span;
    return int32_t(std::clamp<int64_t>(percent, 0, INT32_MAX));
}

void StrmPlayer::SetTrackVolume(uint32_t trackBitFlag, float volume)
{
    // Only stored here; UpdateVoiceParams applies it to the voice in the next frame. Tracks at or
    // past mTrackCount are ignored.
    AxLock lock;
    for (int32_t i = 0; i < mTrackCount; ++i)
        if ((trackBitFlag & (1u << i)) != 0)
            mTracks[i].volume = volume;
}

void StrmPlayer::SetTrackPan(uint32_t trackBitFlag, float pan)
{
    // Stored like the volume, and later added to the player's pan and the file's pan.
    AxLock lock;
    for (int32_t i = 0; i < mTrackCount; ++i)
        if ((trackBitFlag & (1u << i)) != 0)
            mTracks[i].pan = pan;
}

StrmPlayer::StrmTrack* StrmPlayer::GetPlayerTrack(int32_t index)
{
    return index >= 0 && index < STRM_TRACK_NUM ? &mTracks[index] : nullptr;
}

StrmPlayer::StrmChannel* StrmPlayer::GetPlayerChannel(StrmTrack* track, int32_t index)
{
    return track != nullptr ? TrackChannel(*track, index) : nullptr;
}

// Stores the decoder state for ring block 0, which AdvancePlayBlock uses for the next wrap, and
// returns how many channels were taken. Other formats have no such state and give 0.
int32_t StrmPlayer::SetAdpcmLoopContext(int32_t count, const uint16_t* predictorScales)
{
    if (strmInfo.format != kSampleFormatDspAdpcm || predictorScales == nullptr)
        return 0;
    const int32_t n = std::clamp(count, 0, STRM_CHANNEL_NUM);
    // The scales and the ready flag change under one lock, the same one AdvancePlayBlock reads
    // them under, so it cannot see the flag with half of the scales.
    AxLock lock;
    for (int32_t c = 0; c < n; ++c)
        mChannels[c].adpcmPredScale = predictorScales[c];
    ringContextReady = true;
    return n;
}

// ---------------------------------------------------------------------------------------------------------
// Sound frame

void StrmPlayer::UpdateFrame()
{
    // A load that fails because it was cancelled does not count as an error. The return after Stop
    // matters: the voices are gone by then.
    if (taskErrorFlag.load() && !taskCancelFlag.load()) {
        db::ReportWarning(__FILE__, __LINE__, "Task error is occured.");
        Stop();
        return;
    }
    // VoiceCallback clears a track's voice when it ends or is taken away. One missing voice stops
    // the whole stream, so the other tracks do not play on alone. Before Start no track has a
    // voice, so startedFlag is tested first.
    if (startedFlag)
        for (const StrmTrack& track : mTracks)
            if (track.activeFlag && track.mVoice == nullptr) {
                Stop();
                return;
            }
    if (loadWaitFlag) {
        bool idle;
        {
            AxLock lock;
            idle = mStrmDataLoadTaskList.IsEmpty();
        }
        if (idle) {
            loadWaitFlag = false;
            UpdatePauseStatus();
        }
    }
    // The delay was noticed by AfterVoiceUpdate in an earlier frame; it is reported once here and
    // forgotten.
    if (loadingDelayFlag) {
        db::ReportWarning(__FILE__, __LINE__, "Pause stream because of loading delay.");
        loadingDelayFlag = false;
    }
    for (StrmTrack& track : mTracks)
        if (track.mVoice != nullptr)
            UpdateVoiceParams(track);
}

void StrmPlayer::UpdateVoiceParams(StrmTrack& track)
{
    // Held from the null test to the last setter, because VoiceCallback clears the pointer under
    // the same lock.
    AxLock lock;
    Voice* voice = track.mVoice;
    if (voice == nullptr)
        return;
    // The file's 0 to 127, the player's volume and the track's are multiplied: 127, 0.5 and 0.5
    // give 0.25.
    voice->SetVolume(ClampFloat(float(track.info.volume) / 127.0f * volume * track.volume, 0.0f, 1.0f));
    voice->SetPitch(pitch);
    const int32_t infoPan = track.info.pan;
    // Maps 0 to -1, 64 to 0 and 127 to 1. The lower side has one step more than the upper, so 1
    // and 2 share the value -62/63.
    const float filePan = float(infoPan <= 1 ? infoPan - 63 : infoPan - 64) / 63.0f;
    voice->SetPan(pan + filePan + track.pan);
    voice->SetSurroundPan(surroundPan);
    voice->SetLpfFreq(lpfFreq + 1.0f);
    voice->SetRemoteFilter(std::clamp(remoteFilter, 0, 127));
    voice->SetOutputLine(outputLineFlag);
    voice->SetMainOutVolume(Clamp01(mainOutVolume));
    voice->SetMainSend(mainSend);
    for (int32_t bus = 0; bus < kBusCount; ++bus)
        voice->SetFxSend(bus, Clamp01(fxSend[bus]));
    voice->SetRemoteOutVolume(0, Clamp01(remoteOutVolume[0]));
    voice->SetRemoteSend(0, remoteSend[0]);
    voice->SetRemoteFxSend(0, Clamp01(remoteFxSend[0]));
    for (int32_t voiceOutIndex = 0; voiceOutIndex < mVoiceOutCount; ++voiceOutIndex) {
        if (!MW_MINMAX_ASSERT(voiceOutIndex, 0, kVoiceOutCount) || voiceOutIndex >= kVoiceOutCount)
            return;
        // Handed over only when it differs from what the voice holds, so unchanged outputs are not
        // set again in every frame.
        if (memcmp(&voice->GetVoiceOutParam(voiceOutIndex), &voiceOutParam[voiceOutIndex], sizeof(VoiceOutParam)) != 0)
            voice->SetVoiceOutParam(voiceOutIndex, voiceOutParam[voiceOutIndex]);
    }
}

void StrmPlayer::AfterVoiceUpdate()
{
    // Once the end is scheduled no further block is needed, and during a load wait the voices are
    // paused, so tracking rests in both cases.
    if (!startedFlag || !mTracks[0].activeFlag || mTracks[0].mVoice == nullptr || endScheduled || loadWaitFlag)
        return;
    // The ring block the voice is in now. The file header check refuses a blockSamples of 0, so
    // the division is defined.
    const int32_t played = int32_t(mTracks[0].mVoice->GetPlayPosition() / strmInfo.blockSamples);
    if (played == playRingIndex)
        return;
    // A position outside the ring (a voice past its end) never matches: one ring's worth of blocks at most.
    for (int32_t step = 0; step < ringSize; ++step) {
        bool idle;
        int32_t pending;
        {
            AxLock lock;
            idle = mStrmDataLoadTaskList.IsEmpty();
            pending = pendingLoadCount;
        }
        // Too few filled blocks are left ahead of the voice: with loadAheadCount 5, 3 pending
        // loads are enough to pause. The block is not advanced here, so the same step is taken
        // again after UpdateFrame has ended the wait.
        if (!idle && pending >= loadAheadCount - 2) {
            loadingDelayFlag = true;
            loadWaitFlag = true;
            UpdatePauseStatus();
            return;
        }
        // One step for each block boundary crossed, each asking for one load, so a voice that
        // crossed two blocks since the last frame also gets two loads.
        AdvancePlayBlock();
        IssueDataLoad();
        if (playRingIndex == played)
            return;
    }
}

// Callers hold the engine lock, as VoiceCallback may otherwise clear a voice during the walk. A
// return inside the visitor skips only that voice.
template <typename Visit>
void StrmPlayer::ForEachVoice(Visit visit)
{
    for (StrmTrack& track : mTracks)
        if (track.mVoice != nullptr)
            visit(track, *track.mVoice);
}

void StrmPlayer::SetLoopOnVoices(uint32_t loopStartSample, uint32_t loopEndSample)
{
    // Held over all voices, so the tracks get their new loop points together. Both positions are
    // samples counted from the start of each channel's own buffer.
    AxLock lock;
    ForEachVoice([&](StrmTrack& track, Voice& voice) {
        for (int32_t c = 0; c < voice.GetChannelCount(); ++c)
            if (const StrmChannel* channel = TrackChannel(track, c)) {
                voice.SetLoopStart(c, channel->bufferAddress, loopStartSample);
                voice.SetLoopEnd(c, channel->bufferAddress, loopEndSample);
            }
        voice.SetLoopOn();
    });
}

void StrmPlayer::AdvancePlayBlock()
{
    const uint32_t samples = strmInfo.blockSamples;
    // Past the stream's last block: playback is now in the loop start block. UpdateLoopAddress had
    // narrowed the voices' loop to jump there, so the loop over the whole ring is put back.
    if (++playFileBlock > lastBlockIndex) {
        if (strmInfo.loopFlag) {
            playFileBlock = loopStartBlock;
            if (loopCounter < INT32_MAX)
                ++loopCounter;
            SetLoopOnVoices(0, uint32_t(playRingLength) * samples);
        } else {
            MW_ASSERT_TEXT_AT(MW_HERE, false, "false");
        }
    }
    // The play side takes over the loader's ring length only at the wrap, when no block of the old
    // round is still to be played.
    if (++playRingIndex >= playRingLength) {
        playRingLength = loadRingLength;
        playRingIndex = 0;
        SetLoopOnVoices(0, uint32_t(playRingLength) * samples);
    }
    if (playRingIndex == playRingLength - 1) {
        // Entering the ring's last block: at the wrap the decoder takes the state of ring block 0.
        AxLock lock;
        // Skipped when the stream's own loop happens at this wrap: UpdateLoopAddress has then set
        // the loop state from the file, which must not be overwritten.
        if (!loopContextHold && ringContextReady && strmInfo.format == kSampleFormatDspAdpcm)
            ForEachVoice([&](StrmTrack& track, Voice& voice) {
                for (int32_t c = 0; c < voice.GetChannelCount(); ++c)
                    if (const StrmChannel* channel = TrackChannel(track, c)) {
                        const AdpcmLoopParam context = {channel->adpcmPredScale, 0, 0};
                        voice.SetAdpcmLoop(c, &context);
                    }
                voice.SetVoiceType(1);
            });
        // Both flags serve a single wrap; the next one needs a new call of SetAdpcmLoopContext.
        loopContextHold = false;
        ringContextReady = false;
    }
    // Done one block ahead, so the addresses are in place before the voices reach the last block.
    if (playFileBlock + 1 == lastBlockIndex)
        UpdateLoopAddress(playRingIndex + 1);
}

void StrmPlayer::UpdateLoopAddress(int32_t lastBlockRingIndex)
{
    const uint32_t samples = strmInfo.blockSamples;
    const int32_t at = lastBlockRingIndex;
    // With the last block in ring block 3, 14336 samples per block and 1000 in the last one, this
    // is 43008 + 1000 = 44008.
    const uint32_t endSample = uint32_t(at) * samples + strmInfo.lastBlockSamples;
    if (!strmInfo.loopFlag) {
        AxLock lock;
        ForEachVoice([&](StrmTrack& track, Voice& voice) {
            for (int32_t c = 0; c < voice.GetChannelCount(); ++c)
                if (const StrmChannel* channel = TrackChannel(track, c))
                    voice.EndAtSample(c, channel->bufferAddress, endSample);
        });
        // Ends the block tracking in AfterVoiceUpdate. The voices then finish by themselves,
        // VoiceCallback clears them, and the next UpdateFrame stops the player.
        endScheduled = true;
        return;
    }
    // SetLoopOnVoices takes the lock again inside this one, so the lock has to nest. Holding it
    // here keeps the loop points and the decoder state set below together.
    AxLock lock;
    // The voices jump to the ring block after the last one. In a ring of 5, a last block at 3
    // leads to 4, and one at 4 leads to 0.
    const int32_t loopRing = at + 1 < playRingLength ? at + 1 : at - playRingLength + 1;
    SetLoopOnVoices(uint32_t(loopRing) * samples, endSample);
    if (strmInfo.format != kSampleFormatDspAdpcm)
        return;
    ForEachVoice([&](StrmTrack& track, Voice& voice) {
        if (!MW_ASSERT_TEXT_AT(MW_HERE, voice.IsActive(), "IsActive()") || voice.GetFormat() != kSampleFormatDspAdpcm)
            return;
        // This jump goes to the stream's loop start, so the voice gets the file's loop state with
        // its histories and type 0. The plain ring wrap uses type 1 and histories of 0.
        voice.SetVoiceType(0);
        for (int32_t c = 0; c < voice.GetChannelCount(); ++c)
            if (const StrmChannel* channel = TrackChannel(track, c))
                voice.SetAdpcmLoop(c, &channel->adpcmLoopParam);
    });
    // The last block is also the ring's last, so loop and wrap coincide. The flag stops
    // AdvancePlayBlock from replacing the file's loop state when it enters that block.
    if (at == playRingLength - 1)
        loopContextHold = true;
}

void StrmPlayer::VoiceCallback(Voice* voice, uint32_t status, void* data)
{
    // The same lock guards the other places that use a track's voice, so the pointer does not
    // vanish in the middle of their work.
    AxLock lock;
    auto* track = static_cast<StrmTrack*>(data);
    if (!MW_NOT_NULL(track))
        return;
    MW_ASSERT_TEXT_AT(MW_HERE, track->mVoice == voice, "track->mVoice == voice");
    switch (status) {
    case Voice::kFinished:
    case Voice::kCanceled:
        // A finished or cancelled voice still belongs to the track and is freed here. A dropped
        // one is only forgotten.
        voice->Free();
        track->mVoice = nullptr;
        break;
    case Voice::kDropVoice:
    case Voice::kDropDsp: track->mVoice = nullptr; break;
    default: db::ReportPanic(__FILE__, __LINE__, "Unknown Voice callback status %d", int(status)); break;
    }
}

} // namespace mw::snd
