#pragma once
// The camera cut that the key evaluator detects in camera motions and the game camera and cut-scene code
// act on: a code (0 none, 2 a cut seen in the slope of a camera channel, other kinds asked by per-scene
// rules), one record per camera channel 256 to 265 and a camera setting the rules may set to 3.
#include <cstdint>

class AnimKeyState;

constexpr uint16_t kCameraCutFirstChannel = 256;
constexpr uint16_t kCameraCutLastChannel = 265;

struct CameraCutChannel {
    uint8_t current;  // the slope of the channel's last segment reached the threshold
    uint8_t previous; // the flag of the segment before
    const AnimKeyState* keyState;
};

struct PendingCameraCut {
    int32_t code;
    CameraCutChannel channels[kCameraCutLastChannel - kCameraCutFirstChannel + 1];
    int32_t cameraSetting;
};

PendingCameraCut& GetPendingCameraCut();
