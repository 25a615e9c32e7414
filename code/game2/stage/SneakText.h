#pragma once
// The sneak mission's two tuning texts read into plans: the patrol text (one block per guard between
// "#PTRLINIT_BEGIN" and "#PTRLINIT_END") and the light text (one block per light between
// "#LIGHT_INIT_BEGIN" and "#LIGHT_INIT_END"). A key is found anywhere in a line; its values are the tokens
// after the line's first, split at blanks, tabs, commas and line ends, each read as a float. Every text is
// read in three passes (count the blocks, the defaults, then block by block); within a pass a value a line
// lacks keeps the one read before it. Comment lines ("//", and "/*" to "*/") are skipped.
//
// The plans hold at most 20 guards, 30 lights and 50 points per block: further blocks and points are
// ignored, so no text can write past them. Main thread only (the reader shares one line buffer).
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/SearchLight.h"
#include "game2/enemy/simple/PatrolGuard.h"

class AdjParamText;

struct SneakGuardPlan {
    uint8_t placed = 0; // "#INI_POSROT" gave the start
    Vec3 position = {};
    float yaw = 0.0f;
    uint8_t pathCloseGiven = 0;
    uint8_t pathClosed = 0;
    float farRange = 0.0f;
    float closeRange = 0.0f;
    float angle = 0.0f;
    float hearRange = 0.0f;
    uint8_t reinforcer = 0;
    float reinforceRange = 0.0f;
    uint8_t ended = 0; // its "#PTRLINIT_END" was read
    int32_t pointCount = 0;
    GuardWaypoint points[50];
};

struct SneakPatrolPlan {
    static constexpr int32_t kGuards = 20;
    static constexpr int32_t kPoints = 50;
    int32_t guardCount = 0;
    SneakGuardPlan guards[kGuards];
};

struct SneakLightPlan {
    float radius = 0.0f;
    float speed = 0.0f;
    uint8_t pathCloseGiven = 0;
    uint8_t pathClosed = 0;
    uint8_t ended = 0; // its "#LIGHT_INIT_END" was read: it starts at its first point
    int32_t pointCount = 0;
    SearchLightWaypoint points[50];
};

struct SneakLightsPlan {
    static constexpr int32_t kLights = 30;
    static constexpr int32_t kPoints = 50;
    int32_t lightCount = 0;
    SneakLightPlan lights[kLights];
};

// The values after the line's first token into values (at most n), each overwriting its place; the places
// past the line's last value keep theirs. The number of values the line gave (at most n).
int32_t ReadSneakValues(const char* line, float* values, int32_t n);

// Both read the reader's text from its start (it must be named and hold its text) into a fresh plan. The
// ranges of the patrol text are given in tenths of the stage's units: the plan holds them times 10.
void ReadPatrolPlan(AdjParamText& reader, SneakPatrolPlan& plan);
void ReadLightsPlan(AdjParamText& reader, SneakLightsPlan& plan);
