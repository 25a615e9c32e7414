/*
 * Derives gestures from the pad state: double taps, short presses, held times, stick direction
 * codes, rotations, tilt and a mash count. Update belongs once in each tick, after GcPad::Update,
 * because it reads that tick's flags and samples; a second run would count the same press again.
 * Gesture timers move by 100 units per game frame. The direction codes must be computed before the
 * mash count, which uses them. Rumble requests go to GcPad, whose own timer ends them.
 */
#include "libsrc2/ravav/pad/PadInput.h"

#include <cmath>
#include <cstring>

#include "libsrc2/ravav/pad/GameFrameStep.h"

PadInput* gPadInput = nullptr;

namespace {

constexpr float kSmall = 0.01f;
constexpr float kNormaliseFloor = 0.00001f;
// A share of full deflection: 0.88 is about 111.8 of 127 units.
constexpr float kFlick = 0.88f;
constexpr float kDiagonalSquared = 0.25f;
constexpr float kDiagonalAngle = 33.0f;
constexpr float kDegreesPerRadian = 57.2957763671875f;
constexpr float kDiagonal = 0.7071070f;
// The square of 80 in units of 127, which lets UpdateTilt compare lengths without a square root.
constexpr float kFullTiltSquared = 6400.0f;

float ZeroSmall(float v) { return std::fabs(v) < kSmall ? 0.0f : v; }

// Unit length, except that a vector with no component above the floor is left as it is.
void Normalise(float& x, float& y)
{
    // Keeps a centred stick from causing a division by zero.
    if (std::fabs(x) <= kNormaliseFloor && std::fabs(y) <= kNormaliseFloor)
        return;
    float length = std::sqrt(x * x + y * y);
    x /= length;
    y /= length;
}

bool Triggered(int32_t id) { return GcPad::State().buttons[id].trigger != 0; }

// Next quarter of a turn in a sense: clockwise up, right, down, left; counter-clockwise up, left, down,
// right.
int32_t NextQuarter(int32_t direction, int32_t sense)
{
    bool clockwise = sense == PadInput::kClockwise;
    switch (direction) {
    case PadInput::kDirUp:
        return clockwise ? PadInput::kDirRight : PadInput::kDirLeft;
    case PadInput::kDirRight:
        return clockwise ? PadInput::kDirDown : PadInput::kDirUp;
    case PadInput::kDirDown:
        return clockwise ? PadInput::kDirLeft : PadInput::kDirRight;
    case PadInput::kDirLeft:
        return clockwise ? PadInput::kDirUp : PadInput::kDirDown;
    default:
        return PadInput::kDirNone;
    }
}

} // namespace

PadInput::PadInput()
    : currentSample(new RemoteStatus{}), previousSample(new RemoteStatus{})
{
    // Reset writes through both sample buffers, so they must be allocated by now. It leaves the
    // three fields set below alone, so a later Reset keeps the mash count and a pending delayed
    // rumble.
    Reset();
    rumbleDelay = 0;
    inputMarker = 1.0f;
    mashCount = 0;
}

int32_t PadInput::Reset()
{
    for (int32_t stick = 0; stick < 2; ++stick)
        directionCode[stick] = changedFromCode[stick] = previousCode[stick] = kCodeNone;
    ResetGestures();
    memset(currentSample.get(), 0, sizeof(RemoteStatus));
    memset(previousSample.get(), 0, sizeof(RemoteStatus));
    for (int32_t id = 0; id < kGcPadButtonCount; ++id) {
        // A timer of -1 is idle. A 0 would pass for a running one, and the first press would count
        // as the second of a pair.
        tap[id] = {-1, 0};
        press[id] = {-1, 0};
        lastHoldTime[id] = 0;
        suppress[id] = 0;
        holdTime[id] = 0;
    }
    memset(lastLeftStick, 0, sizeof(lastLeftStick));
    memset(lastRightStick, 0, sizeof(lastRightStick));
    memset(stickDirection, 0, sizeof(stickDirection));
    tiltTimer = 0;
    longTilt = 0;
    fullTilt = 0;
    reserved = 0;
    return 1;
}

void PadInput::ResetRotation(StickRotation& r)
{
    r.turns = 0;
    r.step = 0;
    r.sense = kSenseUndecided;
    r.lastDirection = kDirNone;
    r.window = 0;
}

void PadInput::ResetGestures()
{
    memset(gameBlock, 0, sizeof(gameBlock));
    ResetRotation(rotation[0]);
    ResetRotation(rotation[1]);
}

void PadInput::Update()
{
    // Has to precede the read below. On a tick without samples the current sample stays, so both
    // buffers end up equal.
    memcpy(previousSample.get(), currentSample.get(), sizeof(RemoteStatus));
    if (GcPad::GetSampleCount(0) > 0)
        GcPad::ReadLatestSample(currentSample.get());

    // previousCode follows every tick, while changedFromCode moves only on a change. After none,
    // right, right, the former is right and the latter still none.
    for (int32_t stick = 0; stick < 2; ++stick)
        previousCode[stick] = directionCode[stick];
    for (int32_t stick = 0; stick < 2; ++stick) {
        int32_t code = ComputeDirectionCode(stick);
        if (code != directionCode[stick]) {
            changedFromCode[stick] = directionCode[stick];
            directionCode[stick] = code;
        }
    }

    int32_t step = 100 * GameFrameStep;
    const GcPadState& pad = GcPad::State();
    for (int32_t id = kGcPadLeftStickLeft; id < kGcPadButtonCount; ++id)
        UpdateTaps(id, pad.buttons[id], step);

    UpdateRotation(rotation[0], kGcPadLeftStickLeft);
    UpdateRotation(rotation[1], kGcPadRightStickLeft);
    UpdateTilt(step);

    // Counts in the same units as step: a delay of 500 at step 100 starts the rumble on the fifth
    // Update.
    if (rumbleDelay > 0) {
        rumbleDelay -= step;
        if (rumbleDelay <= 0) {
            RequestRumble3();
            rumbleDelay = 0;
        }
    }
    UpdateMash();
}

void PadInput::UpdateTaps(int32_t id, const GcPadButton& button, int32_t step)
{
    // The first press starts the timer and a second one within the limit sets the flag for one
    // tick. Presses 10 ticks apart at step 100 are compared as 1000. The second press also idles
    // the timer, so three quick taps give one double tap, and the third opens a new pair.
    PadTapTimer& doubleTap = tap[id];
    doubleTap.flag = 0;
    if (button.trigger) {
        if (doubleTap.timer == -1) {
            doubleTap.timer = step;
        } else {
            if (doubleTap.timer < kTimeLimit)
                doubleTap.flag = 1;
            doubleTap.timer = -1;
        }
    } else if (doubleTap.timer != -1) {
        if (doubleTap.timer >= kTimeLimit)
            doubleTap.timer = -1;
        else
            doubleTap.timer += step;
    }

    PadTapTimer& quick = press[id];
    quick.flag = 0;
    if (button.hold) {
        const GcPadState& pad = GcPad::State();
        if (id == kGcPadLeftStickLeft || id == kGcPadLeftStickRight) {
            float x = ZeroSmall(-pad.leftX);
            float y = ZeroSmall(pad.leftY);
            Normalise(x, y);
            // Positive means left here, because x was negated above. The value is not cleared on
            // release, so it keeps the last held direction.
            stickDirection[0] = x;
        } else if (id == kGcPadLeftStickDown || id == kGcPadLeftStickUp) {
            float x = ZeroSmall(pad.leftX);
            float y = ZeroSmall(pad.leftY);
            Normalise(x, y);
            stickDirection[2] = y;
        }
        // The first held tick sets 0 and later ones add step, so five held ticks at step 100 end
        // at 400, while holdTime reaches 500. With suppress set, the timer stays at 0 and the
        // release raises no flag.
        if (quick.timer != -1 && !suppress[id]) {
            quick.timer += step;
            if (quick.timer > kTimeLimit)
                quick.timer = kTimeLimit;
        } else {
            quick.timer = 0;
        }
    } else {
        if (quick.timer != -1 && quick.timer < kTimeLimit && !suppress[id])
            quick.flag = 1;
        // Holds the press length only on the release tick; the next tick without a hold copies the
        // idle -1 over it.
        lastHoldTime[id] = quick.timer;
        quick.timer = -1;
        suppress[id] = 0;
    }

    holdTime[id] = button.hold ? holdTime[id] + uint32_t(step) : 0;
}

int32_t PadInput::ComputeDirectionCode(int32_t stick)
{
    const GcPadState& pad = GcPad::State();
    float x = ZeroSmall(stick == 0 ? pad.leftX : pad.rightX) / 127.0f;
    float y = ZeroSmall(stick == 0 ? pad.leftY : pad.rightY) / 127.0f;

    float lengthSquared = x * x + y * y;
    if (lengthSquared >= kDiagonalSquared) {
        float length = std::sqrt(lengthSquared);
        // The reference direction is down-right for the left stick and down-left for the right
        // one. A left stick at (0.6, -0.3) points about 27 degrees below right, 18 away from the
        // reference, and so counts as diagonal.
        float diagonalX = stick == 0 ? kDiagonal : -kDiagonal;
        float dot = (x / length) * diagonalX + (y / length) * -kDiagonal;
        // Rounding can push the product just past 1, where acos would return NaN.
        dot = dot > 1.0f ? 1.0f : (dot < -1.0f ? -1.0f : dot);
        if (std::acos(dot) * kDegreesPerRadian <= kDiagonalAngle)
            return kCodeDiagonal;
    }

    float* last = stick == 0 ? lastLeftStick : lastRightStick;
    int32_t event = -1;
    if (x > kFlick && last[0] <= kFlick)
        event = kCodeRight;
    else if (x < -kFlick && last[0] >= -kFlick)
        event = kCodeLeft;
    else if (y < -kFlick && last[1] >= -kFlick)
        event = kCodeDown;
    else if (y > kFlick && last[1] <= kFlick)
        event = kCodeUp;
    // The stored position is not updated here, so the test succeeds again on each tick while the
    // stick stays out. The first code is kept until a tick yields none: sliding from right to up
    // along the rim still reads right.
    if (event != -1)
        return directionCode[stick] == kCodeNone ? event : directionCode[stick];

    last[0] = x;
    last[1] = y;
    last[2] = 0.0f;
    return kCodeNone;
}

// Advances when the next quarter is newly pressed. Up, right, down, left moves step through 1, 2
// and 3 and then counts one clockwise turn with step back at 0; the sense stays decided, so the
// next up continues the rotation. Presses in other directions are ignored, but the window keeps
// running.
void PadInput::UpdateRotation(StickRotation& r, int32_t firstId)
{
    // The stick's ids run left, right, down, up.
    bool pressed[4];
    pressed[kDirUp] = Triggered(firstId + 3);
    pressed[kDirDown] = Triggered(firstId + 2);
    pressed[kDirLeft] = Triggered(firstId);
    pressed[kDirRight] = Triggered(firstId + 1);

    if (r.step == 0 && r.sense == kSenseUndecided) {
        for (int32_t direction : {kDirLeft, kDirRight, kDirUp, kDirDown}) {
            if (pressed[direction]) {
                r.step = 1;
                r.lastDirection = direction;
                r.window = kRotationWindow;
                return;
            }
        }
        return;
    }

    // An expired window clears the turns as well, so they must be read while the rotation is still
    // going. A press on this tick does not start a new one.
    if (r.window <= 0) {
        ResetRotation(r);
        return;
    }
    r.window -= 100 * GameFrameStep;

    if (r.step == 1 && r.sense == kSenseUndecided) {
        for (int32_t sense : {kClockwise, kCounterClockwise}) {
            int32_t next = NextQuarter(r.lastDirection, sense);
            if (next != kDirNone && pressed[next]) {
                r.sense = sense;
                r.step = 2;
                r.lastDirection = next;
                r.window = kRotationWindow;
                return;
            }
        }
        return;
    }

    int32_t next = NextQuarter(r.lastDirection, r.sense);
    if (next == kDirNone || !pressed[next])
        return;
    r.lastDirection = next;
    r.window = kRotationWindow;
    if (r.step >= 3) {
        ++r.turns;
        r.step = 0;
    } else {
        ++r.step;
    }
}

void PadInput::UpdateTilt(int32_t step)
{
    const GcPadState& pad = GcPad::State();
    float x = ZeroSmall(pad.leftX);
    float y = ZeroSmall(pad.leftY);
    if (x == 0.0f && y == 0.0f) {
        fullTilt = 0;
        longTilt = 0;
        tiltTimer = 0;
    } else if (x * x + y * y < kFullTiltSquared) {
        tiltTimer += uint32_t(step);
        if (tiltTimer > kLongTiltTime) {
            tiltTimer = kLongTiltTime;
            longTilt = 1;
            fullTilt = 0;
        }
    } else {
        fullTilt = 1;
        longTilt = 0;
        tiltTimer = 0;
    }
}

void PadInput::UpdateMash()
{
    // Several presses in one tick count once. The direction codes below are levels, not edges, so
    // they add to the count on each tick while a code lasts.
    for (int32_t id : {kGcPadLeftStickLeft, kGcPadLeftStickRight, kGcPadLeftStickDown, kGcPadLeftStickUp,
                       kGcPadRemoteLeftTrigger, kGcPadRemoteRightShoulder, kGcPadConfirm, kGcPadCancel}) {
        if (Triggered(id)) {
            ++mashCount;
            break;
        }
    }
    if (directionCode[0] != kCodeNone || directionCode[1] != kCodeNone) {
        ++mashCount;
        mashCount += mashWeight;
    }
}

bool PadInput::TestDirection(int32_t type, int32_t stick, int32_t gestureGuard)
{
    inputMarker = 1.0f;
    if (stick != 0 && stick != 1)
        return false;
    // Keeps a rotation in progress from also being taken as single directions. It applies to type
    // 7 too, which otherwise means that no direction was newly pressed, even if one is held.
    if (gestureGuard == 1 && rotation[stick].step > 1)
        return false;
    int32_t first = stick == 0 ? kGcPadLeftStickLeft : kGcPadRightStickLeft;
    bool left = Triggered(first);
    bool right = Triggered(first + 1);
    bool down = Triggered(first + 2);
    bool up = Triggered(first + 3);
    switch (type) {
    case 0:
    case 5:
        return down;
    case 1:
    case 4:
        return up;
    case 2:
        return right;
    case 3:
        return left;
    case 7:
        return !left && !right && !down && !up;
    default:
        return false;
    }
}

int32_t PadInput::GetLeftTurns(int32_t keepMarker)
{
    if (keepMarker == 0)
        inputMarker = 1.0f;
    return rotation[0].turns;
}

int32_t PadInput::GetRightTurns(int32_t keepMarker)
{
    if (keepMarker == 0)
        inputMarker = 1.0f;
    return rotation[1].turns;
}

bool PadInput::IsLeftStickMoved() const
{
    const GcPadState& pad = GcPad::State();
    return std::fabs(pad.leftX) >= kSmall || std::fabs(pad.leftY) >= kSmall;
}

void PadInput::RequestRumble3() { GcPad::StartRumble(3); }

void PadInput::RequestRumble4() { GcPad::StartRumble(4); }

void PadInput::RequestRumble6()
{
    // Drops a delayed rumble, whose 3 frames would otherwise replace the longer time requested
    // here.
    rumbleDelay = 0;
    GcPad::StartRumble(6);
}

void PadInput::RequestRumble18()
{
    rumbleDelay = 0;
    GcPad::StartRumble(18);
}

float PadInput::ReadReservedValue() const
{
    float value;
    memcpy(&value, currentSample->reserved0, sizeof(value));
    // Adding 0.0f turns a negative zero into a positive one.
    return value + 0.0f;
}

int32_t PadInput::ReadReservedLevel() const
{
    // A stored -0.8 gives level 0, -0.5 gives 1, and zero, positive values and NaN give 2.
    float negated = -ReadReservedValue();
    if (negated > 2.0f / 3.0f)
        return 0;
    if (negated > 1.0f / 3.0f)
        return 1;
    return 2;
}
