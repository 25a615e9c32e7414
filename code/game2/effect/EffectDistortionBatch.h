#pragma once
// A distortion surface's primitives: one single-vertex primitive per triangle corner, linked in corner
// order into a depth-tested triangle batch textured with the film filter's screen copy, so each corner
// samples the frame behind the surface. The batch owns its vertices; ReleaseBatch frees both. Main thread
// only.
#include <cstdint>
#include <memory>

#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectServices.h"

class EffectDistortionBatch final : public DistortionBatch {
public:
    // vertexCount vertices at the origin, white; null for a count below 1.
    static EffectDistortionBatch* Create(int32_t vertexCount);

    void SetVertex(int32_t index, const Vec3& position, float u, float v) override;
    void SetVertexColour(int32_t index, const float rgba[4]) override;
    void StepPrimitives() override;
    void DrawBatch() override;
    void ReleaseBatch() override;

    int32_t Count() const { return count; }
    const EffectVertex& Vertex(int32_t index) const { return vertices[index]; }
    const EffectPrimBatch& Batch() const { return batch; }

private:
    explicit EffectDistortionBatch(int32_t vertexCount);
    ~EffectDistortionBatch() = default;
    // Indices past the count are refused: the caller's corner walk and the count it asked for must agree.
    bool Holds(int32_t index) const { return index >= 0 && index < count; }

    int32_t count;
    std::unique_ptr<EffectVertex[]> vertices;
    EffectPrimBatch batch;
};
