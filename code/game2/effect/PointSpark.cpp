/*
 * Throws a ball of small glowing sparks outward from a point around one growing glow. Spawn runs
 * Init, which fills two batches, and then Start, which gives each spark its own speed, direction
 * and fade. Update checks the stage and any kill request before Step moves the sparks along their
 * fixed directions and slows them. The effect has no frame limit of its own: it asks to be killed
 * when a spark has faded to nothing.
 */
#include "game2/effect/PointSpark.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectClasses.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/GameLinks.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// The additive overdraw that makes the sparks bright.
constexpr int kSparkPasses = 5;

// A random angle from -180 to 180 degrees in steps of a tenth; callers convert it to radians.
float TenthsOfAngle()
{
    return float(GameRandom::Below(3601) - 1800) * 0.1f;
}

} // namespace

PointSpark::PointSpark() : Task(kClassIndex)
{
    for (EffectQuad& spark : sparks)
        spark.flags |= EffectPrim::kBillboard;
    glow.flags |= EffectPrim::kBillboard;
}

PointSpark* PointSpark::Spawn(const Vec3& at, float a, float b, float c)
{
    PointSpark* spark = new PointSpark();
    spark->Init();
    spark->Start(at, a, b, c);
    return spark;
}

Task* PointSpark::CreateDefault()
{
    return Spawn({0, 0, 0}, 2.0f, 1.0f, 1.0f);
}

// kAllocated goes on only after both batches are set up. Start returns without it, so a failed
// set-up leaves the sparks unplaced.
void PointSpark::Init()
{
    flags = 0x32;
    if (!sparkBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, 0), true, false))
        return;
    for (EffectQuad& spark : sparks)
        sparkBatch.Add(&spark);
    if (!glowBatch.Setup(EffectPrimBatch::kQuads, EffectClassTexture(kClassIndex, 1), true, false))
        return;
    glowBatch.Add(&glow);
    flags |= EffectFlags::kAllocated;
}

void PointSpark::Start(const Vec3& at, float a, float b, float c)
{
    if ((flags & EffectFlags::kAllocated) == 0)
        return;
    time = 0.0f;
    frame = -1;
    rate = 1.0f;
    centre = at;
    sizeFactor = b;
    travelFactor = c;
    sparkColour = {60, 60, 255, 255};
    const int32_t t = int32_t(a);
    for (int32_t i = 0; i < kSparks; ++i) {
        // Spreads the speed by 20 percent of the whole part of a: with a at 2, t is 2 and the
        // speeds run from 1.6 to 2.4. Below 1, t is 0 and the sparks share one speed.
        speeds[i] = a + 0.01f * float(-20 * t + GameRandom::Below(40 * t + 1));
        const float rx = TenthsOfAngle() * kRadiansPerDegree;
        const float ry = TenthsOfAngle() * kRadiansPerDegree;
        Mtx34 mx, my, turn;
        Mtx34MakeAxisRotation(&mx, 'X', rx);
        Mtx34MakeAxisRotation(&my, 'Y', ry);
        // The up vector is tilted about x first and then turned about y, which can point it
        // anywhere on the sphere.
        Mtx34Concat(&my, &mx, &turn);
        const Vec3 up = {0.0f, 1.0f, 0.0f};
        Vec3 d;
        Mtx34MultVec(&turn, &up, &d);
        const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        directions[i] = {d.x / length, d.y / length, d.z / length};
        EffectQuad& spark = sparks[i];
        spark.flags |= EffectPrim::kEnabled;
        spark.SetPosition({at.x + directions[i].x, at.y + directions[i].y, at.z + directions[i].z});
        // Sizes run from 0.2 to 0.3 times b.
        spark.SetSquare(float(GameRandom::Below(51) + 100) * 0.002f * b);
        spark.color = sparkColour;
        spark.FadeTo(30, 0);
        spark.rotation = {0, 0, 0};
    }
    glow.SetPosition(at);
    glow.SetSquare(3.0f * b);
    glow.color = {120, 120, 120, 120};
    glow.FadeTo(20, 0);
}

void PointSpark::AdvanceFrame()
{
    // Combines the frames elapsed with the effect time rate, so travel and glow growth follow
    // both.
    rate = GameFrame.framesAsFloat * EffectTimeRate();
    time += rate;
    frame = int32_t(time);
}

void PointSpark::Update()
{
    // Stage state 0 kills the sparks outright, ahead of the checks below, so it works even while
    // effects are held.
    StageManagerLink* stage = DaRidiziVude::stageManager;
    if (stage != nullptr && stage->StateValue() == 0) {
        Kill();
        return;
    }
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    Step();
}

void PointSpark::Step()
{
    if ((flags & EffectFlags::kStepping) != EffectFlags::kStepping || (flags & EffectFlags::kStopping) != 0)
        return;
    AdvanceFrame();
    static const float kSlowing = std::sqrt(0.7f);
    const float travel = rate * travelFactor * 0.5f;
    for (int32_t i = 0; i < kSparks; ++i) {
        // Applied once per step whatever the rate: two steps leave 0.7 of the speed.
        speeds[i] *= kSlowing;
        const float s = speeds[i] * travel;
        sparks[i].Move({directions[i].x * s, directions[i].y * s, directions[i].z * s});
        // One fully faded spark ends the whole effect, which is enough because they were given the
        // same colour and fade. The return skips the remaining sparks and the batch updates.
        if (sparks[i].GetAlpha() == 0.0f) {
            killRequest = 1;
            return;
        }
    }
    sparkBatch.Update();
    // The size is read back from the glow's own corner, so growth adds up from step to step: with
    // b and rate at 1 it goes 3.0, 3.35, 3.7.
    glow.SetSquare(glow.corners[2].x + rate * 0.35f * sizeFactor);
    glowBatch.Update();
}

void PointSpark::Draw()
{
    if ((flags & EffectFlags::kShown) != EffectFlags::kShown)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, 0, 1, 0, 1);
    for (int pass = 0; pass < kSparkPasses; ++pass)
        sparkBatch.Draw();
    glowBatch.Draw();
    EffectDrawEnd();
}

// Only the batches are reset; the textures were fetched by class rather than created by this task,
// so it does not release them.
void PointSpark::OnKill()
{
    sparkBatch.Reset();
    glowBatch.Reset();
}
