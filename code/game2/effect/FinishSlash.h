#pragma once
// A finished enemy breaking into pieces along the cut of its last blow. Its mesh (a model's or a node's
// transformed caches with texture coordinates) is taken apart into triangles that keep following the
// animation while they wait. Triangles on the cut plane fly off along the slash at once; the others wait
// the longer the farther they lie from it, flash for a moment where they were, drift away as small sprites
// of the piece atlas, then speed off and fade. The mesh is hidden from its normal draw meanwhile. On a stage
// the task ends itself once every piece is gone; in the front end its owner ends it, and the mesh shows
// again. Main thread only.
#include <cstdint>
#include <vector>

#include "console/mtx/MtxTypes.h"
#include "game2/effect/EffectClock.h"
#include "game2/system/task/Task.h"
#include "libsrc2/ravav/render/GcTexture.h"
#include "game2/model/VertexCache.h"

class Model;
struct ModelNode;

// The cut of the final blow: the plane through the three points; the slash runs from p1 to p0.
struct FinishSlashCut {
    Vec3 p0, p1, p2;
};

class FinishSlash final : public Task {
public:
    static constexpr int32_t kClassIndex = 90;
    static constexpr uint32_t kCacheKind = 9; // transformed positions and texture coordinates
    static constexpr int32_t kFlashDelay = 800;  // 1/100 frames
    static constexpr int32_t kDriftDelay = 5000;
    static constexpr int32_t kSizes = 10;

    struct Shard {
        int32_t delay = 0; // 1/100 frames
        Vec3 velocity = {0, 0, 0};
        float speed = 1.0f;
        Vec3 corners[3] = {};
        float uv[3][2] = {};
        uint32_t triangle = 0;
        Vec3 point = {0, 0, 0};
        int32_t sizeIndex = 0;
        uint8_t offCut = 0; // 1 for triangles off the cut
        int32_t alpha = 0;
        Shard* next = nullptr; // in the waiting list, or in the flash or piece list
    };
    struct Group {
        VertexCache* cache = nullptr;
        GcTexture* texture = nullptr;
        int32_t waitingVertices = 0; // 3 per waiting shard
        int32_t flashVertices = 0;   // 4 per flash
        int32_t pieceVertices = 0;   // 4 per piece
        std::vector<Shard> shards;
        Shard* waiting = nullptr;
        Shard* flashes = nullptr;
        Shard* pieces = nullptr;
    };

    // Null for a null node or model, or when the set-up fails (the task is then gone again).
    static FinishSlash* CreateForNode(ModelNode* node, const FinishSlashCut& cut);
    static FinishSlash* CreateForModel(Model* model, const FinishSlashCut& cut);

    bool Setup(Model* model, ModelNode* node, const FinishSlashCut& cut);
    // Every triangle is gone.
    bool IsEmpty() const;

    void Update() override;
    void Draw() override;
    void OnKill() override;

    EffectClock clock;
    Model* model = nullptr;
    ModelNode* node = nullptr;
    FinishSlashCut cut = {};
    Vec3 slashDirection = {0, 0, 0};
    Vec3 slashVelocity = {0, 0, 0};
    Vec3 planeNormal = {0, 0, 0};
    float planeOffset = 0.0f;
    Vec3 nearestPoint = {0, 0, 0};
    Vec3 driftCentre = {0, 0, 0};
    std::vector<Group> groups;
    VertexCacheList caches;
    GcTexture flashTexture;
    GcTexture pieceTexture;
    uint8_t texturesBound = 0;

private:
    FinishSlash();
    void RefreshCaches();
    void StepGroup(Group& group, int32_t step100, float step);
};
