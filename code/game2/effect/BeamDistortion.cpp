/*
 * Builds a haze mesh once and re-projects it every draw. Create takes a screen copy request, then
 * Build turns the posed triangles into shared vertices in model space plus a list of vertex
 * numbers. Draw carries those vertices back into the world through the model's current root
 * matrix, refreshes their alpha and texture coordinates and sends the triangles. OnKill frees the
 * mesh and returns the request that Create took.
 */
#include "game2/effect/BeamDistortion.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/FilmFilter.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VertexCache.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "platform/crt/CrtRand.h"

namespace {

constexpr uint32_t kHazeCache = 3;
// The jitter reaches 100 x 0.000042 = 0.0042 of the picture either way, about 3.6 of 854 pixels
// across and 2 of 480 down.
constexpr float kJitter = 0.000042f;
// One triangle primitive holds at most this many vertices.
constexpr size_t kMostVertices = 65535;

// Divides by both lengths, so neither vector needs to be unit. A zero vector counts as 0 degrees,
// which AlphaAt makes the strongest alpha.
float AngleDegrees(const Vec3& a, const Vec3& b)
{
    const float la = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
    const float lb = std::sqrt(b.x * b.x + b.y * b.y + b.z * b.z);
    if (la == 0.0f || lb == 0.0f)
        return 0.0f;
    // Rounding can push the cosine just past 1, where acos gives NaN. NaN fails both range tests
    // in AlphaAt, so without the clamp a vertex squarely facing the camera could vanish instead of
    // getting 229.
    const float c = (a.x * b.x + a.y * b.y + a.z * b.z) / (la * lb);
    return std::acos(std::fmin(1.0f, std::fmax(-1.0f, c))) * 57.29578f;
}

} // namespace

BeamDistortion::BeamDistortion(Model* owner) : Task(kClassIndex), model(owner) {}

BeamDistortion* BeamDistortion::Create(Model* model)
{
    BeamDistortion* haze = new BeamDistortion(model);
    // Requested and flagged before Build, so the failure path below can give the request back
    // through OnKill like any other kill.
    FilmFilter::RequestCopy();
    haze->requested = true;
    if (!haze->Build()) {
        // Nobody would hold the haze: it goes at once, with its copy request.
        haze->Task::Kill();
        return nullptr;
    }
    return haze;
}

uint8_t BeamDistortion::AlphaAt(float degrees)
{
    // Two ramps that meet at 0 on the silhouette: 45 degrees gives 0.5 x 0.9 x 255 = 114, 135
    // degrees gives 0.5 x 0.25 x 255 = 31. An angle outside 0 to 180 keeps factor 0.
    float factor = 0.0f;
    if (degrees >= 90.0f && degrees <= 180.0f)
        factor = (degrees - 90.0f) / 90.0f * 0.25f;
    else if (degrees >= 0.0f && degrees < 90.0f)
        factor = (1.0f - degrees / 90.0f) * 0.9f;
    return uint8_t(factor * 255.0f);
}

bool BeamDistortion::Build()
{
    ModelNode* node = model != nullptr ? model->FindNodeByName("HEAT") : nullptr;
    if (node == nullptr)
        return false;
    ModelNode::BuildVertexCache(node, kHazeCache, true, false);
    ModelNode::UpdateVertexCache(node, kHazeCache, true, false);
    VertexCacheList list;
    ModelNode::ListVertexCaches(node, kHazeCache, list, true, false, false);
    if (list.caches == nullptr)
        return false;
    size_t count = 0;
    for (VertexCache** c = list.caches; *c != nullptr; ++c)
        count += (*c)->triangleCount;
    // The cache holds the pose in the world; the haze keeps it relative to the model.
    Mtx34 toModel;
    if (Mtx34Inverse(&model->rootMatrix, &toModel) == 0)
        Mtx34SetIdentity(&toModel);
    // Cleared first, so a repeated Build replaces the mesh. Three per triangle is the upper bound,
    // reached by the vertices when no corner is shared.
    vertices.clear();
    vertices.reserve(3 * count);
    triangles.clear();
    triangles.reserve(3 * count);
    for (VertexCache** c = list.caches; *c != nullptr; ++c) {
        const VertexCache& cache = **c;
        for (uint32_t t = 0; t < cache.triangleCount; ++t) {
            for (int corner = 0; corner < 3; ++corner) {
                const uint32_t v = uint32_t(cache.triangles[3 * t + corner]);
                const Vec3 world = cache.OutputPosition(v);
                const Vec3 worldNormal = cache.OutputNormal(v);
                Vertex record = {};
                Mtx34MultVec(&toModel, &world, &record.local);
                Mtx34MultVecSR(&toModel, &worldNormal, &record.localNormal);
                size_t index = 0;
                // Corners at exactly the same position become one vertex, which keeps the normal
                // of the first one found. Two triangles sharing an edge give 4 vertices and 6
                // numbers. Sharing matters in Draw: a common corner gets one inflation and one
                // jitter, so neighbouring triangles stay joined. The search is linear, so its cost
                // grows with the square of the mesh size.
                while (index < vertices.size() &&
                       !(vertices[index].local.x == record.local.x && vertices[index].local.y == record.local.y &&
                         vertices[index].local.z == record.local.z))
                    ++index;
                if (index == vertices.size())
                    vertices.push_back(record);
                triangles.push_back(int32_t(index));
            }
        }
    }
    VertexCacheList::Free(list);
    return true;
}

void BeamDistortion::Draw()
{
    if (on == 0 || model == nullptr)
        return;
    const Mtx34& m = model->rootMatrix;
    // One direction serves the whole mesh: the reverse of the camera's line of sight, not the line
    // from each vertex to the eye.
    const Vec3 toCamera = {GcRender.cameraEye.x - GcRender.cameraTarget.x, GcRender.cameraEye.y - GcRender.cameraTarget.y,
                           GcRender.cameraEye.z - GcRender.cameraTarget.z};
    for (Vertex& v : vertices) {
        Mtx34MultVec(&m, &v.local, &v.world);
        Mtx34MultVecSR(&m, &v.localNormal, &v.worldNormal);
        v.world = {v.world.x + v.worldNormal.x * kInflation, v.world.y + v.worldNormal.y * kInflation,
                   v.world.z + v.worldNormal.z * kInflation};
        v.alpha = AlphaAt(AngleDegrees(toCamera, v.worldNormal));
        float x = 0.0f, y = 0.0f, depth = 0.0f;
        GcWorldToScreen(v.world, &x, &y, &depth);
        const int32_t r1 = CrtRand();
        const int32_t r2 = CrtRand();
        // The remainder minus 100 runs from -100 to 100. A vertex at x = 427 samples at 0.5, give
        // or take 0.0042.
        v.u = x / 854.0f + float(r1 % 201 - 100) * kJitter;
        v.v = y / 480.0f + float(r2 % 201 - 100) * kJitter;
    }
    // Corners are sent individually, so the limit applies to the number list, not to the shared
    // vertices: at most 21845 triangles. A larger count would be cut by the uint16_t cast below.
    if (triangles.size() > kMostVertices)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 3, 1, 0, 1);
    GcSetZMode(0x301);
    GcSetTextureDraw(0, &FilmFilter::State().screenCopy, EffectPrimBatch::kTriangles, uint16_t(triangles.size()), true,
                     true, nullptr, false);
    // Must write exactly the vertex count announced to GcSetTextureDraw, each as position, colour,
    // texture coordinate.
    for (int32_t index : triangles) {
        const Vertex& v = vertices[size_t(index)];
        GxWrite3f32(v.world.x, v.world.y, v.world.z);
        GxWriteColor(0xFFFFFF00u | v.alpha);
        GxWrite2f32(v.u, v.v);
    }
    GxEnd();
    EffectDrawEnd();
}

void BeamDistortion::OnKill()
{
    // Swapping with an empty vector releases the storage, which clear() would keep.
    std::vector<Vertex>().swap(vertices);
    std::vector<int32_t>().swap(triangles);
    // The flag keeps the shared counter right if OnKill runs again.
    if (requested) {
        --FilmFilter::State().copyRequests;
        requested = false;
    }
}
