/*
 * Computes output gains, a Doppler ratio and a filter value for a voice from its mode and the
 * listener's placement. Direct mode scales the speaker gains, while the pan and 3D modes fill
 * eight speaker gains and have DownmixSpeakerGains fold them into the output channels. Doppler and
 * filter start at 1, and only the 3D mode changes them. The listener class stores the placement
 * with front and up normalised, as the 3D arithmetic relies on unit axes.
 */
#include "engine/audio/AudioPositioning.h"

#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;
constexpr double kDegrees = kPi / 180.0;
constexpr double kHalfPi = kPi / 2.0;
constexpr float kSpeedOfSound = 343.3f;
constexpr float kConeEpsilon = 1.0f / 8388608.0f; // 2^-23

// The pan ring: angles in degrees and the speaker each feeds.
constexpr double kRingAngles[8] = {-30, 30, 90, 135, 225, 270, 330, 390};
// The front pair comes back at 330 and 390 so that any azimuth from 0 up to 360 finds a segment:
// 10 lies between -30 and 30, 350 between 330 and 390.
constexpr uint32_t kRingSpeakers[8] = {0, 1, 5, 7, 6, 4, 0, 1};

float Dot(const AudioVector3& a, const AudioVector3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

AudioVector3 Cross(const AudioVector3& a, const AudioVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void Direct(float volume, const float* speakerGains, uint32_t n, float* out)
{
    for (uint32_t i = 0; i < n && i < kAudioSpeakers; ++i)
        out[i] = speakerGains[i] * volume;
}

void Pan(float volume, float pan, uint32_t n, float* out)
{
    // Pan -1 to 1 becomes -45 to 45 degrees. At 0 both sides get 0.707 of the volume, at 1 the
    // left gets 0 and the right all of it; the squares add up to the same power throughout.
    const double a = double(pan) * 45.0 * 0.017453292519943295;
    const float g = volume * 1.4142135f * 0.5f;
    float gains[kAudioSpeakers] = {};
    gains[0] = float(std::cos(a) - std::sin(a)) * g;
    gains[1] = float(std::cos(a) + std::sin(a)) * g;
    DownmixSpeakerGains(gains, out, n);
}

// Cone gain and filter at angle degrees off the emitter's direction.
void Cone(float angle, const AudioVoice3D& block, float* gain, float* filter)
{
    // With inner 60, outer 120 and an outer gain of 0.4, an angle of 90 gives t = 0.5 and a gain
    // of 0.7.
    const float inner = block.innerConeAngle;
    const float outer = block.outerConeAngle;
    // The second test matters when inner exceeds outer: an angle past outer then takes the outer
    // values.
    if (angle < inner && angle <= outer) {
        *gain = 1.0f;
        *filter = 1.0f;
    } else if (angle > outer) {
        *gain = block.outerConeGain;
        *filter = block.outerConeFilter;
    } else {
        // inner <= angle <= outer, so outer > inner unless both equal the angle.
        const float t = outer > inner ? (angle - inner) / (outer - inner) : 0.0f;
        *gain = (block.outerConeGain - 1.0f) * t + 1.0f;
        *filter = (block.outerConeFilter - 1.0f) * t + 1.0f;
    }
}

void Place(const AudioListenerPlacement& listener, float volume, const AudioVoice3D& block,
           const float* speakerGains, uint32_t n, float* out, float* doppler, float* filter)
{
    const AudioVector3 d = {block.position.x - listener.position.x, block.position.y - listener.position.y,
                            block.position.z - listener.position.z};
    // Front cross up points right: (0,0,-1) and (0,1,0) give (1,0,0). With b counted positive
    // behind the listener, a voice at (3,0,-4) from it has r = 3, u = 0, b = -4.
    const float r = Dot(Cross(listener.front, listener.up), d);
    const float u = Dot(listener.up, d);
    const float b = -Dot(listener.front, d);
    // Equals the true distance only if front and up are unit length and perpendicular.
    const float s = std::sqrt(r * r + u * u + b * b);

    // Inside the minimum distance the gain is 1; past the maximum it stays at minimum / maximum.
    const float clamped = std::fmin(block.maxDistance, std::fmax(block.minDistance, s));
    // With minimum 2 and maximum 50, distance 8 gives 0.25 and distance 100 gives 0.04. The test
    // avoids dividing by 0 when both limits are 0.
    const float attenuation = clamped > 0.0f ? block.minDistance / clamped : 1.0f;

    // At the listener itself there is no direction; the zero vector makes the Doppler ratio 1. A
    // voice closing at 34.33 on a still listener gets 343.3 / 308.97, about 1.11.
    const AudioVector3 toListener = s > 1e-6f ? AudioVector3{-r / s, -u / s, -b / s} : AudioVector3{0, 0, 0};
    *doppler = (kSpeedOfSound - Dot(listener.velocity, toListener)) /
               (kSpeedOfSound - Dot(block.velocity, toListener));

    // Rounding can push the cosine just past 1, where acos would give NaN.
    const float c = std::fmax(-1.0f, std::fmin(1.0f, Dot(NormalizedOrZero(block.direction), toListener)));
    // A voice without a direction has cosine 0 and is given angle 0, which keeps its cone gain at
    // 1.
    const float angle = c <= -kConeEpsilon || c >= kConeEpsilon ? float(std::acos(c) * 180.0 / kPi) : 0.0f;
    float coneGain = 1.0f;
    Cone(angle, block, &coneGain, filter);

    double azimuth = 0.0;
    if (r != 0.0f || u != 0.0f || b != 0.0f) {
        // 0 is straight ahead and 90 degrees is right; left comes out as -90 and is raised to 270
        // to fit the ring.
        azimuth = std::atan2(double(r), double(-b));
        if (azimuth < 0.0)
            azimuth += kTwoPi;
    }
    float gains[kAudioSpeakers] = {};
    for (uint32_t i = 0; i < 7; ++i) {
        const double from = kRingAngles[i] * kDegrees;
        const double to = kRingAngles[i + 1] * kDegrees;
        if (from <= azimuth && azimuth < to) {
            // Equal-power crossfade: 60 degrees is halfway from 30 to 90, so w is 45 degrees and
            // both speakers get 0.707.
            const double w = kHalfPi * ((azimuth - from) / (to - from));
            gains[kRingSpeakers[i]] = float(std::cos(w));
            gains[kRingSpeakers[i + 1]] = float(std::sin(w));
            break;
        }
    }
    DownmixSpeakerGains(gains, out, n);
    const float gain = attenuation * volume * coneGain;
    // Scales what the downmix has just written, so it must follow it.
    for (uint32_t i = 0; i < n && i < kAudioSpeakers; ++i)
        out[i] = speakerGains[i] * gain * out[i];
}

} // namespace

AudioVector3 NormalizedOrZero(const AudioVector3& v)
{
    const float length = std::sqrt(Dot(v, v));
    if (length <= 1e-6f)
        return {0, 0, 0};
    return {v.x / length, v.y / length, v.z / length};
}

void ComputeVoiceOutput(const AudioListenerPlacement& listener, float volume, const AudioVoice3D& block,
                        const float* speakerGains, uint32_t n, float* out, float* doppler, float* filter)
{
    *doppler = 1.0f;
    *filter = 1.0f;
    // A mode outside these three leaves the output gains unwritten.
    if (block.mode == kAudioModeDirect)
        Direct(volume, speakerGains, n, out);
    else if (block.mode == kAudioModePan)
        Pan(volume, block.position.x, n, out);
    else if (block.mode == kAudioMode3D)
        Place(listener, volume, block, speakerGains, n, out, doppler, filter);
}

void PositionalAudioListener::Place(const AudioVector3& position, const AudioVector3& velocity,
                                    const AudioVector3& front, const AudioVector3& up)
{
    placement.position = position;
    placement.velocity = velocity;
    placement.front = NormalizedOrZero(front);
    placement.up = NormalizedOrZero(up);
}

void PositionalAudioListener::ComputeVoiceOutput(float volume, const AudioVoice3D& block, const float* speakerGains,
                                                 uint32_t outputChannels, float* outputGains, float* dopplerRatio,
                                                 float* filterValue) const
{
    ::ComputeVoiceOutput(placement, volume, block, speakerGains, outputChannels, outputGains, dopplerRatio,
                         filterValue);
}
