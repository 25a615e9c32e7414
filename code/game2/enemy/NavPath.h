#pragma once
// An enemy's path planning over the stage's navigation graphs. FindPath answers the points that lead from
// the enemy's position to its target: the target alone when the two see each other (or when the stage
// has no usable graph), otherwise a route over the graph from the node nearest the enemy that sees it to
// the node nearest the target that sees it. Null means no plan. Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

constexpr int32_t kNavPathPoints = 100;

class NavPath {
public:
    // From and to are the enemy's position and its target. The answer addresses lastIndex + 1 consecutive
    // points (the same ones are kept in points): the target alone (lastIndex 0; the answer is this path's
    // own target field) or the route's waypoints after the enemy's position, in PathScratch until the
    // next search. Null, with points and lastIndex as they were, while the graph's throttle is above 0,
    // when no node within 100 units sees either point, when the search fails, or when the route holds
    // more points than points does.
    const Vec3* FindPath(const Vec3& from, const Vec3& to, int32_t* outLastIndex);
    // The straight answer: the target alone.
    NavPath* SetDirect(const Vec3& to, int32_t* outLastIndex);
    // Red lines through the plan's points and a red sphere at each.
    void DrawDebug() const;
    // Forgets the plan (before the enemy is moved elsewhere at once).
    void Clear()
    {
        lastIndex = 0;
        target = {};
        for (Vec3& point : points)
            point = {};
    }

    // First, so that a straight answer addresses its one waypoint followed by nothing else.
    Vec3 target{};
    int32_t lastIndex = 0;
    Vec3 points[kNavPathPoints] = {};
    // Which graph of the stage's array the path plans over.
    int32_t graphIndex = 0;
};
static_assert(sizeof(Vec3) == 12, "a straight answer reads target as the first of its points");
