#pragma once
// One note of a sequence or one wave of a wave sound, seen from its owner (a sequence track, a bank
// note-on, the wave-sound player): the note's envelope, LFO and pitch sweep, the owner's parameters, and
// the Voice that plays it. Each sound frame Update steps the envelope, LFO, sweep and silence fade and
// hands the composed parameters to the voice.
//
// Every way out of a channel (Stop, the release reaching silence, its voice ending or being taken) calls
// the owner's callback exactly once and returns the channel to the ChannelManager's pool; the owner drops
// its pointer in that callback. Everything runs under SoundGlobalLock; the voice takes the engine's lock.
#include <cstdint>

#include "mw/snd/EnvGenerator.h"
#include "mw/snd/Lfo.h"
#include "mw/snd/WaveData.h"
#include "mw/ut/LinkList.h"

namespace mw::snd {

class Voice;

class Channel {
public:
    enum Status : uint32_t { kStop = 0, kDrop = 1, kFinish = 2, kCancel = 3 };
    enum LfoTarget : uint8_t { kLfoPitch = 0, kLfoVolume = 1, kLfoPan = 2 };
    using Callback = void (*)(Channel* channel, uint32_t status, void* userData);

    static constexpr int32_t kPriorityMax = 255;
    static constexpr uint8_t kSilenceLevelMax = 255;

    // A channel with a voice of channelCount x voiceOutCount engine voices, or null: "Channel Allocation
    // failed!" when the pool is empty, silently when no voice can be had (the voice manager reported).
    static Channel* Allocate(
        int32_t channelCount, int32_t voiceOutCount, int32_t priority, Callback callback, void* userData);

    // Plays the wave from startOffset (samples); length is the owner's note length.
    void Start(const WaveData& wave, int32_t length, uint32_t startOffset);
    // Stops the voice, tells the owner kStop and returns the channel to the pool.
    void Stop();
    // Release unless ignore-note-off is set.
    void NoteOff();
    // The envelope enters release (once); the voice drops to release priority unless the priority is kept.
    // Clears pause in every case.
    void Release();
    // One sound frame.
    void Update();

    void SetSweep(float sweepPitch, int32_t sweepLength, bool autoUpdate);
    // A sweep the channel steps by itself each frame; otherwise its owner advances it.
    bool IsAutoSweep() const { return autoSweep; }
    // The counter grows by the milliseconds, up to the length.
    void AdvanceSweep(int32_t milliseconds);
    // Semitones still to glide: (length - counter) x pitch / length while the counter is below the length.
    float SweepOffset() const;

    // The fade restarts from the level reached now towards target over fadeFrames frames (0: at once).
    void SetSilence(uint8_t target, uint16_t fadeFrames);
    // The fade's level this frame: start + (target - start) x counter / length, the target once it ends.
    uint8_t GetSilenceLevel() const;

    void ClearCallback()
    {
        callback = nullptr;
        callbackData = nullptr;
    }

    // Envelope 0..127 (reported and clamped outside).
    void SetAttack(int32_t attack) { envelope.SetAttack(attack); }
    void SetHold(int32_t hold) { envelope.SetHold(hold); }
    void SetDecay(int32_t decay) { envelope.SetDecay(decay); }
    void SetSustain(int32_t sustain) { envelope.SetSustain(sustain); }
    void SetRelease(int32_t release) { envelope.SetRelease(release); }
    EnvGenerator::Status GetEnvelopeStatus() const { return envelope.GetStatus(); }
    bool IsRelease() const { return envelope.GetStatus() == EnvGenerator::kRelease; }

    void SetLfoParam(const LfoParam& param) { lfo.SetParam(param); }
    LfoParam& GetLfoParam() { return lfo.GetParam(); }
    void SetLfoTarget(LfoTarget target) { lfoTarget = target; }

    void Pause(bool flag) { pauseFlag = flag; }
    bool IsPause() const { return pauseFlag; }
    bool IsActive() const { return activeFlag; }
    void SetReleasePriorityFix(bool fix) { releasePriorityFix = fix; }
    void SetIgnoreNoteOff(bool flag) { ignoreNoteOff = flag; }

    // Owner parameters.
    void SetUserVolume(float value) { userVolume = value; }
    void SetUserPitch(float value) { userPitch = value; }
    void SetUserPan(float value) { userPan = value; }
    void SetUserSurroundPan(float value) { userSurroundPan = value; }
    // Passed to the voice plus 1.
    void SetLpfFreq(float value) { lpfFreq = value; }
    void SetRemoteFilter(int32_t value) { remoteFilter = value; }
    void SetOutputLine(int32_t lines) { outputLine = lines; }
    void SetMainOutVolume(float value) { mainOutVolume = value; }
    void SetMainSend(float value) { mainSend = value; }
    void SetFxSend(int32_t bus, float value);
    void SetRemoteOutVolume(float value) { remoteOutVolume = value; }
    void SetRemoteSend(float value) { remoteSend = value; }
    // Kept for the owner; the voice gets the remote send as its remote effect send.
    void SetRemoteFxSend(float value) { remoteFxSend = value; }
    // Semitones.
    void SetTune(float semitones) { tune = semitones; }

    // Note parameters, set at note-on.
    void SetInitVolume(float value) { initVolume = value; }
    void SetInitPan(float value) { initPan = value; }
    void SetInitSurroundPan(float value) { initSurroundPan = value; }
    void SetTuneRatio(float value) { tuneRatio = value; }
    void SetKey(int32_t value) { key = value; }
    int32_t GetKey() const { return key; }
    void SetOriginalKey(int32_t value) { originalKey = value; }
    int32_t GetLength() const { return length; }
    void SetLength(int32_t value) { length = value; }

    void SetPanMode(int32_t mode) { panMode = mode; }
    void SetPanCurve(int32_t curve) { panCurve = curve; }
    void SetKeyGroupId(int32_t id) { keyGroupId = id; }
    int32_t GetKeyGroupId() const { return keyGroupId; }

    Channel* GetNextTrackChannel() const { return nextLink; }
    void SetNextTrackChannel(Channel* channel) { nextLink = channel; }
    Voice* GetVoice() const { return voice; }

    // The manager's list link.
    ut::LinkListNode managerLink;

private:
    friend class ChannelManager;
    static void VoiceCallback(Voice* voice, uint32_t status, void* data);
    // Envelope ratio, times the LFO's volume ratio when it modulates volume.
    float EnvelopeRatio(float lfoValue) const;

    EnvGenerator envelope;
    Lfo lfo;
    uint8_t lfoTarget = kLfoPitch;
    bool pauseFlag = false;
    bool activeFlag = false;
    bool allocFlag = false;
    bool autoSweep = true;
    bool releasePriorityFix = false;
    bool ignoreNoteOff = false;
    uint8_t silenceStart = kSilenceLevelMax;
    uint8_t silenceTarget = kSilenceLevelMax;
    uint16_t silenceLength = 0;
    uint16_t silenceCounter = 0;

    float userVolume = 1.0f;
    float userPitch = 1.0f;
    float userPan = 0.0f;
    float userSurroundPan = 0.0f;
    float lpfFreq = 0.0f;
    int32_t remoteFilter = 0;
    int32_t outputLine = 1;
    float mainOutVolume = 1.0f;
    float mainSend = 0.0f;
    float fxSend[3] = {};
    float remoteOutVolume = 1.0f;
    float remoteSend = 0.0f;
    float remoteFxSend = 0.0f;
    float tune = 0.0f;

    float sweepPitch = 0.0f;
    int32_t sweepCounter = 0;
    int32_t sweepLength = 0;

    float initVolume = 1.0f;
    float initPan = 0.0f;
    float initSurroundPan = 0.0f;
    float tuneRatio = 1.0f;

    int32_t key = 60;
    int32_t originalKey = 60;
    int32_t length = 0;
    int32_t panMode = 0;
    int32_t panCurve = 0;
    int32_t keyGroupId = 0;

    Callback callback = nullptr;
    void* callbackData = nullptr;
    Voice* voice = nullptr;
    Channel* nextLink = nullptr;
};

} // namespace mw::snd
