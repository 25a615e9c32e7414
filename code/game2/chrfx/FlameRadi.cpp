/*
 * Keeps a pool of flames in arrays that share one index, with the quad's kEnabled flag as the sole
 * mark of a live flame. Emit claims a free slot and resets it, Update moves, ages and stage-tests
 * the live ones, and Die frees the slot. Position, size and alpha are kept in the quad itself, so
 * hit tests and ageing read back what is drawn.
 */
#include "game2/chrfx/FlameRadi.h"

#include <cmath>

#include "game2/chrfx/EffectSphere.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/model/ModelNode.h"
#include "game2/system/util/GameRandom.h"

namespace {

constexpr float kFlameRadiSheetCell = 0.25f;
constexpr float kFlameRadiTurn = 0.5f;
constexpr uint16_t kFlameRadiFadeIn = 4;
constexpr uint16_t kFlameRadiFadeOut = 60;
constexpr uint8_t kFlameRadiEmber = 30;

} // namespace

FlameRadi* FlameRadi::Create(ModelNode* node)
{
    FlameRadi* stream = new FlameRadi();
    stream->SetUp(node);
    return stream;
}

bool FlameRadi::SetUp(ModelNode* node)
{
    ownerNode = node;
    flames.BindImage(FindEffectImage("flame-line01.BIN"), 0);
    if (!flames.SetUpBatch(&flames.texture))
        return false;
    for (int32_t i = 0; i < kFlames; ++i) {
        flames.Link(i, false, true);
        // A draw of 2 picks the cell from 0.5 to 0.75. Emit does not draw again, so a slot keeps
        // its cell each time it is reused.
        const float s = float(GameRandom::Below(4)) * kFlameRadiSheetCell;
        const float t = float(GameRandom::Below(4)) * kFlameRadiSheetCell;
        EffectQuad& quad = flames.quads[i];
        quad.SetUv(0, s, t);
        quad.SetUv(1, s + kFlameRadiSheetCell, t);
        quad.SetUv(2, s + kFlameRadiSheetCell, t + kFlameRadiSheetCell);
        quad.SetUv(3, s, t + kFlameRadiSheetCell);
        frameCounters[i] = 0;
    }
    spreadFire.Take(SpreadFire::Create());
    clock.flags |= EffectClock::kRunning;
    return true;
}

bool FlameRadi::Emit()
{
    if (ownerNode == nullptr)
        return false;
    for (int32_t i = 0; i < kFlames; ++i) {
        if (IsAlive(i))
            continue;
        EffectQuad& quad = flames.quads[i];
        quad.flags |= EffectPrim::kEnabled;
        const Mtx34& world = ownerNode->world;
        const Vec3 at = {world.m[0][3], world.m[1][3], world.m[2][3]};
        quad.SetPosition(at);
        // HalfSize reads the size back from the quad's corner, so a reused slot has to be shrunk
        // to its starting size again.
        quad.SetSquare(kStartHalfSize);
        // Alpha starts at 1 and not 0, because Update kills a live flame whose alpha is 0.
        quad.color = {224.0f, 57.0f, 21.0f, 1.0f};
        quad.FadeTo(kFlameRadiFadeIn, 255);
        const Vec3 axis = {world.m[0][2], world.m[1][2], world.m[2][2]};
        const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        // Node scale drops out: an axis of length 2 is scaled by 0.625 to a speed of 1.25. A zero
        // axis gives a flame that stays put instead of a division by zero.
        const float scale = length > 0.0f ? kSpeed / length : 0.0f;
        velocities[i] = {axis.x * scale, axis.y * scale, axis.z * scale};
        frameCounters[i] = 0;
        previous[i] = at;
        PlaceEffectSphere(spheres[i], at, kStartHalfSize, kHitMask);
        return true;
    }
    return false;
}

bool FlameRadi::HitTestSphere(const Vec3& point, float radius) const
{
    for (int32_t i = 0; i < kFlames; ++i) {
        const EffectQuad& quad = flames.quads[i];
        if (!IsAlive(i) || quad.GetAlpha() != 255.0f)
            continue;
        const Vec3 d = {point.x - quad.position.x, point.y - quad.position.y, point.z - quad.position.z};
        // After ten updates a flame's half size is 2 + 10 x 0.225 = 4.25, so a radius of 3 makes
        // the reach 7.25.
        const float reach = HalfSize(i) + radius;
        if (d.x * d.x + d.y * d.y + d.z * d.z < reach * reach)
            return true;
    }
    return false;
}

void FlameRadi::Die(int32_t i)
{
    flames.quads[i].flags &= ~EffectPrim::kEnabled;
    RemoveEffectSphere(spheres[i]);
}

void FlameRadi::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    // sqrt(0.96): the speed a flame keeps from one update to the next.
    const float drag = std::sqrt(0.96f);
    for (int32_t i = 0; i < kFlames; ++i) {
        if (!IsAlive(i))
            continue;
        EffectQuad& quad = flames.quads[i];
        quad.SetSquare(HalfSize(i) + kGrowth);
        Vec3& v = velocities[i];
        v = {v.x * drag, v.y * drag, v.z * drag};
        previous[i] = quad.position;
        quad.Move(v);
        quad.AddRotationZ(i % 2 == 0 ? kFlameRadiTurn : -kFlameRadiTurn);
        ++frameCounters[i];
        // The fade-out needs full alpha, 40 updates and no fade under way; the last test keeps it
        // from being started again while alpha still reads 255.
        if (quad.GetAlpha() == 0.0f)
            Die(i);
        else if (quad.GetAlpha() == 255.0f && frameCounters[i] >= kFadeOutAfter &&
                 (quad.flags & EffectPrim::kFading) == 0)
            quad.FadeToColor(kFlameRadiFadeOut, kFlameRadiEmber, kFlameRadiEmber, kFlameRadiEmber, 0);
    }
    if (ProjectileStageLoaded()) {
        for (int32_t i = 0; i < kFlames; ++i) {
            if (!IsAlive(i))
                continue;
            const Vec3& at = flames.quads[i].position;
            const Vec3 motion = {at.x - previous[i].x, at.y - previous[i].y, at.z - previous[i].z};
            GcHitResult result;
            // A flame that meets the stage goes out where it is; it lights nothing.
            if (EffectSphereMeetsStage(spheres[i], at, HalfSize(i), motion, &result))
                Die(i);
        }
    }
    flames.Update();
}

void FlameRadi::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    BeginStandardDraw();
    flames.Draw();
    EndStandardDraw();
}

void FlameRadi::OnKill()
{
    flames.ReleaseTexture();
    spreadFire.Kill();
    // Flames still flying have their spheres in the collision world, and those spheres are members
    // that go with the task; ones in no cell are passed over.
    for (GcCollSphere& sphere : spheres)
        RemoveEffectSphere(sphere);
}
