/*
 * Feeds raw keyboard and mouse records through the manager and checks the key, button and axis
 * state that results. Records are queued with PostKey or PostMouse and take effect together at the
 * next Update, in the order they were posted. Keyboard tests read the state back as key names,
 * mouse tests as pairs of values per axis. One test also changes the Windows accessibility
 * settings and follows them as the window gains and loses focus.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "RawInputTestSupport.h"
#include "platform/win32/Accessibility.h"

using namespace inputtest;

namespace {

// The E0 flag marks the extended keys. It separates right Ctrl from left, keypad Enter from main
// Enter, and the arrow block from the keypad.
constexpr uint16_t kE0 = RI_KEY_E0;
constexpr uint16_t kBreak = RI_KEY_BREAK;

// One raw key record as PostKey takes it. Flags of 0 mean a press without the E0 prefix.
struct KeyEvent {
    uint16_t vkey;
    uint16_t makeCode;
    uint16_t flags;
};

// Indexes of the keys whose state is 1.
std::vector<std::string> DownKeys(Keyboard* keyboard)
{
    // Names come out in key table order, not in the order pressed, and expected lists must follow
    // that: keypad 8, 4, 0 pressed in turn reads KEY_NUM0, KEY_NUM4, KEY_NUM8.
    std::vector<std::string> down;
    for (uint32_t i = 0; i < Keyboard::kKeyCount; ++i)
        if (keyboard->keys->buttons[i] != 0)
            down.push_back(Keyboard::KeyName(i));
    return down;
}

} // namespace

class KeyboardInput : public RawInputFixture {};

TEST_F(KeyboardInput, RawKeysSetTheKeyTheyStandFor)
{
    // Both Shift keys arrive as virtual key 0x10 without E0, so only scan codes 0x2A and 0x36 tell
    // them apart. With Num Lock off the keypad sends navigation keys without E0, which must still
    // set the keypad slots. Enter is ignored while left Alt is held but kept with right Alt. Keys
    // with no slot in the table set nothing.
    const struct {
        const char* name;
        std::vector<KeyEvent> events;
        std::vector<std::string> down;
    } cases[] = {
        {"left Ctrl", {{0x11, 0x1D, 0}}, {"KEY_LCONTROL"}},
        {"right Ctrl", {{0x11, 0x1D, kE0}}, {"KEY_RCONTROL"}},
        {"left and right Shift by scan code", {{0x10, 0x2A, 0}, {0x10, 0x36, 0}}, {"KEY_LSHIFT", "KEY_RSHIFT"}},
        {"main Enter", {{0x0D, 0x1C, 0}}, {"KEY_ENTER"}},
        {"keypad Enter", {{0x0D, 0x1C, kE0}}, {"KEY_NUMENTER"}},
        {"arrow block", {{0x26, 0x48, kE0}, {0x25, 0x4B, kE0}}, {"KEY_UP", "KEY_LEFT"}},
        {"keypad arrows, Num Lock off", {{0x26, 0x48, 0}, {0x25, 0x4B, 0}, {0x2D, 0x52, 0}},
         {"KEY_NUM0", "KEY_NUM4", "KEY_NUM8"}},
        {"keypad 5 and point, Num Lock off", {{0x0C, 0x4C, 0}, {0x2E, 0x53, 0}}, {"KEY_NUM5", "KEY_NUMDOT"}},
        {"Enter while left Alt is held", {{0x12, 0x38, 0}, {0x0D, 0x1C, 0}}, {"KEY_LALT"}},
        {"Enter while right Alt is held", {{0x12, 0x38, kE0}, {0x0D, 0x1C, 0}}, {"KEY_ENTER", "KEY_RALT"}},
        {"Print Screen and media keys", {{0x2C, 0x37, kE0}, {0xB3, 0x22, kE0}, {0xFF, 0x00, 0}}, {}},
        {"press then release", {{0x41, 0x1E, 0}, {0x70, 0x3B, 0}, {0x41, 0x1E, kBreak}}, {"KEY_F1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new manager, so a key left down by one row, such as KEY_LCONTROL in the
        // first, cannot show up in the next.
        Build();
        for (const KeyEvent& e : c.events)
            PostKey(e.vkey, e.makeCode, e.flags);
        manager->Update(0.016f);
        EXPECT_EQ(DownKeys(manager->GetKeyboard()), c.down);
        manager.Reset();
    }
}

TEST_F(KeyboardInput, KeyTableNamesAndCodes)
{
    Build();
    Keyboard* keyboard = manager->GetKeyboard();
    EXPECT_STREQ(keyboard->name.CStr(), "KEYBOARD");
    EXPECT_STREQ(keyboard->identifier.CStr(), "0000-0000:RAW-KEYBOARD");
    // Indexes run from 0 to 102, so KEY_PAUSE below is the last entry.
    ASSERT_EQ(keyboard->keys->descriptors.count, 103u);
    // Letters fill 0 to 25 and the digits start at 26. Windows reports both Enter keys as 0x0D, so
    // the keypad one is listed under a code of its own, 0x6C; otherwise KeyIndexOf could not tell
    // them apart.
    const struct {
        uint32_t index;
        const char* name;
        uint32_t code;
    } cases[] = {{0, "KEY_A", 0x41},      {25, "KEY_Z", 0x5A},       {26, "KEY_0", 0x30},
                 {52, "KEY_ENTER", 0x0D}, {78, "KEY_NUMENTER", 0x6C}, {88, "KEY_F9", 0x78},
                 {90, "KEY_F11", 0x7A},   {93, "KEY_LCONTROL", 0xA2}, {102, "KEY_PAUSE", 0x13}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(keyboard->keys->descriptors[c.index].name.CStr(), c.name);
        EXPECT_EQ(Keyboard::KeyIndexOf(c.code), c.index);
    }
    // 0x2C is Print Screen, which has no entry in the table.
    EXPECT_EQ(Keyboard::KeyIndexOf(0x2C), Keyboard::kNoKey);
}

TEST_F(KeyboardInput, FocusSwitchesTheAccessibilityHotKeysOffAndBackOnLeavingAFeatureInUseAlone)
{
    // The sticky, toggle and filter key flags use the same bit values for these two options, so
    // one mask serves all three structures.
    constexpr DWORD kHotKeys = SKF_HOTKEYACTIVE | SKF_CONFIRMHOTKEY;
    // The first field is the structure's size, which Windows requires to be set before the call.
    STICKYKEYS sticky{sizeof(STICKYKEYS), 0};
    TOGGLEKEYS toggle{sizeof(TOGGLEKEYS), 0};
    FILTERKEYS filter{sizeof(FILTERKEYS), 0, 0, 0, 0, 0};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETSTICKYKEYS, sizeof(sticky), &sticky, 0));
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETTOGGLEKEYS, sizeof(toggle), &toggle, 0));
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETFILTERKEYS, sizeof(filter), &filter, 0));
    // These settings belong to the whole system, not to the test, so they are kept here and
    // written back at the end.
    STICKYKEYS savedSticky = sticky;
    TOGGLEKEYS savedToggle = toggle;
    FILTERKEYS savedFilter = filter;
    // Sets a known start whatever the machine had: hot keys on for all three, with only filter
    // keys in use.
    sticky.dwFlags = SKF_AVAILABLE | kHotKeys;
    toggle.dwFlags = TKF_AVAILABLE | kHotKeys;
    filter.dwFlags = FKF_FILTERKEYSON | FKF_AVAILABLE | kHotKeys; // in use: left alone
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETSTICKYKEYS, sizeof(sticky), &sticky, 0));
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETTOGGLEKEYS, sizeof(toggle), &toggle, 0));
    ASSERT_TRUE(SystemParametersInfoA(SPI_SETFILTERKEYS, sizeof(filter), &filter, 0));

    Build();
    const struct {
        bool windowActive;
        DWORD stickyHotKeys, toggleHotKeys;
    } steps[] = {{true, 0, 0}, {true, 0, 0}, {false, kHotKeys, kHotKeys}, {true, 0, 0}};
    for (const auto& step : steps) {
        active = step.windowActive;
        manager->Update(0.016f);
        EXPECT_EQ(manager->GetKeyboard()->present, step.windowActive);
        // Read from the system again, because the local structures still hold what was set or read
        // before this update.
        SystemParametersInfoA(SPI_GETSTICKYKEYS, sizeof(sticky), &sticky, 0);
        SystemParametersInfoA(SPI_GETTOGGLEKEYS, sizeof(toggle), &toggle, 0);
        SystemParametersInfoA(SPI_GETFILTERKEYS, sizeof(filter), &filter, 0);
        EXPECT_EQ(sticky.dwFlags & kHotKeys, step.stickyHotKeys);
        EXPECT_EQ(toggle.dwFlags & kHotKeys, step.toggleHotKeys);
        // Filter keys are in use, so their hot keys stay on in every step.
        EXPECT_EQ(filter.dwFlags & kHotKeys, kHotKeys);
    }
    SystemParametersInfoA(SPI_SETSTICKYKEYS, sizeof(savedSticky), &savedSticky, 0);
    SystemParametersInfoA(SPI_SETTOGGLEKEYS, sizeof(savedToggle), &savedToggle, 0);
    SystemParametersInfoA(SPI_SETFILTERKEYS, sizeof(savedFilter), &savedFilter, 0);
}

class MouseInput : public RawInputFixture {
protected:
    // In the pair, first belongs to the latest update and falls back to 0 when nothing arrives,
    // while second carries over from one update to the next.
    ValuePair Axis(uint32_t axis) { return manager->GetMouse()->pointer->values[axis]; }
};

TEST_F(MouseInput, WheelAndMotionAddUpOverOneUpdateAndStartAgainAtTheNext)
{
    Build();
    Mouse* mouse = manager->GetMouse();
    // Name and identifier stay empty until the first update has run.
    EXPECT_TRUE(mouse->name.IsEmpty());
    EXPECT_TRUE(mouse->identifier.IsEmpty());

    // The last three arguments are wheel travel, x and y. Over the two records x gives 3 + 4 = 7
    // and y gives -2 + 5 = 3.
    PostMouse(MOUSE_MOVE_RELATIVE, RI_MOUSE_WHEEL, 120, 3, -2);
    PostMouse(MOUSE_MOVE_RELATIVE, RI_MOUSE_WHEEL, 120, 4, 5);
    manager->Update(0.016f);
    EXPECT_STREQ(mouse->name.CStr(), "MOUSE");
    EXPECT_STREQ(mouse->identifier.CStr(), "RAW-MOUSE");
    // The wheel differs from x and y: after two records of 120, first holds 120 and only second
    // holds the sum, 240.
    EXPECT_EQ(Axis(kMouseAxisWheel).first, 120.0f);
    EXPECT_EQ(Axis(kMouseAxisWheel).second, 240.0f);
    // Every record's travel counts, not just the last record's.
    EXPECT_EQ(Axis(kMouseAxisX).first, 7.0f);
    EXPECT_EQ(Axis(kMouseAxisY).first, 3.0f);

    PostMouse(MOUSE_MOVE_RELATIVE, RI_MOUSE_WHEEL, -120, 0, 0);
    manager->Update(0.016f);
    EXPECT_EQ(Axis(kMouseAxisWheel).first, -120.0f);
    // Turning back is subtracted from the kept total: 240 - 120 = 120.
    EXPECT_EQ(Axis(kMouseAxisWheel).second, 120.0f);

    float cursorX = Axis(kMouseAxisX).second;
    manager->Update(0.016f);
    EXPECT_EQ(Axis(kMouseAxisX).first, 0.0f);
    EXPECT_EQ(Axis(kMouseAxisY).first, 0.0f);
    EXPECT_EQ(Axis(kMouseAxisWheel).first, 0.0f);
    EXPECT_EQ(Axis(kMouseAxisWheel).second, 120.0f);
    EXPECT_EQ(Axis(kMouseAxisX).second, cursorX);
}

TEST_F(MouseInput, AbsolutePositionsGiveTheirDifference)
{
    Build();
    // A flag of 1 marks absolute positions. The first is measured from 0, so x gives 100 + 10 =
    // 110 and y gives 50 - 5 = 45.
    PostMouse(1, 0, 0, 100, 50);
    PostMouse(1, 0, 0, 110, 45);
    manager->Update(0.016f);
    EXPECT_EQ(Axis(kMouseAxisX).first, 110.0f);
    EXPECT_EQ(Axis(kMouseAxisY).first, 45.0f);
    // The last position is remembered across updates: 107 - 110 = -3 and 47 - 45 = 2.
    PostMouse(1, 0, 0, 107, 47);
    manager->Update(0.016f);
    EXPECT_EQ(Axis(kMouseAxisX).first, -3.0f);
    EXPECT_EQ(Axis(kMouseAxisY).first, 2.0f);
}

TEST_F(MouseInput, ButtonsFollowTheirDownAndUpFlags)
{
    Build();
    Mouse* mouse = manager->GetMouse();
    // One record can change several buttons, and a button without a flag keeps its state, so each
    // row builds on the one before. The record with no flags changes nothing. Buttons 4 and 5 of
    // the raw flags are THUMB1 and THUMB2.
    const struct {
        uint16_t flags;
        std::vector<uint8_t> state; // LEFT MIDDLE RIGHT THUMB1 THUMB2
    } steps[] = {
        {RI_MOUSE_LEFT_BUTTON_DOWN | RI_MOUSE_BUTTON_5_DOWN, {1, 0, 0, 0, 1}},
        {RI_MOUSE_RIGHT_BUTTON_DOWN | RI_MOUSE_MIDDLE_BUTTON_DOWN, {1, 1, 1, 0, 1}},
        {RI_MOUSE_LEFT_BUTTON_UP | RI_MOUSE_BUTTON_4_DOWN, {0, 1, 1, 1, 1}},
        {0, {0, 1, 1, 1, 1}},
        {RI_MOUSE_MIDDLE_BUTTON_UP | RI_MOUSE_RIGHT_BUTTON_UP | RI_MOUSE_BUTTON_4_UP | RI_MOUSE_BUTTON_5_UP,
         {0, 0, 0, 0, 0}},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        PostMouse(MOUSE_MOVE_RELATIVE, steps[i].flags, 0, 0, 0);
        manager->Update(0.016f);
        std::vector<uint8_t> state(mouse->buttons->buttons.items, mouse->buttons->buttons.items + 5);
        EXPECT_EQ(state, steps[i].state);
    }
}
