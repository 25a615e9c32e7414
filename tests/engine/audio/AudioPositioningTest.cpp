// What a voice is given from its place and the listener's, in stereo unless a case says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/audio/AudioPositioning.h"

namespace {

AudioVoice3D Block(uint32_t mode, AudioVector3 position)
{
    AudioVoice3D block = {};
    block.mode = mode;
    block.position = position;
    block.minDistance = 1.0f;
    block.maxDistance = 10.0f;
    block.innerConeAngle = 0.0f;
    block.outerConeAngle = 360.0f;
    block.outerConeGain = 1.0f;
    block.outerConeFilter = 1.0f;
    return block;
}

struct PositionedOutput {
    float gains[kAudioSpeakers] = {};
    float doppler = 0.0f;
    float filter = 0.0f;
};

PositionedOutput Compute(const AudioVoice3D& block, uint32_t channels = 2, float volume = 1.0f)
{
    const AudioListenerPlacement listener;
    const float unit[kAudioSpeakers] = {1, 1, 1, 1, 1, 1, 1, 1};
    PositionedOutput out;
    ComputeVoiceOutput(listener, volume, block, unit, channels, out.gains, &out.doppler, &out.filter);
    return out;
}

TEST(AudioPositioning, PlacesDistancesAndPansAsTheListenerHearsThem)
{
    constexpr float h = 0.70710678f;
    struct Case {
        std::string what;
        AudioVoice3D block;
        uint32_t channels;
        float expected[8];
    };
    const Case cases[] = {
        // Ahead at 5 (minimum 1, maximum 10): distance gain 0.2, half way between the front speakers.
        {"ahead at 5", Block(kAudioMode3D, {0, 0, -5}), 8, {0.2f * h, 0.2f * h, 0, 0, 0, 0, 0, 0}},
        // Right: all on side right; a stereo fold puts 0.707 of it on the right.
        {"right", Block(kAudioMode3D, {1, 0, 0}), 8, {0, 0, 0, 0, 0, 1, 0, 0}},
        {"right, stereo", Block(kAudioMode3D, {1, 0, 0}), 2, {0, 0.707f}},
        // Behind: half way from back right (135) to back left (225).
        {"behind", Block(kAudioMode3D, {0, 0, 2}), 8, {0, 0, 0, 0, 0, 0, 0.5f * h, 0.5f * h}},
        // At the listener: no distance, azimuth 0 (between the front speakers), distance gain 1.
        {"at the listener", Block(kAudioMode3D, {0, 0, 0}), 8, {h, h, 0, 0, 0, 0, 0, 0}},
        {"past the maximum", Block(kAudioMode3D, {0, 0, -40}), 8, {0.1f * h, 0.1f * h, 0, 0, 0, 0, 0, 0}},
        {"pan -1", Block(kAudioModePan, {-1, 0, 0}), 2, {1, 0}},
        {"pan 0", Block(kAudioModePan, {0, 0, 0}), 2, {h, h}},
        {"pan +1", Block(kAudioModePan, {1, 0, 0}), 2, {0, 1}},
        {"direct", Block(kAudioModeDirect, {5, 5, 5}), 2, {1, 1}},
    };
    for (const Case& c : cases) {
        const PositionedOutput out = Compute(c.block, c.channels);
        for (uint32_t i = 0; i < c.channels; ++i)
            EXPECT_NEAR(out.gains[i], c.expected[i], 1e-4f) << c.what << " channel " << i;
        EXPECT_FLOAT_EQ(out.doppler, 1.0f) << c.what;
        EXPECT_FLOAT_EQ(out.filter, 1.0f) << c.what;
    }
    EXPECT_NEAR(Compute(Block(kAudioModePan, {-1, 0, 0}), 2, 0.5f).gains[0], 0.5f, 1e-6f) << "L = volume";
}

TEST(AudioPositioning, ConesAndMotionShapeGainFilterAndPitch)
{
    // The emitter ahead at 1 points its cone at the listener (angle 0), away (180) or across (90).
    AudioVoice3D block = Block(kAudioMode3D, {0, 0, -1});
    block.innerConeAngle = 60.0f;
    block.outerConeAngle = 120.0f;
    block.outerConeGain = 0.2f;
    block.outerConeFilter = 0.6f;
    struct Case {
        AudioVector3 direction;
        float gain;
        float filter;
    };
    const Case cases[] = {
        {{0, 0, 1}, 1.0f, 1.0f},   // facing the listener
        {{0, 0, -1}, 0.2f, 0.6f},  // facing away
        {{1, 0, 1}, 1.0f, 1.0f},   // 45 degrees: inside
        {{-1, 0, -1}, 0.2f, 0.6f}, // 135 degrees: outside
        {{0, 0, 0}, 1.0f, 1.0f},   // no direction: always inside
    };
    constexpr float h = 0.70710678f;
    for (const Case& c : cases) {
        block.direction = c.direction;
        const PositionedOutput out = Compute(block, 8);
        EXPECT_NEAR(out.gains[0], c.gain * h, 1e-5f) << c.direction.x << "," << c.direction.z;
        EXPECT_NEAR(out.filter, c.filter, 1e-5f) << c.direction.x << "," << c.direction.z;
    }
    // 45 degrees off its direction, a sixth of the way through an edge from 30 to 120.
    block.direction = {1, 0, 1};
    block.innerConeAngle = 30.0f;
    block.outerConeAngle = 120.0f;
    EXPECT_NEAR(Compute(block, 8).filter, 1.0f - 0.4f / 6.0f, 1e-5f);

    // A cone of 90 / 270 never reaches its outer values: the angle is at most 180.
    block.innerConeAngle = 90.0f;
    block.outerConeAngle = 270.0f;
    block.direction = {0, 0, -1};
    EXPECT_NEAR(Compute(block, 8).filter, 1.0f - 0.4f * 0.5f, 1e-5f);

    // An emitter coming closer at a tenth of the speed of sound sounds higher.
    block = Block(kAudioMode3D, {0, 0, -5});
    block.velocity = {0, 0, 34.33f};
    EXPECT_NEAR(Compute(block).doppler, 343.3f / (343.3f - 34.33f), 1e-4f);
}

} // namespace
