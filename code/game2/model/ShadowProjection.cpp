/*
 * Chooses the light a shadow falls along and builds the matrix that flattens points onto the
 * ground along it. Build takes the caller's light or asks ChooseLight, scales its horizontal part,
 * normalises it and then projects onto a level plane or a sloped one. Its failure checks come
 * before the first write to the output.
 */
#include "game2/model/ShadowProjection.h"

#include <cmath>

#include "game2/model/Lighting.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"

namespace ShadowProjection {
namespace {

constexpr int32_t kStageShadowScene = 13;
constexpr float kLevelBand = 0.9f;

} // namespace

Vec3 Steepen(const Vec3& d)
{
    if (!(d.y > -kLevelBand && d.y < kLevelBand))
        return d;
    const float ax = std::fabs(d.x), az = std::fabs(d.z), horizontal = ax + az;
    // A light with no horizontal part would otherwise give 0/0.
    const float wx = horizontal == 0.0f ? 0.0f : ax / horizontal;
    const float wz = horizontal == 0.0f ? 0.0f : az / horizontal;
    const float k = kLevelBand - d.y;
    const Vec3 steep = {d.x - wx * k, d.y >= 0.0f ? kLevelBand : -kLevelBand, d.z - wz * k};
    const float length = std::sqrt(steep.x * steep.x + steep.y * steep.y + steep.z * steep.z);
    // Normalising moves y off the band again: (0.8, 0.6, 0) becomes (0.5, 0.9, 0) and is returned
    // as about (0.49, 0.87, 0).
    return {steep.x / length, steep.y / length, steep.z / length};
}

bool CutSceneLighting()
{
    return DaRidiziVude::demo != nullptr && DaRidiziVude::demo->DataKind() != kStageShadowScene;
}

// Only the cut-scene light is steepened; the stage light is used as it comes.
Vec3 ChooseLight()
{
    return CutSceneLighting() ? Steepen(Lighting::GetCutSceneShadowDirection()) : Lighting::GetStageShadowDirection();
}

bool Build(Mtx34& out, const Vec3* normal, float h, float x, float z, float strength, const Vec3* light)
{
    Vec3 l = light != nullptr ? *light : ChooseLight();
    l.x *= strength;
    l.z *= strength;
    const float length = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
    if (!(length > 0.0f))
        return false;
    l = {l.x / length, l.y / length, l.z / length};
    if (normal == nullptr) {
        if (l.y == 0.0f)
            return false;
        // Sideways travel per unit of height. For light (0.6, -0.8, 0) and h 0, px is -0.75, so a
        // point at height 4 lands 3 further along x.
        const float px = l.x / l.y, pz = l.z / l.y;
        out = {{{1.0f, -px, 0.0f, h * px}, {0.0f, 0.0f, 0.0f, h}, {0.0f, -pz, 1.0f, h * pz}}};
        return true;
    }
    const Vec3& n = *normal;
    const float nl = n.x * l.x + n.y * l.y + n.z * l.z;
    // Besides refusing planes lit from behind, the margin keeps the divisions by nl away from
    // zero.
    if (nl >= -0.01f)
        return false;
    // p' = p - (n . (p - q) / n . l) l for the plane point q: the identity less l n / (n . l), and the
    // translation (n . q / n . l) l.
    const float nq = n.x * x + n.y * h + n.z * z;
    const float lv[3] = {l.x, l.y, l.z}, nv[3] = {n.x, n.y, n.z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            out.m[r][c] = (r == c ? 1.0f : 0.0f) - lv[r] * nv[c] / nl;
        out.m[r][3] = nq / nl * lv[r];
    }
    return true;
}

} // namespace ShadowProjection
