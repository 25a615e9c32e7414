#pragma once
// The glow of the cut faces when a blade cuts a grunt in two. The body model carries up to four section
// nodes ("DAN00" to "DAN09", the first four found) whose meshes lie on the cut faces. Every frame each
// section's surface is rebuilt from the node's current vertices (corners of equal position welded into one
// vertex), filled in a translucent colour, outlined along its rim (the edges only one triangle uses) with
// sparkling billboards, and sends short bolts out of its rim. Once the first section has its centre, a spark
// fan and a slash flash start there. Sparkle and bolts fade between frames 30 and 70, the fill between 90
// and 130; the effect ends after 240 frames, and at most three live at once (a fourth ends the oldest).
// Main thread only.
#include <cstdint>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "game2/system/task/Task.h"

class Actor;
class GcTexture;
class MetalElect;
class Model;
class SlashHit;
struct ModelNode;

struct DanmenVertex {
    Vec3 position;
    Vec3 normal;
};

struct DanmenSection {
    uint8_t centreKnown = 0;
    int32_t timer = 0;
    float strength = 1.0f;
    ModelNode* node = nullptr;
    GcTexture* texture = nullptr;
    uint32_t colour = 0; // 0xRRGGBBAA
    // Rebuilt each draw; they only grow, so a frame that needs no more room allocates nothing.
    std::vector<DanmenVertex> vertices;
    std::vector<int32_t> edges;     // index pairs; -1, -1 a cancelled edge
    std::vector<int32_t> triangles; // index triples
    Vec3 centre = {0, 0, 0};
    Vec3 firstNormal = {0, 0, 0};
    MetalElect* bolts = nullptr;
    uint8_t cacheBuilt = 0;
};

class DanmenFlash final : public Task {
public:
    // The tasks run under the cut mark's registry entry (same draw priority and update group); the class's
    // own entry only loads the texture.
    static constexpr int32_t kClassIndex = 69;
    static constexpr int32_t kLoaderIndex = 68;
    static constexpr int32_t kSections = 4;
    static constexpr int32_t kRecent = 3;
    static constexpr int32_t kLifetime = 240;

    // colour 0xRRGGBBAA; owner (not owned) may be null. Null when a bolt task cannot be made.
    static DanmenFlash* Spawn(Model* model, const Vec3& direction, int32_t fanType, uint32_t colour, Actor* owner);
    // The live effects, newest first; null for an empty entry.
    static Task* const* RecentList();
    // Empties the list without ending its effects: at start-up, when no task of an earlier run survives.
    static void ForgetRecent();

    // 1 before frame 30, 0 from 70, linear between.
    static float StrengthAt(int32_t timer);
    // The fill's fade: 1 before frame 90, falling to 0 at 130; negative from 130 on (not drawn).
    static float FillFadeAt(int32_t timer);

    // The section's welded surface from its node's current vertices; false without caches.
    bool BuildSection(DanmenSection& section);
    static void FindOutline(DanmenSection& section);
    static bool ComputeCentre(DanmenSection& section);

    void Update() override;
    void Draw() override;
    void OnKill() override;

    MetalElect* bolts = nullptr;
    SlashHit* slashFlash = nullptr;
    TaskHandle slashFlashHandle;
    Model* model = nullptr;
    uint32_t colour = 0;
    int32_t time = 0;
    Vec3 direction = {0, 0, 0};
    DanmenSection sections[kSections];
    uint8_t extrasStarted = 0;
    int32_t fanType = 0;
    Actor* owner = nullptr;

private:
    DanmenFlash();
    static void DrawSparkle(const DanmenSection& section);
    static void DrawFill(const DanmenSection& section);
    static void EmitBolts(const DanmenSection& section);
};
