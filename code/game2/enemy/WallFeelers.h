#pragma once
// Two short probes that reach forward from an enemy, one to each side of its facing, and say how close a
// wall is along each. The enemy updates them in its Step while its state asks for wall avoidance and
// steers by the two readings. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;

class WallFeelers {
public:
    // One unit in the last place above 15: the probes reach just past 15 units.
    static constexpr float kLength = 15.000001f;

    explicit WallFeelers(Actor* owner) : owner(owner) {}

    // Both probes from the owner's position: the first turned by +angle from its yaw, the second by
    // -angle; angle is 45 degrees, or with sweep on a count that climbs 1..45 and falls back to 0 gives
    // (count mod 45) / 45 x 80 + 10 degrees. Each reading is 0 for a clear probe, else 1 - (distance from
    // the owner to the nearest wall hit) / length. Only walls count (floors and slopes do not); the line is
    // tested 1 unit above the ground.
    void Update();
    // A magenta line along each probe.
    void DrawDebug() const;

    Vec3 firstEnd{};
    float firstBlocked = 0.0f;
    Vec3 secondEnd{};
    float secondBlocked = 0.0f;
    Actor* owner;
    uint8_t sweep = 0;
    float length = kLength;
    uint8_t sweepUp = 0;
    int32_t sweepCount = 0;
};
