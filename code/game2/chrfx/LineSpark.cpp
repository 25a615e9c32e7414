/*
 * Draws short-lived white streaks, each made of two long quads crossed at right angles. Create
 * runs Init, which allocates one array and threads it onto the free list. Emit pops a node from
 * there, fixes its random course and turned corners, and pushes it onto the active list; Update
 * ages and moves active nodes and hands spent ones back. Draw sizes its primitive from activeCount
 * but walks the active list, so the two must change together.
 */
#include "game2/chrfx/LineSpark.h"

#include <algorithm>

#include "console/gx/GxPrimitive.h"
#include "game2/chrfx/EffectTurns.h"
#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

constexpr float kLsStripHalfWidth = 0.25f;
// Past this many tenths of a degree either side the draw would leave the generator's range.
constexpr int32_t kLsMostTenths = 32767;

// A random multiple of 0.1 degree within half the spread either side.
float LsSpreadAngle(float spread)
{
    const float tenths = spread * 0.5f * 10.0f;
    // A spread of 30 gives tenths = 150, so the draw from 0 to 300 shifts to -150 to 150 and the
    // result is -15 to 15 degrees. A zero or negative spread leaves a at 0 and yields no turn.
    const int32_t a = tenths >= float(kLsMostTenths) ? kLsMostTenths : tenths > 0.0f ? int32_t(tenths) : 0;
    return float(GameRandom::Below(2 * a + 1) - a) * 0.1f;
}

} // namespace

LineSpark* LineSpark::Create(int32_t count)
{
    LineSpark* pool = new LineSpark();
    pool->Init(count);
    return pool;
}

void LineSpark::Init(int32_t count)
{
    // Init may run again on the same pool, so the old array goes first, and the list heads that
    // point into it are cleared with it.
    delete[] particles;
    particles = nullptr;
    freeList = activeList = nullptr;
    activeCount = 0;
    capacity = count > 0 ? count : 0;
    GcTexture::Release(&texture);
    BindEffectArchiveImage("Effect\\ho_spark.BIN", &texture);
    if (capacity == 0)
        return;
    particles = new LineSparkParticle[size_t(capacity)]();
    for (int32_t i = 0; i < capacity; ++i) {
        particles[i].next = freeList;
        particles[i].previous = nullptr;
        freeList = &particles[i];
    }
}

void LineSpark::Emit(const Vec3& at, const Vec3& spreads, float baseYaw)
{
    LineSparkParticle* spark = freeList;
    if (spark == nullptr)
        return;
    const float k = 2.0f + 0.01f * float(GameRandom::Below(201) - 100);
    Vec3 angles;
    angles.x = LsSpreadAngle(spreads.x);
    angles.y = LsSpreadAngle(spreads.y) + baseYaw;
    // One wrap brings the sum back into half a turn either side: 170 + 20 = 190 becomes -170.
    if (angles.y > 180.0f)
        angles.y -= 360.0f;
    else if (angles.y < -180.0f)
        angles.y += 360.0f;
    angles.z = LsSpreadAngle(spreads.z);
    const Mtx34 turn = TurnXyzDegrees(angles);
    const Vec3 direction = UnitOrPlusX(TurnVector(turn, {0.0f, 0.0f, 1.0f}));
    spark->velocity = {direction.x * k, direction.y * k, direction.z * k};
    // u is half the streak's length, 25 to 30. The centre sits 0.6 u ahead of the emission point,
    // so with u = 25 the streak runs from 10 behind that point to 40 ahead of it.
    const float u = 0.1f * float(250 + GameRandom::Below(51));
    spark->position = {at.x + direction.x * 0.6f * u, at.y + direction.y * 0.6f * u, at.z + direction.z * 0.6f * u};
    const float w = kLsStripHalfWidth;
    const Vec3 corners[8] = {{w, 0, -u}, {-w, 0, -u}, {-w, 0, u}, {w, 0, u},
                             {0, -w, -u}, {0, w, -u}, {0, w, u}, {0, -w, u}};
    // The corners are turned once here because a spark keeps its orientation in flight; Draw then
    // has just the position to add.
    for (int c = 0; c < 8; ++c)
        spark->corners[c] = TurnVector(turn, corners[c]);
    spark->life = kLife;
    spark->decay = kDecay;

    freeList = spark->next;
    if (freeList != nullptr)
        freeList->previous = nullptr;
    spark->previous = nullptr;
    spark->next = activeList;
    if (activeList != nullptr)
        activeList->previous = spark;
    activeList = spark;
    ++activeCount;
}

void LineSpark::Update()
{
    if (!BeginStandardUpdate())
        return;
    const float s = clock.step;
    for (LineSparkParticle* spark = activeList; spark != nullptr;) {
        // Retiring a spark overwrites its next link with the free list's head, so the successor is
        // read beforehand.
        LineSparkParticle* const next = spark->next;
        // Life falls per update and is not scaled by clock.step: 255 / 12.75 is 20, and the 20th
        // update lands exactly on zero.
        spark->life -= spark->decay;
        if (spark->life <= 0.0f) {
            if (spark->previous != nullptr)
                spark->previous->next = next;
            else
                activeList = next;
            if (next != nullptr)
                next->previous = spark->previous;
            spark->previous = nullptr;
            spark->next = freeList;
            if (freeList != nullptr)
                freeList->previous = spark;
            freeList = spark;
            --activeCount;
        } else {
            spark->position = {spark->position.x + spark->velocity.x * s, spark->position.y + spark->velocity.y * s,
                               spark->position.z + spark->velocity.z * s};
        }
        spark = next;
    }
}

void LineSpark::Draw()
{
    GcSetDrawState(0, 0, 1, 0, 1);
    GcEnableFog(false);
    GcSetBlendPreset(0);
    if (activeCount > 0) {
        GcTexture* map = texture.textureObject != nullptr ? &texture : nullptr;
        // The vertex count is declared up front and must match the eight vertices written per
        // active spark. Texture coordinates are written just when a map was passed here.
        GcSetTextureDraw(0, map, EffectPrimBatch::kQuads, uint16_t(8 * activeCount), true, false, nullptr, false);
        static constexpr float kLsUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
        for (const LineSparkParticle* spark = activeList; spark != nullptr; spark = spark->next) {
            // White with the whole part of life as alpha: after one update life is 242.25, so
            // alpha is 242.
            const uint32_t colour = 0xFFFFFF00u | uint32_t(int32_t(spark->life) & 0xFF);
            for (int c = 0; c < 8; ++c) {
                const Vec3& corner = spark->corners[c];
                GxWrite3f32(spark->position.x + corner.x, spark->position.y + corner.y,
                            spark->position.z + corner.z);
                GxWriteColor(colour);
                if (map != nullptr)
                    GxWrite2f32(kLsUv[c & 3][0], kLsUv[c & 3][1]);
            }
        }
        GxEnd();
    }
    EffectDrawEnd();
    GcSetBlendPreset(3);
}

void LineSpark::OnKill()
{
    // Both lists live inside this array, so their heads are cleared too; a later Emit finds no
    // free spark and returns.
    delete[] particles;
    particles = nullptr;
    freeList = activeList = nullptr;
    activeCount = 0;
    GcTexture::Release(&texture);
}
