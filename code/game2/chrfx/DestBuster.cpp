/*
 * Drives a charged shot through idle, charging, flying and exploding. Update is the hub: it moves
 * the ball, derives each hand's direction, yaw and squared distance to it, then runs the emitters
 * and the layer updates, which read those values and therefore must come later. StartCharge, Fire
 * and Explode change the state and start sounds or fades, while the per-update work follows from
 * the state on the next pass. The enabled flag of a quad marks its slot as taken, and the ball's
 * own quad decides when an exploding shot asks for its kill.
 */
#include "game2/chrfx/DestBuster.h"

#include <cmath>

#include "game2/chrfx/EffectSphere.h"
#include "game2/chrfx/ProjectileParts.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/EffectTask.h"
#include "game2/effect/Explosion.h"
#include "game2/model/ModelNode.h"
#include "game2/model/VectorAngles.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

constexpr uint32_t kBusterBlastColour = 0xFF8C3250u;
// Added per unit of clock step: from 3 to the largest size of 20 the ball needs about 340 steps of
// 1.
constexpr float kBusterBallGrowth = 0.05f;
constexpr float kBusterBallLargest = 20.0f;
// The stage is tested with a fifth of the ball's size, so a ball of 20 meets walls as a sphere of
// radius 4 and its glow may overlap them.
constexpr float kBusterSphereShare = 0.2f;
constexpr float kBusterRiseStep = 0.005f;
constexpr float kBusterGlowLargest = 3.0f;
constexpr float kBusterTurn = 0.5f;
constexpr int32_t kBusterAlphaBlend = 3;
constexpr float kBusterPi = 3.14159265f;

void BusterWhite(EffectQuad& quad, uint16_t fadeIn)
{
    // The alpha starts at 1 on a scale to 255, not at 0, because an alpha of 0 is read elsewhere
    // as a finished fade.
    quad.color = {255.0f, 255.0f, 255.0f, 1.0f};
    quad.FadeTo(fadeIn, 255);
}

Vec3 BusterNodePosition(const ModelNode* node, const Vec3& fallback)
{
    // Without a node the fallback is returned; the callers pass the hand's last position, so a
    // missing hand stays where it was.
    return node != nullptr ? Vec3{node->world.m[0][3], node->world.m[1][3], node->world.m[2][3]} : fallback;
}

} // namespace

DestBuster* DestBuster::Create(ModelNode* handA, ModelNode* handB, const Vec3& point)
{
    DestBuster* buster = new DestBuster();
    buster->SetUp(handA, handB, point);
    return buster;
}

bool DestBuster::SetUp(ModelNode* handA, ModelNode* handB, const Vec3& point)
{
    hands[0] = handA;
    hands[1] = handB;
    for (int32_t h = 0; h < 2; ++h)
        handPositions[h] = BusterNodePosition(hands[h], handPositions[h]);
    anchor = point;
    position = {point.x, point.y + kBallLift, point.z};
    // Equal to position, so that the first sweep against the stage has no motion.
    previous = position;
    state = kIdle;
    ringSize = 4.5f;
    ballSize = 3.0f;
    strandScroll = 0.0f;
    hitLine = 0;
    if (!SetUpLayers())
        return false;
    // Nine directions bound the eight quads of a ring. They are 180/14 degrees apart, about 12.9,
    // so the band is an open arc of about 103 degrees, not a closed circle.
    for (int32_t k = 0; k < 9; ++k)
        ringDirections[k] = {std::sin(float(k) * kBusterPi / 14.0f), 0.0f, std::cos(float(k) * kBusterPi / 14.0f)};
    // Five directions, 20 degrees apart, bound the four quads of an arc, which spans 80 degrees.
    for (int32_t k = 0; k < 5; ++k)
        arcDirections[k] = {std::sin(float(k) * kBusterPi / 9.0f), 0.0f, std::cos(float(k) * kBusterPi / 9.0f)};
    chargePitch = 1.0f;
    if (GameSoundSlots* slots = GetGameSoundSlots()) {
        hums[0] = slots->Play(kHumSound, 0);
        hums[1] = slots->Play(kHumSound, 0);
    }
    PlaceEffectSphere(sphere, position, ballSize, kHitMask);
    clock.flags |= EffectClock::kRunning;
    return true;
}

void DestBuster::StartCharge()
{
    // Update may call this on every pass once the self-charge time is reached; the state test
    // makes the later calls do nothing.
    if (state != kIdle)
        return;
    state = kCharging;
    StartBeams();
    StartBall();
}

void DestBuster::StartBall()
{
    EffectQuad* lit[3] = {&ball.quads[0], &halos.quads[0], &halos.quads[1]};
    for (EffectQuad* quad : lit) {
        // A quad that is already lit keeps its size, turn and running fade.
        if ((quad->flags & EffectPrim::kEnabled) != 0)
            continue;
        quad->flags |= EffectPrim::kEnabled;
        quad->SetPosition(position);
        quad->SetSquare(ballSize);
        BusterWhite(*quad, 10);
        quad->rotation.z = float(GameRandom::Below(361));
    }
    chargePitch = 1.0f;
    if (GameSoundSlots* slots = GetGameSoundSlots())
        chargeSound = slots->Play(kChargeSound, 0);
}

void DestBuster::Fire(const Vec3& point)
{
    StopSound(chargeSound);
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play(kFireSound, 0);
    state = kFlying;
    // A point on the ball gives no course: it flies along +Z.
    const Vec3 unit = ProjectileUnitOr({point.x - position.x, point.y - position.y, point.z - position.z}, 0.0f);
    // The speed does not depend on how far away the point is: a point 30 units off along +X gives
    // (5, 0, 0).
    velocity = {unit.x * kFlightSpeed, unit.y * kFlightSpeed, unit.z * kFlightSpeed};
    yaw = Vec2ToYaw(Vec4{unit.x, unit.y, unit.z, 0.0f});
    EndCharge();
}

void DestBuster::EndCharge()
{
    // Reached from Fire and again from Explode, so it has to stand being run on a charge that has
    // already ended.
    StopSound(hums[0]);
    StopSound(hums[1]);
    for (EffectQuad& glow : handGlows.quads)
        if ((glow.flags & EffectPrim::kEnabled) != 0)
            glow.FadeTo(40, 0);
    strands.FadeOut(20);
    streaks.FadeOut(10);
}

void DestBuster::Explode()
{
    // Set before anything else: from here HitTestSphere returns false, so further hits cannot
    // explode the shot again, and Update holds the ball still.
    state = kExploding;
    Explosion::Spawn(position, 1, 180.0f, kBusterBlastColour, 12, 15, 1.0f, 0);
    smokeRings.FadeOut(20);
    arcs.FadeOut(20);
    inflow.FadeOut(20);
    // This fade sets the remaining life of the task, as Update waits for the ball's alpha to reach
    // 0.
    ball.FadeOut(20);
    shrinkRings.FadeOut(20);
    halos.FadeOut(20);
    sparks.FadeOut(10);
    chips.FadeOut(10);
    EndCharge();
}

void DestBuster::Finish()
{
    EndCharge();
    Explode();
    ball.quads[0].flags |= EffectPrim::kEnabled;
}

bool DestBuster::HitTestSphere(const Vec3& point, float radius, int32_t flag)
{
    if (state == kExploding)
        return false;
    const Vec3 d = {point.x - position.x, point.y - position.y, point.z - position.z};
    // Squares are compared and a mere touch is no hit: a ball of 3 and a radius of 2 miss at a
    // distance of exactly 5.
    const float reach = ballSize + radius;
    if (!(d.x * d.x + d.y * d.y + d.z * d.z < reach * reach))
        return false;
    if (flag == 1)
        Explode();
    return true;
}

bool DestBuster::HitTestLines(const Vec3& point, float radius)
{
    if (!StrandsActive())
        return false;
    for (int32_t h = 0; h < 2; ++h) {
        Vec3 hit;
        // The first hand that hits ends the search, so hand B is not tried when hand A's line is
        // blocked. Without a hit, hitPoints and hitLine keep the values of the last one.
        if (!ProjectileHitsSphere(handPositions[h], position, point, radius, &hit))
            continue;
        hitPoints[h] = hit;
        for (int32_t i = 0; i < 3; ++i) {
            EmitSpark(hit);
            EmitChip(hit);
        }
        hitLine = h;
        return true;
    }
    return false;
}

bool DestBuster::CheckStageHit()
{
    // The step just made, which is why this runs after Update has moved the ball and stored the
    // old place in previous.
    const Vec3 motion = {position.x - previous.x, position.y - previous.y, position.z - previous.z};
    GcHitResult result;
    if (!EffectSphereMeetsStage(sphere, position, ballSize * kBusterSphereShare, motion, &result))
        return false;
    if (NearestHitObject(result, position) == nullptr)
        return false;
    Explode();
    return true;
}

void DestBuster::StartHandGlows()
{
    for (int32_t h = 0; h < 2; ++h) {
        for (int32_t q = 0; q < 2; ++q) {
            // Two quads lie on each hand: 0 and 1 on the first, 2 and 3 on the second.
            EffectQuad& glow = handGlows.quads[h * 2 + q];
            glow.flags |= EffectPrim::kEnabled;
            glow.SetPosition(handPositions[h]);
            glow.SetSquare(1.0f);
            BusterWhite(glow, 10);
            glow.rotation.z = float(GameRandom::Below(361));
        }
    }
    glowSize = 1.0f;
}

void DestBuster::LightShrinkRing()
{
    for (EffectQuad& ring : shrinkRings.quads) {
        if ((ring.flags & EffectPrim::kEnabled) != 0)
            continue;
        ring.flags |= EffectPrim::kEnabled;
        ring.SetPosition(position);
        // A ring starts at the ball's present size, so rings lit later in the charge begin wider
        // and last longer.
        ring.SetSquare(ballSize);
        BusterWhite(ring, 10);
        ring.rotation.z = float(GameRandom::Below(361));
        return;
    }
}

void DestBuster::UpdateBall()
{
    const float s = clock.step;
    if (ballSize < kBusterBallLargest)
        ballSize += s * kBusterBallGrowth;
    // A random swell of up to 5 percent, drawn anew in each update, makes the ball and halos
    // flicker; ballSize itself stays smooth for the hit tests.
    const float r = ballSize * (1.0f + 0.01f * float(GameRandom::Below(6)));
    EffectQuad& core = ball.quads[0];
    if ((core.flags & EffectPrim::kEnabled) != 0) {
        core.SetPosition(position);
        core.SetSquare(r);
    }
    // sqrt(0.96) a whole frame of the tick.
    const float shrink = std::sqrt(0.96f);
    for (int32_t i = 0; i < kShrinkRings; ++i) {
        EffectQuad& ring = shrinkRings.quads[i];
        if ((ring.flags & EffectPrim::kEnabled) == 0)
            continue;
        ring.SetPosition(position);
        // The ring's size is kept nowhere but in its corners, so it is read back from corner 2,
        // shrunk and written again.
        float half = ring.corners[2].x;
        // One multiplication per frame of the tick, so that a long tick shrinks a ring as much as
        // several short ones.
        for (int32_t f = 0; f < GameFrame.frames; ++f)
            half *= shrink;
        ring.SetSquare(half);
        ring.AddRotationZ(i % 2 == 0 ? s * kBusterTurn : -s * kBusterTurn);
        // A ring of 20 falls below 1 after about 147 frames. With one lit every 12 frames, the 30
        // slots do not run out at normal speed.
        if (half < 1.0f)
            ring.flags &= ~EffectPrim::kEnabled;
    }
    for (int32_t i = 0; i < 2; ++i) {
        EffectQuad& halo = halos.quads[i];
        if ((halo.flags & EffectPrim::kEnabled) == 0)
            continue;
        halo.SetPosition(position);
        halo.SetSquare(r);
        halo.AddRotationZ(i == 0 ? s * kBusterTurn : -s * kBusterTurn);
    }
    ball.Update();
    shrinkRings.Update();
    halos.Update();
}

void DestBuster::UpdateHandGlows()
{
    const float s = clock.step;
    for (int32_t h = 0; h < 2; ++h) {
        for (int32_t q = 0; q < 2; ++q) {
            EffectQuad& glow = handGlows.quads[h * 2 + q];
            if ((glow.flags & EffectPrim::kEnabled) == 0)
                continue;
            glow.SetPosition(handPositions[h]);
            // This runs once per lit glow, so with all four lit glowSize gains 0.02 per update at
            // a step of 1 and goes from 1 to 3 in about 100 updates.
            if (glowSize < kBusterGlowLargest)
                glowSize += s * 0.005f;
            const float m = float(GameRandom::Range(-35, 35));
            glow.SetSquare((1.0f + 0.01f * m) * s * glowSize);
            glow.rotation = {0.0f, 0.0f, float(GameRandom::Below(361))};
        }
    }
    handGlows.Update();
}

void DestBuster::Update()
{
    // Read before the clock advances; the tests for passed times need the counter on both sides of
    // the step.
    const uint32_t before = clock.counter;
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    lastCounter = before;
    const uint32_t c = clock.counter;
    const float s = clock.step;
    // Whether the counter passed a multiple of n in this update.
    const auto passed = [&](uint32_t n) { return c / n > before / n; };
    // An explosion whose ball never lit ends at once: there is no fade to wait for.
    if (state == kExploding &&
        (ball.quads[0].GetAlpha() == 0.0f || (ball.quads[0].flags & EffectPrim::kEnabled) == 0)) {
        killRequest = 1;
        return;
    }
    for (int32_t h = 0; h < 2; ++h)
        handPositions[h] = BusterNodePosition(hands[h], handPositions[h]);
    if (state != kExploding) {
        // Stored before the move, so that previous and position bound the step that CheckStageHit
        // sweeps.
        previous = position;
        if (state == kFlying) {
            position = {position.x + velocity.x * s, position.y + velocity.y * s, position.z + velocity.z * s};
            // Only x and z follow the ball. Rings and arcs are placed from the anchor, so they
            // travel along at the height they had before the shot.
            anchor.x = position.x;
            anchor.z = position.z;
        } else {
            // Outside flight the ball is pinned above the anchor in each update, so a place given
            // through SetPosition lasts only until the next one.
            position = {anchor.x, anchor.y + kBallLift, anchor.z};
        }
    }
    if (chargeSound != 0) {
        if (GameSoundSlots* slots = GetGameSoundSlots()) {
            slots->SetVolume(chargeSound, 0, slots->SlotVolume(chargeSound) + kBusterRiseStep);
            // The rise is per update and not scaled by the step: after 100 updates the pitch
            // stands at 1.5.
            chargePitch += kBusterRiseStep;
            slots->SetPitch(chargeSound, chargePitch);
        }
    }
    for (int32_t h = 0; h < 2; ++h) {
        const Vec3 d = {position.x - handPositions[h].x, position.y - handPositions[h].y,
                        position.z - handPositions[h].z};
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        const float length = std::sqrt(squared);
        // With the hand exactly on the ball there is no direction; the zero vector avoids a
        // division by zero.
        handDirections[h] = length > 0.0f ? Vec3{d.x / length, d.y / length, d.z / length} : Vec3{0.0f, 0.0f, 0.0f};
        handYaws[h] = Vec2ToYaw(Vec4{handDirections[h].x, handDirections[h].y, handDirections[h].z, 0.0f});
        handDistances[h] = squared;
    }
    if (DaRidiziVude::stageManager == nullptr && c >= kSelfChargeAt)
        StartCharge();
    if (state == kCharging || state == kExploding) {
        EmitStreak();
        EmitStreak();
        if (passed(kStreakPeriod))
            EmitInflow();
    }
    if (state != kIdle) {
        if (passed(kSmokeRingPeriod))
            EmitSmokeRing();
        if (passed(kStreakPeriod))
            EmitArc();
        if (passed(kShrinkRingPeriod))
            LightShrinkRing();
        EmitSpark(position);
        EmitChip(position);
        // The layer updates follow the emitters, so a quad lit in this pass is already moved and
        // laid out before it is drawn.
        UpdateBall();
        UpdateStreaks();
        UpdateInflow();
        UpdateSmokeRings();
        UpdateSparks();
        UpdateChips();
        UpdateArcs();
        UpdateBeams();
    }
    // A test for crossing one moment, not a period: it holds in the single update that takes the
    // counter to 200 or beyond.
    if (before < kGlowAt && c >= kGlowAt)
        StartHandGlows();
    UpdateHandGlows();
    if (state == kFlying)
        CheckStageHit();
}

void DestBuster::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    // The nine layers from strands to arcs rely on the blending set here, so they have to come
    // before the preset is changed for the smoke.
    BeginStandardDraw();
    strands.Draw();
    handGlows.Draw();
    streaks.Draw();
    ball.Draw();
    shrinkRings.Draw();
    halos.Draw();
    sparks.Draw();
    chips.Draw();
    arcs.Draw();
    // The smoke blends over what is behind it, still without fog.
    GcSetBlendPreset(kBusterAlphaBlend);
    smokeRings.Draw();
    inflow.Draw();
    EffectDrawEnd();
}

void DestBuster::OnKill()
{
    // Undoes what SetUp acquired. A new layer needs its release here as well as its set-up in
    // SetUpLayers and its call in Draw.
    RemoveEffectSphere(sphere);
    StopSound(hums[0]);
    StopSound(hums[1]);
    StopSound(chargeSound);
    smokeRings.ReleaseTexture();
    arcs.ReleaseTexture();
    inflow.ReleaseTexture();
    ball.ReleaseTexture();
    shrinkRings.ReleaseTexture();
    halos.ReleaseTexture();
    handGlows.ReleaseTexture();
    streaks.ReleaseTexture();
    strands.ReleaseTexture();
    sparks.ReleaseTexture();
    chips.ReleaseTexture();
}
