/*
 * Tests the pad rumble switch and the console language lookup. PadSetRumble starts or fades an
 * effect on the current game input, Frame advances that effect by one sixtieth of a second, and
 * Motor reads the level that reached the fake pad. A stop leaves its fade in the global
 * RumbleCurveKeys, which outlives the test. The language tests go through a replaceable source
 * function.
 */
#include <gtest/gtest.h>

#include "console/os/OsLanguage.h"
#include "console/os/OsPadRumble.h"
#include "engine/input/RumbleCurveKeys.h"
#include "support/engine/FakeGameInput.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The rumble switch over a frame input whose pad has two motors; the levels are what the pad was handed.
class PadSetRumbleTest : public ::testing::Test {
protected:
    void SetUp() override { input.BindPad(); }

    // One frame of the frame input step's rumble update.
    void Frame() { input.frame.rumble.Update(kFrame); }
    float Motor(uint32_t i) const { return input.motors->levels[i]; }

    FakeGameInput input;
};

TEST_F(PadSetRumbleTest, StartRunsBothMotorsFullForFiveSecondsThenStops)
{
    PadSetRumble(0, true);
    EXPECT_TRUE(input.frame.rumble.IsEnabled());
    EXPECT_EQ(Motor(0), 1.0f) << "the start hands its levels over at once";
    EXPECT_EQ(Motor(1), 1.0f);
    // 299 frames in all: just short of 5 s; two more pass it.
    for (int frame = 1; frame < 299; ++frame)
        Frame();
    EXPECT_EQ(Motor(0), 1.0f);
    Frame();
    Frame();
    EXPECT_EQ(Motor(0), 0.0f);
    EXPECT_EQ(Motor(1), 0.0f);
}

TEST_F(PadSetRumbleTest, StopFadesBothMotorsFromTheirLevelAtTwoPerSecond)
{
    PadSetRumble(0, true);
    PadSetRumble(0, false);
    // The fade lasts the current level divided by its rate: 1.0 / 2 per second gives 0.5 s.
    EXPECT_EQ(RumbleCurveKeys.times[1], 0.5f);
    EXPECT_EQ(RumbleCurveKeys.values[0], 1.0f);
    for (int frame = 0; frame < 10; ++frame)
        Frame();
    EXPECT_NEAR(Motor(0), 2.0f / 3.0f, 1e-5f) << "1/6 s into the fade";
    EXPECT_NEAR(Motor(1), 2.0f / 3.0f, 1e-5f);
    // A repeated stop restarts from the level reached and keeps the same fall.
    PadSetRumble(0, false);
    // Ten frames took 1/3 off, so the new fade starts at 2/3 and lasts 2/3 / 2 = 1/3 s.
    EXPECT_NEAR(RumbleCurveKeys.times[1], 1.0f / 3.0f, 1e-5f);
    // 1/3 s is 20 frames; the extra one carries the time past the end even if the sum of the
    // frames rounds low.
    for (int frame = 0; frame < 21; ++frame)
        Frame();
    EXPECT_EQ(Motor(0), 0.0f);
    EXPECT_EQ(input.frame.rumble.EffectKind(0), RumbleEffect::Off);
}

TEST_F(PadSetRumbleTest, DoesNothingUnlessTheFirstPadOfAnActiveApplicationCanRumble)
{
    struct Case {
        const char* what;
        bool active;
        int32_t channel;
        bool device;
        bool vibration;
        bool enabled; // the player's switch afterwards
    };
    // Each row fails one condition and meets the other three, so a wrong result points at a single
    // check.
    const Case cases[] = {
        {"second pad", true, 1, true, true, false},
        {"inactive application", false, 0, true, true, false},
        {"pad without motors", true, 0, false, true, false},
        {"vibration off", true, 0, true, false, false},
    };
    for (const Case& c : cases) {
        FakeGameInput other;
        other.BindPad();
        // The keyboard has no motors to drive; the pad's own levels stay readable and must still
        // be zero.
        if (!c.device)
            other.frame.rumble.SetDevice(other.keyboard.Get());
        other.active = c.active;
        other.settings.SetVibration(c.vibration);
        PadSetRumble(c.channel, true);
        other.frame.rumble.Update(kFrame);
        EXPECT_EQ(other.frame.rumble.IsEnabled(), c.enabled) << c.what;
        EXPECT_EQ(other.motors->levels[0], 0.0f) << c.what;
        EXPECT_EQ(other.motors->levels[1], 0.0f) << c.what;
    }
}

TEST_F(PadSetRumbleTest, VibrationSwitchedOffStopsARunningRumble)
{
    PadSetRumble(0, true);
    input.settings.SetVibration(false);
    PadSetRumble(0, false);
    EXPECT_FALSE(input.frame.rumble.IsEnabled());
    EXPECT_EQ(input.frame.rumble.EffectKind(0), RumbleEffect::Off);
    // No frame has run since the stop, so the level dropped at once instead of fading over half a
    // second.
    EXPECT_EQ(input.frame.rumble.levels[0], 0.0f);
}

TEST(PadSetRumble, DoesNothingWithoutAGameInputSource)
{
    // Marker values that show whether the call wrote a curve, whatever an earlier test left there.
    RumbleCurveKeys = {{-1.0f, -1.0f}, {-1.0f, -1.0f}};
    PadSetRumble(0, true);
    EXPECT_EQ(RumbleCurveKeys.times[0], -1.0f);
}

// ReadLocaleCode returns this on each query, so a change shows in the next OsGetLanguage without
// registering the source again.
uint32_t localeCode = 0;

uint32_t ReadLocaleCode()
{
    return localeCode;
}

TEST(OsGetLanguage, MapsLocaleCodesToConsoleLanguages)
{
    struct Case {
        uint32_t code;
        uint32_t language;
    };
    // German, French, Spanish, Mexican Spanish, Italian, Dutch; then English, British English, Japanese, Korean.
    const Case cases[] = {{4, 1}, {2, 2}, {3, 3}, {21, 3}, {5, 4}, {6, 5}, {1, 0}, {18, 0}, {0, 0}, {9, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(OsLanguageOfLocaleCode(c.code), c.language) << c.code;

    // With no source the result is 0, the same as for English.
    SetOsLocaleCodeSource(nullptr);
    EXPECT_EQ(OsGetLanguage(), 0u);
    SetOsLocaleCodeSource(ReadLocaleCode);
    localeCode = 5;
    EXPECT_EQ(OsGetLanguage(), 4u);
    localeCode = 21;
    EXPECT_EQ(OsGetLanguage(), 3u);
    SetOsLocaleCodeSource(nullptr);
}

} // namespace
