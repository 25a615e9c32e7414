#pragma once
// The one pair of key tables every rumble curve of the game points to: two key times and two key values,
// zero at start-up. A requester writes them before it starts a curve; both motors share them.
struct RumbleCurveKeyTables {
    float times[2];
    float values[2];
};

extern RumbleCurveKeyTables RumbleCurveKeys;
