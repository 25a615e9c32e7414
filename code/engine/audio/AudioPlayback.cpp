/*
 * Carries a caller's requests for one sound to the audio loop and reports back on them. Setters
 * store the value for the caller, then post work that holds a reference, so the playback lives
 * until the work has run. On the loop, StartOnLoop makes a player and joins the manager's list,
 * Update fades, refills and watches for the end, and StopNow undoes the start. Serials counted at
 * the request and recorded once it is done let GetState and Volume choose between the requested
 * and the real value.
 */
#include "engine/audio/AudioPlayback.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEffect.h"

namespace {

void CopyVector(const AudioVector3& from, float (&to)[3])
{
    to[0] = from.x;
    to[1] = from.y;
    to[2] = from.z;
}

CommandLoop* ManagerLoop()
{
    AudioSystem* manager = AudioSystem::Instance();
    return manager != nullptr ? manager->Loop() : nullptr;
}

} // namespace

// The clip must not be null: its loop count is read here as the starting value.
AudioPlayback::AudioPlayback(AudioClip* clip, AudioPlaybackHandle* owner)
    : SoundSource(ManagerLoop()), clip(clip), loopCount(clip->LoopCount()),
      stateRecord{owner, kAudioVoiceStopped, kAudioVoiceStopped}
{
}

AudioPlayback::~AudioPlayback() = default;

template <typename Work>
void AudioPlayback::Command(uint32_t requested, Work work)
{
    // After Play and Stop the count is 2; while only Play has run, executedSerial is 1 and
    // GetState still answers kStop.
    const uint32_t serial = ++commandSerial;
    requestedState = requested;
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, serial, work] {
        // The work comes first: with the serial recorded earlier, GetState would fall back to a
        // state the work has not set yet.
        work(*self);
        self->executedSerial = serial;
    });
}

void AudioPlayback::Play()
{
    // The settings are copied at the time of the call; a setter called later posts its own change,
    // which reaches the player this play creates.
    AudioPlayParams params;
    params.loopCount = loopCount;
    params.volume = Volume();
    params.pitch = pitch;
    params.pan = pan;
    CopyVector(position, params.position);
    CopyVector(velocity, params.velocity);
    CopyVector(direction, params.direction);
    RefPtr<AudioEffect> heldEffect = effect;
    Command(kPlay, [params, heldEffect](AudioPlayback& p) {
        // Captured values are const inside the lambda, so the effect goes into a copy; heldEffect
        // keeps it alive until the start.
        AudioPlayParams started = params;
        started.effect = heldEffect.Get();
        p.StartOnLoop(started);
    });
}

void AudioPlayback::Stop()
{
    Command(kStop, [](AudioPlayback& p) { p.StopNow(); });
}

void AudioPlayback::Pause()
{
    Command(kPause, [](AudioPlayback& p) {
        if (p.player) {
            p.player->Voice()->Pause();
            // Written without SetState; the next Update compares it with the state record and
            // tells the callback.
            p.state = p.player->Voice()->State();
        }
    });
}

void AudioPlayback::Resume()
{
    Command(kPlay, [](AudioPlayback& p) {
        if (p.player) {
            // Only a paused voice is started. With no player, the request still counts as executed
            // and GetState returns to the stopped state.
            if (p.player->Voice()->State() == kAudioVoicePaused)
                p.player->Voice()->Start();
            p.state = p.player->Voice()->State();
        }
    });
}

void AudioPlayback::ApplyVolume(float volume, float fadeTime, uint32_t requestCount)
{
    targetVolume = volume;
    fadeLeft = fadeTime;
    // Without a fade the volume takes effect here; otherwise Update moves it from its present
    // value to the target.
    if (fadeTime == 0.0f) {
        currentVolume = volume;
        if (player)
            player->Voice()->SetVolume(currentVolume * clip->Volume());
    }
    // Recorded even while a fade is still running, so Volume() then follows the moving value.
    appliedVolumeSerial = requestCount;
}

void AudioPlayback::SetVolumeAndPan(float volume, float newPan)
{
    // Uses the same request count as SetVolume, so Volume() shows this value at once.
    const uint32_t serial = CountVolumeRequest(volume);
    pan = newPan;
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, volume, newPan, serial] {
        AudioPlayback& p = *self;
        // Setting the target and clearing fadeLeft ends a running fade, which would otherwise go
        // on changing the volume in Update.
        p.currentVolume = p.targetVolume = volume;
        p.fadeLeft = 0.0f;
        if (p.player) {
            p.player->Voice()->SetVolume(p.clip->Volume() * volume);
            // Pan travels in the x of the voice's position, where the pan mode reads it; a clip
            // pan of 0.25 and a request of 0.5 give 0.75.
            p.player->Voice()->SetPosition({p.clip->Pan() + newPan, 0.0f, 0.0f});
        }
        p.appliedVolumeSerial = serial;
    });
}

void AudioPlayback::SetPan(float value)
{
    pan = value;
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, value] {
        if (self->player)
            self->player->Voice()->SetPosition({self->clip->Pan() + value, 0.0f, 0.0f});
    });
}

void AudioPlayback::SetPitch(float value)
{
    pitch = value;
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, value] {
        if (self->player)
            self->player->Voice()->SetPitch(self->clip->Pitch() * value);
    });
}

void AudioPlayback::SetPosition(const AudioVector3& value)
{
    position = value;
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, value] {
        if (self->player)
            self->player->Voice()->SetPosition(value);
    });
}

void AudioPlayback::SetVelocity(const AudioVector3& value)
{
    velocity = value;
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, value] {
        if (self->player)
            self->player->Voice()->SetVelocity(value);
    });
}

void AudioPlayback::SetDirection(const AudioVector3& value)
{
    direction = NormalizedOrZero(value);
    const AudioVector3 stored = direction;
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, stored] {
        if (self->player)
            self->player->Voice()->SetDirection(stored);
    });
}

void AudioPlayback::SetChannelGains(float left, float right)
{
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, left, right] {
        // The gains are not stored in the playback, so they reach only a player that exists when
        // this runs.
        if (self->player) {
            const float gains[kAudioSpeakers] = {left, right, 0, 0, 0, 0, 0, 0};
            self->player->Voice()->SetGains(gains);
        }
    });
}

void AudioPlayback::SetLoopCount(int32_t count)
{
    loopCount = count;
    RefPtr<AudioPlayback> self(this);
    AudioSystem::Post([self, count] {
        if (self->player)
            self->player->SetLoopsLeft(count);
    });
}

void AudioPlayback::SetEffect(AudioEffect* value)
{
    effect = value;
    RefPtr<AudioPlayback> self(this);
    RefPtr<AudioEffect> held(value);
    AudioSystem::Post([self, held] {
        if (self->player)
            self->player->SetEffect(held.Get());
    });
}

uint32_t AudioPlayback::GetState() const
{
    // The signed difference survives wrap-around: a count of 0 against an executed 0xFFFFFFFF
    // gives 1, still pending.
    return int32_t(commandSerial - executedSerial) > 0 ? requestedState : state;
}

float AudioPlayback::Volume() const
{
    return int32_t(VolumeRequestCount() - appliedVolumeSerial) > 0 ? LastRequestedVolume() : currentVolume;
}

void AudioPlayback::StartOnLoop(const AudioPlayParams& params)
{
    AudioSystem* manager = AudioSystem::Instance();
    if (manager == nullptr)
        return;
    // Each play gets a new player; Start is tried only if Prepare succeeds.
    player = new AudioVoicePlayer(clip.Get());
    if (player->Prepare(manager->Device(), manager->Listener(), params.kind, params.priority) &&
        player->Start(params)) {
        SetState(player->Voice()->State());
        // A second play of a sound already in the list must not be appended again, or the links
        // would break.
        if (!listed)
            manager->Append(this);
        return;
    }
    player.Reset();
    SetState(kAudioVoiceStopped);
}

void AudioPlayback::StopNow()
{
    if (!player)
        return;
    player->Voice()->Stop();
    player.Reset();
    bytesQueued = 0;
    samplesPlayed = 0;
    SetState(kAudioVoiceStopped);
    // Comes last because Remove drops the list's reference, which may be the final one unless the
    // caller holds another.
    if (AudioSystem* manager = AudioSystem::Instance())
        manager->Remove(this);
}

void AudioPlayback::Update(float seconds)
{
    if (fadeLeft != 0.0f) {
        if (seconds < fadeLeft) {
            // Moves by the share of the remaining time, which makes the fade linear: from 1 to 0
            // over 2 s, a 0.5 s update gives 0.75 with 1.5 s left, the next 0.5.
            currentVolume += (targetVolume - currentVolume) * seconds / fadeLeft;
            fadeLeft -= seconds;
        } else {
            currentVolume = targetVolume;
            fadeLeft = 0.0f;
        }
        if (player)
            player->Voice()->SetVolume(currentVolume * clip->Volume());
    }
    if (player) {
        AudioVoice* voice = player->Voice();
        if (!voice->Update()) {
            // StopNow has dropped the player and reported the state, so nothing below may run.
            StopNow();
            return;
        }
        // A flagged record holds the end of the sound. Once one is found here, returned buffers
        // are only taken back, not refilled, until the flagged one returns and stops the play.
        bool ended = false;
        for (uint32_t i = 0; i < AudioVoicePlayer::kBufferCount; ++i)
            ended = ended || (player->Record(i).flags & AudioVoicePlayer::kLastBuffer) != 0;
        while (AxBufferSpan* record = voice->TakeReturnedBuffer()) {
            if ((record->flags & AudioVoicePlayer::kLastBuffer) != 0) {
                StopNow();
                return;
            }
            if (ended)
                continue;
            if (!player->FillBuffer(*record)) {
                StopNow();
                return;
            }
            player->AddQueued(record->length);
        }
        player->SetSamplesPlayed(voice->SamplesPlayed());
        bytesQueued = player->BytesQueued();
        samplesPlayed = player->SamplesPlayed();
        state = voice->State();
    }
    // Also reports changes that Pause and Resume wrote straight to state.
    SetState(state);
}

void AudioPlayback::SetState(uint32_t newState)
{
    state = newState;
    // The callback hears only of changes; setting the same state again is silent.
    if (stateRecord.state == newState)
        return;
    stateRecord.previous = stateRecord.state;
    stateRecord.state = newState;
    AudioSystem::NotifyState(&stateRecord);
}

void AudioPlayback::ApplyVoiceParameters()
{
    if (player)
        player->Voice()->ApplyParameters();
}

void AudioPlayback::ReleaseByHandle()
{
    // Cleared before StopNow, whose state change hands this record to the callback while the
    // handle is going away.
    stateRecord.owner = nullptr;
    StopNow();
}

AudioPlaybackHandle::AudioPlaybackHandle(AudioClip* clip) : playback(new AudioPlayback(clip, this)) {}

AudioPlaybackHandle::~AudioPlaybackHandle()
{
    // The work needs its own reference, since the handle's member is gone once this destructor
    // ends.
    RefPtr<AudioPlayback> held = playback;
    AudioSystem::Post([held] { held->ReleaseByHandle(); });
}
