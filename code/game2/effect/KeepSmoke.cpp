/*
 * Keeps a fixed pool of smoke puffs that its owner fills one at a time through Emit. Each slot is
 * a billboard quad with a direction, a speed and a remaining life at the same index in parallel
 * arrays. Update drifts, spins and widens the busy puffs, starts their fade-out when life runs out
 * and disables a quad once its alpha is zero. The task does not end itself when the puffs are
 * gone; it stays ready for the next Emit until a kill is requested.
 */
#include "game2/effect/KeepSmoke.h"

#include <algorithm>
#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/EffectBurstParts.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr uint8_t kStepping = KeepSmoke::kAllocated | KeepSmoke::kActive;
constexpr uint8_t kShown = kStepping | KeepSmoke::kDrawable;
constexpr int32_t kLife = 60;
constexpr int32_t kFadeOut = 120;
constexpr uint16_t kFadeIn = 10;
constexpr int32_t kMostBoost = 60;
constexpr float kSpin = 1.25f;

Vec3 Normalised(const Vec3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? Vec3{v.x / length, v.y / length, v.z / length} : v;
}

// Within half the spread either way, in tenths of a degree.
float ScatterDegrees(float spread)
{
    // Works in tenths of a degree: a spread of 10 gives low = -50 and a result from -5.0 to 5.0. A
    // spread under 0.2 truncates to zero and gives no turn.
    const int32_t low = int32_t(-5.0f * spread);
    return 0.1f * float(low + GameRandom::Below(1 - 2 * low));
}

} // namespace

KeepSmoke::KeepSmoke() : Task(kClassIndex) {}

KeepSmoke* KeepSmoke::Create(int32_t slots)
{
    KeepSmoke* smoke = new KeepSmoke();
    smoke->flags = 0x32;
    // A negative slot count becomes an empty pool, on which Emit still returns true but makes no
    // puff.
    smoke->count = std::max(slots, 0);
    const size_t n = size_t(smoke->count);
    smoke->puffs = std::make_unique<EffectQuad[]>(n);
    smoke->directions = std::make_unique<Vec3[]>(n);
    smoke->lives = std::make_unique<int32_t[]>(n);
    smoke->speeds = std::make_unique<float[]>(n);
    BindEffectArchiveImage("Effect\\ho_smoke05.BIN", &smoke->texture);
    if (smoke->batch.Setup(EffectPrimBatch::kQuads, &smoke->texture, true, false)) {
        for (int32_t i = 0; i < smoke->count; ++i) {
            EffectQuad& quad = smoke->puffs[i];
            quad.flags = (quad.flags & ~EffectPrim::kEnabled) | EffectPrim::kBillboard | EffectPrim::kViewTest;
            smoke->batch.Add(&quad);
        }
    }
    smoke->flags |= kAllocated;
    return smoke;
}

Task* KeepSmoke::CreateDefault()
{
    return Create(30);
}

// Uses the first free slot. False means the task is not in a state to emit; a full pool drops the
// puff and still returns true.
bool KeepSmoke::Emit(const Vec3& position, const Vec3& direction, const Vec3& spread, const uint8_t colour[4],
                     float speed, float sizeArgument)
{
    if ((flags & kStepping) != kStepping || (flags & kStopping) != 0)
        return false;
    timeFactor = 1.0f;
    // One size serves the whole pool, so the latest call, even one that finds no free slot, sets
    // the reach IsNearPuff uses for older puffs too.
    size = sizeArgument;
    fadeOutFrames = kFadeOut;
    int32_t i = 0;
    while (i < count && IsBusy(i))
        ++i;
    if (i == count)
        return true;
    EffectQuad& quad = puffs[i];
    quad.flags |= EffectPrim::kEnabled | EffectPrim::kVisible;
    // The jitter follows the whole part of the speed only.
    speeds[i] = speed + 0.01f * float(GameRandom::Below(100 * int32_t(speed) + 1));
    const float ax = ScatterDegrees(spread.x);
    const float ay = ScatterDegrees(spread.y);
    const float az = ScatterDegrees(spread.z);
    Mtx34 rx, ry, rz, turn;
    Mtx34MakeAxisRotation(&rx, 'X', ax * kRadiansPerDegree);
    Mtx34MakeAxisRotation(&ry, 'Y', ay * kRadiansPerDegree);
    Mtx34MakeAxisRotation(&rz, 'Z', az * kRadiansPerDegree);
    Mtx34Concat(&rx, &ry, &turn);
    Mtx34Concat(&turn, &rz, &turn);
    // Unit length leaves the travel to the speed alone. A zero direction stays zero, and such a
    // puff grows without drifting.
    const Vec3 along = Normalised(direction);
    Vec3 turned;
    Mtx34MultVecSR(&turn, &along, &turned);
    directions[i] = Normalised(turned);
    quad.SetPosition(position);
    // The size jitter is slight: an argument of 10 adds at most 0.005 * 5 = 0.025.
    quad.SetSquare(sizeArgument + 0.005f * float(GameRandom::Below(1 - int32_t(-0.5f * sizeArgument))));
    quad.rotation = {0.0f, 0.0f, float(GameRandom::Below(361))};
    const int32_t brightest = std::max({colour[0], colour[1], colour[2]});
    // One boost for all three channels keeps their differences and cannot pass 255: a brightest
    // channel of 200 allows up to 55, 100 is capped at 60, and 255 gets none.
    const float k = float(std::min(GameRandom::Below(256 - brightest), kMostBoost));
    // Alpha starts at 1, not 0, because Update disables any busy quad whose alpha is zero before
    // the batch update that follows.
    quad.color = {float(colour[0]) + k, float(colour[1]) + k, float(colour[2]) + k, 1.0f};
    quad.FadeTo(kFadeIn, colour[3]);
    lives[i] = kLife;
    return true;
}

// Counts only puffs with life left, so one that is fading out no longer registers. With size 3 and
// radius 2, a centre must be closer than 5.
bool KeepSmoke::IsNearPuff(const Vec3& point, float radius) const
{
    const float reach = size + radius;
    for (int32_t i = 0; i < count; ++i) {
        if (!IsBusy(i) || lives[i] <= 0)
            continue;
        const Vec3& p = puffs[i].position;
        const float dx = p.x - point.x, dy = p.y - point.y, dz = p.z - point.z;
        if (std::sqrt(dx * dx + dy * dy + dz * dz) < reach)
            return true;
    }
    return false;
}

void KeepSmoke::Update()
{
    if (!EffectCanUpdate() || EffectKillIfRequested(*this))
        return;
    if ((flags & kStepping) != kStepping || (flags & kStopping) != 0)
        return;
    timeFactor = EffectTimeRate();
    for (int32_t i = 0; i < count; ++i) {
        if (!IsBusy(i))
            continue;
        EffectQuad& quad = puffs[i];
        // Half the speed per update at normal rate: speed 2 moves 1 unit.
        const float travel = speeds[i] * timeFactor * 0.5f;
        quad.Move({directions[i].x * travel, directions[i].y * travel, directions[i].z * travel});
        float turn = 0.0f;
        // Even and odd slots spin opposite ways; puffs at speed 0.5 or below do not spin.
        if (speeds[i] > 0.5f)
            turn = (i & 1) == 0 ? kSpin * timeFactor : -kSpin * timeFactor;
        quad.rotation = {0.0f, 0.0f, quad.rotation.z + turn};
        // Corner 2 holds the current half-size. Growth and life count updates, while travel and
        // spin follow the time rate.
        quad.SetSquare(quad.corners[2].x + speeds[i] * 0.1f);
        // Life reaches zero only once, so the fade-out starts once and is not restarted on later
        // updates.
        if (lives[i] > 0) {
            --lives[i];
            if (lives[i] < 1) {
                lives[i] = 0;
                quad.FadeTo(uint16_t(fadeOutFrames), 0);
            }
        }
        if (quad.GetAlpha() == 0.0f)
            quad.flags &= ~EffectPrim::kEnabled;
    }
    batch.Update();
}

void KeepSmoke::Draw()
{
    if ((flags & kShown) != kShown)
        return;
    // With kKeepFog set the fog state is left alone; otherwise fog is off for the puffs and on
    // again afterwards.
    const bool fog = (flags & kKeepFog) == 0;
    if (fog)
        GcEnableFog(false);
    GcSetDrawState(0, 3, 1, 0, 1);
    batch.Draw();
    if (fog)
        GcEnableFog(true);
}

void KeepSmoke::OnKill()
{
    // The batch was given pointers into puffs, so it is reset before that array is freed.
    batch.Reset();
    puffs.reset();
    directions.reset();
    lives.reset();
    speeds.reset();
    // With no slots left, the loops over the pool cannot reach the freed arrays.
    count = 0;
    GcTexture::Release(&texture);
}
