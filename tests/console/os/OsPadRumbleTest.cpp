#include <gtest/gtest.h>

#include <string>

#include "console/os/OsLanguage.h"
#include "console/os/OsPadRumble.h"

namespace {

// Records every call the rumble call makes on the player as a short text.
class FakePlayer final : public PadRumblePlayer {
public:
    bool HasDevice() const override { return device; }
    void SetEnabled(bool on) override { log += on ? "E1 " : "E0 "; }
    void SetMotorEffect(uint32_t motor, uint32_t mode) override
    {
        log += "M" + std::to_string(motor) + ":" + std::to_string(mode) + " ";
    }
    void Update(float dt) override
    {
        log += "U ";
        updateStep = dt;
    }
    float CurrentStrength() const override { return strength; }

    bool device = true;
    float strength = 0.6f;
    float updateStep = 0.0f;
    std::string log;
};

class FakeLink final : public PadRumbleLink {
public:
    bool IsAppActive() const override { return active; }
    bool IsVibrationEnabled() const override { return vibration; }
    PadRumblePlayer* Player() override { return &player; }
    PadRumbleParameters* SharedParameters() override { return &parameters; }

    bool active = true;
    bool vibration = true;
    FakePlayer player;
    PadRumbleParameters parameters = {-1.0f, -1.0f, -1.0f};
};

TEST(PadSetRumble, DrivesTheFirstPadsPlayerOnlyWhenAllowed)
{
    struct Case {
        const char* what;
        bool active;
        int32_t channel;
        bool device;
        bool vibration;
        bool on;
        const char* log;
        PadRumbleParameters parameters;
    };
    const Case cases[] = {
        {"second pad", true, 1, true, true, true, "", {-1, -1, -1}},
        {"inactive application", false, 0, true, true, true, "", {-1, -1, -1}},
        {"no device", true, 0, false, true, true, "", {-1, -1, -1}},
        {"vibration off", true, 0, true, false, true, "E0 ", {-1, -1, -1}},
        {"start", true, 0, true, true, true, "E1 M0:1 M1:1 U ", {5.0f, 1.0f, -1}},
        {"stop", true, 0, true, true, false, "E1 M0:2 M1:2 ", {0.3f, 0.6f, 0.0f}},
    };
    for (const Case& c : cases) {
        FakeLink link;
        link.active = c.active;
        link.vibration = c.vibration;
        link.player.device = c.device;
        SetPadRumbleLink(&link);
        PadSetRumble(c.channel, c.on);
        SetPadRumbleLink(nullptr);
        EXPECT_EQ(link.player.log, c.log) << c.what;
        EXPECT_EQ(link.parameters.a, c.parameters.a) << c.what;
        EXPECT_EQ(link.parameters.b, c.parameters.b) << c.what;
        EXPECT_EQ(link.parameters.c, c.parameters.c) << c.what;
        if (c.on && link.player.log.find('U') != std::string::npos) {
            EXPECT_EQ(link.player.updateStep, 1.0f / 60.0f);
        }
    }
}

TEST(PadSetRumble, DoesNothingWithoutARegisteredLink)
{
    FakeLink link;
    SetPadRumbleLink(&link);
    SetPadRumbleLink(nullptr);
    PadSetRumble(0, true);
    EXPECT_EQ(link.player.log, "");
}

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
