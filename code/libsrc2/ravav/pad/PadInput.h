#pragma once
// The game's pad-input object over the pad layer (GcPad): double taps and quick taps with hold times per
// logical button, stick direction codes and quarter-turn rotations, a long-slight-tilt and a full-tilt
// flag for the left stick, a button-mash counter, and rumble requests. One instance, created with the
// game's main task and updated once per game tick after GcPad::Update. Times are in units of 1/6000 s:
// each update adds 100 x GameFrameStep. Main thread only; no allocation after construction.
#include <cstdint>
#include <memory>

#include "console/pad/PadStatus.h"
#include "libsrc2/ravav/pad/GcPad.h"

// Quarter-turn tracking of one stick.
struct StickRotation {
    uint8_t turns;         // full turns completed
    uint8_t step;          // quarter steps of the current turn
    int32_t sense;         // 0 clockwise, 1 counter-clockwise, 2 undecided
    int32_t lastDirection; // 0 up, 1 down, 2 left, 3 right, 6 none
    int32_t window;        // time left to reach the next quarter
};
static_assert(sizeof(StickRotation) == 16);

struct PadTapTimer {
    int32_t timer; // -1 idle
    uint8_t flag;
};

class PadInput {
public:
    // Direction codes.
    static constexpr int32_t kCodeDown = 0;
    static constexpr int32_t kCodeUp = 1;
    static constexpr int32_t kCodeRight = 2;
    static constexpr int32_t kCodeLeft = 3;
    static constexpr int32_t kCodeDiagonal = 6;
    static constexpr int32_t kCodeNone = 7;
    // Rotation senses and directions.
    static constexpr int32_t kClockwise = 0;
    static constexpr int32_t kCounterClockwise = 1;
    static constexpr int32_t kSenseUndecided = 2;
    static constexpr int32_t kDirUp = 0;
    static constexpr int32_t kDirDown = 1;
    static constexpr int32_t kDirLeft = 2;
    static constexpr int32_t kDirRight = 3;
    static constexpr int32_t kDirNone = 6;
    static constexpr int32_t kTimeLimit = 3000;
    static constexpr int32_t kRotationWindow = 1050;
    static constexpr uint32_t kLongTiltTime = 6000;

    // Both sample buffers zeroed, no delayed rumble, inputMarker 1.0, mashCount 0; the codes and timers as
    // Reset leaves them.
    PadInput();
    PadInput(const PadInput&) = delete;
    PadInput& operator=(const PadInput&) = delete;

    // Codes to none, gestures, sample buffers, timers, hold times, stick vectors and tilt cleared. 1.
    int32_t Reset();
    void Update();

    // The stick (0 left, 1 right) newly crossed the pad layer's threshold this tick towards type: 0 and 5
    // down, 1 and 4 up, 2 right, 3 left; 7 none of the four. 6 and any other type: false. With
    // gestureGuard 1, false while that stick's rotation is past its first step. Sets inputMarker to 1.
    bool TestDirection(int32_t type, int32_t stick, int32_t gestureGuard);
    int32_t GetLeftTurns(int32_t keepMarker);
    int32_t GetRightTurns(int32_t keepMarker);
    void ResetGestures();
    void ResetRotation(StickRotation& rotation);
    bool IsLeftStickMoved() const;
    const RemoteStatus* GetCurrentSample() const { return currentSample.get(); }

    // Rumble for a fixed number of frames under the pad layer's rules; 6 and 18 also cancel a pending
    // delayed rumble.
    void RequestRumble3();
    void RequestRumble4();
    void RequestRumble6();
    void RequestRumble18();

    // Queries of a reserved float of the current sample (left zero by the emulated remote): 0 when its
    // negation is above 2/3, 1 above 1/3, else 2; the float itself; and a query that is always 2.
    int32_t ReadReservedLevel() const;
    float ReadReservedValue() const;
    int32_t ReadReservedLevelFixed() const { return 2; }

    // The code of a stick (0 left, 1 right) for this tick; updates that stick's last vector when the
    // stick caused no event.
    int32_t ComputeDirectionCode(int32_t stick);
    void UpdateRotation(StickRotation& rotation, int32_t firstId);

    std::unique_ptr<RemoteStatus> currentSample;
    std::unique_ptr<RemoteStatus> previousSample;
    PadTapTimer tap[kGcPadButtonCount];   // flag: doubleTap
    PadTapTimer press[kGcPadButtonCount]; // flag: quickRelease
    uint32_t tiltTimer = 0;
    uint8_t longTilt = 0;
    uint32_t reserved = 0;
    uint8_t fullTilt = 0;
    StickRotation rotation[2];
    float stickDirection[3] = {}; // x: minus the left stick's x, z: its y
    int32_t lastHoldTime[kGcPadButtonCount];
    uint8_t suppress[kGcPadButtonCount];
    uint32_t holdTime[kGcPadButtonCount];
    int32_t directionCode[2];
    int32_t changedFromCode[2];
    int32_t previousCode[2];
    uint8_t gameBlock[120];
    int32_t rumbleDelay = 0;
    float inputMarker = 1.0f;
    int32_t mashCount = 0;
    // Extra count per tick while a stick points somewhere; game code sets it when it resets mashCount.
    int32_t mashWeight = 0;
    float lastLeftStick[3] = {};
    float lastRightStick[3] = {};

private:
    void UpdateTaps(int32_t id, const GcPadButton& button, int32_t step);
    void UpdateTilt(int32_t step);
    void UpdateMash();
};

// The game's one instance; null until the main task creates it.
extern PadInput* gPadInput;
