/*
 * Draws the beam mesh of a model as a stack of additive shells around its surface. Create stores
 * the model and FindBeamNode looks up the node and builds its vertex cache; Draw then refreshes
 * that cache, counts the vertices and writes exactly that many between GcSetTextureDraw and GxEnd.
 * A null node makes Draw return before it changes any drawing state.
 */
#include "game2/effect/ModelBeam.h"

#include "console/gx/GxPrimitive.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VertexCache.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr float kShellStep = 0.03f;
constexpr float kFlickerBase = 0.16f;
constexpr float kFlickerRange = 1.44f;
constexpr int32_t kBeamBlendAdditive = 0;
constexpr int32_t kBeamBlendAlpha = 3;
constexpr uint8_t kBeamNodeBlend = 3;
// One primitive holds at most this many vertices.
constexpr uint32_t kBeamMostVertices = 0xFFFF;

} // namespace

ModelBeam* ModelBeam::Create(Model* model, float widthScale)
{
    auto* beam = new ModelBeam();
    beam->model = model;
    beam->widthScale = widthScale;
    beam->FindBeamNode();
    return beam;
}

void ModelBeam::FindBeamNode()
{
    node = model != nullptr ? model->FindNode("beam", 0) : nullptr;
    if (node == nullptr)
        return;
    ModelNode::SetAlpha(node, true, 0, kBeamNodeBlend);
    ModelNode::BuildVertexCache(node, kCacheKind, true, false);
}

// Leaves node and widthScale as they were; Draw goes by node, not by model.
void ModelBeam::Reset()
{
    enabled = 1;
    colour = kDefaultColour;
    model = nullptr;
}

void ModelBeam::Draw()
{
    if (EffectKillIfRequested(*this) || enabled == 0 || node == nullptr)
        return;
    // CrtRand gives 0 to 32767, so the factor runs from 0.16 to 1.6. One value serves the whole
    // draw, so all shells swell together: at widthScale 1 the outermost, shell 9, is pushed at
    // most 9 x 0.03 x 1.6 = 0.432, and shell 0 stays on the mesh.
    const float flicker = kFlickerBase + kFlickerRange * float(CrtRand()) / 32767.0f;
    ModelNode::UpdateVertexCache(node, kCacheKind, true, false);
    VertexCacheList list;
    ModelNode::ListVertexCaches(node, kCacheKind, list, true, false, false);
    if (list.caches == nullptr)
        return;
    // Summed in 64 bits so that the limit is tested before the count is narrowed to 16. A triangle
    // costs 10 x 3 = 30 vertices, so 2184 triangles (65520) still fit and 2185 (65550) draw
    // nothing.
    uint64_t vertices = 0;
    for (VertexCache** c = list.caches; *c != nullptr; ++c)
        vertices += uint64_t((*c)->triangleCount) * kShells * 3;
    if (vertices == 0 || vertices > kBeamMostVertices) {
        VertexCacheList::Free(list);
        return;
    }
    GcSetBlendPreset(kBeamBlendAdditive);
    // Untextured 3D triangles of position and colour, depth-tested (less or equal) without depth writes.
    GcSetTextureDraw(0, nullptr, 3, uint16_t(vertices), true, false, nullptr, false);
    // These loops must write as many vertices as were announced above, so a change to the shell or
    // corner count has to be made in the sum too.
    for (VertexCache** c = list.caches; *c != nullptr; ++c) {
        const VertexCache& cache = **c;
        for (uint32_t t = 0; t < cache.triangleCount; ++t) {
            for (int32_t shell = 0; shell < kShells; ++shell) {
                const float push = float(shell) * kShellStep * flicker * widthScale;
                for (int corner = 0; corner < 3; ++corner) {
                    const uint32_t v = uint32_t(cache.triangles[3 * t + corner]);
                    const Vec3 at = cache.OutputPosition(v);
                    const Vec3 normal = cache.OutputNormal(v);
                    GxWrite3f32(at.x + normal.x * push, at.y + normal.y * push, at.z + normal.z * push);
                    GxWriteColor(colour);
                }
            }
        }
    }
    GxEnd();
    VertexCacheList::Free(list);
    GcSetBlendPreset(kBeamBlendAlpha);
}
