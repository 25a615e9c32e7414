#pragma once
// The sound type that plays a sequence through its own SeqPlayer. Its sequence data is either in memory
// already (Prepare) or read from the archive by a load task on the task thread (PrepareFromStream); the
// sound is prepared once the data is there and is shut down when the load fails. Instances live in the
// archive player's sequence-sound instance manager (SoundInstanceHome) and go back to it when they end.
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "mw/snd/BasicSound.h"
#include "mw/snd/SeqLoadTask.h"
#include "mw/snd/SeqPlayer.h"
#include "mw/snd/SoundHandle.h"
#include "mw/snd/SoundInstanceHome.h"

namespace mw::snd {

class SeqSound;
using SeqSoundHandle = TypedSoundHandle<SeqSound>;

class SeqSound : public BasicSound {
public:
    static const ut::RuntimeTypeInfo typeInfo;
    const ut::RuntimeTypeInfo* GetRuntimeTypeInfo() const override { return &typeInfo; }
    // Room for the file stream the archive player opens for a streamed load (GetFileStreamArea).
    static constexpr size_t kFileStreamAreaSize = 512;
    // The task queue a sequence load waits in.
    static constexpr int32_t kLoadTaskPriority = 1;

    SeqSound(SoundInstanceHome* manager, int32_t priority, int32_t ambientPriority);
    ~SeqSound() override;

    // Resets the parameters and sets the player up with this sound's voice-out count: SeqPlayer's result.
    int32_t Setup(SeqTrackAllocator* allocator, uint32_t allocTracks, SeqPlayer::NoteOnCallback* callback);
    // Sequence data already in memory: seqSize bytes from seqBase, played from startOffset after the skip.
    void Prepare(const void* seqBase, uint32_t seqSize, uint32_t startOffset, int32_t skipType, int32_t skipCount);
    // The whole stream is read into a block of the sound's player heap by the load task; the sound is
    // prepared when it succeeds and shut down when it fails or there is no heap or room. The stream (placed
    // in GetFileStreamArea) belongs to the sound from here on and is closed at shut-down.
    void PrepareFromStream(ut::FileStream* stream, uint32_t startOffset, int32_t skipType, int32_t skipCount);
    void* GetFileStreamArea() { return fileStreamArea; }
    bool IsLoading() const { return loadState.load() != kIdle; }

    // Variables: reads give -1 (and true) while the player is inactive or the track slot is empty.
    bool ReadVariable(int32_t varNo, int16_t* var) const;
    bool WriteVariable(int32_t varNo, int16_t value);
    static bool ReadGlobalVariable(int32_t varNo, int16_t* var);
    static bool WriteGlobalVariable(int32_t varNo, int16_t value);
    bool ReadTrackVariable(int32_t trackNo, int32_t varNo, int16_t* var) const;
    // False when the track slot is empty.
    bool WriteTrackVariable(int32_t trackNo, int32_t varNo, int16_t value);
    // Ticks since set-up while the player is active, else 0.
    uint32_t GetTick() const;

    void SetTempoRatio(float tempoRatio);
    void SetChannelPriority(int32_t priority);
    void SetReleasePriorityFix(bool fix) { player.SetReleasePriorityFix(fix); }
    void SetTrackMute(uint32_t trackMask, int32_t mode) { player.SetTrackMute(trackMask, mode); }
    void SetTrackMute(uint32_t trackMask, bool mute) { player.SetTrackMute(trackMask, mute); }
    void SetTrackSilence(uint32_t trackMask, bool silence, int32_t fadeTimes)
    {
        player.SetTrackSilence(trackMask, silence, fadeTimes);
    }
    void SetTrackVolume(uint32_t trackMask, float volume);
    void SetTrackPitch(uint32_t trackMask, float pitch);
    void SetTrackPan(uint32_t trackMask, float pan) { player.SetTrackPan(trackMask, pan); }
    void SetTrackSurroundPan(uint32_t trackMask, float pan) { player.SetTrackSurroundPan(trackMask, pan); }
    void SetTrackPanRange(uint32_t trackMask, float range) { player.SetTrackPanRange(trackMask, range); }
    void SetTrackLpfFreq(uint32_t trackMask, float lpf) { player.SetTrackLpfFreq(trackMask, lpf); }
    void SetTrackMainSend(uint32_t trackMask, float send) { player.SetTrackMainSend(trackMask, send); }
    void SetTrackModDepth(uint32_t trackMask, float depth) { player.SetTrackModDepth(trackMask, depth); }
    void SetTrackModSpeed(uint32_t trackMask, float speed) { player.SetTrackModSpeed(trackMask, speed); }
    void SetTrackFxSend(uint32_t trackMask, int32_t bus, float send) { player.SetTrackFxSend(trackMask, bus, send); }

    // Cancels a load still running, closes the stream, does the basic shut-down, then the instance goes
    // back to its manager (which destroys it).
    void Shutdown() override;
    void ResetParams() override;
    bool IsPrepared() const override { return preparedFlag; }
    bool HasTypedTempHandle() const override { return tempSpecialHandle != nullptr; }
    void DetachTypedTempHandle() override;
    BasicPlayer& GetBasicPlayer() override { return player; }
    const BasicPlayer& GetBasicPlayer() const override { return player; }
    void OnPriorityChanged() override;

    SeqPlayer& GetPlayer() { return player; }

protected:
    // A finished load is taken over here, on the game's side: success prepares the sound, failure shuts it
    // down (false).
    bool TakePreparation() override;

private:
    friend class TypedSoundHandle<SeqSound>;

    // Where a streamed load stands. The task thread only moves kLoading to kLoaded or kFailed; the sound
    // takes the result over under SoundGlobalLock, so a shut-down that holds the lock never waits for a task
    // that waits for it.
    enum LoadState : int32_t { kIdle, kLoading, kLoaded, kFailed };

    // The load task's result, on the task thread.
    static void LoadDone(bool success, const void* seqBase, uint32_t seqSize, void* arg);
    void SetData(const void* seqBase, uint32_t seqSize);
    // A queued or running load cancelled (returns once the task no longer runs), the stream closed.
    void StopLoading();

    SeqPlayer player;
    SeqSoundHandle* tempSpecialHandle = nullptr;
    SoundInstanceHome* manager;
    uint32_t startOffset = 0;
    int32_t skipType = SeqPlayer::kSkipTick;
    int32_t skipCount = 0;
    std::atomic<int32_t> loadState{kIdle};
    const void* loadedBase = nullptr;
    uint32_t loadedSize = 0;
    bool preparedFlag = false;
    alignas(8) unsigned char fileStreamArea[kFileStreamAreaSize];
    ut::FileStream* fileStream = nullptr;
    SeqLoadTask loadTask;
};

} // namespace mw::snd
