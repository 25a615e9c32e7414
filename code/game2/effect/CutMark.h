#pragma once
// The glowing line a blade leaves across a character's model. The blade triangle's plane is cut with every
// triangle of the model's transformed vertex caches once, at the spawn; each segment of the cut keeps the
// mesh edges its ends lie on and where along them, so the drawn line follows the animated mesh. The line
// flares in the mark's colour with sparkle points, crackles with small electric bolts, throws one spark fan
// and a slash flash, then a dark outline shows and fades; the mark ends itself a sixth of a second after its
// glow. An owner wears at most 10 marks (its attached-task table); the 5 newest marks are listed, and a
// sixth ends the oldest listed mark of an owner that is not a boss (a boss's mark only leaves the list).
// Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Actor;
class MetalElect;
class Model;
class SlashHit;

class CutMark final : public Task {
public:
    static constexpr int32_t kClassIndex = 69;
    static constexpr int32_t kMaxSegments = 299;
    static constexpr int32_t kRecent = 5;
    static constexpr int32_t kOwnerSlots = 10;
    static constexpr int32_t kMaxPointsPerSegment = 64;

    struct End {
        Vec3 point;
        // The mesh edge the end lies on, in the cache's output, and where along it (from second to first).
        const float* first;
        const float* second;
        float t;
    };
    struct Segment {
        End a;
        End b;
        Vec3 normal; // the cut triangle's unit normal; zero for a sliver
    };

    struct KindRow {
        float scale;
        float glowStart; // seconds
        float glowLength;
    };
    static const KindRow kKinds[3];

    // Null when the owner's 10 slots are taken or the triangle is degenerate (normal of length 0.001 or
    // less). kind outside 0..2 counts as 0. The cut is made at once.
    static CutMark* Spawn(Model* model, Actor* owner, const Vec3 triangle[3], uint32_t colour, int32_t kind,
                          bool plain, float size);
    // The listed marks, newest first; null for an empty entry.
    static Task* const* RecentList();
    // Empties the list without ending its marks: at start-up, when no task of an earlier run survives.
    static void ForgetRecent();

    // Cuts the mesh with the plane; once, from the first update.
    void ComputeCut();
    // Glow, its alpha and the outline's brightness at the mark's time.
    void StepGlow();

    void Update() override;
    void Draw() override;
    void OnKill() override;

    uint8_t cutDone = 0;
    uint8_t visible = 1;
    Model* model = nullptr;
    Actor* owner = nullptr;
    int32_t ownerClass = 0; // 3 common objects, 1 grunts, 2 bosses, 0 any other
    Vec3 planeNormal = {0, 1, 0};
    float planeOffset = 0.0f;
    Vec3 cutDirection = {0, 0, 1};
    float time = 0.0f; // seconds of game time
    int32_t glowAlpha = 0;
    float glow = 0.0f;
    float flash = 0.0f;
    int32_t segmentCount = 0;
    Segment segments[kMaxSegments + 1] = {};
    int32_t kind = 0;
    uint8_t plain = 0;
    uint32_t colour = 0; // 0xRRGGBBAA
    MetalElect* crackles = nullptr;
    SlashHit* flashQuad = nullptr;
    uint8_t fanSpawned = 0;
    float size = 1.0f;
    Vec3 triangle[3] = {};

private:
    CutMark();
    // Adds the segments of one pass over the caches; their number.
    int32_t CutCaches();
    void DrawLines(const Vec3 (*ends)[2]);
    void DrawSparkles(const Vec3 (*ends)[2]);
};
