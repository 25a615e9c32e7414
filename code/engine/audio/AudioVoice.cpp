/*
 * The part of a voice that needs no platform: the parameter setters store values and raise the
 * dirty flag, and ApplyParameters has the listener turn those values into gains, a Doppler ratio
 * and a filter value. The results go out through virtual calls that a derived class carries out.
 * SetSpeakerGains bypasses that path and sends its matrix directly.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioEffect.h"
#include "engine/audio/AudioListener.h"

void DownmixSpeakerGains(const float* g, float* out, uint32_t n)
{
    // The sums are made in double and rounded to float once. Nothing is clamped: with all eight
    // gains at 1, each stereo output is 1 + 0.707 * 3 = 3.121.
    constexpr double kSide = 0.707;
    switch (n) {
    case 2:
        out[0] = float(double(g[0]) + kSide * (double(g[2]) + double(g[4]) + double(g[6])));
        out[1] = float(double(g[1]) + kSide * (double(g[2]) + double(g[5]) + double(g[7])));
        break;
    case 6:
        out[0] = g[0];
        out[1] = g[1];
        out[2] = g[2];
        out[3] = 0.0f;
        out[4] = float(double(g[4]) + kSide * double(g[6]));
        out[5] = float(double(g[5]) + kSide * double(g[7]));
        break;
    case 8:
        for (uint32_t i = 0; i < 8; i++)
            out[i] = g[i];
        out[3] = 0.0f;
        break;
    default:
        break;
    }
}

AudioVoice::AudioVoice()
{
    for (float& gain : speakerGains)
        gain = 1.0f;
    params.position = {0.0f, 0.0f, 0.0f};
    params.velocity = {0.0f, 0.0f, 0.0f};
    params.direction = {0.0f, 0.0f, -1.0f};
    params.minDistance = 1.0f;
    params.maxDistance = 10.0f;
    params.innerConeAngle = 90.0f;
    params.outerConeAngle = 270.0f;
    params.outerConeGain = 1.0f;
    params.outerConeFilter = 1.0f;
    params.mode = kAudioMode3D;
}

AudioVoice::~AudioVoice() = default;

int32_t AudioVoice::SetEffect(AudioEffect* effect)
{
    return effect ? effect->ApplyToVoice(this) : 0;
}

void AudioVoice::ApplyParameters()
{
    if (listener) {
        float gains[kAudioSpeakers] = {};
        float doppler = 1.0f;
        float filter = 1.0f;
        listener->ComputeVoiceOutput(volume, params, speakerGains, outputChannelCount, gains, &doppler, &filter);
        SetOutputMatrix(gains, outputChannelCount);
        // The Doppler factor is never stored back into the pitch, so repeated calls do not
        // compound: pitch 1.5 with Doppler 0.9 sends 1.35, and the next call starts from 1.5
        // again.
        SetFrequencyRatio(frequencyRatio * doppler);
        SetFilter(filter);
    }
    dirty = false;
}

void AudioVoice::SetSpeakerGains(float g0, float g1, float g2, float g3, float g4, float g5, float g6, float g7)
{
    const float gains[kAudioSpeakers] = {g0, g1, g2, g3, g4, g5, g6, g7};
    // Zeros stand for the outputs of a channel count the downmix does not know.
    float folded[kAudioSpeakers] = {};
    DownmixSpeakerGains(gains, folded, outputChannelCount);
    // The gains are not kept in speakerGains, so the next ApplyParameters with a listener replaces
    // this matrix with one computed from what SetGains stored.
    SetOutputMatrix(folded, outputChannelCount);
}

void AudioVoice::SetMode(uint32_t mode)
{
    params.mode = mode;
    dirty = true;
}

void AudioVoice::SetVolume(float value)
{
    volume = value;
    dirty = true;
}

void AudioVoice::SetPitch(float ratio)
{
    frequencyRatio = ratio;
    dirty = true;
}

void AudioVoice::SetGains(const float* gains)
{
    // With 2 output channels two entries are read, and speakerGains[2] to [7] keep their earlier
    // values.
    uint32_t n = outputChannelCount < kAudioSpeakers ? outputChannelCount : kAudioSpeakers;
    for (uint32_t i = 0; i < n; i++)
        speakerGains[i] = gains[i];
    dirty = true;
}

void AudioVoice::SetPan(float pan)
{
    // The pan lives in the position field, so SetPan and SetPosition overwrite each other and the
    // later call wins.
    params.position = {pan, 0.0f, 0.0f};
    dirty = true;
}

void AudioVoice::SetPosition(const AudioVector3& value)
{
    params.position = value;
    dirty = true;
}

void AudioVoice::SetVelocity(const AudioVector3& value)
{
    params.velocity = value;
    dirty = true;
}

void AudioVoice::SetDirection(const AudioVector3& value)
{
    params.direction = value;
    dirty = true;
}

void AudioVoice::SetDistances(float minimum, float maximum)
{
    params.minDistance = minimum;
    params.maxDistance = maximum;
    dirty = true;
}

void AudioVoice::SetCone(float innerAngle, float outerAngle, float outerGain, float outerFilter)
{
    params.innerConeAngle = innerAngle;
    params.outerConeAngle = outerAngle;
    params.outerConeGain = outerGain;
    params.outerConeFilter = outerFilter;
    dirty = true;
}
