// The stream player's loads on the task thread: the header, the ring set-up and the data blocks.
#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "engine/core/CriticalSection.h"
#include "mw/db/DbCheck.h"
#include "mw/snd/AxLock.h"
#include "mw/snd/StrmBufferPool.h"
#include "mw/snd/StrmPlayer.h"
#include "mw/ut/IOStream.h"

namespace mw::snd {

namespace {

// Every stream player reads through one load buffer, held under its lock for a whole read. The lock is
// made once and never destroyed: a load may still hold it while the process ends.
CriticalSection& LoadBufferLock()
{
    static CriticalSection* lock = new CriticalSection;
    return *lock;
}

// Holds either the file header or the blocks of up to two channels, so its contents last only as
// long as the load-buffer lock is held. At 0x4000 bytes, a pair of channels fits up to 0x2000
// bytes each.
alignas(32) uint8_t loadBuffer[StrmPlayer::LOAD_BUFFER_SIZE];

void CancelStream(ut::FileStream* stream)
{
    if (stream == nullptr || !stream->CanCancel())
        return;
    if (stream->CanAsync())
        stream->CancelAsync(nullptr, nullptr);
    else
        stream->Cancel();
}

} // namespace

void StrmPlayer::InitLoadBufferLock()
{
    // The first call constructs the lock; later calls find it already made and change nothing.
    LoadBufferLock();
}

// ---------------------------------------------------------------------------------------------------------
// Tasks

void StrmPlayer::StrmHeaderLoadTask::Run()
{
    if (!MW_NOT_NULL(player))
        return;
    // Run has no result to return, so a failed load is passed on only through the atomic error
    // flag.
    if (!player->LoadHeader(fileStream, startOffsetType, startOffset))
        player->taskErrorFlag.store(true);
}

void StrmPlayer::StrmHeaderLoadTask::RequestStop()
{
    // The flag goes up before the stream is cancelled, so it is already set when a cancelled read
    // returns short.
    if (player != nullptr)
        player->taskCancelFlag.store(true);
    CancelStream(fileStream);
}

void StrmPlayer::StrmDataLoadTask::Run()
{
    if (!MW_NOT_NULL(player))
        return;
    // A failed load still falls through to the release below, otherwise the task would stay in the
    // issued list and the pending count would never come down.
    if (!player->LoadStreamData(*this))
        player->taskErrorFlag.store(true);
    player->ReleaseDataLoadTask(this, true); // the last touch of the task
}

void StrmPlayer::StrmDataLoadTask::OnDequeued()
{
    if (player != nullptr)
        player->ReleaseDataLoadTask(this, false);
}

void StrmPlayer::StrmDataLoadTask::RequestStop()
{
    if (player != nullptr)
        player->taskCancelFlag.store(true);
    CancelStream(fileStream);
}

void StrmPlayer::ReleaseDataLoadTask(StrmDataLoadTask* task, bool ran)
{
    // One lock covers both list moves and the count, because loads are issued and released from
    // different threads.
    AxLock lock;
    mStrmDataLoadTaskList.Erase(task);
    mFreeDataLoadTasks.PushBack(task);
    if (ran)
        --pendingLoadCount;
}

// ---------------------------------------------------------------------------------------------------------
// Header

bool StrmPlayer::LoadHeader(ut::FileStream* fileStream, int32_t offsetType, int32_t offset)
{
    if (!MW_NOT_NULL(fileStream))
        return false;
    // Held until the function returns, not just for the header read. Data loads need the same
    // lock, so none can lower initialLoadCounter while the loop below is still raising it;
    // otherwise the first block could take it from 1 to 0 and mark the player prepared too early.
    CriticalSectionLock hold(&LoadBufferLock());
    // CalcStartOffset reads these two members, so they must be set before it is called here and in
    // SetupRing.
    startOffsetType = offsetType;
    startOffset = offset;
    StrmFileLoader loader(*fileStream);
    if (!loader.LoadFileHeader(loadBuffer, sizeof loadBuffer) || !loader.ReadStrmInfo(&strmInfo))
        return false;
    // A count of zero means none was chosen beforehand, so the file's own count is used, capped at
    // the number of channel slots.
    if (mChannelCount == 0)
        mChannelCount = std::min(strmInfo.channelCount, STRM_CHANNEL_NUM);
    MW_ASSERT_TEXT_AT(MW_HERE, mTrackCount == std::min(loader.GetTrackCount(), STRM_TRACK_NUM),
        "mTrackCount == ut::Min( loader.GetTrackCount(), STRM_TRACK_NUM )");
    MW_ASSERT_TEXT_AT(MW_HERE, mChannelCount == std::min(loader.GetChannelCount(), STRM_CHANNEL_NUM),
        "mChannelCount == ut::Min( loader.GetChannelCount(), STRM_CHANNEL_NUM )");

    // A track the player plays must have its info and name channels the player has rings for.
    for (int32_t i = 0; i < mTrackCount; ++i) {
        StrmTrack& track = mTracks[i];
        if (!track.activeFlag)
            continue;
        if (!loader.ReadStrmTrackInfo(&track.info, i))
            return false;
        const int32_t played = std::min(track.info.channelCount, 2);
        // These indices pick entries of mChannels, and only the first mChannelCount of those get a
        // ring. A track uses at most two channels, so further table entries are not checked.
        for (int32_t c = 0; c < played; ++c)
            if (track.info.channelIndexTable[c] >= mChannelCount) {
                db::ReportPanic(__FILE__, __LINE__, "strm track %d plays channel %d of %d", int(i),
                    int(track.info.channelIndexTable[c]), int(mChannelCount));
                return false;
            }
    }

    if (strmInfo.format == kSampleFormatDspAdpcm) {
        for (int32_t c = 0; c < mChannelCount; ++c)
            if (!loader.ReadAdpcmInfo(&mChannels[c].adpcmParam, &mChannels[c].adpcmLoopParam, c))
                return false;
        StartPosition position;
        // A start position that can't be resolved is not handled here: SetupRing repeats the
        // calculation below and fails the load.
        if (offset != 0 && CalcStartOffset(&position)) {
            // The history at the start of the block playback starts in (after any loops skipped).
            int16_t yn1[STRM_CHANNEL_NUM] = {};
            int16_t yn2[STRM_CHANNEL_NUM] = {};
            if (!loader.ReadAdpcBlockData(yn1, yn2, uint32_t(position.startBlock), strmInfo.channelCount))
                return false;
            for (int32_t c = 0; c < mChannelCount; ++c) {
                mChannels[c].adpcmParam.history1 = uint16_t(yn1[c]);
                mChannels[c].adpcmParam.history2 = uint16_t(yn2[c]);
            }
        }
    }
    if (!SetupRing())
        return false;

    initialLoadCounter = 0;
    for (int32_t i = 0; i < loadAheadCount; ++i) {
        {
            AxLock lock;
            ++initialLoadCounter;
        }
        IssueDataLoad();
        // Without this break, a short stream would raise the counter for a load that is never
        // queued, and the player would never become prepared. With loadAheadCount 4 and three
        // unlooped blocks, the third call sets loadFinished and the counter stays at 3.
        if (loadFinished)
            break;
    }
    if (strmInfo.numBlocks <= 2 && !strmInfo.loopFlag)
        UpdateLoopAddress(int32_t(strmInfo.numBlocks) - 1);
    return true;
}

// Turns the requested start into a file block, folding positions past the loop end back into the
// loop. Returns false for zero-sized blocks, and for a start at or past loopEnd when there is no
// usable loop.
bool StrmPlayer::CalcStartOffset(StartPosition* position) const
{
    const StrmInfo& info = strmInfo;
    if (info.blockSamples == 0)
        return false;
    const int64_t value = std::max(startOffset, 0);
    // Widened to 64 bits before the multiplication, so long times don't overflow: 1500 ms at 32000
    // Hz gives 48000 samples.
    uint64_t offset = startOffsetType == kStartOffsetMillisecond ? uint64_t(value) * info.sampleRate / 1000 : uint64_t(value);
    uint64_t loops = 0;
    if (offset >= info.loopEnd) {
        if (!info.loopFlag || info.loopEnd <= info.loopStart)
            return false;
        const uint64_t length = info.loopEnd - info.loopStart;
        // With loopStart 1000, loopEnd 5000 and offset 13500, the excess is 8500 and the length
        // 4000, so loops is 2 + 1 = 3 and the offset becomes 1000 + 500 = 1500.
        loops = (offset - info.loopEnd) / length + 1;
        offset = info.loopStart + (offset - info.loopEnd) % length;
    }
    position->startBlock = int32_t(offset / info.blockSamples);
    position->offsetInBlock = info.format == kSampleFormatDspAdpcm ? uint32_t(offset % info.blockSamples) : 0;
    position->loopCount = int32_t(std::min<uint64_t>(loops, INT32_MAX));
    return true;
}

int32_t StrmPlayer::CalcLoadRingLength(int32_t block) const
{
    const int64_t loopBlocks = int64_t(lastBlockIndex) - loopStartBlock + 1;
    const int64_t distance = int64_t(loadAheadCount) + block - lastBlockIndex;
    // With loadAheadCount 4, loopStartBlock 2 and lastBlockIndex 6, a pass starting at block 2 has
    // distance 0. Four slots would hold blocks 2 to 5 and push block 6 to index 0 of the next
    // pass; a fifth slot keeps it at the end of this one. The first test also avoids a modulo by
    // zero.
    return loopBlocks > 0 && distance % loopBlocks == 0 ? loadAheadCount + 1 : loadAheadCount;
}

bool StrmPlayer::SetupRing()
{
    StartPosition position;
    if (!CalcStartOffset(&position))
        return false;
    if (!MW_NOT_NULL(mBufferPool))
        return false;
    // CalcStartOffset has already rejected a blockSamples of zero, so this division is valid.
    loopStartBlock = int32_t(strmInfo.loopStart / strmInfo.blockSamples);
    lastBlockIndex = int32_t(strmInfo.numBlocks) - 1;
    ringBlockSize = strmInfo.blockSize;
    if (strmInfo.blockSize > StrmFile::kBlockSizeMax) {
        db::ReportWarning(__FILE__, __LINE__, "Too large stream data block size.");
        return false;
    }
    const uint32_t blocks = strmInfo.blockSize != 0 ? mBufferPool->GetBlockSize() / strmInfo.blockSize : 0;
    // A ring needs at least four blocks. A stream block size of zero gives zero blocks and leaves
    // here too.
    if (blocks <= 3) {
        db::ReportWarning(__FILE__, __LINE__, "Too small stream buffer size.");
        return false;
    }
    // The cap equals the number of task objects in mDataLoadTasks.
    ringSize = int32_t(std::min<uint32_t>(blocks, BUFFER_BLOCK_COUNT_MAX));
    // One slot is held back so that CalcLoadRingLength can lengthen a pass by one block and still
    // fit the channel's buffer.
    loadAheadCount = ringSize - 1;
    playFileBlock = loadFileBlock = position.startBlock;
    loadRingIndex = 0;
    playRingIndex = 0;
    loadFinished = endScheduled = loopContextHold = ringContextReady = false;
    // Must come after loopStartBlock, lastBlockIndex and loadAheadCount are set, since the
    // calculation reads all three.
    playRingLength = loadRingLength = CalcLoadRingLength(position.startBlock);
    // AllocChannelBuffers takes this lock again, so the engine lock has to be re-entrant. Rings
    // left from an earlier set-up are reused.
    AxLock lock;
    return buffersAllocated || AllocChannelBuffers();
}

// ---------------------------------------------------------------------------------------------------------
// Data blocks

void StrmPlayer::IssueDataLoad()
{
    {
        AxLock lock;
        ++pendingLoadCount;
    }
    if (loadFinished)
        return;
    const uint32_t block = uint32_t(loadFileBlock);
    const uint32_t size = int32_t(block) < lastBlockIndex ? strmInfo.blockSize : strmInfo.lastBlockPaddedSize;
    // Every block before this one is full-sized, and the stride counts all the file's channels,
    // even those not played. With two channels, blockSize 0x2000, blockHeaderOffset 0x20 and
    // dataOffset 0x1000, block 3 lies at 0x1000 + 3 * 0x4020 = 0xD060.
    const uint64_t offset = strmInfo.dataOffset +
        uint64_t(block) * (uint64_t(strmInfo.channelCount) * strmInfo.blockSize + strmInfo.blockHeaderOffset);
    const uint32_t loadSize = uint32_t(strmInfo.channelCount) * size + strmInfo.blockHeaderOffset;
    MW_ALIGNED_AT(MW_HERE, size, 32, "blockSize");
    MW_ALIGNED_AT(MW_HERE, loadSize, 32, "loadSize");
    MW_ALIGNED_AT(MW_HERE, offset, 32, "loadOffset");

    StrmDataLoadTask* task = nullptr;
    {
        AxLock lock;
        if (!mFreeDataLoadTasks.IsEmpty()) {
            task = &mFreeDataLoadTasks.GetFront();
            mFreeDataLoadTasks.Erase(task);
        }
    }
    if (!MW_NOT_NULL(task))
        return;
    task->player = this;
    task->fileStream = mFileStream;
    task->loadSize = loadSize;
    // An offset too large for the field is clamped rather than wrapped, so LoadStreamData rejects
    // it instead of reading from the wrong place.
    task->offset = offset > UINT32_MAX ? UINT32_MAX : uint32_t(offset);
    task->blockSize = size;
    task->bufferBlockIndex = loadRingIndex;
    task->needUpdateAdpcmLoop = loadRingIndex == 0 && strmInfo.format == kSampleFormatDspAdpcm;
    {
        AxLock lock;
        // The task must be in the list before it is queued, because it may run at once and
        // ReleaseDataLoadTask erases it from there.
        mStrmDataLoadTaskList.PushBack(task);
    }
    // Queued outside the engine lock: a cancel tells a dequeued task under the task manager's lock, and
    // the task takes the engine lock to leave the list.
    TaskManager::GetInstance().Enqueue(task, startedFlag ? 2 : 1);

    // With loopStartBlock 2 and lastBlockIndex 6, a looping stream loads 5, 6, 2, 3 and so on.
    if (++loadFileBlock > lastBlockIndex) {
        if (!strmInfo.loopFlag) {
            loadFinished = true;
            return;
        }
        loadFileBlock = loopStartBlock;
    }
    // Each pass gets its length from the file block it starts with, so loadFileBlock must have
    // been advanced first.
    if (++loadRingIndex >= loadRingLength) {
        loadRingIndex = 0;
        loadRingLength = CalcLoadRingLength(loadFileBlock);
    }
}

bool StrmPlayer::LoadStreamData(StrmDataLoadTask& task)
{
    if (!MW_NOT_NULL_TEXT_AT(MW_HERE, task.fileStream, "fileStream"))
        return false;
    MW_ALIGNED_AT(MW_HERE, task.offset, 32, "offset");
    MW_ALIGNED_AT(MW_HERE, task.blockSize, 32, "blockSize");
    // A block never holds more than the ring block it goes to (the file's checks keep it so).
    if (task.blockSize > ringBlockSize)
        return false;
    CriticalSectionLock hold(&LoadBufferLock());
    uint64_t offset = uint64_t(task.offset) + strmInfo.blockHeaderOffset;
    uint8_t firstBytes[STRM_CHANNEL_NUM] = {};
    // Channels are read in pairs to fit the load buffer: five channels take reads of 2, 2 and 1. A
    // failure part-way leaves earlier channels already copied, but the block is not counted as
    // loaded.
    for (int32_t c = 0; c < mChannelCount; c += 2) {
        const int32_t group = std::min(2, mChannelCount - c);
        const uint32_t size = uint32_t(group) * task.blockSize;
        if (!MW_ASSERT(size <= LOAD_BUFFER_SIZE) || offset > INT32_MAX)
            return false;
        task.fileStream->Seek(int32_t(offset), 0);
        // A short read, such as one cut off by a cancel, counts as a failure.
        if (task.fileStream->Read(loadBuffer, size) != int32_t(size))
            return false;
        for (int32_t k = 0; k < group; ++k) {
            auto* ring = static_cast<uint8_t*>(mChannels[c + k].bufferAddress);
            if (ring == nullptr)
                return false;
            // The ring is stepped by the full block size and the load buffer by this block's own
            // size, which can be smaller for the last file block.
            memcpy(ring + uint32_t(task.bufferBlockIndex) * ringBlockSize, loadBuffer + k * task.blockSize,
                task.blockSize);
            // Kept aside because the next pair overwrites the load buffer; the values are
            // published together once every channel has loaded.
            firstBytes[c + k] = loadBuffer[k * task.blockSize];
        }
        offset += size;
    }
    // Taken while the load-buffer lock is held, the same order as in LoadHeader. Taking the two in
    // the opposite order elsewhere could deadlock.
    AxLock lock;
    if (task.needUpdateAdpcmLoop && strmInfo.format == kSampleFormatDspAdpcm) {
        for (int32_t c = 0; c < mChannelCount; ++c)
            mChannels[c].adpcmPredScale = firstBytes[c];
        ringContextReady = true;
    }
    // The last of the initial loads marks the player prepared. The release store pairs with the
    // acquire in IsPrepared, so a thread that sees true also sees the stream info and ring data
    // written before it.
    if (!preparedFlag.load(std::memory_order_relaxed) && --initialLoadCounter == 0)
        preparedFlag.store(true, std::memory_order_release);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Ring buffers

bool StrmPlayer::AllocChannelBuffers()
{
    AxLock lock;
    // All or nothing: if one channel gets no block, those already taken go back to the pool and
    // buffersAllocated stays false.
    for (int32_t c = 0; c < mChannelCount; ++c) {
        mChannels[c].bufferAddress = mBufferPool != nullptr ? mBufferPool->Alloc() : nullptr;
        if (mChannels[c].bufferAddress == nullptr) {
            FreeChannelBuffers();
            return false;
        }
    }
    buffersAllocated = true;
    return true;
}

void StrmPlayer::FreeChannelBuffers()
{
    AxLock lock;
    // Walks every slot rather than the first mChannelCount, and clears each address, so it works
    // after a partial allocation and a second call frees nothing twice.
    for (StrmChannel& channel : mChannels)
        if (channel.bufferAddress != nullptr) {
            if (mBufferPool != nullptr)
                mBufferPool->Free(channel.bufferAddress);
            channel.bufferAddress = nullptr;
        }
    buffersAllocated = false;
}

} // namespace mw::snd
