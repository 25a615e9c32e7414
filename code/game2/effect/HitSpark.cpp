#include "game2/effect/HitSpark.h"

#include "console/gx/GxVertexState.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/VecOps.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kGravityPerUpdate = 0.1f;
// GX measures line width in sixths of a pixel, so 6 is one pixel.
constexpr uint32_t kLineWidthSixths = 6;

// Up to 1.57 radians either way, in hundredths.
float RandomTurn()
{
    return float(GameRandom::Range(-157, 157)) * 0.01f;
}

} // namespace

HitSpark::HitSpark() : Task(kClassIndex) {}

HitSpark* HitSpark::Spawn(const Vec3& origin, const Vec3& direction, float speed, uint32_t colour, uint32_t count,
                          int32_t fadeFrames)
{
    HitSpark* spark = new HitSpark();
    spark->origin = origin;
    spark->direction = direction;
    spark->speed = speed < 0.0f ? 1.0f : speed;
    spark->count = count == 0 ? kDefaultStreaks : count > kMaxStreaks ? kMaxStreaks : count;
    spark->fadeFrames = fadeFrames < 0 ? kDefaultFadeFrames : fadeFrames;
    // Only a colour word of zero as a whole picks the default; 0xFFB45000 keeps its zero alpha,
    // and the burst then ends on its first running update.
    if (colour == 0)
        colour = kDefaultColour;
    const float r = float(colour >> 24), g = float(colour >> 16 & 0xFF), b = float(colour >> 8 & 0xFF);
    const uint8_t a = uint8_t(colour);
    // Head, middle and tail alphas: each step takes half of the head's (A, A - A/2, A - 2 (A/2), in bytes).
    const uint8_t half = uint8_t(a / 2);
    // For a head alpha of 170 the half is 85, the middle 85 and the tail 0; an odd 171 gives 85,
    // 86 and 1.
    const uint8_t middle = uint8_t(a - half);
    const uint8_t tail = uint8_t(a - 2 * half);

    spark->batch.Setup(EffectPrimBatch::kLines, nullptr, true, false);
    for (uint32_t i = 0; i < spark->count; ++i) {
        Vec3* points = spark->streaks[i];
        // A streak starts without length: the first update opens the head line, the second the
        // tail line.
        points[0] = points[1] = points[2] = origin;
        const float ax = RandomTurn();
        const float ay = RandomTurn();
        const float az = RandomTurn();
        Mtx34 rx, ry, rz, turn;
        Mtx34MakeAxisRotation(&rx, 'X', ax);
        Mtx34MakeAxisRotation(&ry, 'Y', ay);
        Mtx34MakeAxisRotation(&rz, 'Z', az);
        Mtx34Concat(&rx, &ry, &turn);
        Mtx34Concat(&turn, &rz, &turn);
        Vec3 turned;
        Mtx34MultVec(&turn, &direction, &turned);
        // The direction is not normalised, so its length counts too: a direction of length 2 at
        // speed 3 moves 6 units per update.
        spark->velocities[i] = geom::Scale(turned, spark->speed);

        // Both lines use the middle alpha where they meet, which leaves no step in brightness at
        // the joint.
        const uint8_t alphas[2][2] = {{a, middle}, {middle, tail}};
        for (int k = 0; k < 2; ++k) {
            EffectLine& line = spark->lines[2 * i + uint32_t(k)];
            line.positions[0] = line.positions[1] = origin;
            for (int v = 0; v < 2; ++v)
                line.colors[v] = {r, g, b, float(alphas[k][v])};
            line.flags |= EffectPrim::kEnabled;
            line.FadeOut(uint16_t(spark->fadeFrames));
            spark->batch.Add(&line);
        }
    }
    return spark;
}

void HitSpark::Update()
{
    if (EffectKillIfRequested(*this))
        return;
    if ((clock.flags & EffectClock::kRunning) == 0 || !EffectCanUpdate() || (clock.flags & EffectClock::kPaused) != 0)
        return;
    clock.Advance();
    // Done once the head of the first streak has faded: every line fades over the same frames. This holds
    // outside a stage too, so a burst nobody keeps never outlives its streaks.
    if (lines[0].colors[0].a == 0.0f) {
        killRequest = 1;
        return;
    }
    for (uint32_t i = 0; i < count; ++i) {
        Vec3* points = streaks[i];
        // Shifted from the tail forward; the other order would copy the new head into all three
        // points.
        points[2] = points[1];
        points[1] = points[0];
        points[0] = geom::Add(points[0], velocities[i]);
        // Gravity acts after the move, so an upward speed of 1.0 gives heights of 1.0, 1.9 and 2.7
        // over the first three updates.
        velocities[i].y -= kGravityPerUpdate;
        lines[2 * i].positions[0] = points[0];
        lines[2 * i].positions[1] = points[1];
        lines[2 * i + 1].positions[0] = points[1];
        lines[2 * i + 1].positions[1] = points[2];
    }
    batch.Update();
}

void HitSpark::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    GcSetBlendPreset(0);
    GxSetPrimitiveSize(kLineWidthSixths, 0);
    batch.Draw();
    GcSetBlendPreset(3);
    EffectDrawEnd();
}

void HitSpark::OnKill()
{
    batch.Reset();
}
