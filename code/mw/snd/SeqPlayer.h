#pragma once
// Plays a sequence: up to 16 tracks from a track allocator, run at the sequence tempo once per 5 ms sound
// frame, with the player's local variables and the process-wide global ones, and the tracks' channel
// parameters pushed every frame. While started it is a player of the sound frame; while set up it is
// told when sound data memory is reused and finishes when its sequence lies there.
//
// The basic player's output parameters (volume, pitch, pan, sends, voice outs), which the owning sound
// writes every frame, reach the tracks through GetChannelParams together with the player's own pan range,
// release-priority fix and voice-out count.
#include <cstdint>

#include "mw/snd/BasicPlayer.h"
#include "mw/snd/DisposeCallbackManager.h"
#include "mw/snd/SeqTrackPlayer.h"
#include "mw/snd/SoundThread.h"

namespace mw::snd {

class SeqTrackAllocator;

class SeqPlayer : public BasicPlayer, public SeqTrackPlayer, public DisposeCallback, public PlayerFrameListener {
public:
    static constexpr int32_t kPlayerTrackMax = 16;
    static constexpr int32_t kLocalVariableCount = 16;
    static constexpr int32_t kGlobalVariableCount = 16;
    // Ticks a frame of skipping parses at most; the rest waits for the next frame.
    static constexpr int32_t kSkipTicksPerFrame = 768;
    static constexpr float kFrameMilliseconds = 5.0f;

    enum SetupResult { kSetupSuccess = 0, kSetupTrackShortage = 1 };
    enum SkipType { kSkipTick = 0, kSkipMillisecond = 1 };

    // Turns a note into a channel: the archive player's note-on with the bank's instruments.
    class NoteOnCallback {
    public:
        virtual Channel* NoteOn(SeqPlayer* player, int32_t bankNo, const NoteOnInfo& info) = 0;

    protected:
        ~NoteOnCallback() = default;
    };

    SeqPlayer() = default;
    ~SeqPlayer() override;

    // Finishes what the player did, then takes a track for every bit of allocTracks (slot i for bit i).
    // kSetupTrackShortage, inactive, when the allocator cannot give as many.
    int32_t Setup(SeqTrackAllocator* allocator, uint32_t allocTracks, int32_t voiceOutCount, NoteOnCallback* callback);
    // Track 0 plays size bytes of sequence data at base from offset.
    void SetSeqData(const void* base, uint32_t size, uint32_t offset);
    // Ticks (kSkipTick) or milliseconds (kSkipMillisecond) to run through without notes.
    void Skip(int32_t type, int32_t count);

    // Joins the sound frame. Always true.
    bool Start() override;
    void Stop() override;
    void Pause(bool flag) override;
    bool IsActive() const override { return activeFlag; }
    bool IsStarted() const override { return startedFlag; }
    bool IsPause() const override { return pauseFlag; }

    void SetTempoRatio(float tempoRatio);
    void SetChannelPriority(int32_t priority);
    void SetReleasePriorityFix(bool fix) { releasePriorityFix = fix; }
    void SetPanRange(float range) { panRange = range; }
    uint32_t GetTickCounter() const { return tickCounter; }

    void SetLocalVariable(int32_t varNo, int16_t value);
    int16_t GetLocalVariable(int32_t varNo) const;
    static void SetGlobalVariable(int32_t varNo, int16_t value);
    static int16_t GetGlobalVariable(int32_t varNo);

    SeqTrack* GetPlayerTrack(int32_t trackNo) override;
    void SetPlayerTrack(int32_t trackNo, SeqTrack* track);
    void CloseTrack(int32_t trackNo);

    // Each operation applies to every existing track whose bit is set in trackMask (bits 0..15).
    void SetTrackMute(uint32_t trackMask, int32_t mode);
    void SetTrackMute(uint32_t trackMask, bool mute) { SetTrackMute(trackMask, mute ? 3 : 0); }
    void SetTrackSilence(uint32_t trackMask, bool silence, int32_t fadeTimes);
    void SetTrackVolume(uint32_t trackMask, float volume);
    void SetTrackPitch(uint32_t trackMask, float pitch);
    void SetTrackPan(uint32_t trackMask, float pan);
    void SetTrackSurroundPan(uint32_t trackMask, float surroundPan);
    void SetTrackPanRange(uint32_t trackMask, float panRange);
    void SetTrackLpfFreq(uint32_t trackMask, float lpfFreq);
    void SetTrackMainSend(uint32_t trackMask, float send);
    void SetTrackModDepth(uint32_t trackMask, float depth);
    void SetTrackModSpeed(uint32_t trackMask, float speed);
    void SetTrackFxSend(uint32_t trackMask, int32_t bus, float send);

    // The frame's work: skip, or the ticks due at the tempo unless paused; then the channel parameters.
    void Update();

    // SeqTrackPlayer
    SeqParams& GetSeqParams() override { return seqParams; }
    // The basic player's output parameters as they stand now (valid until the next call).
    const ChannelParams& GetChannelParams() const override;
    // Locals 0..15, globals 16..31, none for 32; beyond is reported.
    int16_t* GetVariablePtr(int32_t varNo) override;
    Channel* NoteOn(int32_t bankNo, const NoteOnInfo& info) override;
    void ChannelDropped(Channel*) override {}

    // DisposeCallback: finishes when a track's sequence data lies in [start, end].
    void InvalidateData(const void* start, const void* end) override;
    void InvalidateWaveData(const void*, const void*) override {}

    // PlayerFrameListener
    void UpdateFrame() override { Update(); }
    void ShutdownFrame() override { Stop(); }

private:
    float TicksPerMillisecond() const;
    // One tick of every track; true when no track is left active.
    bool ParseNextTick(bool doNoteOn);
    void UpdateTick();
    void SkipTick();
    void UpdateChannelParam();
    // Finishing: off the sound frame and the dispose list, every slot closed.
    void Finish();
    template <typename Operation>
    void ForEachTrack(uint32_t trackMask, Operation&& operation);
    static int16_t* GlobalVariables();

    bool activeFlag = false;
    bool startedFlag = false;
    bool pauseFlag = false;
    float tempoRatio = 1.0f;
    float tickFraction = 0.0f;
    uint32_t skipTickCounter = 0;
    float skipTimeCounter = 0.0f;
    bool releasePriorityFix = false; // kept by Setup: the archive player sets it after each set-up
    float panRange = 1.0f;
    int32_t voiceOutCount = 1;
    SeqParams seqParams;
    mutable ChannelParams channelParams;
    NoteOnCallback* noteOnCallback = nullptr;
    SeqTrackAllocator* trackAllocator = nullptr;
    SeqTrack* tracks[kPlayerTrackMax] = {};
    int16_t localVariable[kLocalVariableCount];
    uint32_t tickCounter = 0;
};

} // namespace mw::snd
