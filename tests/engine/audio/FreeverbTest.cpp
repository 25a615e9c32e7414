/*
 * Drives a reverb directly with short stereo buffers and judges it by its output samples and their
 * energy. Feed sends one impulse and then silence through Process, and Energy sums up what comes
 * back. The reverb keeps its delay lines between calls, so a later Feed on the same object still
 * carries the tail of an earlier one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioFormat.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/Freeverb.h"

namespace {

const AudioStreamFormat kStereo = {kAudioSampleFloat32, 2, 44100, 0, 0, 0};

// Runs frames of one impulse followed by silence; the output.
std::vector<float> Feed(Freeverb& reverb, uint32_t frames, float impulse)
{
    std::vector<float> in(frames * 2, 0.0f), out(frames * 2, 0.0f);
    in[0] = in[1] = impulse;
    // The size is in bytes: two 32-bit floats make 8 bytes a frame.
    reverb.Process(in.data(), out.data(), frames * 8, kStereo);
    return out;
}

float Energy(const std::vector<float>& samples)
{
    float sum = 0.0f;
    for (float s : samples)
        sum += s * s;
    return sum;
}

TEST(Freeverb, UserValuesReadBackThroughTheScalingAndTheTailNeedsDamping)
{
    RefPtr<Freeverb> reverb(new Freeverb(0.5f, 0.25f, 0.3f, 0.4f, 1.0f, 0.0f));
    EXPECT_NEAR(reverb->RoomSize(), 0.5f, 1e-6f);
    EXPECT_NEAR(reverb->Damping(), 0.25f, 1e-6f);
    EXPECT_NEAR(reverb->Wet(), 0.3f, 1e-6f);
    EXPECT_NEAR(reverb->Dry(), 0.4f, 1e-6f);
    EXPECT_EQ(reverb->Mode(), 0.0f);
    EXPECT_NEAR(reverb->GetTailSeconds(), 2.0f, 1e-5f);
    reverb->SetDamping(0.0f);
    EXPECT_EQ(reverb->GetTailSeconds(), 0.0f) << "no damping, no end to divide by";
    reverb->SetMode(0.7f);
    EXPECT_EQ(reverb->Mode(), 1.0f);
}

TEST(Freeverb, DrySignalPassesAndTheWetTailRingsOnlyAfterTheCombDelay)
{
    RefPtr<Freeverb> reverb(new Freeverb(0.5f, 0.5f, 1.0f, 0.5f, 1.0f, 0.0f));
    const std::vector<float> out = Feed(*reverb, 4000, 1.0f);
    EXPECT_FLOAT_EQ(out[0], 1.0f) << "dry 0.5 x 2";
    float early = 0.0f;
    // The output is interleaved, so 2 * f is the left sample of frame f. The impulse enters at
    // frame 0 and comes round at frame 1116 at the earliest.
    for (uint32_t f = 1; f < 1116; ++f)
        early += out[2 * f] * out[2 * f];
    EXPECT_EQ(early, 0.0f) << "nothing before the shortest comb comes round";
    EXPECT_GT(Energy(std::vector<float>(out.begin() + 2 * 1116, out.end())), 0.0f);
}

TEST(Freeverb, AFrozenReverbTakesNoInputAndKeepsRinging)
{
    RefPtr<Freeverb> frozen(new Freeverb(0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.5f));
    EXPECT_EQ(Energy(Feed(*frozen, 4000, 1.0f)), 0.0f) << "frozen from the start: silent";

    RefPtr<Freeverb> reverb(new Freeverb(0.5f, 0.5f, 1.0f, 0.0f, 1.0f, 0.0f));
    Feed(*reverb, 2000, 1.0f);
    reverb->SetMode(1.0f);
    const float first = Energy(Feed(*reverb, 6000, 0.0f));
    const float later = Energy(Feed(*reverb, 6000, 1000.0f)); // a loud input changes nothing
    EXPECT_GT(first, 0.0f);
    // An impulse of 1000 that got into the lines would put later far above the 20 percent allowed
    // here.
    EXPECT_NEAR(later, first, first * 0.2f) << "the lines ring on at their level";
}

} // namespace
