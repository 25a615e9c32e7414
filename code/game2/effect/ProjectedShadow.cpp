/*
 * Builds one four-cornered outline from a model's axes and draws it twice, with the top image and
 * then the side image. The angle between the model's flattened x axis and the shared light decides
 * how strongly each image shows and which edge is shifted. UpdateLight has to come before Shape or
 * Draw, because both work from the stored light.
 */
#include "game2/effect/ProjectedShadow.h"

#include <algorithm>
#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/render/GcDraw.h"

namespace {

constexpr float kMostAlpha = 210.0f;
constexpr int32_t kQuads = 6;

// One light serves every shadow, so the last UpdateLight call applies to whichever owner draws
// next.
Vec3 g_light = {0.0f, 0.0f, 1.0f};

Vec3 Column(const Mtx34& m, int c)
{
    return {m.m[0][c], m.m[1][c], m.m[2][c]};
}

Vec3 Add(const Vec3& a, const Vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

Vec3 Sub(const Vec3& a, const Vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Scaled(const Vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

uint8_t WeightAlpha(float weight, float scale)
{
    // Weight 0.5 gives 105 at scale 1 and the full 210 at scale 2.
    return uint8_t(std::clamp(std::min(1.0f, weight * scale), 0.0f, 1.0f) * kMostAlpha);
}

void DrawQuad(GcTexture* texture, const Vec3 corners[4], uint8_t alpha, const float uv[4][2])
{
    GcSetTextureDraw(0, texture, kQuads, 4, true, false, nullptr, false);
    for (int k = 0; k < 4; ++k) {
        GxWrite3f32(corners[k].x, corners[k].y, corners[k].z);
        // Only the low byte of the colour is set, which leaves black at the given alpha.
        GxWriteColor(alpha);
        GxWrite2f32(uv[k][0], uv[k][1]);
    }
    GxEnd();
}

} // namespace

void ProjectedShadow::UpdateLight(const Vec3& d)
{
    const Vec3 l = {-d.x, 0.0f, -d.z};
    const float squared = l.x * l.x + l.z * l.z;
    // The near-zero case keeps the division below valid. A direction of (3, -5, 4) becomes (-0.6,
    // 0, -0.8).
    if (squared == 1.0f)
        g_light = l;
    else if (squared < 0.000001f)
        g_light = {0.0f, 0.0f, 1.0f};
    else
        g_light = Scaled(l, 1.0f / std::sqrt(squared));
}

Vec3 ProjectedShadow::Light()
{
    return g_light;
}

ProjectedShadowShape ProjectedShadow::Shape(const ProjectedShadowParams& params, const Mtx34& world,
                                            const Vec3& position)
{
    const Vec3 x = Column(world, 0), y = Column(world, 1), z = Column(world, 2);
    Vec3 facing = x;
    // A tilted axis is flattened and made a unit vector again; a vertical one has no heading and
    // becomes zero. A level axis is used as it is, so it must already have unit length.
    if (x.y != 0.0f) {
        const float length = std::sqrt(x.x * x.x + x.z * x.z);
        facing = length > 0.0f ? Vec3{x.x / length, 0.0f, x.z / length} : Vec3{0.0f, 0.0f, 0.0f};
    }
    const Vec3& l = g_light;
    const float d = facing.x * l.x + facing.y * l.y + facing.z * l.z;
    ProjectedShadowShape shape = {};
    shape.weight = 1.0f;
    // Rounding can push the dot product slightly past 1 or -1, outside the range of the arc
    // cosine, so both ends are settled first.
    if (d >= 1.0f) {
        shape.side = 0;
    } else if (d <= -1.0f) {
        shape.side = 1;
    } else {
        const float a = AcosF(d);
        if (a <= 0.0f) {
            shape.side = 0;
        } else if (a < kHalfPi) {
            // The weight falls from 1 at 0 degrees to 0 at 90 and rises again to 1 at 180. Both 60
            // and 120 degrees give one third, with sides 0 and 1.
            shape.weight = 1.0f - a / kHalfPi;
        } else if (a == kHalfPi) {
            shape.weight = 0.0f;
        } else if (a < kPi) {
            shape.weight = (a - kHalfPi) / kHalfPi;
            shape.side = 1;
        } else {
            shape.side = 1;
        }
    }
    const float w = shape.weight;
    const Vec3 p = Add(position, Scaled(y, params.lift));
    const Vec3 q0 = Add(p, Scaled(z, params.front));
    const Vec3 q1 = Add(p, Scaled(z, params.back));
    // The shift is zero at weights 0 and 1 and largest at 0.5; weight 0.25 gives k 0.5. The sign
    // of the cross product then picks the direction along z.
    float k = w <= 0.5f ? 2.0f * w : 2.0f - 2.0f * w;
    if (facing.z * l.x - facing.x * l.z < 0.0f)
        k = -k;
    const Vec3 e = Scaled(z, params.shift * k);
    const Vec3 ht = Scaled(x, params.baseWidth + (params.topWidth - params.baseWidth) * w);
    const Vec3 hs = Scaled(x, params.baseWidth + (params.sideWidth - params.baseWidth) * w);
    // The shifted edge lies on the negative x side for side 0 and on the positive for side 1.
    // Corner order stays the same in both cases.
    if (shape.side == 0) {
        shape.corners[0] = Sub(Add(q0, e), ht);
        shape.corners[1] = Sub(Add(q1, e), ht);
        shape.corners[2] = Add(q1, hs);
        shape.corners[3] = Add(q0, hs);
    } else {
        shape.corners[0] = Sub(q0, hs);
        shape.corners[1] = Sub(q1, hs);
        shape.corners[2] = Add(Add(q1, e), ht);
        shape.corners[3] = Add(Add(q0, e), ht);
    }
    // The two alphas trade off: weight 0.25 at scale 1 gives 157 for the top and 52 for the side.
    shape.topAlpha = WeightAlpha(1.0f - w, params.alphaScale);
    shape.sideAlpha = WeightAlpha(w, params.alphaScale);
    return shape;
}

void ProjectedShadow::Draw(const ProjectedShadowParams& params, Model* model, const Vec3& position)
{
    if (model != nullptr)
        Draw(params, model->GetRootMatrix(), position);
}

void ProjectedShadow::Draw(const ProjectedShadowParams& params, const Mtx34& world, const Vec3& position)
{
    const ProjectedShadowShape shape = Shape(params, world, position);
    static constexpr float kTopUv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    static constexpr float kSideUvFlipped[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The draws take the textures by pointer but change nothing in them.
    DrawQuad(const_cast<GcTexture*>(&params.top), shape.corners, shape.topAlpha, kTopUv);
    // Choosing the coordinates by side keeps the v = 0 edge of the side image on the shifted edge.
    DrawQuad(const_cast<GcTexture*>(&params.side), shape.corners, shape.sideAlpha,
             shape.side == 1 ? kTopUv : kSideUvFlipped);
}
