#pragma once
// The shots of a gun motion, fired as the motion's clock passes each of its thresholds: one flag per shot
// so each fires once even when the motion is replayed without the flags being cleared, and at most one
// shot a frame, so two thresholds passed in one frame fire on consecutive frames. Game thread only.
#include <cstdint>
#include <span>

class ShotSchedule {
public:
    static constexpr int32_t kMaxShots = 6;

    void Clear();
    // The index of the first threshold that clock has reached whose shot has not fired, marked fired; -1
    // when there is none. Thresholds past kMaxShots are ignored.
    int32_t Next(int32_t clock, std::span<const int32_t> thresholds);
    bool Fired(int32_t shot) const { return shot >= 0 && shot < kMaxShots && fired[shot] != 0; }

private:
    uint8_t fired[kMaxShots] = {};
};
