/*
 * Steps a rumble player through its effects over fake pads and compares motor levels after chosen
 * times. Levels exist twice: the player's own, which Advance moves for one motor, and those of the
 * bound pad, which Update brings in line while the player is enabled. The fixture binds a
 * two-motor pad and enables the player, so its tests can start effects at once. RequestOn and
 * RequestOff imitate a rumble switch by rewriting one shared key table and playing it on both
 * motors.
 */
#include <gtest/gtest.h>

#include "InputTestDevices.h"
#include "engine/input/RumbleCurveKeys.h"
#include "engine/input/RumbleEffectPlayer.h"

using inputtest::Frame;
using inputtest::TestDevice;

namespace {

class RumbleEffectPlayerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        motors = pad->AddMotors(2);
        ASSERT_TRUE(player.SetDevice(pad.Get()));
        // A new player is disabled and drops play calls, so the fixture's tests would see zero
        // levels without this.
        player.SetEnabled(true);
    }

    // Writes the keys of an off request at the current level of motor 0 and starts the fade on both.
    void RequestOff()
    {
        float level = player.levels[0];
        // Times come first, values second. The fade lasts half as many seconds as the level is
        // high, which makes the slope 2 per second from any start: level 1 takes 0.5 s, level 2/3
        // takes 1/3 s. Both motors follow the level of motor 0.
        RumbleCurveKeys = {{0.0f, 0.5f * level}, {level, 0.0f}};
        player.PlayCurve(0, 2, RumbleCurveKeys.times, RumbleCurveKeys.values);
        player.PlayCurve(1, 2, RumbleCurveKeys.times, RumbleCurveKeys.values);
    }

    void RequestOn()
    {
        // PlayCurve is told of one key, so the second time and value just fill the table.
        RumbleCurveKeys = {{5.0f, 0.0f}, {1.0f, 0.0f}};
        player.PlayCurve(0, 1, RumbleCurveKeys.times, RumbleCurveKeys.values);
        player.PlayCurve(1, 1, RumbleCurveKeys.times, RumbleCurveKeys.values);
        // This step uses up one Frame of the five seconds and brings the full level to the pad.
        player.Update(Frame);
    }

    ComPtr<TestDevice> pad{new TestDevice};
    ForceFeedbackInterface* motors = nullptr;
    RumbleEffectPlayer player;
};

TEST_F(RumbleEffectPlayerTest, EnvelopeRisesDecaysSustainsAndReleases)
{
    // After the motor and the peak 1.0 come times counted from the start, with the sustain level
    // 0.5 among them: rise until 0.1, decay until 0.2, hold until 1.0, release until 1.5. At 0.15
    // s the decay is half done, giving 0.75; at 1.25 s the release is half done, giving 0.25.
    player.PlayEnvelope(0, 1.0f, 0.1f, 0.2f, 0.5f, 1.0f, 1.5f);
    EXPECT_EQ(player.levels[0], 0.0f);
    struct Point {
        float dt;
        float level;
    };
    // Elapsed 0.05, 0.15, 0.6, 1.25, 1.49.
    const Point points[] = {{0.05f, 0.5f}, {0.1f, 0.75f}, {0.45f, 0.5f}, {0.65f, 0.25f}, {0.24f, 0.01f}};
    for (const Point& p : points) {
        player.Advance(0, p.dt);
        EXPECT_NEAR(player.levels[0], p.level, 1e-4) << p.level;
        EXPECT_EQ(player.EffectKind(0), RumbleEffect::Envelope);
    }
    // The elapsed time becomes 1.51 s, past the end of the release, and the effect switches itself
    // off.
    player.Advance(0, 0.02f);
    EXPECT_EQ(player.levels[0], 0.0f);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Off);
    EXPECT_EQ(player.levels[1], 0.0f);
}

TEST_F(RumbleEffectPlayerTest, EnvelopeWithAllTimesZeroEndsInItsStartCall)
{
    // With no stage lasting any time, neither the peak 1.0 nor the sustain level 0.7 is seen, and
    // no Advance is needed to end the effect.
    player.PlayEnvelope(1, 1.0f, 0.0f, 0.0f, 0.7f, 0.0f, 0.0f);
    EXPECT_EQ(player.levels[1], 0.0f);
    EXPECT_EQ(player.EffectKind(1), RumbleEffect::Off);
}

TEST_F(RumbleEffectPlayerTest, CurvesHoldTheirFirstKeyThenInterpolateThenEnd)
{
    // One key {5 s, 1.0}: full level until the elapsed time passes 5 s.
    RequestOn();
    EXPECT_EQ(motors->levels[0], 1.0f);
    EXPECT_EQ(motors->levels[1], 1.0f);
    // Together with the Frame spent in RequestOn this makes 5 s, which still belongs to the key;
    // the 0.001 s after it does not.
    player.Advance(0, 5.0f - Frame);
    EXPECT_EQ(player.levels[0], 1.0f);
    player.Advance(0, 0.001f);
    EXPECT_EQ(player.levels[0], 0.0f);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Off);

    // Two keys {0, 1} -> {1, 0}.
    const float times[] = {0.0f, 1.0f};
    const float values[] = {1.0f, 0.0f};
    player.PlayCurve(0, 2, times, values);
    EXPECT_EQ(player.levels[0], 1.0f);
    player.Advance(0, 0.5f);
    EXPECT_FLOAT_EQ(player.levels[0], 0.5f);
    // Elapsed time now equals the last key's time. The level has reached its end value, but the
    // curve ends when time goes beyond that key, one step later.
    player.Advance(0, 0.5f);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Curve);
    player.Advance(0, Frame);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Off);

    // No key tables: nothing to play.
    player.PlayCurve(0, 2, nullptr, values);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Off);
}

TEST_F(RumbleEffectPlayerTest, OffRequestFadesFromTheCurrentLevelAtTwoPerSecond)
{
    RequestOn();
    RequestOff();
    // A step of no time leaves the fade at its first key.
    player.Update(0.0f);
    EXPECT_EQ(motors->levels[0], 1.0f);
    for (int frame = 0; frame < 10; ++frame)
        player.Update(Frame);
    // Ten frames of 1/60 s at 2 per second take 1/3 off the full level.
    EXPECT_NEAR(motors->levels[0], 2.0f / 3.0f, 1e-5);
    EXPECT_NEAR(motors->levels[1], 2.0f / 3.0f, 1e-5);
    // Repeating the request each frame keeps the same fall.
    RequestOff();
    player.Update(Frame);
    EXPECT_NEAR(motors->levels[0], 2.0f / 3.0f - 2.0f * Frame, 1e-5);
    // The fade restarted at 2/3 lasts 1/3 s, or 20 frames: one was run above and 19 follow here.
    // The level is then 0 up to rounding, and one more update passes the last key and ends the
    // effect.
    for (int frame = 0; frame < 19; ++frame)
        player.Update(Frame);
    EXPECT_NEAR(motors->levels[0], 0.0f, 1e-5);
    player.Update(Frame);
    EXPECT_EQ(motors->levels[0], 0.0f);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Off);

    // At level 0 the fade starts at 0 and ends on the next step.
    RequestOff();
    EXPECT_EQ(player.levels[0], 0.0f);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Curve);
    player.Update(Frame);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Off);
}

TEST_F(RumbleEffectPlayerTest, DisablingStopsEverythingButLeavesTheDeviceItsLastLevels)
{
    player.PlayConstant(0, 0.8f);
    player.PlayConstant(1, 0.3f);
    player.Update(Frame);
    EXPECT_FLOAT_EQ(motors->levels[0], 0.8f);

    // The player's own levels drop to zero, but nothing is sent to the pad: it keeps 0.8 and 0.3
    // through the update, the new effect and the advance below.
    player.SetEnabled(false);
    EXPECT_EQ(player.levels[0], 0.0f);
    EXPECT_EQ(player.levels[1], 0.0f);
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Off);
    player.Update(Frame);
    player.PlayConstant(0, 1.0f);
    player.Advance(0, Frame);
    EXPECT_EQ(player.levels[0], 0.0f);
    EXPECT_FLOAT_EQ(motors->levels[0], 0.8f);
    EXPECT_FLOAT_EQ(motors->levels[1], 0.3f);

    player.SetEnabled(true);
    // The first update after enabling hands over the zeros the pad missed while the player was
    // disabled.
    player.Update(Frame);
    EXPECT_EQ(motors->levels[0], 0.0f);
    player.PlayConstant(1, 0.6f);
    // Stopped before an update could send it, the 0.6 does not reach the pad.
    player.StopMotor(1);
    player.Update(Frame);
    EXPECT_EQ(motors->levels[1], 0.0f);
}

TEST_F(RumbleEffectPlayerTest, RebindingHandsZeroLevelsToTheOldPadAndKeepsEffectsRunning)
{
    player.PlayConstant(0, 0.9f);
    player.Update(Frame);
    ComPtr<TestDevice> other(new TestDevice);
    ForceFeedbackInterface* otherMotors = other->AddMotors(2);
    // The second pad starts at 0.4 so that the zeros checked below must have been written by the
    // binding.
    ResizeFilled(otherMotors->levels, 2, 0.4f);

    // Binding the pad that is already bound changes nothing, so its running level is not cut to
    // zero.
    EXPECT_TRUE(player.SetDevice(pad.Get()));
    EXPECT_FLOAT_EQ(motors->levels[0], 0.9f);
    EXPECT_TRUE(player.SetDevice(other.Get()));
    EXPECT_EQ(motors->levels[0], 0.0f);
    EXPECT_EQ(otherMotors->levels[0], 0.0f);
    EXPECT_EQ(otherMotors->levels[1], 0.0f);
    // Effects belong to the player and not to the pad: the constant 0.9 started on the first pad
    // goes on here.
    player.Update(Frame);
    EXPECT_FLOAT_EQ(otherMotors->levels[0], 0.9f);

    // A device without motors leaves the player unbound and untouched by updates.
    ComPtr<TestDevice> keyboard(new TestDevice);
    keyboard->AddButtons(10, 0);
    EXPECT_FALSE(player.SetDevice(keyboard.Get()));
    EXPECT_FALSE(player.IsBound());
    EXPECT_EQ(player.Device(), nullptr);
    // The old pad is silenced even though the new device was refused.
    EXPECT_EQ(otherMotors->levels[0], 0.0f);
    player.Update(Frame);
    // The one reference is the test's own; a refused device is not held.
    EXPECT_EQ(keyboard->RefCount(), 1);
    // Null is an accepted way to unbind and reports success, unlike a device without motors.
    EXPECT_TRUE(player.SetDevice(nullptr));
}

TEST_F(RumbleEffectPlayerTest, APadWithMoreMotorsThanTheFirstGetsEffectsForAllOfThem)
{
    ComPtr<TestDevice> big(new TestDevice);
    ForceFeedbackInterface* four = big->AddMotors(4);
    // The fixture has already bound a pad with two motors, so the player's effects must grow to
    // four here.
    ASSERT_TRUE(player.SetDevice(big.Get()));
    player.PlayConstant(3, 0.5f);
    player.Update(Frame);
    EXPECT_FLOAT_EQ(four->levels[3], 0.5f);
    // Motors the bound pad does not have are ignored.
    player.PlayConstant(4, 1.0f);
    player.Advance(4, Frame);
    player.StopMotor(9);
    // Index 4 is one past the last motor, and asking for its effect gives Off.
    EXPECT_EQ(player.EffectKind(4), RumbleEffect::Off);
}

TEST(RumbleEffectPlayer, StartsUnboundAndDisabledAndPlaysNothingUntilEnabled)
{
    RumbleEffectPlayer player;
    EXPECT_FALSE(player.IsBound());
    EXPECT_FALSE(player.IsEnabled());
    player.Update(Frame);
    ComPtr<TestDevice> pad(new TestDevice);
    ForceFeedbackInterface* motors = pad->AddMotors(2);
    ASSERT_TRUE(player.SetDevice(pad.Get()));
    player.PlayConstant(0, 1.0f);
    player.Update(Frame);
    EXPECT_EQ(motors->levels[0], 0.0f);
    // The effect asked for while disabled was dropped, not saved for later, which is why it is
    // started again after enabling.
    EXPECT_EQ(player.EffectKind(0), RumbleEffect::Off);
    player.SetEnabled(true);
    player.PlayConstant(0, 1.0f);
    player.Update(Frame);
    EXPECT_EQ(motors->levels[0], 1.0f);
}

} // namespace
