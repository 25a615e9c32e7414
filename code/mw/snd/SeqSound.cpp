/*
 * Ties a sequence player to the life of one sound and to an optional background load. Setup comes
 * first, then Prepare or PrepareFromStream; both routes end in SetData, which marks the sound
 * prepared. For a streamed load the task thread leaves its result in loadedBase, loadedSize and
 * loadState, and TakePreparation picks it up later. Shutdown stops the load and gives the instance
 * back, so nothing may touch the sound after it.
 */
#include "mw/snd/SeqSound.h"

#include "mw/db/DbCheck.h"
#include "mw/snd/PlayerHeap.h"
#include "mw/snd/SeqTrack.h"
#include "mw/snd/SoundGlobalLock.h"
#include "mw/snd/TaskManager.h"

namespace mw::snd {

const ut::RuntimeTypeInfo SeqSound::typeInfo = {&BasicSound::typeInfo};

SeqSound::SeqSound(SoundInstanceHome* home, int32_t priority, int32_t ambientPriority)
    : BasicSound(priority, ambientPriority), manager(home)
{
}

SeqSound::~SeqSound()
{
    // The load task holds a pointer to this sound and reads through a stream stored inside it, so
    // neither may outlive this point.
    StopLoading();
}

int32_t SeqSound::Setup(SeqTrackAllocator* allocator, uint32_t allocTracks, SeqPlayer::NoteOnCallback* callback)
{
    MW_NOT_NULL(callback);
    // Also clears skipCount, so Setup has to come before either way of preparing, never after.
    ResetParams();
    return player.Setup(allocator, allocTracks, GetVoiceOutCount(), callback);
}

void SeqSound::Prepare(const void* seqBase, uint32_t seqSize, uint32_t offset, int32_t type, int32_t count)
{
    if (!MW_NOT_NULL(seqBase))
        return;
    startOffset = offset;
    skipType = type;
    skipCount = count;
    SetData(seqBase, seqSize);
}

void SeqSound::SetData(const void* seqBase, uint32_t seqSize)
{
    // Data first, then the skip, and the flag last, so the sound counts as prepared only with both
    // in place.
    player.SetSeqData(seqBase, seqSize, startOffset);
    if (skipCount > 0)
        player.Skip(skipType, skipCount);
    preparedFlag = true;
}

void SeqSound::PrepareFromStream(ut::FileStream* stream, uint32_t offset, int32_t type, int32_t count)
{
    if (!MW_NOT_NULL(stream))
        return;
    // Kept before anything can fail, so that Shutdown closes the stream on the early exit too.
    fileStream = stream;
    startOffset = offset;
    skipType = type;
    skipCount = count;
    // Set before the task is queued: LoadDone accepts a result only in this state, and the task
    // may finish before Enqueue returns.
    loadState.store(kLoading);
    const uint32_t size = stream->GetSize();
    PlayerHeap* heap = GetPlayerHeap();
    void* buffer = heap != nullptr ? heap->Alloc(size) : nullptr;
    if (buffer == nullptr) {
        // The instance may be gone after this call, so return without using any member; the caller
        // must not count on the sound either.
        Shutdown();
        return;
    }
    loadTask.Setup(stream, buffer, size, LoadDone, this);
    TaskManager::GetInstance().Enqueue(&loadTask, kLoadTaskPriority);
}

// Runs on the task thread, or on whichever thread takes the task out of the queue. In a cancel the
// state is already kIdle, so the late result is ignored.
void SeqSound::LoadDone(bool success, const void* seqBase, uint32_t seqSize, void* arg)
{
    auto* sound = static_cast<SeqSound*>(arg);
    sound->loadedBase = seqBase;
    sound->loadedSize = seqSize;
    // Only a load still waited for leaves its result; the store publishes base and size with it.
    int32_t expected = kLoading;
    sound->loadState.compare_exchange_strong(expected, success ? kLoaded : kFailed);
}

// True means only that the sound still exists: it is also returned while a load is running. After
// false the instance may already be destroyed.
bool SeqSound::TakePreparation()
{
    const int32_t state = loadState.load();
    if (state == kLoaded) {
        // Back to idle, so the next call does not start the sequence data again.
        loadState.store(kIdle);
        SetData(loadedBase, loadedSize);
    } else if (state == kFailed) {
        Shutdown();
        return false;
    }
    return true;
}

void SeqSound::StopLoading()
{
    // Swapping to kIdle first shuts out a result that arrives during the cancel. The stream is
    // closed only afterwards, when a cancelled task can no longer be reading from it.
    const int32_t state = loadState.exchange(kIdle);
    if (state == kLoading)
        TaskManager::GetInstance().Cancel(&loadTask); // returns once the task no longer runs
    if (fileStream != nullptr) {
        fileStream->Close();
        // The stream was constructed in fileStreamArea, so it gets a destructor call and no
        // delete. The null that follows makes a second StopLoading, as from the destructor, do
        // nothing here.
        fileStream->~FileStream();
        fileStream = nullptr;
    }
}

void SeqSound::Shutdown()
{
    StopLoading();
    BasicSound::Shutdown();
    if (manager != nullptr)
        manager->Free(this); // the last touch: the instance is gone afterwards
}

void SeqSound::ResetParams()
{
    BasicSound::ResetParams();
    skipCount = 0;
}

void SeqSound::DetachTypedTempHandle()
{
    if (tempSpecialHandle != nullptr)
        tempSpecialHandle->DetachSound();
}

void SeqSound::OnPriorityChanged()
{
    if (manager != nullptr)
        manager->UpdatePriority(this);
}

bool SeqSound::ReadVariable(int32_t varNo, int16_t* var) const
{
    if (!MW_NOT_NULL(var) || !MW_MINMAXLT_ASSERT(varNo, 0, SeqPlayer::kLocalVariableCount))
        return false;
    *var = player.IsActive() ? player.GetLocalVariable(varNo) : int16_t(-1);
    return true;
}

// Works on an inactive player too, but Setup sets the locals back to -1, so write after it.
bool SeqSound::WriteVariable(int32_t varNo, int16_t value)
{
    if (!MW_MINMAXLT_ASSERT(varNo, 0, SeqPlayer::kLocalVariableCount))
        return false;
    player.SetLocalVariable(varNo, value);
    return true;
}

bool SeqSound::ReadGlobalVariable(int32_t varNo, int16_t* var)
{
    // No player is consulted, because the table is shared by the whole process.
    if (!MW_NOT_NULL(var) || !MW_MINMAXLT_ASSERT(varNo, 0, SeqPlayer::kGlobalVariableCount))
        return false;
    *var = SeqPlayer::GetGlobalVariable(varNo);
    return true;
}

bool SeqSound::WriteGlobalVariable(int32_t varNo, int16_t value)
{
    if (!MW_MINMAXLT_ASSERT(varNo, 0, SeqPlayer::kGlobalVariableCount))
        return false;
    SeqPlayer::SetGlobalVariable(varNo, value);
    return true;
}

bool SeqSound::ReadTrackVariable(int32_t trackNo, int32_t varNo, int16_t* var) const
{
    if (!MW_NOT_NULL(var) || !MW_MINMAXLT_ASSERT(trackNo, 0, SeqPlayer::kPlayerTrackMax) ||
        !MW_MINMAXLT_ASSERT(varNo, 0, SeqTrack::kVariableCount))
        return false;
    // The cast is needed only because GetPlayerTrack is not const; the track is just read.
    const SeqTrack* track = player.IsActive() ? const_cast<SeqPlayer&>(player).GetPlayerTrack(trackNo) : nullptr;
    *var = track != nullptr ? track->GetTrackVariable(varNo) : int16_t(-1);
    return true;
}

bool SeqSound::WriteTrackVariable(int32_t trackNo, int32_t varNo, int16_t value)
{
    if (!MW_MINMAXLT_ASSERT(trackNo, 0, SeqPlayer::kPlayerTrackMax) ||
        !MW_MINMAXLT_ASSERT(varNo, 0, SeqTrack::kVariableCount))
        return false;
    // No activity test is needed: a finished player has only empty slots, which gives null here.
    SeqTrack* track = player.GetPlayerTrack(trackNo);
    if (track == nullptr)
        return false;
    track->SetTrackVariable(varNo, value);
    return true;
}

uint32_t SeqSound::GetTick() const
{
    // Skipped ticks count as well. The player keeps its counter after finishing, hence the test.
    return player.IsActive() ? player.GetTickCounter() : 0;
}

void SeqSound::SetTempoRatio(float ratio)
{
    if (MW_ASSERT_TEXT_AT(MW_HERE, ratio >= 0.0f, "tempoRatio >= 0.0f"))
        player.SetTempoRatio(ratio);
}

void SeqSound::SetChannelPriority(int32_t priority)
{
    if (MW_MINMAX_ASSERT(priority, 0, 127))
        player.SetChannelPriority(priority);
}

void SeqSound::SetTrackVolume(uint32_t trackMask, float volume)
{
    // The player does not check the volume itself, so this is where a negative one is stopped.
    if (MW_ASSERT_TEXT_AT(MW_HERE, volume >= 0.0f, "volume >= 0.0f"))
        player.SetTrackVolume(trackMask, volume);
}

void SeqSound::SetTrackPitch(uint32_t trackMask, float pitch)
{
    if (MW_ASSERT_TEXT_AT(MW_HERE, pitch >= 0.0f, "pitch >= 0.0f"))
        player.SetTrackPitch(trackMask, pitch);
}

} // namespace mw::snd
