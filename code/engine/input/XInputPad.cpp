/*
 * Polls one XInput user index and translates its state into the values of the three interfaces
 * built by the constructor. Update takes one of two paths: PollAbsent looks for a controller at
 * intervals and names the device when one answers, while PollPresent reads it through ReadState
 * and then sends the motor levels with SendVibration. The inherited `present` selects the path;
 * PollAbsent sets it and a failed state query clears it.
 */
#include "engine/input/XInputPad.h"

#include <cstring>

#include "engine/input/InputWindowState.h"
#include "engine/input/PadLayout.h"
#include "platform/win32/Library.h"

namespace {

using StateQuery = DWORD (*)(DWORD userIndex, XINPUT_STATE* state);

// The extended state query, which also reports the guide button, from the older XInput library, or the
// plain query when that library or its export is missing. Resolved once per process.
StateQuery TheStateQuery()
{
    // The initialiser runs once and later calls reuse its result. The library stays loaded,
    // because the pointer leads into it.
    static StateQuery query = [] {
        char path[260];
        UINT length = GetSystemDirectoryA(path, sizeof(path));
        constexpr char kLibrary[] = "\\xinput1_3.dll";
        // sizeof(kLibrary) is 15 with the terminating zero, so a directory of up to 245 characters
        // fits. For a longer one than the buffer holds, the system call returns the size it needs,
        // which this test catches as well.
        if (length == 0 || length + sizeof(kLibrary) > sizeof(path))
            return &XInputGetState;
        memcpy(path + length, kLibrary, sizeof(kLibrary));
        HMODULE module = LoadLibraryA(path);
        if (module == nullptr)
            return &XInputGetState;
        constexpr uintptr_t kExtendedStateOrdinal = 100;
        // An export requested by ordinal takes the number in place of the name pointer.
        FARPROC found = GetProcAddress(module, reinterpret_cast<LPCSTR>(kExtendedStateOrdinal));
        if (found == nullptr)
            return &XInputGetState;
        return reinterpret_cast<StateQuery>(found);
    }();
    return query;
}

// By state byte of the shared layout.
constexpr WORD kButtonBits[kPadButtonCount] = {
    XINPUT_GAMEPAD_DPAD_UP,
    XINPUT_GAMEPAD_DPAD_DOWN,
    XINPUT_GAMEPAD_DPAD_LEFT,
    XINPUT_GAMEPAD_DPAD_RIGHT,
    XINPUT_GAMEPAD_START,
    XINPUT_GAMEPAD_BACK,
    XINPUT_GAMEPAD_LEFT_THUMB,
    XINPUT_GAMEPAD_RIGHT_THUMB,
    XINPUT_GAMEPAD_LEFT_SHOULDER,
    XINPUT_GAMEPAD_RIGHT_SHOULDER,
    XINPUT_GAMEPAD_GUIDE,
    XINPUT_GAMEPAD_A,
    XINPUT_GAMEPAD_B,
    XINPUT_GAMEPAD_X,
    XINPUT_GAMEPAD_Y,
};

// The identity the pads of this layer report, whatever controller answers.
constexpr uint32_t kVendorId = 0x045E;
constexpr uint32_t kProductId = 0x02BE;

// Raw stick values run from -1 to 1 over the whole travel. The filtered ones read 0 within the stick's
// dead zone and rescale the rest of the travel onto 0..1 either way; the triggers likewise above their
// threshold.
constexpr int32_t kLeftDeadZone = 7849;
constexpr int32_t kRightDeadZone = 8689;
constexpr int32_t kTriggerThreshold = 30;

float StickValue(SHORT position)
{
    int32_t a = position;
    if (a > 0)
        return float(a) / 32767.0f;
    // The negative side has one position more than the positive one. Adding 1 makes both ends
    // exact: -32768 gives -1, and -1 gives 0.
    if (a < 0)
        return float(a + 1) / 32767.0f;
    return 0.0f;
}

float TriggerValue(BYTE position)
{
    return float(position) / 255.0f;
}

float TriggerFiltered(BYTE position)
{
    // Position 30 still gives 0, 31 gives 1/225 and 255 gives 1.
    if (position > kTriggerThreshold)
        return float(position - kTriggerThreshold) / float(255 - kTriggerThreshold);
    return 0.0f;
}

float FilteredStick(SHORT position, int32_t deadZone)
{
    int32_t a = position;
    float span = float(32767 - deadZone);
    // For the left stick the span is 32767 - 7849 = 24918, so 7850 gives 1/24918 and 32767 gives
    // 1.
    if (a > deadZone)
        return float(a - deadZone) / span;
    // The extra 1 evens out the longer negative side again: -32768 gives -24918 / 24918 = -1.
    if (a < -deadZone)
        return float(a + deadZone + 1) / span;
    return 0.0f;
}

// A motor level as a motor speed; levels outside 0..1 are held to it.
WORD MotorSpeed(float level)
{
    // The negated test also catches NaN, which stops the motor.
    if (!(level > 0.0f))
        return 0;
    if (level >= 1.0f)
        return 65535;
    // The fraction is cut off: 0.5 gives 32767.
    return WORD(double(level) * 65535.0);
}

} // namespace

XInputPad::XInputPad(int32_t userIndex) : userIndex(userIndex)
{
    // Resolves the query now, so that the library is not loaded in the middle of the first poll.
    TheStateQuery();
    kind = DeviceKind::GamePad;

    buttons = new ButtonsInterface(this);
    buttons->name = String("BUTTONS");
    BuildPadButtons(*buttons);
    AddInterface(buttons);

    axes = new AxesInterface(this);
    axes->name = String("AXES");
    BuildPadAxes(*axes);
    AddInterface(axes);

    motors = new ForceFeedbackInterface(this);
    motors->name = String("MOTORS");
    motors->descriptors.Resize(kMotorCount);
    const char* motorNames[kMotorCount] = {"LEFT_MOTOR", "RIGHT_MOTOR"};
    for (uint32_t i = 0; i < motors->descriptors.count; ++i) {
        motors->descriptors[i].name = String(motorNames[i]);
        motors->descriptors[i].minimum = 0.0f;
        motors->descriptors[i].maximum = 1.0f;
        motors->descriptors[i].code = i + 1;
    }
    // SendVibration sends nothing unless both levels exist.
    ResizeFilled(motors->levels, kMotorCount, 0.0f);
    AddInterface(motors);
}

void XInputPad::Update(float)
{
    if (present)
        PollPresent();
    else
        PollAbsent();
}

void XInputPad::PollAbsent()
{
    // The countdown starts at 0, so the first update asks at once. When a controller is lost it
    // still stands at 64, and the next query comes on the 65th update after that.
    if (retryCountdown != 0) {
        --retryCountdown;
        return;
    }
    retryCountdown = kRetryUpdates;
    XINPUT_STATE state{};
    if (TheStateQuery()(DWORD(userIndex), &state) != ERROR_SUCCESS)
        return;
    XINPUT_CAPABILITIES caps{};
    // Any failure, not only a negative code: the controller can go between the two queries.
    if (XInputGetCapabilities(DWORD(userIndex), XINPUT_FLAG_GAMEPAD, &caps) != ERROR_SUCCESS)
        return;

    String text(caps.SubType == XINPUT_DEVSUBTYPE_GAMEPAD ? "Gamepad" : "Unknown controller");
    if (caps.Flags != 0)
        text = text + " (" + ((caps.Flags & XINPUT_CAPS_VOICE_SUPPORTED) != 0 ? "Voice" : "") + ")";
    name = text;
    // User index 0 with a standard pad and no capability flags gives "045E-02BE:0:Gamepad".
    identifier = String::Format("%04X-%04X:%d:%s", kVendorId, kProductId, userIndex, text.CStr());
    present = true; // the first state is read on the next update
}

void XInputPad::PollPresent()
{
    previousPacketNumber = packetNumber;
    XINPUT_STATE state{};
    if (TheStateQuery()(DWORD(userIndex), &state) != ERROR_SUCCESS) {
        // The interfaces are reset along with the loss, so that a button held at that moment does
        // not stay pressed while the controller is away.
        packetNumber = -1;
        present = false;
        buttons->Reset();
        axes->Reset();
        motors->Reset();
        return;
    }
    packetNumber = int32_t(state.dwPacketNumber);
    if (IsInputWindowActive()) {
        ReadState(state.Gamepad);
    } else {
        buttons->Reset();
        axes->Reset();
        motors->Reset();
    }
    // Runs with and without the focus: without it, the call carries the reset levels to the
    // controller, which is what stops the motors.
    SendVibration();
}

void XInputPad::ReadState(const XINPUT_GAMEPAD& state)
{
    if (buttons->buttons.count >= kPadButtonCount) {
        for (uint32_t i = 0; i < kPadButtonCount; ++i)
            buttons->buttons[i] = (state.wButtons & kButtonBits[i]) != 0;
        // The hat is derived from the four direction buttons just stored, so it has to follow the
        // loop.
        if (buttons->hats.count >= 1)
            buttons->hats[0] = HatAngle(buttons->buttons[kPadDpadUp], buttons->buttons[kPadDpadDown],
                                        buttons->buttons[kPadDpadLeft], buttons->buttons[kPadDpadRight]);
    }
    if (axes->values.count >= kPadAxisCount) {
        ValuePair* values = axes->values.items;
        values[kPadLeftThumbX] = ValuePair{StickValue(state.sThumbLX), FilteredStick(state.sThumbLX, kLeftDeadZone)};
        // XInput's stick Y grows upward, hence the changed sign. Each pair holds the plain value
        // first and the filtered one second.
        values[kPadLeftThumbY] = ValuePair{-StickValue(state.sThumbLY), -FilteredStick(state.sThumbLY, kLeftDeadZone)};
        values[kPadRightThumbX] = ValuePair{StickValue(state.sThumbRX), FilteredStick(state.sThumbRX, kRightDeadZone)};
        values[kPadRightThumbY] =
            ValuePair{-StickValue(state.sThumbRY), -FilteredStick(state.sThumbRY, kRightDeadZone)};
        values[kPadLeftTrigger] = ValuePair{TriggerValue(state.bLeftTrigger), TriggerFiltered(state.bLeftTrigger)};
        values[kPadRightTrigger] = ValuePair{TriggerValue(state.bRightTrigger), TriggerFiltered(state.bRightTrigger)};
    }
}

void XInputPad::SendVibration()
{
    if (motors->levels.count < kMotorCount)
        return;
    XINPUT_VIBRATION vibration{MotorSpeed(motors->levels[0]), MotorSpeed(motors->levels[1])};
    // The result is not looked at: a controller that has gone shows up in the next state query.
    XInputSetState(DWORD(userIndex), &vibration);
}
