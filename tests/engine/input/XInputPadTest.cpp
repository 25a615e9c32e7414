/*
 * Sets the raw state of fake controllers and checks what an XInput pad makes of it. The pad works
 * by polling: Update looks for a controller while none is present, and otherwise reads its state
 * and sends the motor speeds. Tests therefore change the fake first, update, then compare. The
 * window's focus is replaced by a flag, since a pad without focus reports rest. The last test
 * looks at the same pads from the manager that holds them.
 */
#include <gtest/gtest.h>

#include "PadTestSupport.h"
#include "engine/input/XInputPad.h"

namespace {

// Triggers and buttons are at rest unless given, so a case names little more than what it moves.
XINPUT_GAMEPAD State(SHORT lx, SHORT ly, SHORT rx, SHORT ry, BYTE lt = 0, BYTE rt = 0, WORD buttons = 0)
{
    XINPUT_GAMEPAD state{};
    state.wButtons = buttons;
    state.bLeftTrigger = lt;
    state.bRightTrigger = rt;
    state.sThumbLX = lx;
    state.sThumbLY = ly;
    state.sThumbRX = rx;
    state.sThumbRY = ry;
    return state;
}

class XInputPads : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flag is static and a test may have left it false.
        active = true;
        previousQuery = SetWindowActiveQuery([] { return active; });
    }
    void TearDown() override { SetWindowActiveQuery(previousQuery); }

    // Updates a pad of user index 0 until its controller is connected and its first state read.
    ComPtr<XInputPad> ConnectedPad()
    {
        // The pad asks for user index 0, so the test must have plugged its controller before
        // calling this.
        ComPtr<XInputPad> pad(new XInputPad(0));
        pad->Update(1.0f / 60.0f);
        // A check that does not return: the ASSERT macros can't be used in a function that returns
        // a value.
        EXPECT_TRUE(pad->present);
        // The update that connects reads no input; this second one does.
        pad->Update(1.0f / 60.0f);
        return pad;
    }

    // Stores the wanted levels; the speeds reach the controller with the pad's next Update.
    void SetLevels(XInputPad& pad, float left, float right)
    {
        FixedArray<float> levels;
        levels.Resize(2);
        levels[0] = left;
        levels[1] = right;
        ASSERT_EQ(pad.motors->SetLevels(levels), S_OK);
    }

    // As a vector, all the buttons can be compared in one check and are printed when it fails.
    static std::vector<uint8_t> Bytes(const FixedArray<uint8_t>& bytes)
    {
        return std::vector<uint8_t>(bytes.items, bytes.items + bytes.count);
    }

    static inline bool active = true;
    FakeXInputPads fake;
    WindowActiveQuery previousQuery = nullptr;
};

TEST_F(XInputPads, InterfacesHaveTheSharedLayout)
{
    // No controller is plugged here: names, codes and ranges are complete before anything
    // connects.
    ComPtr<XInputPad> pad(new XInputPad(2));
    EXPECT_EQ(pad->kind, DeviceKind::GamePad);
    EXPECT_FALSE(pad->present);
    EXPECT_EQ(pad->packetNumber, -1);
    ASSERT_EQ(pad->interfaces.count, 3u);
    EXPECT_STREQ(pad->buttons->name.CStr(), "BUTTONS");
    EXPECT_STREQ(pad->axes->name.CStr(), "AXES");
    EXPECT_STREQ(pad->motors->name.CStr(), "MOTORS");

    const char* buttonNames[15] = {
        "DPAD_UP",       "DPAD_DOWN",      "DPAD_LEFT",  "DPAD_RIGHT", "START", "BACK", "LEFT_THUMB", "RIGHT_THUMB",
        "LEFT_SHOULDER", "RIGHT_SHOULDER", "BIG_BUTTON", "A",          "B",     "X",    "Y"};
    const uint16_t directionCodes[4] = {4, 8, 1, 2};
    ASSERT_EQ(pad->buttons->descriptors.count, 15u);
    for (uint32_t i = 0; i < 15; ++i) {
        EXPECT_STREQ(pad->buttons->descriptors[i].name.CStr(), buttonNames[i]);
        // The four directions have codes of their own, which are not in index order; the other
        // buttons have 0.
        EXPECT_EQ(pad->buttons->descriptors[i].code, i < 4 ? directionCodes[i] : 0);
    }
    EXPECT_EQ(pad->buttons->hats.count, 1u);

    const char* axisNames[6] = {"LEFT_THUMB_X",  "LEFT_THUMB_Y", "RIGHT_THUMB_X",
                                "RIGHT_THUMB_Y", "LEFT_TRIGGER", "RIGHT_TRIGGER"};
    // The high digit tells left (1) from right (2), the low digit x (1), y (2) or trigger (8):
    // 0x28 is the right trigger.
    const uint32_t axisCodes[6] = {0x11, 0x12, 0x21, 0x22, 0x18, 0x28};
    ASSERT_EQ(pad->axes->descriptors.count, 6u);
    for (uint32_t i = 0; i < 6; ++i) {
        EXPECT_STREQ(pad->axes->descriptors[i].name.CStr(), axisNames[i]);
        EXPECT_EQ(pad->axes->descriptors[i].code, axisCodes[i]);
        // Sticks run from -1 to 1 and triggers from 0 to 1.
        EXPECT_EQ(pad->axes->descriptors[i].minimum, i < 4 ? -1.0f : 0.0f);
        EXPECT_EQ(pad->axes->descriptors[i].maximum, 1.0f);
    }

    ASSERT_EQ(pad->motors->descriptors.count, 2u);
    EXPECT_STREQ(pad->motors->descriptors[0].name.CStr(), "LEFT_MOTOR");
    EXPECT_EQ(pad->motors->descriptors[0].code, 1u);
    EXPECT_STREQ(pad->motors->descriptors[1].name.CStr(), "RIGHT_MOTOR");
    EXPECT_EQ(pad->motors->descriptors[1].code, 2u);
}

TEST_F(XInputPads, SticksAndTriggersConvertWithTheirDeadZones)
{
    const uint32_t id = fake.Plug();
    ComPtr<XInputPad> pad = ConnectedPad();

    struct Case {
        const char* what;
        XINPUT_GAMEPAD state;
        uint32_t axis;
        // raw is the value over its full range. filtered takes the dead zone off first and
        // stretches the rest to the full range again, so movement starts from 0 without a jump.
        float raw, filtered;
    };
    // The left stick's dead zone is 7849, which leaves 32767 - 7849 = 24918 steps; 7850 is one
    // step past it and gives 1/24918. The right stick has 8689 and 24078 steps, the triggers 30
    // and 225. Negative stick values move up by one before the division, so that -32768 gives
    // exactly -1 and -7850 still lies in the dead zone. The y axes are turned over: up is -1.
    const Case cases[] = {
        {"left x full", State(32767, 0, 0, 0), 0, 1.0f, 1.0f},
        {"left x least", State(-32768, 0, 0, 0), 0, -1.0f, -1.0f},
        {"left x at its dead zone", State(7849, 0, 0, 0), 0, 7849.0f / 32767.0f, 0.0f},
        {"left x past its dead zone", State(7850, 0, 0, 0), 0, 7850.0f / 32767.0f, 1.0f / 24918.0f},
        {"left x below its dead zone", State(-7850, 0, 0, 0), 0, -7849.0f / 32767.0f, 0.0f},
        {"left y up", State(0, 32767, 0, 0), 1, -1.0f, -1.0f},
        {"left y down", State(0, -32768, 0, 0), 1, 1.0f, 1.0f},
        {"right x at its dead zone", State(0, 0, 8689, 0), 2, 8689.0f / 32767.0f, 0.0f},
        {"right x past its dead zone", State(0, 0, 8690, 0), 2, 8690.0f / 32767.0f, 1.0f / 24078.0f},
        {"right y up", State(0, 0, 0, 32767), 3, -1.0f, -1.0f},
        {"left trigger at its threshold", State(0, 0, 0, 0, 30), 4, 30.0f / 255.0f, 0.0f},
        {"left trigger full", State(0, 0, 0, 0, 255), 4, 1.0f, 1.0f},
        {"right trigger past its threshold", State(0, 0, 0, 0, 0, 31), 5, 31.0f / 255.0f, 1.0f / 225.0f},
    };
    for (const Case& c : cases) {
        fake[id].state = c.state;
        pad->Update(1.0f / 60.0f);
        for (uint32_t axis = 0; axis < 6; ++axis) {
            // The other five axes must read 0, which catches a value that lands on the wrong axis.
            const float raw = axis == c.axis ? c.raw : 0.0f;
            const float filtered = axis == c.axis ? c.filtered : 0.0f;
            EXPECT_NEAR(pad->axes->values[axis].first, raw, 1e-7f) << c.what << ", axis " << axis;
            // One step past a dead zone is about 0.00004, so the tolerance has to be far smaller
            // to tell it from 0.
            EXPECT_NEAR(pad->axes->values[axis].second, filtered, 1e-7f) << c.what << ", axis " << axis;
        }
    }
}

TEST_F(XInputPads, ButtonsAndTheHatFollowTheButtonWord)
{
    const uint32_t id = fake.Plug();
    ComPtr<XInputPad> pad = ConnectedPad();

    struct Case {
        WORD buttons;
        // Indexes of the pressed buttons, in the order of the names in the layout test.
        std::vector<int> down;
        int32_t angle;
    };
    // Angles are in hundredths of a degree, starting from down: right is 9000, up 18000, left
    // 27000. Two neighbours give the direction between them, as 31500 for down and left. Opposite
    // directions cancel out: up and down together are centred, and with right added just right
    // remains, at 9000. The buttons themselves still show all the directions held.
    const Case cases[] = {
        {0, {}, HatCentred},
        {XINPUT_GAMEPAD_DPAD_UP, {0}, 18000},
        {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_RIGHT, {0, 3}, 13500},
        {XINPUT_GAMEPAD_DPAD_RIGHT, {3}, 9000},
        {XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_DPAD_RIGHT, {1, 3}, 4500},
        {XINPUT_GAMEPAD_DPAD_DOWN, {1}, 0},
        {XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_DPAD_LEFT, {1, 2}, 31500},
        {XINPUT_GAMEPAD_DPAD_LEFT, {2}, 27000},
        {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_LEFT, {0, 2}, 22500},
        {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_DOWN, {0, 1}, HatCentred},
        {XINPUT_GAMEPAD_DPAD_UP | XINPUT_GAMEPAD_DPAD_DOWN | XINPUT_GAMEPAD_DPAD_RIGHT, {0, 1, 3}, 9000},
        {XINPUT_GAMEPAD_START | XINPUT_GAMEPAD_BACK | XINPUT_GAMEPAD_LEFT_THUMB | XINPUT_GAMEPAD_RIGHT_THUMB,
         {4, 5, 6, 7},
         HatCentred},
        {XINPUT_GAMEPAD_LEFT_SHOULDER | XINPUT_GAMEPAD_RIGHT_SHOULDER | XINPUT_GAMEPAD_GUIDE, {8, 9, 10}, HatCentred},
        {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_X | XINPUT_GAMEPAD_Y, {11, 12, 13, 14}, HatCentred},
    };
    for (const Case& c : cases) {
        fake[id].state.wButtons = c.buttons;
        pad->Update(1.0f / 60.0f);
        std::vector<uint8_t> expected(15, 0);
        for (int byte : c.down)
            expected[size_t(byte)] = 1;
        EXPECT_EQ(Bytes(pad->buttons->buttons), expected) << std::hex << c.buttons;
        EXPECT_EQ(pad->buttons->hats[0], c.angle) << std::hex << c.buttons;
    }
}

TEST_F(XInputPads, NameAndIdentifierComeFromTheCapabilities)
{
    struct Case {
        WORD flags;
        const char* name;
    };
    // Either flag adds the brackets, but voice alone puts a word in them, so force feedback by
    // itself leaves them empty.
    const Case cases[] = {
        {0, "Gamepad"},
        {XINPUT_CAPS_VOICE_SUPPORTED, "Gamepad (Voice)"},
        {XINPUT_CAPS_FFB_SUPPORTED, "Gamepad ()"},
        {XINPUT_CAPS_FFB_SUPPORTED | XINPUT_CAPS_VOICE_SUPPORTED, "Gamepad (Voice)"},
    };
    for (const Case& c : cases) {
        const uint32_t id = fake.Plug();
        // Set before the pad's first updates, since the name is built during them.
        fake[id].info.capabilityFlags = c.flags;
        ComPtr<XInputPad> pad = ConnectedPad();
        EXPECT_STREQ(pad->name.CStr(), c.name);
        // The identifier ends in the name, so a change of capabilities changes it too.
        EXPECT_STREQ(pad->identifier.CStr(), (std::string("045E-02BE:0:") + c.name).c_str());
        // ConnectedPad looks at user index 0, so a case gives its controller up before the next
        // one is plugged.
        fake.Unplug(id);
    }
}

// An absent controller is asked about once every 65 updates, and a connection reads no input at once.
TEST_F(XInputPads, AnAbsentControllerIsPolledOnceEvery65Updates)
{
    ComPtr<XInputPad> pad(new XInputPad(0));
    // The first update asks at once. It finds nothing, which starts the wait.
    pad->Update(1.0f / 60.0f);
    ASSERT_FALSE(pad->present);

    const uint32_t id = fake.Plug();
    // Held down from before the connection, so that the connecting update can be seen to ignore
    // it.
    fake[id].state.wButtons = XINPUT_GAMEPAD_A;
    // These 64 updates pass without asking; the one after the loop asks again.
    for (int i = 0; i < 64; ++i) {
        pad->Update(1.0f / 60.0f);
        ASSERT_FALSE(pad->present) << "update " << i;
    }
    pad->Update(1.0f / 60.0f);
    EXPECT_TRUE(pad->present);
    EXPECT_EQ(pad->packetNumber, -1);
    EXPECT_EQ(pad->buttons->buttons[11], 0);

    pad->Update(1.0f / 60.0f);
    EXPECT_EQ(pad->buttons->buttons[11], 1);
    // The state just read is the first, so the number before it is still the -1 of a pad without
    // packets.
    EXPECT_EQ(pad->previousPacketNumber, -1);
    const int32_t first = pad->packetNumber;
    EXPECT_GE(first, 0);
    pad->Update(1.0f / 60.0f);
    // The two numbers are equal after an update that brought nothing new, which is how an
    // unchanged state can be told.
    EXPECT_EQ(pad->previousPacketNumber, first);
    EXPECT_EQ(pad->packetNumber, first); // no change, no new packet

    // Unplugged: at rest at once, and found again after the same wait.
    fake[id].state.sThumbLX = 32767;
    pad->Update(1.0f / 60.0f);
    ASSERT_EQ(pad->axes->values[0].first, 1.0f);
    fake.Unplug(id);
    // A lost controller is noticed by the next read. That same update clears buttons, hat and
    // axes, so no input stays stuck.
    pad->Update(1.0f / 60.0f);
    EXPECT_FALSE(pad->present);
    EXPECT_EQ(pad->packetNumber, -1);
    EXPECT_EQ(Bytes(pad->buttons->buttons), std::vector<uint8_t>(15, 0));
    EXPECT_EQ(pad->buttons->hats[0], HatCentred);
    EXPECT_EQ(pad->axes->values[0].first, 0.0f);
    fake.Plug();
    // The wait is counted from the update that lost the controller: 64 without a question, then
    // one that finds the new controller.
    for (int i = 0; i < 64; ++i)
        pad->Update(1.0f / 60.0f);
    EXPECT_FALSE(pad->present);
    pad->Update(1.0f / 60.0f);
    EXPECT_TRUE(pad->present);
}

TEST_F(XInputPads, MotorLevelsAreSentAsSpeeds)
{
    const uint32_t id = fake.Plug();
    ComPtr<XInputPad> pad = ConnectedPad();

    struct Case {
        float left, right;
        WORD leftSpeed, rightSpeed;
    };
    // Levels are held to 0 to 1, multiplied by 65535 and cut to whole numbers: 0.5 gives 32767.5
    // and is sent as 32767, 0.25 gives 16383, 1.5 is sent as 65535 and -1 as 0.
    const Case cases[] = {{0.5f, 1.0f, 32767, 65535}, {0.0f, 0.25f, 0, 16383}, {1.5f, -1.0f, 65535, 0}};
    for (const Case& c : cases) {
        SetLevels(*pad.Get(), c.left, c.right);
        pad->Update(1.0f / 60.0f);
        // Reading the last entry of an empty vector is undefined, so the case stops here if
        // nothing was sent.
        ASSERT_FALSE(fake[id].motors.empty());
        EXPECT_EQ(fake[id].motors.back().wLeftMotorSpeed, c.leftSpeed) << c.left;
        EXPECT_EQ(fake[id].motors.back().wRightMotorSpeed, c.rightSpeed) << c.right;
    }
}

TEST_F(XInputPads, WithoutTheFocusThePadRestsAndItsMotorsStop)
{
    const uint32_t id = fake.Plug();
    ComPtr<XInputPad> pad = ConnectedPad();
    fake[id].state = State(0, 0, 0, -20000, 0, 200, XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_DPAD_LEFT);
    SetLevels(*pad.Get(), 0.5f, 0.5f);
    pad->Update(1.0f / 60.0f);
    ASSERT_EQ(pad->buttons->buttons[12], 1);
    ASSERT_EQ(fake[id].motors.back().wLeftMotorSpeed, 32767);

    // The controller stays plugged and its state unchanged; the focus is all that differs in the
    // next update.
    active = false;
    pad->Update(1.0f / 60.0f);
    EXPECT_TRUE(pad->present);
    EXPECT_EQ(Bytes(pad->buttons->buttons), std::vector<uint8_t>(15, 0));
    EXPECT_EQ(pad->buttons->hats[0], HatCentred);
    for (uint32_t axis = 0; axis < 6; ++axis) {
        EXPECT_EQ(pad->axes->values[axis].first, 0.0f);
        EXPECT_EQ(pad->axes->values[axis].second, 0.0f);
    }
    // The stored levels are cleared along with the speeds, so the old rumble is not there to be
    // sent when the focus comes back.
    EXPECT_EQ(pad->motors->levels[0], 0.0f);
    EXPECT_EQ(pad->motors->levels[1], 0.0f);
    EXPECT_EQ(fake[id].motors.back().wLeftMotorSpeed, 0);
    EXPECT_EQ(fake[id].motors.back().wRightMotorSpeed, 0);

    active = true;
    // The pad stayed connected, so one update is enough to show the held buttons again, with no
    // wait for a new connection.
    pad->Update(1.0f / 60.0f);
    EXPECT_EQ(pad->buttons->buttons[12], 1);
    EXPECT_EQ(pad->buttons->hats[0], 27000);
}

// The manager's pad slots are these pads, one per user index, registered after keyboard and mouse.
class XInputSlots : public padtest::PadFixture {};

TEST_F(XInputSlots, ManagerHoldsOnePadPerUserIndex)
{
    Build();
    // Keyboard and mouse take the first two places and the four pads follow, which is where the 2
    // + i below comes from.
    ASSERT_EQ(manager->GetDeviceCount(), 6u);
    for (uint32_t i = 0; i < RawInputManager::kXInputSlots; ++i) {
        auto* pad = dynamic_cast<XInputPad*>(manager->XInputPad(i));
        ASSERT_NE(pad, nullptr);
        EXPECT_EQ(pad->userIndex, int32_t(i));
        InputDevice* registered = nullptr;
        ASSERT_EQ(manager->GetDevice(2 + i, &registered), S_OK);
        EXPECT_EQ(registered, pad);
        // GetDevice hands out a reference that the caller has to give back.
        registered->Release();
    }
    // All four pads are of this kind; the search gives the one registered first.
    EXPECT_EQ(manager->FindDeviceByKind(DeviceKind::GamePad), manager->XInputPad(0));

    xinput.Plug();
    // One update connects the pad, because a pad's first update asks for its controller at once.
    // The other slots ask for their own user index and stay unconnected.
    Update();
    EXPECT_TRUE(manager->IsConnected(manager->XInputPad(0)));
    EXPECT_FALSE(manager->IsConnected(manager->XInputPad(1)));
}

} // namespace
