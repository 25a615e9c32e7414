/*
 * Builds two console controller records, gPadStatus and gRemoteStatus, from the current frame's
 * input. EmulatePadStatus fills the first from either the pad or the keyboard and mouse, depending
 * on the pad-in-use setting. EmulateRemoteStatus reads the pad and, while the pad is not in use,
 * lays the keyboard and mouse over it. Both take their input, dead zones and output size from
 * ReadSources. The helpers write straight into the global records and leave some fields alone, so
 * a record has to be cleared before it is filled.
 */
#include "console/pad/PadStatus.h"

#include <cmath>
#include <cstring>

#include "engine/app/Settings.h"
#include "engine/input/FrameInput.h"
#include "engine/input/GameInputSource.h"
#include "engine/input/ReaderValues.h"

PadStatus gPadStatus;
RemoteStatus gRemoteStatus;

namespace {

// Keyboard codes in the key-name order.
constexpr uint32_t kKeyA = 0;
constexpr uint32_t kKeyD = 3;
constexpr uint32_t kKeyE = 4;
constexpr uint32_t kKeyS = 18;
constexpr uint32_t kKeyW = 22;
constexpr uint32_t kKeySpace = 36;
constexpr uint32_t kKeyEscapeCode = 48;
constexpr uint32_t kKeyBackspace = 49;
constexpr uint32_t kKeyTab = 50;
constexpr uint32_t kKeyEnter = 52;
constexpr uint32_t kKeyUp = 59;
constexpr uint32_t kKeyDown = 60;
constexpr uint32_t kKeyLeft = 61;
constexpr uint32_t kKeyRight = 62;
constexpr uint32_t kKeyLShift = 92;
constexpr uint32_t kKeyLControl = 93;

// On the 0 to 255 trigger scale and compared with a strict greater-than: a reading of 0.5 gives
// 127.5 and sets no bit, while 0.51 gives 130.05 and does.
constexpr float kTriggerBitLevel = 128.0f;

// One row of a button table. The button is an index into whichever reader the table is used with,
// pad buttons or keyboard keys.
struct PadBit {
    uint32_t button;
    uint16_t bit;
};

// L and R have no row here because FillFromPad derives them from the trigger levels.
constexpr PadBit kPadBits[] = {
    {kPadDpadLeft, kPadButtonLeft}, {kPadDpadRight, kPadButtonRight},
    {kPadDpadDown, kPadButtonDown}, {kPadDpadUp, kPadButtonUp},
    {kPadBack, kPadButtonZ},        {kPadA, kPadButtonA},
    {kPadB, kPadButtonB},           {kPadX, kPadButtonX},
    {kPadY, kPadButtonY},           {kPadStart, kPadButtonStart},
};

// Shift and Space set the L and R bits here, matching the full trigger values that
// FillFromKeyboardAndMouse stores. A has no key and comes from the left mouse button; B has both
// Escape and the right one.
constexpr PadBit kKeyBits[] = {
    {kKeyA, kPadButtonLeft},     {kKeyD, kPadButtonRight},         {kKeyS, kPadButtonDown},
    {kKeyW, kPadButtonUp},       {kKeyBackspace, kPadButtonZ},     {kKeySpace, kPadButtonR},
    {kKeyLShift, kPadButtonL},   {kKeyEscapeCode, kPadButtonB},    {kKeyTab, kPadButtonY},
    {kKeyEnter, kPadButtonStart},
};

// One pad button with the bits it sets in the record's two button words. A 0 means that the word
// has no counterpart, as for the left shoulder.
struct RemoteBit {
    uint32_t button;
    uint32_t remote;
    uint32_t ext;
};

constexpr RemoteBit kRemoteBits[] = {
    {kPadDpadLeft, kRemoteLeft, kExtLeft},
    {kPadDpadRight, kRemoteRight, kExtRight},
    {kPadDpadDown, kRemoteDown, kExtDown},
    {kPadDpadUp, kRemoteUp, kExtUp},
    {kPadStart, kRemotePlus, kExtPlus},
    {kPadY, kRemoteTwo, kExtY},
    {kPadX, kRemoteOne, kExtX},
    {kPadB, kRemoteB, kExtB},
    {kPadA, kRemoteA, kExtA},
    {kPadBack, kRemoteMinus, kExtMinus},
    {kPadRightShoulder, kRemoteC, kExtR},
    {kPadLeftShoulder, 0, kExtL},
    {kPadLeftThumb, kRemoteLeftStick, kExtLeftStick},
    {kPadRightThumb, kRemoteRightStick, kExtRightStick},
};

// The keys that stand for the pad's buttons in the remote record while the keyboard and mouse are the
// active input; the mouse's left and right buttons add A and B over the output area.
struct KeyPadButton {
    uint32_t key;
    uint32_t button;
};

constexpr KeyPadButton kKeyRemoteButtons[] = {
    {kKeySpace, kPadA},         {kKeyEscapeCode, kPadB},  {kKeyE, kPadX},
    {kKeyTab, kPadY},           {kKeyEnter, kPadStart},   {kKeyBackspace, kPadBack},
};

// Keys that push a stick fully one way: {negative key, positive key} of one axis, right and up positive.
struct KeyAxis {
    uint32_t negative;
    uint32_t positive;
};

constexpr KeyAxis kKeyLeftStick[2] = {{kKeyA, kKeyD}, {kKeyS, kKeyW}};
constexpr KeyAxis kKeyRightStick[2] = {{kKeyLeft, kKeyRight}, {kKeyDown, kKeyUp}};

// What both records read of the application; inactive, or without frame input, reads nothing.
struct Sources {
    // The initial values also serve when the source has no settings: default dead zones, and
    // keyboard and mouse as the active input.
    const FrameInput* input = nullptr;
    float deadZoneLS = Settings::kDefaultDeadzoneLS;
    float deadZoneRS = Settings::kDefaultDeadzoneRS;
    bool padInUse = false;
    int32_t width = 0;
    int32_t height = 0;
};

// False without a source or while the application is inactive. True does not promise frame input:
// the pointer can still be null, so both callers test it before use.
bool ReadSources(Sources& out)
{
    GameInputSource* source = CurrentGameInputSource();
    if (source == nullptr || !source->IsAppActive())
        return false;
    out.input = source->Input();
    if (const Settings* settings = source->AppSettings()) {
        out.deadZoneLS = settings->DeadzoneLS();
        out.deadZoneRS = settings->DeadzoneRS();
        out.padInUse = settings->PadInUse();
    }
    source->OutputSize(&out.width, &out.height);
    return true;
}

// A float truncated toward zero into the range of the destination; the clamp keeps a pad that reports
// beyond its range from overflowing the byte.
int32_t TruncateClamped(float value, int32_t low, int32_t high)
{
    // Written as a negated comparison so that NaN, which fails any ordering test, also ends up as
    // low instead of reaching the integer conversion.
    if (!(value > float(low)))
        return low;
    if (value >= float(high))
        return high;
    return int32_t(value);
}

// The two sides scale apart because a signed byte runs from -128 to 127: 1.0 gives 127, -1.0 gives
// -128, and 0.5 gives 63.5, truncated to 63.
int8_t StickX(float w) { return int8_t(TruncateClamped(w > 0.0f ? w * 127.0f : w * 128.0f, -128, 127)); }

// The pad's Y grows downward, the console's upward.
int8_t StickY(float w) { return int8_t(TruncateClamped(w > 0.0f ? w * -128.0f : w * -127.0f, -128, 127)); }

void FillFromPad(const FrameInput& input, const Sources& sources)
{
    uint16_t bits = 0;
    for (const PadBit& entry : kPadBits) {
        if (IsButtonDown(input.padButtons, entry.button))
            bits |= entry.bit;
    }
    const AxesReader& axes = input.padAxes;
    gPadStatus.stickX = StickX(ApplyStickDeadZone(AxisValue(axes, kPadLeftThumbX).first, sources.deadZoneLS));
    gPadStatus.substickX = StickX(ApplyStickDeadZone(AxisValue(axes, kPadRightThumbX).first, sources.deadZoneRS));
    gPadStatus.stickY = StickY(ApplyStickDeadZone(AxisValue(axes, kPadLeftThumbY).first, sources.deadZoneLS));
    gPadStatus.substickY = StickY(ApplyStickDeadZone(AxisValue(axes, kPadRightThumbY).first, sources.deadZoneRS));

    float left = AxisValue(axes, kPadLeftTrigger).second * 255.0f;
    float right = AxisValue(axes, kPadRightTrigger).second * 255.0f;
    gPadStatus.triggerL = uint8_t(TruncateClamped(left, 0, 255));
    gPadStatus.triggerR = uint8_t(TruncateClamped(right, 0, 255));
    // Tests the float, not the stored byte: a level of 128.5 is stored as 128 and still sets the
    // bit.
    if (left > kTriggerBitLevel)
        bits |= kPadButtonL;
    if (right > kTriggerBitLevel)
        bits |= kPadButtonR;
    gPadStatus.button = bits;
}

bool PointerInsideOutput(const FrameInput& input, const Sources& sources)
{
    // Edges of the output area count as inside.
    float x = std::trunc(PointerValue(input.pointer, kPointerLayoutX).second);
    // Truncating toward zero widens the area by just under one unit on each side: -0.9 becomes
    // zero and passes, and so does 720.9 for a height of 720.
    float y = std::trunc(PointerValue(input.pointer, kPointerLayoutY).second);
    return x >= 0.0f && x <= float(sources.width) && y >= 0.0f && y <= float(sources.height);
}

// Leaves the sticks at the zero that EmulatePadStatus wrote; W, A, S and D show up as direction
// buttons instead.
void FillFromKeyboardAndMouse(const FrameInput& input, const Sources& sources)
{
    uint16_t bits = 0;
    for (const PadBit& entry : kKeyBits) {
        if (IsButtonDown(input.keyboardKeys, entry.button))
            bits |= entry.bit;
    }
    // Mouse buttons count while the pointer is over the output, so a click elsewhere presses
    // nothing.
    if (PointerInsideOutput(input, sources)) {
        if (IsButtonDown(input.mouseButtons, kMouseLayoutLeft))
            bits |= kPadButtonA;
        if (IsButtonDown(input.mouseButtons, kMouseLayoutRight))
            bits |= kPadButtonB;
    }
    gPadStatus.triggerL = IsButtonDown(input.keyboardKeys, kKeyLShift) ? 255 : 0;
    gPadStatus.triggerR = IsButtonDown(input.keyboardKeys, kKeySpace) ? 255 : 0;
    gPadStatus.button = bits;
}

// Gives -1, 0 or 1. Holding both keys cancels to 0, which KeyStick treats like a pair at rest, so
// the pad's value stays.
float KeyAxisValue(const ButtonsReader& keys, const KeyAxis& axis)
{
    return (IsButtonDown(keys, axis.positive) ? 1.0f : 0.0f) - (IsButtonDown(keys, axis.negative) ? 1.0f : 0.0f);
}

// A pressed pair of keys replaces the pad's value of that axis; a pair at rest leaves it.
void KeyStick(const ButtonsReader& keys, const KeyAxis (&axes)[2], float& x, float& y)
{
    if (float v = KeyAxisValue(keys, axes[0]); v != 0.0f)
        x = v;
    if (float v = KeyAxisValue(keys, axes[1]); v != 0.0f)
        y = v;
}

// The remote's buttons as the pad table sets them for a pad button.
void SetRemoteBits(uint32_t button, uint32_t& remote, uint32_t& ext)
{
    for (const RemoteBit& entry : kRemoteBits) {
        if (entry.button == button) {
            // Or-ing keeps the bits that the pad or an earlier key has already set.
            remote |= entry.remote;
            ext |= entry.ext;
        }
    }
}

// The keyboard and mouse on top of what the pad put in the record, as a pad would press the same buttons.
void AddKeyboardAndMouse(const FrameInput& input, const Sources& sources)
{
    const ButtonsReader& keys = input.keyboardKeys;
    // Starts from the words the pad pass stored, so this has to run after EmulateRemoteStatus has
    // written them; the merged words go back below.
    uint32_t remote = gRemoteStatus.remoteButtons;
    uint32_t ext = gRemoteStatus.extButtons;
    for (const KeyPadButton& entry : kKeyRemoteButtons) {
        if (IsButtonDown(keys, entry.key))
            SetRemoteBits(entry.button, remote, ext);
    }
    if (PointerInsideOutput(input, sources)) {
        if (IsButtonDown(input.mouseButtons, kMouseLayoutLeft))
            SetRemoteBits(kPadA, remote, ext);
        if (IsButtonDown(input.mouseButtons, kMouseLayoutRight))
            SetRemoteBits(kPadB, remote, ext);
    }
    // Shift acts as a fully pulled left trigger and sets the same two bits as one past the
    // threshold. The right trigger has a bit in the extension word alone, so Control sets just
    // that.
    if (IsButtonDown(keys, kKeyLShift)) {
        gRemoteStatus.leftTrigger = 255.0f;
        remote |= kRemoteZ;
        ext |= kExtZL;
    }
    if (IsButtonDown(keys, kKeyLControl)) {
        gRemoteStatus.rightTrigger = 255.0f;
        ext |= kExtZR;
    }
    gRemoteStatus.remoteButtons = remote;
    gRemoteStatus.extButtons = ext;
    // Key values are already positive upward, so unlike the pad's Y they are not negated.
    KeyStick(keys, kKeyLeftStick, gRemoteStatus.leftStickX, gRemoteStatus.leftStickY);
    // The record holds the left stick twice. A key may just have replaced one copy, so the other
    // is refreshed to keep them equal.
    gRemoteStatus.stickX = gRemoteStatus.leftStickX;
    gRemoteStatus.stickY = gRemoteStatus.leftStickY;
    KeyStick(keys, kKeyRightStick, gRemoteStatus.rightStickX, gRemoteStatus.rightStickY);
}

} // namespace

// Rescales what lies beyond the dead zone so that the output grows from 0 at its edge instead of
// jumping. With a dead zone of 0.2, 0.6 gives 0.4 / 0.8 = 0.5, 1.0 gives 1.0, and -0.2 gives 0.
// Values beyond 1 are not clamped here; the pad record's byte conversion does that.
float ApplyStickDeadZone(float value, float deadZone)
{
    float range = 1.0f - deadZone;
    // A dead zone of the whole range (or beyond) leaves nothing to rescale.
    if (!(range > 0.0f))
        return 0.0f;
    if (value > deadZone)
        return (value - deadZone) / range;
    if (value < -deadZone)
        return (value + deadZone) / range;
    return 0.0f;
}

void EmulatePadStatus()
{
    // Cleared before the sources are read, so an inactive application or a frame without input
    // leaves a neutral record and no button stays held.
    memset(&gPadStatus, 0, sizeof(gPadStatus));
    Sources sources;
    if (!ReadSources(sources) || sources.input == nullptr)
        return;
    if (sources.padInUse)
        FillFromPad(*sources.input, sources);
    else
        FillFromKeyboardAndMouse(*sources.input, sources);
    // Derived from the finished button word, so A and B read as fully pressed whichever device set
    // them.
    gPadStatus.analogA = (gPadStatus.button & kPadButtonA) ? 255 : 0;
    gPadStatus.analogB = (gPadStatus.button & kPadButtonB) ? 255 : 0;
}

// Returns 1 when the record was rewritten and 0 when there is no source or the application is
// inactive. In the second case the record keeps its previous contents, because the clearing comes
// after that test.
int32_t EmulateRemoteStatus()
{
    Sources sources;
    if (!ReadSources(sources))
        return 0;
    memset(&gRemoteStatus, 0, sizeof(gRemoteStatus));
    // Set before the input test, so a frame without input still reports a classic device, at rest,
    // and returns 1.
    gRemoteStatus.deviceType = kRemoteDeviceClassic;
    if (sources.input == nullptr)
        return 1;

    const FrameInput& input = *sources.input;
    const AxesReader& axes = input.padAxes;
    float leftX = ApplyStickDeadZone(AxisValue(axes, kPadLeftThumbX).first, sources.deadZoneLS);
    // Negated as 0 - w, so that a centred stick stores +0 and a neutral record is all zero bytes.
    float leftY = 0.0f - ApplyStickDeadZone(AxisValue(axes, kPadLeftThumbY).first, sources.deadZoneLS);
    gRemoteStatus.leftStickX = gRemoteStatus.stickX = leftX;
    gRemoteStatus.leftStickY = gRemoteStatus.stickY = leftY;
    gRemoteStatus.rightStickX = ApplyStickDeadZone(AxisValue(axes, kPadRightThumbX).first, sources.deadZoneRS);
    gRemoteStatus.rightStickY = 0.0f - ApplyStickDeadZone(AxisValue(axes, kPadRightThumbY).first, sources.deadZoneRS);

    uint32_t remote = 0;
    uint32_t ext = 0;
    for (const RemoteBit& entry : kRemoteBits) {
        if (IsButtonDown(input.padButtons, entry.button)) {
            remote |= entry.remote;
            ext |= entry.ext;
        }
    }
    // Kept as unclamped floats on the 0 to 255 scale, where the pad record stores truncated bytes.
    gRemoteStatus.leftTrigger = AxisValue(axes, kPadLeftTrigger).second * 255.0f;
    gRemoteStatus.rightTrigger = AxisValue(axes, kPadRightTrigger).second * 255.0f;
    if (gRemoteStatus.leftTrigger > kTriggerBitLevel) {
        remote |= kRemoteZ;
        ext |= kExtZL;
    }
    if (gRemoteStatus.rightTrigger > kTriggerBitLevel)
        ext |= kExtZR;
    gRemoteStatus.remoteButtons = remote;
    gRemoteStatus.extButtons = ext;
    // Comes last because it reads the stored button words back and overrides sticks and triggers;
    // run earlier, its changes would be overwritten by the pad's values.
    if (!sources.padInUse)
        AddKeyboardAndMouse(input, sources);
    return 1;
}
