#include <gtest/gtest.h>

#include <cstring>

#include "engine/app/InputBindings.h"
#include "engine/input/KeyStates.h"

namespace {

struct Tables {
    int32_t keyboard[kKeyboardActionCount];
    int32_t mouse[kMouseActionCount];
    int32_t pad[kPadActionCount];

    Tables()
    {
        // Start from values no rule produces, so a table left untouched shows.
        memset(keyboard, 0x55, sizeof(keyboard));
        memset(mouse, 0x55, sizeof(mouse));
        memset(pad, 0x55, sizeof(pad));
    }

    void Read(const char* text)
    {
        IniDocument document;
        document.ParseText(String(text));
        ReadKeyboardBindings(document, keyboard);
        ReadMouseBindings(document, mouse);
        ReadPadBindings(document, pad);
    }
};

TEST(InputBindings, DefaultTablesBindTheNamedCodes)
{
    Tables defaults;
    defaults.Read("[Graphics]\nEnableAA=1\n"); // no binding section at all
    struct Case {
        int32_t action;
        const char* key;
        const char* mouse;
        const char* pad;
    };
    const Case cases[] = {
        {kActionSkipScene, "KEY_ESCAPE", "MOUSE_NONE", "GAMEPAD_START"},
        {kActionAccept, "KEY_SPACE", "MOUSE_LMB", "GAMEPAD_A"},
        {kActionChangeCamera, "KEY_LCONTROL", "MOUSE_NONE", "GAMEPAD_R1"},
        {kActionReload, "KEY_R", "MOUSE_WHEEL", "GAMEPAD_RSTICK"},
        {kActionUseSpecial, "KEY_Q", "MOUSE_THUMB_1", "GAMEPAD_Y"},
        {kActionAimUp, "KEY_UP", "MOUSE_NONE", "GAMEPAD_LSTICK"},
        {kActionScanEnemies, "KEY_LSHIFT", "MOUSE_RMB", "GAMEPAD_L2"},
        {kActionTargetLockOn, "KEY_F", "MOUSE_MMB", "GAMEPAD_B"},
        {kActionTargetNext, "KEY_TAB", "MOUSE_NONE", "GAMEPAD_DPAD"},
        {kActionCounterAttack, "KEY_E", "MOUSE_THUMB_2", "GAMEPAD_X"},
        {kActionExitGame, "KEY_ESCAPE", "MOUSE_NONE", "GAMEPAD_BACK"},
        {kActionUseBlood, "KEY_H", "MOUSE_NONE", "GAMEPAD_L1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaults.keyboard[c.action], KeyCodeByName(c.key)) << c.action;
        EXPECT_EQ(defaults.mouse[c.action], MouseCodeByName(c.mouse)) << c.action;
        EXPECT_EQ(defaults.pad[c.action], PadCodeByName(c.pad)) << c.action;
    }
    EXPECT_EQ(defaults.keyboard[kActionFire], kUnbound);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(defaults.keyboard[kActionSwitchFirst + i], KeyCodeByName(kKeyCodeNames[kKey1 + i]));
}

TEST(InputBindings, NamesMapToCodesExactly)
{
    struct Case {
        int32_t (*lookup)(const char*);
        const char* name;
        int32_t code;
    };
    const Case cases[] = {
        {KeyCodeByName, "KEY_A", 0},       {KeyCodeByName, "KEY_9", 35},
        {KeyCodeByName, "KEY_ENTER", 52},  {KeyCodeByName, "KEY_NUM0", 67},
        {KeyCodeByName, "KEY_F9", 88},     {KeyCodeByName, "KEY_F11", 90},
        {KeyCodeByName, "KEY_PAUSE", 102}, {KeyCodeByName, "key_enter", -1},
        {KeyCodeByName, "KEY_ENTER ", -1}, {KeyCodeByName, "", -1},
        {KeyCodeByName, nullptr, -1},      {MouseCodeByName, "MOUSE_WHEEL_DOWN", 8},
        {MouseCodeByName, "MOUSE_NONE", 0}, {PadCodeByName, "GAMEPAD_DPAD", 18},
        {PadCodeByName, "GAMEPAD_UP", 0},  {PadCodeByName, "KEY_A", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.lookup(c.name), c.code) << (c.name ? c.name : "(null)");
}

TEST(InputBindings, KeyboardSectionWithOneKeyUnbindsTheRestButTheFallbacks)
{
    Tables tables;
    tables.Read("[KeyboardAndMouse]\naccept=KEY_ENTER\n");
    EXPECT_EQ(tables.keyboard[kActionAccept], 52);
    EXPECT_EQ(tables.keyboard[kActionSkipScene], kUnbound);
    for (int32_t action = kActionDecline; action <= kActionCounterAttack; ++action)
        EXPECT_EQ(tables.keyboard[action], kUnbound) << action;
    EXPECT_EQ(tables.keyboard[kActionExitGame], 48);
    EXPECT_EQ(tables.keyboard[kActionUseBlood], 7);
    for (int32_t i = 0; i < 7; ++i)
        EXPECT_EQ(tables.keyboard[kActionSwitchFirst + i], 27 + i);
    // The other two sections are missing: their defaults.
    int32_t mouse[kMouseActionCount];
    int32_t pad[kPadActionCount];
    SetMouseDefaults(mouse);
    SetPadDefaults(pad);
    EXPECT_EQ(memcmp(tables.mouse, mouse, sizeof(mouse)), 0);
    EXPECT_EQ(memcmp(tables.pad, pad, sizeof(pad)), 0);
}

TEST(InputBindings, PresentSectionsApplyTheirOwnFallbacks)
{
    Tables tables;
    tables.Read("[KeyboardAndMouse]\nfire=key_space\nSWITCH_TO_TALIA=KEY_F1\n"
                "[Mouse]\naim_sensitivity=0.5\nwalk=MOUSE_WHEEL_UP\n"
                "[Pad]\nEnableVibration=false\nfire=GAMEPAD_R2\nexit_game=nonsense\n");
    EXPECT_EQ(tables.keyboard[kActionFire], kUnbound); // a lower-case name is no name
    EXPECT_EQ(tables.keyboard[kActionSwitchFirst + 1], 80); // keys match without regard to case
    EXPECT_EQ(tables.keyboard[kActionSwitchFirst], 27);

    int32_t mouse[kMouseActionCount];
    SetMouseDefaults(mouse);
    mouse[kActionWalk] = 7;
    EXPECT_EQ(memcmp(tables.mouse, mouse, sizeof(mouse)), 0); // the other 25 keep their defaults

    for (int32_t action = 0; action < kPadActionCount; ++action) {
        int32_t expected = action == kActionFire ? 15 : action == kActionUseBlood ? int32_t(kPadLeftShoulder) : int32_t(kUnbound);
        EXPECT_EQ(tables.pad[action], expected) << action; // exit_game present but unknown: unbound
    }
}

TEST(KeyStates, WasPressedOnlyOnTheDownEdge)
{
    uint8_t previous[4] = {};
    uint8_t current[4] = {};
    KeyStates keys{4, current, previous};
    EXPECT_FALSE(keys.AnyDown());

    current[2] = 1; // goes down
    EXPECT_TRUE(keys.WasPressed(2));
    EXPECT_TRUE(keys.AnyDown());
    previous[2] = 1; // held into the next update
    EXPECT_FALSE(keys.WasPressed(2));
    current[2] = 0; // released
    EXPECT_FALSE(keys.WasPressed(2));
    EXPECT_FALSE(keys.AnyDown());

    current[3] = 1;
    EXPECT_FALSE(keys.WasPressed(4));
    EXPECT_FALSE(keys.WasPressed(-1));
    KeyStates none{0, current, previous};
    EXPECT_FALSE(none.AnyDown());
}

} // namespace
