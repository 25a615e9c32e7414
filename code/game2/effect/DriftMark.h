#pragma once
// A skid mark on the ground: a smooth ribbon through a rolling list of points its owner adds while a
// vehicle slides, built every update as a triangle strip whose two edges are smoothed with spline weights,
// six steps per point interval, and textured with the class's tyre-track image. When no point has come for
// 161 updates, or when the owner ends the mark, the ribbon fades out over 240 frames and the mark clears
// itself for the next skid. Mark states in the low three flag bits: 2 empty, 3 drawing, 4 ending. The task
// lives until its owner kills it. Main thread only.
#include <cstdint>
#include <memory>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectServices.h"
#include "game2/system/task/Task.h"

class DriftMark final : public Task, public DriftMarkEffect {
public:
    static constexpr int32_t kClassIndex = 20;

    static constexpr uint8_t kStateMask = 0x07;
    static constexpr uint8_t kEmpty = 2;
    static constexpr uint8_t kDrawing = 3;
    static constexpr uint8_t kEnding = 4;
    static constexpr uint8_t kAllocated = 0x08;
    static constexpr uint8_t kActive = 0x10;
    static constexpr uint8_t kDrawable = 0x20;
    static constexpr uint8_t kStopping = 0x40;
    // Updates without a new point before the mark ends itself, and the updates of its fade.
    static constexpr int32_t kHoldUpdates = 160;
    static constexpr int32_t kFadeUpdates = 240;

    // A mark of at most capacity points (12 x capacity - 10 vertices). A capacity below 1, or one whose
    // vertices would not fit, allocates nothing and the mark takes no points.
    static DriftMark* Create(int32_t capacity);
    // The registry's create function: 60 points.
    static Task* CreateDefault();

    // A point pair across (x, y + 0.5, z): width apart along the x axis turned by angle (radians) about y.
    // A full list drops its oldest pair. False, changing nothing, before the vertices exist or while ending.
    bool AddPoint(float angle, float width, float x, float y, float z);
    // Starts the fade of a drawing mark of more than 2 points; false otherwise, changing nothing.
    bool End();
    // Empty again, every vertex hidden at full alpha.
    void Reset();

    uint8_t State() const { return flags & kStateMask; }

    // AddPoint at the point, the heading as the angle.
    void AddMark(const Vec3& point, float heading, float width) override { AddPoint(heading, width, point.x, point.y, point.z); }
    void Kill() override { Task::Kill(); }

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t flags = 0x32;
    EffectPrimBatch batch;
    std::unique_ptr<EffectStripVertex[]> vertices;
    std::unique_ptr<Vec3[]> leftPoints;
    std::unique_ptr<Vec3[]> rightPoints;
    float interiorWeights[5][4] = {};
    float firstWeights[5][4] = {};
    float lastWeights[5][4] = {};
    uint32_t pointCount = 0;
    uint32_t capacity = 0;
    uint32_t pointArraySize = 0;
    uint32_t vertexCount = 0;
    int32_t counter = 0;

private:
    DriftMark();
    void SetState(uint8_t state) { flags = uint8_t((flags & ~kStateMask) | state); }
    void BuildRibbon();
};
