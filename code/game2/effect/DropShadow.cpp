#include "game2/effect/DropShadow.h"

#include <cmath>

#include "console/gx/GxContext.h"
#include "console/gx/GxStateBlock.h"
#include "game2/effect/EffectImmediateDraw.h"
#include "game2/model/Model.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameScalar.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

// Half the height of the vertical segment tested against the ground plane.
constexpr float kReach = 10000.0f;
// The plane is lowered this much (the quad rises above the ground) so it does not fight the ground's depth.
constexpr float kLift = 0.05f;
// A plane whose normal lies flatter than 45 degrees from straight down is no ground to lie on: the shadow
// takes the level plane through the model's foot point instead.
constexpr float kSteepest = -0.70710677f;
constexpr float kFlattest = 0.01f;

struct ShadowPlane {
    Vec3 normal;
    float offset;

    float At(const Vec3& p) const { return geom::Dot(normal, p) + offset; }
};

Vec3 Negated(const Vec3& v)
{
    return {-v.x, -v.y, -v.z};
}

// Where the vertical segment through p (kReach above and below) crosses the plane: the ends' plane values
// must differ in sign (or one be 0) and by more than a thousandth.
bool VerticalCrossing(const ShadowPlane& plane, const Vec3& p, Vec3* crossing)
{
    const Vec3 upper = {p.x, p.y + kReach, p.z};
    const Vec3 lower = {p.x, p.y - kReach, p.z};
    const float a = plane.At(upper);
    const float b = plane.At(lower);
    const bool apart = (a <= 0.0f && b >= 0.0f) || (a >= 0.0f && b <= 0.0f);
    if (!apart || !(std::fabs(a - b) > 0.001f))
        return false;
    const float t = -b / (a - b);
    *crossing = geom::AddScaled(lower, geom::Sub(upper, lower), t);
    return true;
}

GameDropShadows g_drawer;

} // namespace

void DropShadow::LoadTexture()
{
    BindGlobalImage("footShadow.BIN", &GameSystem.footShadowTexture);
}

void DropShadow::UpdateDirection(const Vec3& lightDirection)
{
    Vec3 d = {-lightDirection.x, 0.0f, -lightDirection.z};
    const float squared = d.x * d.x + d.z * d.z;
    if (squared == 1.0f)
        GameView.shadowDirection = d;
    else if (squared < 0.000001f)
        GameView.shadowDirection = {0.0f, 0.0f, 1.0f};
    else
        GameView.shadowDirection = {d.x / std::sqrt(squared), 0.0f, d.z / std::sqrt(squared)};
}

uint8_t DropShadow::AlphaAt(float h, float lowHeight, float highHeight)
{
    if (h <= lowHeight)
        return uint8_t(kMostAlpha);
    if (h >= highHeight)
        return uint8_t(kLeastAlpha);
    // Here low < h < high, so the span is positive (or h is no number, which shows no shadow).
    const float alpha = float(kMostAlpha) - float(kMostAlpha - kLeastAlpha) * (h - lowHeight) / (highHeight - lowHeight);
    return uint8_t(TruncToInt32(alpha));
}

bool DropShadow::Place(const DropShadowParams& params, const Vec3& modelPosition, const Vec3& nodePosition,
                       const Vec3& direction, DropShadowQuad* quad)
{
    if (params.node == nullptr)
        return false;
    const Vec3 model = Negated(modelPosition);
    const Vec3 node = Negated(nodePosition);
    const Vec3 along = Negated(direction);
    ShadowPlane plane = {{params.plane.x, params.plane.y, params.plane.z}, params.plane.w};
    if (plane.normal.y > kSteepest) {
        Vec3 foot;
        if (VerticalCrossing(plane, model, &foot))
            plane = {{0.0f, -1.0f, 0.0f}, foot.y};
    }
    if (std::fabs(plane.normal.y) <= kFlattest)
        return false;
    plane.offset -= kLift;
    Vec3 c;
    if (!VerticalCrossing(plane, node, &c))
        return false;
    if (node.y > c.y)
        c.y = node.y;

    const Vec3 sideways = geom::Cross(along, plane.normal);
    if (!(geom::LengthSq(sideways) > 0.0f))
        return false;
    const Vec3 side = geom::Normalise(sideways);
    const Vec3 length = geom::Cross(plane.normal, side);
    const Vec3 base = geom::AddScaled(c, length, params.back);
    const Vec3 halfSide = geom::Scale(side, params.width);
    const Vec3 reach = geom::Scale(length, params.front - params.back);
    const Vec3 corners[4] = {geom::Sub(base, halfSide), geom::Add(base, halfSide),
                             geom::Add(geom::Add(base, halfSide), reach), geom::Add(geom::Sub(base, halfSide), reach)};
    for (int i = 0; i < 4; ++i)
        quad->corners[i] = Negated(corners[i]);
    quad->alpha = AlphaAt(plane.At(node), params.lowHeight, params.highHeight);
    return true;
}

void DropShadow::Draw(const DropShadowParams& params, Model* model)
{
    if (model == nullptr || params.node == nullptr)
        return;
    // The model's position queries answer in its negated convention; Place takes world points.
    Vec4 node{};
    model->GetNodePosition(node, params.node);
    Vec4 at{};
    model->GetNegatedTranslation(at);
    DropShadowQuad quad;
    if (!Place(params, {-at.x, -at.y, -at.z}, {-node.x, -node.y, -node.z}, GameView.shadowDirection, &quad))
        return;
    // Alpha blended over the ground, whatever the model draws left behind.
    GcSetDrawState(0, 3, 1, 0, 1);
    EffectDrawQuad(quad.corners, quad.alpha, &GameSystem.footShadowTexture);
}

void DropShadow::SetDrawState(int32_t depthOffset)
{
    GxCtx().depthBias = depthOffset;
}

void InstallDropShadows()
{
    SetDropShadowDrawer(&g_drawer);
}
