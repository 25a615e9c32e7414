/*
 * Checks how the six floats of a preset become reverb, delay and chorus parameters, and how the
 * bus object starts and stops the resulting effects. Each creator returns an EffectHolder with the
 * pointer for its own effect filled in, and the caller gives the holder back through
 * DestroyEffect. On the bus side the order is create, append, clear, destroy: appending starts the
 * delay and clearing stops it, but the holder lives until it is destroyed.
 */
#include <gtest/gtest.h>

#include "game2/sound/SoundEffectPresets.h"
#include "mw/snd/FxChorus.h"
#include "mw/snd/FxDelay.h"
#include "mw/snd/FxReverb.h"
#include "support/mw/OutputStageHarness.h"

namespace {

TEST(SoundEffectPresets, PresetValuesFillTheEffectsParametersOverTheirDefaults)
{
    const float reverb[6] = {0.02f, 3.0f, 0.6f, 0.4f, 0.1f, 0.8f};
    EffectHolder* standard = SoundEffectPresets::CreateReverbEffect(reverb, false);
    ASSERT_NE(standard, nullptr);
    ASSERT_NE(standard->reverbStd, nullptr);
    EXPECT_EQ(standard->reverbHi, nullptr);
    EXPECT_EQ(standard->active, standard->reverbStd);
    const mw::snd::ReverbStdParam& std = standard->reverbStd->GetParam();
    EXPECT_EQ(std.outGain, 0.8f) << "value 5 is not the standard reverb's";
    EXPECT_EQ(std.fusedTime, 3.0f);
    EXPECT_EQ(std.mode1, 5);
    EXPECT_EQ(std.preDelayTimeMax, 0.02f);
    EXPECT_EQ(std.fusedGain, 1.0f);

    EffectHolder* high = SoundEffectPresets::CreateReverbEffect(reverb, true);
    ASSERT_NE(high->reverbHi, nullptr);
    EXPECT_EQ(high->reverbHi->GetParam().crosstalk, 0.1f);
    EXPECT_EQ(high->reverbHi->GetParam().outGain, 0.8f);

    // Only the first three values belong to the delay. The first sets both the delay and its
    // maximum, and 7, 8 and 9 must not show up anywhere: lpf stays at 1.
    const float delay[6] = {200.0f, 0.3f, 0.9f, 7.0f, 8.0f, 9.0f};
    EffectHolder* echo = SoundEffectPresets::CreateDelayEffect(delay);
    const mw::snd::DelayParam& d = echo->delay->GetParam();
    EXPECT_EQ(d.delay, 200.0f);
    EXPECT_EQ(d.maxDelay, 200.0f);
    EXPECT_EQ(d.feedback, 0.3f);
    EXPECT_EQ(d.outGain, 0.9f);
    EXPECT_EQ(d.lpf, 1.0f);

    // The fives are there to be ignored: feedback and output gain keep 0 and 1.
    const float chorus[6] = {12.0f, 0.25f, 2.0f, 5.0f, 5.0f, 5.0f};
    EffectHolder* wide = SoundEffectPresets::CreateChorusEffect(chorus);
    EXPECT_EQ(wide->chorus->GetParam().depth, 0.25f);
    EXPECT_EQ(wide->chorus->GetParam().feedback, 0.0f);
    EXPECT_EQ(wide->chorus->GetParam().outGain, 1.0f);
    EXPECT_EQ(SoundEffectPresets::CreateChorusEffect(nullptr), nullptr);

    for (EffectHolder* holder : {standard, high, echo, wide})
        SoundEffectPresets::DestroyEffect(holder);
}

TEST(SoundEffectPresets, HoldersStartOnBusZeroOrOneAndStopWhenTheBusIsCleared)
{
    // Declared first, so it is destroyed last and outlives the buses.
    OutputStageHarness output;
    const float values[6] = {160.0f, 0.4f, 1.0f, 0.0f, 0.0f, 0.0f};
    PresetEffectBuses buses;
    // Type 3 gives a holder with a delay in it.
    auto* onBus1 = static_cast<EffectHolder*>(buses.CreateEffect(3, values));
    auto* onBus2 = static_cast<EffectHolder*>(buses.CreateEffect(3, values));
    ASSERT_NE(onBus1, nullptr);
    EXPECT_EQ(buses.CreateEffect(0, values), nullptr) << "type 0 is no effect";
    buses.AppendEffect(1, onBus1);
    buses.AppendEffect(2, onBus2);
    EXPECT_TRUE(onBus1->delay->IsStarted());
    EXPECT_FALSE(onBus2->delay->IsStarted()) << "bus 2 is not the presets'";
    buses.ClearEffects(1);
    EXPECT_FALSE(onBus1->delay->IsStarted());
    buses.DestroyEffect(onBus1);
    // Never started, this holder still has to be destroyed by its creator.
    buses.DestroyEffect(onBus2);

    SoundEffectPresets::SetOutputMode(2);
    EXPECT_EQ(SoundEffectPresets::GetOutputMode(), 2u);
}

} // namespace
