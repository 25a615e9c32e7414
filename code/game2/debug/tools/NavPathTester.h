#pragma once
// Developer tools beside the enemies' path planner. NavPathTester takes a start and an end from the
// player's position, plans the enemies' path between them on demand and draws a ring; HeightTweak keeps one
// height that two buttons raise and lower and records it with the player's position. Nothing in play makes
// either. Main thread only.
//
// Pad (logical ids of the pad layer): NavPathTester: X stores the start, Y the end, A plans. HeightTweak:
// left shoulder raises, left trigger lowers.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/enemy/NavPath.h"

class NavPathTester {
public:
    static constexpr int32_t kRingSegments = 36;
    static constexpr uint32_t kRingColour = 0xFF00FFFFu;

    // Each frame: the start and the end from the player's position, and a plan on the plan button.
    void Update();
    // The magenta ring of the stored radius around the stored centre.
    void Draw() const;

    NavPath path;
    Vec3 start{};
    Vec3 end{};
    Vec3 ringCentre{};
    float ringRadius = 0.0f;
    // The last plan's answer (points to lastIndex + 1 points), null before a plan or when it failed.
    const Vec3* plan = nullptr;
    int32_t planLastIndex = -1;
};

class HeightTweak {
public:
    static constexpr float kStep = 0.5f;
    static constexpr float kPlayerRise = 0.1f;

    struct Record {
        float height;
        Vec3 point; // the player's position raised by kPlayerRise
    };

    // Each frame: the buttons move the height; the height and the player's raised position are recorded
    // (the point stays as it was without a player).
    void Update();

    float height = 0.0f;
    Record record{};
};
