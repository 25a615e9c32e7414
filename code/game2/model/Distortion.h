#pragma once
// The distortion surface of a model node (heat shimmer, water, glass): the node is not drawn; instead this
// task draws its triangles as effect primitives textured with the screen copy, each corner sampling the
// screen near its own projected position plus a small moving offset, which bends the picture behind it.
// The model build makes one for every node whose draw options ask for it; it lives until the node is
// destroyed or its kill request is seen. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"
#include "game2/model/VertexCache.h"
#include "game2/system/task/Task.h"

class DistortionBatch;
struct ModelNode;

namespace DistortionFlag {
constexpr uint8_t kAlive = 1u << 0;
constexpr uint8_t kVisible = 1u << 1;
constexpr uint8_t kPaused = 1u << 2;
} // namespace DistortionFlag

class Distortion final : public Task {
public:
    static constexpr int32_t kClassIndex = 114;
    static constexpr int32_t kOffsetCount = 100;
    // The cache kind of the surface: transformed positions and colours.
    static constexpr uint32_t kCacheKind = VertexCacheKind::kTransformed | VertexCacheKind::kColours;

    // Joins the task system and sets up for node in mode (1 turning offsets, 2 random offsets, 3 none).
    Distortion(ModelNode* node, int32_t mode);

    // The distortion mode a node's draw options ask for; 0 for none.
    static int32_t ModeOf(const ModelNode& node);
    // Live distortion tasks, set up or not.
    static int32_t LiveCount();

    // True when set up: the node's own caches of kCacheKind, one primitive per triangle corner, the
    // offsets. A failed set-up leaves the task neither updating nor drawing.
    bool Init(ModelNode* node, int32_t mode);
    void Update() override;
    void Draw() override;
    void OnKill() override;

    // Places primitive index at a world position with the screen position as texture coordinates, moved
    // by the offset of its phase entry, which fades to nothing at depth 250 and mirrors beyond.
    void SetVertex(int32_t index, const Vec3& position);
    // The primitive's offset entry from its position: the hundredths of |x| + |y| + z, modulo 100.
    void SetPhaseIndex(int32_t index, const Vec3& position);
    // Red, green and blue from seven bits doubled (the top bit gives 255), alpha as it is.
    void SetVertexColor(int32_t index, uint32_t rgba);

    ModelNode* node = nullptr;
    int32_t mode = 0;
    float strength = 0.0f;
    float screenScaleX = 0.0f;
    VertexCacheList caches;
    int32_t triangleCount = 0;
    uint8_t* phaseIndex = nullptr; // one per primitive, each below kOffsetCount
    DistortionBatch* batch = nullptr;
    uint8_t flags = DistortionFlag::kVisible;
    uint8_t notPlaced = 1; // until the first update; nothing is drawn before
    float offsets[kOffsetCount] = {};

private:
    void DrawOffsets();
    // Calls place(primitive, cache, vertex) for every triangle corner in set-up order.
    template <typename Place>
    void EachCorner(Place&& place);
};
