/*
 * Runs a raw-input manager with no real devices behind it. SetUp puts the fixture's focus query
 * and pad hooks in place, a test then calls Build, and the Post helpers pack hand-made RAWINPUT
 * records into the payload layout of the manager's ring. The hooks create or hand over fake pads
 * and keep their traces in static lists, which lets a test reach the pads it made the manager
 * hold.
 */
#pragma once
// A raw-input manager under test: the window's focus and the pads are the test's, records go straight
// into the manager's ring as the window procedure would write them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "InputTestDevices.h"
#include "engine/input/InputWindowState.h"
#include "engine/input/RawInputManager.h"

namespace inputtest {

// A game pad as the pad layers would make it: 15 buttons, two sticks and two triggers, two motors.
class TestPad : public TestDevice {
public:
    explicit TestPad(const char* id)
    {
        kind = DeviceKind::GamePad;
        identifier = String(id);
        buttons = AddButtons(15, 0);
        axes = AddAxes({AxisHorizontal | AxisLeft, AxisVertical | AxisLeft, AxisHorizontal | AxisRight,
                        AxisVertical | AxisRight});
        AddMotors(2);
    }
    ButtonsInterface* buttons;
    AxesInterface* axes;
};

class RawInputFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The state the lambdas use outlives a test because it is static, so it has to be set back
        // before the next manager is built.
        active = true;
        xinputPads.clear();
        hidPadsToFind.clear();
        rescans = 0;
        previousQuery = SetWindowActiveQuery([] { return active; });
        previousHooks = RawInputManager::SetPadHooks(&hooks);
    }
    void TearDown() override
    {
        // The fixture lets go of the manager first, while the hooks and the focus query it was
        // built under are still in place.
        manager.Reset();
        xinputPads.clear();
        hidPadsToFind.clear();
        RawInputManager::SetPadHooks(previousHooks);
        SetWindowActiveQuery(previousQuery);
    }

    void Build() { manager = ComPtr<RawInputManager>(new RawInputManager(nullptr)); }

    // The payload is 8 bytes of stamp, 4 bytes of length and n bytes of input, with no padding. On
    // 64-bit Windows a key has a 24-byte header and 16 bytes of data: n is 40 and the payload 52.
    // A failed post leaves this helper but not the test that called it.
    void PostRaw(int64_t stamp, const RAWINPUT& input, uint32_t n)
    {
        std::vector<uint8_t> payload(12 + n);
        memcpy(payload.data(), &stamp, 8);
        memcpy(payload.data() + 8, &n, 4);
        memcpy(payload.data() + 12, &input, n);
        ASSERT_TRUE(manager->Ring().Post(kInputRecordRawInput, payload.data(), uint32_t(payload.size())));
    }

    void PostKey(uint16_t vkey, uint16_t makeCode, uint16_t flags, int64_t stamp = 1)
    {
        RAWINPUT input{};
        input.header = RAWINPUTHEADER{RIM_TYPEKEYBOARD, sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD), nullptr, 0};
        input.data.keyboard.VKey = vkey;
        input.data.keyboard.MakeCode = makeCode;
        input.data.keyboard.Flags = flags;
        PostRaw(stamp, input, sizeof(RAWINPUTHEADER) + sizeof(RAWKEYBOARD));
    }

    void PostMouse(uint16_t usFlags, uint16_t buttonFlags, int16_t buttonData, int32_t x, int32_t y)
    {
        RAWINPUT input{};
        input.header = RAWINPUTHEADER{RIM_TYPEMOUSE, sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE), nullptr, 0};
        input.data.mouse.usFlags = usFlags;
        input.data.mouse.usButtonFlags = buttonFlags;
        // The parameter is signed so that a wheel step back can be written as -120; the record
        // carries it as 65416.
        input.data.mouse.usButtonData = uint16_t(buttonData);
        input.data.mouse.lLastX = x;
        input.data.mouse.lLastY = y;
        PostRaw(1, input, sizeof(RAWINPUTHEADER) + sizeof(RAWMOUSE));
    }

    // Static, because lambdas without captures can't reach members of the fixture object.
    static inline bool active = true;
    static inline std::vector<ComPtr<TestPad>> xinputPads;
    static inline std::vector<ComPtr<TestPad>> hidPadsToFind;
    static inline int rescans = 0;

    static constexpr RawInputPadHooks hooks = {
        [](uint32_t index) {
            char id[16];
            snprintf(id, sizeof(id), "XINPUT%u", index);
            xinputPads.push_back(ComPtr<TestPad>(new TestPad(id)));
            return ComPtr<InputDevice>(xinputPads.back().Get());
        },
        [](RawInputManager* m) {
            ++rescans;
            for (ComPtr<TestPad>& pad : hidPadsToFind)
                m->AddHidPad(pad.Get());
            // Waiting pads are handed over once; a later rescan is counted but adds nothing new.
            hidPadsToFind.clear();
        },
        nullptr,
    };

    ComPtr<RawInputManager> manager;
    WindowActiveQuery previousQuery = nullptr;
    const RawInputPadHooks* previousHooks = nullptr;
};

} // namespace inputtest
