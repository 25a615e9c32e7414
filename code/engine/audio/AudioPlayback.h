#pragma once
// A play of a clip with the engine's sound manager, reached through its handle. Callers set it up and
// play, pause, resume or stop it from any one thread; the audio loop carries the requests out on a player
// of its own for each play. State, volume and the stored settings read back at once: a request the loop
// has not yet performed shows as requested (serial pairs tell which requests are done).
#include <cstdint>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/AudioVoicePlayer.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/RefCounted.h"

class AudioClip;
class AudioEffect;

class AudioPlayback final : public RefCounted, public SoundSource {
public:
    // Requested states, and the voice states the loop reports (kAudioVoice...).
    static constexpr uint32_t kStop = 0;
    static constexpr uint32_t kPlay = 1;
    static constexpr uint32_t kPause = 2;

    AudioPlayback(AudioClip* clip, AudioPlaybackHandle* owner);

    // ---- Caller side (posted by the manager's rule) -------------------------------------------------------
    void Play();
    void Stop();
    void Pause();
    void Resume();
    // SetVolume (volume, fade seconds) is SoundSource's.
    void SetVolumeAndPan(float volume, float pan);
    void SetPan(float value);
    void SetPitch(float value);
    void SetPosition(const AudioVector3& value);
    void SetVelocity(const AudioVector3& value);
    // Stored normalised (0 for a vector of length 1e-6 or less).
    void SetDirection(const AudioVector3& value);
    // The voice's speaker gains become {left, right, 0...}.
    void SetChannelGains(float left, float right);
    void SetLoopCount(int32_t count);
    void SetEffect(AudioEffect* effect);

    // The requested state until the loop has carried out the last play, stop, pause or resume.
    uint32_t GetState() const;
    // The requested volume until the loop has applied it, then the current one.
    float Volume() const;
    uint32_t CommandSerial() const { return commandSerial; }
    uint32_t ExecutedSerial() const { return executedSerial; }
    float Pan() const { return pan; }
    float Pitch() const { return pitch; }
    AudioVector3 Direction() const { return direction; }
    int32_t LoopCount() const { return loopCount; }

    // ---- Loop side --------------------------------------------------------------------------------------
    // A new player for the play; started, the playback joins the manager's playing list; refused, state 0.
    void StartOnLoop(const AudioPlayParams& params);
    // Stops the voice, drops the player, leaves the playing list; state and counters 0.
    void StopNow();
    // The volume fade, the voice's update and refills; stops when the last buffer comes back or the voice
    // fails. Tells the state callback when the state changed.
    void Update(float seconds);
    void ApplyVolume(float volume, float fadeTime, uint32_t requestCount) override;
    void ApplyVoiceParameters();
    // The handle let go: the state record forgets its owner and the play stops.
    void ReleaseByHandle();

    AudioVoicePlayer* Player() const { return player.Get(); }
    uint32_t LoopState() const { return state; }
    uint64_t BytesQueued() const { return bytesQueued; }
    uint64_t SamplesPlayed() const { return samplesPlayed; }
    float CurrentVolume() const { return currentVolume; }
    const AudioPlaybackStateRecord& StateRecord() const { return stateRecord; }

    // Playing-list links (the manager's).
    AudioPlayback* NextPlaying() const { return next; }
    AudioPlayback* PreviousPlaying() const { return previous; }
    bool IsPlayingListed() const { return listed; }
    void LinkAfter(AudioPlayback* before)
    {
        previous = before;
        listed = true;
    }
    void LinkNext(AudioPlayback* after) { next = after; }
    void Unlink()
    {
        next = previous = nullptr;
        listed = false;
    }

private:
    ~AudioPlayback() override;
    // Counts a play, stop, pause or resume and posts it; the loop records it as executed.
    template <typename Work>
    void Command(uint32_t requested, Work work);
    void SetState(uint32_t newState);

    RefPtr<AudioClip> clip;
    AudioPlayback* next = nullptr;
    AudioPlayback* previous = nullptr;
    bool listed = false;
    uint32_t appliedVolumeSerial = 0;
    uint32_t requestedState = kStop;
    uint32_t commandSerial = 0;
    uint32_t executedSerial = 0;
    int32_t loopCount;
    RefPtr<AudioVoicePlayer> player;
    uint32_t state = kAudioVoiceStopped;
    uint64_t bytesQueued = 0;
    uint64_t samplesPlayed = 0;
    float currentVolume = 1.0f;
    float targetVolume = 1.0f;
    float fadeLeft = 0.0f;
    float pitch = 1.0f;
    float pan = 0.0f;
    AudioVector3 position = {0, 0, 0};
    AudioVector3 velocity = {0, 0, 0};
    AudioVector3 direction = {0, 0, 0};
    RefPtr<AudioEffect> effect;
    AudioPlaybackStateRecord stateRecord;
};

// The caller's hold on a playback: made with its playback; letting it go stops the play on the loop.
class AudioPlaybackHandle final : public RefCounted {
public:
    explicit AudioPlaybackHandle(AudioClip* clip);
    AudioPlayback* Playback() const { return playback.Get(); }

private:
    ~AudioPlaybackHandle() override;

    RefPtr<AudioPlayback> playback;
};
