// The XInput calls over fake pads (user indices, packet numbers, the guide button, motors, capabilities,
// the module lookup) and over SDL's own virtual game controllers, which take the system pad path.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/hid/RawInputDevices.h"
#include "platform/win32/Library.h"
#include "platform/xinput/XInput.h"
#include "support/FakeXInputPads.h"

namespace {

// The state carries no pad identity, so each pad gets its own sThumbLX value and the test reads
// that value back to see which pad sits at which user index.
TEST(XInput, PadsTakeTheLowestFreeIndexAndKeepItUntilUnplugged)
{
    FakeXInputPads pads;
    XINPUT_STATE state{};
    EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);

    // Plug returns the fake's own handle for use with pads[...], which is separate from the XInput
    // user index; the third pad below is reached by its handle but read at index 0.
    uint32_t first = pads.Plug();
    uint32_t second = pads.Plug();
    pads[first].state.sThumbLX = 100;
    pads[second].state.sThumbLX = 200;
    ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.sThumbLX, 100);
    ASSERT_EQ(XInputGetState(1, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.sThumbLX, 200);
    EXPECT_EQ(XInputGetState(2, &state), ERROR_DEVICE_NOT_CONNECTED);

    // The first pad leaves: the second keeps index 1, and the next pad fills index 0.
    pads.Unplug(first);
    EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
    uint32_t third = pads.Plug();
    pads[third].state.sThumbLX = 300;
    ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.sThumbLX, 300);
    ASSERT_EQ(XInputGetState(1, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.sThumbLX, 200);

    // A fifth pad waits for a free index.
    pads.Plug();
    // With the third pad at index 0 and the second at 1, these two plugs take 2 and 3, so the next
    // one finds all four indices occupied.
    pads.Plug();
    uint32_t fifth = pads.Plug();
    pads[fifth].state.sThumbLX = 500;
    for (DWORD i = 0; i < XUSER_MAX_COUNT; ++i) {
        ASSERT_EQ(XInputGetState(i, &state), ERROR_SUCCESS);
        EXPECT_NE(state.Gamepad.sThumbLX, 500);
    }
    // Freeing index 1 hands it to the waiting pad without a new plug, so the next read there shows
    // 500 instead of 200.
    pads.Unplug(second);
    ASSERT_EQ(XInputGetState(1, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.sThumbLX, 500);

    XINPUT_VIBRATION stop{};
    XINPUT_CAPABILITIES capabilities{};
    // 4 is the first index out of range. Such an index is a bad argument, unlike an empty slot in
    // 0 to 3, which reports a missing device.
    for (DWORD bad : {DWORD(4), DWORD(255)}) {
        EXPECT_EQ(XInputGetState(bad, &state), ERROR_BAD_ARGUMENTS);
        EXPECT_EQ(XInputSetState(bad, &stop), ERROR_BAD_ARGUMENTS);
        EXPECT_EQ(XInputGetCapabilities(bad, XINPUT_FLAG_GAMEPAD, &capabilities), ERROR_BAD_ARGUMENTS);
    }
    // Index 0 holds a pad here, so these two failures come from the null pointer and the flag and
    // not from a missing device.
    EXPECT_EQ(XInputGetState(0, nullptr), ERROR_BAD_ARGUMENTS);
    EXPECT_EQ(XInputGetCapabilities(0, 2, &capabilities), ERROR_BAD_ARGUMENTS) << "unknown flag";
}

TEST(XInput, PacketNumberRisesOnlyWhenTheStateChangesAndGuideNeedsTheExtendedQuery)
{
    FakeXInputPads pads;
    uint32_t pad = pads.Plug();
    XINPUT_STATE state{};
    ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
    DWORD packet = state.dwPacketNumber;
    ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.dwPacketNumber, packet) << "nothing changed";

    struct Change {
        const char* name;
        XINPUT_GAMEPAD state;
    };
    // Values follow the field order: buttons, left and right trigger, left stick x and y, right
    // stick x and y. Each entry differs from the one before it; two equal neighbours would leave
    // the packet number unchanged and fail the greater-than check below.
    const Change changes[] = {
        {"A and d-pad up", {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_UP, 0, 0, 0, 0, 0, 0}},
        {"left trigger", {XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_DPAD_UP, 30, 0, 0, 0, 0, 0}},
        {"sticks", {0, 30, 255, -32768, 32767, 7850, -7849}},
        {"guide alone", {XINPUT_GAMEPAD_GUIDE, 0, 0, 0, 0, 0, 0}},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        pads[pad].state = change.state;
        XINPUT_STATE extended{};
        ASSERT_EQ(XInputGetStateEx(0, &extended), ERROR_SUCCESS);
        EXPECT_GT(extended.dwPacketNumber, packet);
        packet = extended.dwPacketNumber;
        // The structure is 12 bytes with no padding (2 for buttons, 1 for each trigger, 2 for each
        // of four axes), so a byte comparison covers exactly its fields.
        EXPECT_EQ(std::memcmp(&extended.Gamepad, &change.state, sizeof(XINPUT_GAMEPAD)), 0);
        // Nothing changed since the extended query, so the plain one must report the same packet
        // number. For "guide alone" the number has risen although the plain query shows no button
        // at all.
        ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
        EXPECT_EQ(state.dwPacketNumber, packet);
        EXPECT_EQ(state.Gamepad.wButtons, change.state.wButtons & ~XINPUT_GAMEPAD_GUIDE)
            << "the plain query never shows the guide button";
        EXPECT_EQ(state.Gamepad.sThumbLY, change.state.sThumbLY);
        EXPECT_EQ(state.Gamepad.bRightTrigger, change.state.bRightTrigger);
    }
}

TEST(XInput, FakePadAtIndexZeroReportsControlsAndReceivesMotorSpeeds)
{
    FakeXInputPads pads;
    uint32_t pad = pads.Plug(0x045E, 0x02EA);
    pads[pad].info.capabilityFlags = XINPUT_CAPS_VOICE_SUPPORTED;
    // Every control has a different value, so a swapped trigger or axis would show up in the
    // checks below.
    pads[pad].state = XINPUT_GAMEPAD{XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_RIGHT_SHOULDER, 10, 200, 1, -2, 3, -4};

    XINPUT_CAPABILITIES capabilities{};
    ASSERT_EQ(XInputGetCapabilities(0, XINPUT_FLAG_GAMEPAD, &capabilities), ERROR_SUCCESS);
    EXPECT_EQ(capabilities.Type, XINPUT_DEVTYPE_GAMEPAD);
    EXPECT_EQ(capabilities.SubType, XINPUT_DEVSUBTYPE_GAMEPAD);
    EXPECT_EQ(capabilities.Flags, XINPUT_CAPS_VOICE_SUPPORTED);
    EXPECT_NE(capabilities.Vibration.wLeftMotorSpeed, 0);

    XINPUT_STATE state{};
    ASSERT_EQ(XInputGetState(0, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.wButtons, XINPUT_GAMEPAD_B | XINPUT_GAMEPAD_RIGHT_SHOULDER);
    EXPECT_EQ(state.Gamepad.bLeftTrigger, 10);
    EXPECT_EQ(state.Gamepad.bRightTrigger, 200);
    EXPECT_EQ(state.Gamepad.sThumbLX, 1);
    EXPECT_EQ(state.Gamepad.sThumbLY, -2);
    EXPECT_EQ(state.Gamepad.sThumbRX, 3);
    EXPECT_EQ(state.Gamepad.sThumbRY, -4);

    XINPUT_VIBRATION half{32767, 65535};
    XINPUT_VIBRATION stop{0, 0};
    EXPECT_EQ(XInputSetState(0, &half), ERROR_SUCCESS);
    EXPECT_EQ(XInputSetState(0, &stop), ERROR_SUCCESS);
    // The fake appends each accepted speed pair in call order, the stop included; the size is
    // asserted first because the lines below index into the list.
    ASSERT_EQ(pads[pad].motors.size(), 2u);
    EXPECT_EQ(pads[pad].motors[0].wLeftMotorSpeed, 32767);
    EXPECT_EQ(pads[pad].motors[0].wRightMotorSpeed, 65535);
    EXPECT_EQ(pads[pad].motors[1].wLeftMotorSpeed, 0);
    EXPECT_EQ(XInputSetState(1, &half), ERROR_DEVICE_NOT_CONNECTED);

    // The HID layer leaves out pads that XInput serves.
    EXPECT_TRUE(XInputServesPad(0x045E, 0x02EA));
    EXPECT_FALSE(XInputServesPad(0x054C, 0x05C4));
    pads.Unplug(pad);
    // The same ids were served a moment ago, so the answer follows the pads plugged in now and not
    // a fixed list of ids.
    EXPECT_FALSE(XInputServesPad(0x045E, 0x02EA));
    EXPECT_EQ(XInputSetState(0, &half), ERROR_DEVICE_NOT_CONNECTED);
    EXPECT_EQ(XInputGetCapabilities(0, 0, &capabilities), ERROR_DEVICE_NOT_CONNECTED);
}

TEST(XInput, ExtendedQueryIsFoundByOrdinalInTheOlderModuleOnly)
{
    char system[64];
    UINT length = GetSystemDirectoryA(system, sizeof(system));
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, sizeof(system));
    // On success the result leaves out the terminating null, but the size needed includes it: a
    // 19-character path gives 19, then 20. The path below is built from this same buffer, so the
    // short call must leave its contents alone.
    EXPECT_EQ(GetSystemDirectoryA(system, 3), length + 1) << "too small: the size needed";

    std::string path = std::string(system) + "\\xinput1_3.dll";
    HMODULE older = LoadLibraryA(path.c_str());
    ASSERT_NE(older, nullptr);
    HMODULE newer = LoadLibraryA("XInput1_4.DLL");
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ(LoadLibraryA("xinput9_1_0.dll"), nullptr);

    // GetProcAddress takes an ordinal as a pointer whose value is the small number itself, hence
    // the cast through uintptr_t.
    auto extended = reinterpret_cast<DWORD (*)(DWORD, XINPUT_STATE*)>(
        GetProcAddress(older, reinterpret_cast<LPCSTR>(uintptr_t(100))));
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(GetProcAddress(newer, reinterpret_cast<LPCSTR>(uintptr_t(100))), nullptr);
    EXPECT_EQ(GetProcAddress(newer, reinterpret_cast<LPCSTR>(uintptr_t(2))),
              reinterpret_cast<FARPROC>(&XInputGetState));
    EXPECT_EQ(GetProcAddress(newer, "XInputSetState"), reinterpret_cast<FARPROC>(&XInputSetState));
    EXPECT_EQ(GetProcAddress(newer, "NoSuchCall"), nullptr);

    FakeXInputPads pads;
    uint32_t pad = pads.Plug();
    pads[pad].state.wButtons = XINPUT_GAMEPAD_GUIDE | XINPUT_GAMEPAD_START;
    XINPUT_STATE state{};
    ASSERT_EQ(extended(0, &state), ERROR_SUCCESS);
    // The guide bit comes through, which the plain query would have masked out, so ordinal 100 is
    // the extended call.
    EXPECT_EQ(state.Gamepad.wButtons, XINPUT_GAMEPAD_GUIDE | XINPUT_GAMEPAD_START);
    EXPECT_TRUE(FreeLibrary(older));
}

// SDL's virtual controllers stand in for plugged pads on the system path.
struct VirtualPad {
    std::vector<std::pair<Uint16, Uint16>> rumbles;
    // SDL calls this through a plain function pointer, so it is static and gets its object from
    // the descriptor's userdata. Returning 0 tells SDL that the rumble succeeded.
    static int Rumble(void* self, Uint16 low, Uint16 high)
    {
        static_cast<VirtualPad*>(self)->rumbles.emplace_back(low, high);
        return 0;
    }
};

TEST(XInputSystemPads, VirtualXInputClassControllerIsServedAndOthersAreNot)
{
    // SDL reads this setting when the joystick drivers start, so it has to be in place before the
    // subsystem is initialised.
    setenv("SDL_JOYSTICK_HIDAPI", "0", 1); // no device scanning of the host
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    xinput::SetPadSource(nullptr);

    // Both controllers keep a pointer to this object as userdata, so it must outlive them; they
    // are detached before the test ends.
    VirtualPad pad;
    // The two controllers differ only in vendor and product id, so any difference in how they are
    // served comes from those ids.
    auto attach = [&](Uint16 vendor, Uint16 product) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = "virtual pad";
        desc.userdata = &pad;
        desc.Rumble = &VirtualPad::Rumble;
        return SDL_JoystickAttachVirtualEx(&desc);
    };
    int xbox = attach(0x045E, 0x028E);
    ASSERT_GE(xbox, 0) << SDL_GetError();
    int other = attach(0x054C, 0x05C4);
    ASSERT_GE(other, 0) << SDL_GetError();
    SDL_Joystick* joystick = SDL_JoystickOpen(xbox);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_GUIDE, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768); // stick fully up

    XINPUT_STATE state{};
    ASSERT_EQ(XInputGetStateEx(0, &state), ERROR_SUCCESS);
    // A virtual trigger's axis runs over the full range: its low end is released. The press comes after
    // the first read, as a real pad's would.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    ASSERT_EQ(XInputGetStateEx(0, &state), ERROR_SUCCESS);
    EXPECT_EQ(state.Gamepad.wButtons, XINPUT_GAMEPAD_A | XINPUT_GAMEPAD_GUIDE);
    // SDL's y axis grows downwards and XInput's upwards. Plainly negating -32768 would give 32768,
    // one more than a 16-bit axis can hold, so the expected value is 32767.
    EXPECT_EQ(state.Gamepad.sThumbLY, 32767) << "up is positive";
    EXPECT_EQ(state.Gamepad.bRightTrigger, 255);
    EXPECT_EQ(state.Gamepad.bLeftTrigger, 0);
    EXPECT_EQ(XInputGetState(1, &state), ERROR_DEVICE_NOT_CONNECTED) << "the other pad is the HID layer's";
    EXPECT_TRUE(XInputServesPad(0x045E, 0x028E));
    EXPECT_FALSE(XInputServesPad(0x054C, 0x05C4));

    XINPUT_VIBRATION speeds{1000, 2000};
    EXPECT_EQ(XInputSetState(0, &speeds), ERROR_SUCCESS);
    ASSERT_FALSE(pad.rumbles.empty());
    // The left motor's speed arrives as SDL's low-frequency value and the right motor's as the
    // high-frequency one, both unscaled.
    EXPECT_EQ(pad.rumbles.back(), (std::pair<Uint16, Uint16>{1000, 2000}));

    SDL_JoystickClose(joystick);
    // Detaching goes by device index, and removing a device can shift the indices after it, so the
    // controller attached last goes first.
    SDL_JoystickDetachVirtual(other);
    SDL_JoystickDetachVirtual(xbox);
    EXPECT_EQ(XInputGetState(0, &state), ERROR_DEVICE_NOT_CONNECTED);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

} // namespace
