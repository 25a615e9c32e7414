/*
 * Throws shards and puffs out from one point while a ring and a halo fade at that point. Spawn
 * loads the textures and draws the random directions; after that each Update that is not held
 * moves and fades everything by a fixed step, and Draw only reads the result. The four alphas also
 * serve as the lifetime: once all are 0, Update asks for the kill. They must therefore reach
 * exactly 0, which BatFade ensures.
 */
#include "game2/chrfx/BatBreak.h"

#include <cmath>

#include "console/gx/GxPrimitive.h"
#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectPrimBatch.h"
#include "game2/effect/EffectTask.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

// The index is the texture slot that Draw uses, so the order counts: slot 3, the ring, takes the
// 05 image and slot 4, the halo, the 04 image.
constexpr const char* kBatBreakImages[5] = {"bat-attack01.BIN", "bat-attack02.BIN", "bat-attack03.BIN",
                                            "bat-attack05.BIN", "bat-attack04.BIN"};
constexpr float kBatShardSpeed = 0.75f;
constexpr float kBatPuffSpeed = 0.1f;
const float kBatShardDrag = std::sqrt(0.85f);
const float kBatPuffDrag = std::sqrt(0.995f);
constexpr float kBatPuffHalf = 3.2f;
constexpr float kBatShardHalf = 0.3f;
constexpr int32_t kBatAdditive = 0;
constexpr int32_t kBatAlphaBlend = 3;

// A direction of three draws of -100 to 100 each (x, y, z in this order) at speed; all zero goes straight up.
Vec3 BatBurstVelocity(float speed)
{
    Vec3 v;
    v.x = float(GameRandom::Below(201) - 100);
    v.y = float(GameRandom::Below(201) - 100);
    v.z = float(GameRandom::Below(201) - 100);
    // Without this the length below would be 0 and the division would give NaN velocities.
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        v.y = 1.0f;
    // Dividing by the length leaves only the direction of the draws: (100, 100, 0) at 0.75 becomes
    // about (0.53, 0.53, 0).
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return {v.x / n * speed, v.y / n * speed, v.z / n * speed};
}

int32_t BatFade(int32_t alpha, int32_t by)
{
    // Stops at 0 instead of going negative: the shards' 255 falls by 12 to 3 after 21 updates, and
    // then to 0.
    return alpha - by < 0 ? 0 : alpha - by;
}

// One camera-facing quad: corners at the basis's diagonals (-,-), (-,+), (+,+), (+,-) times reach.
void BatFacingQuad(const Mtx34& camera, const Vec3& at, float reach, int32_t alpha)
{
    static constexpr float kCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    static constexpr float kUv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int32_t c = 0; c < 4; ++c) {
        const Vec3 local = {kCorners[c][0] * reach, kCorners[c][1] * reach, 0.0f};
        Vec3 offset;
        // Only the rotation is applied to the corner; the position is added afterwards in world
        // space.
        Mtx34MultVecSR(&camera, &local, &offset);
        GxWrite3f32(at.x + offset.x, at.y + offset.y, at.z + offset.z);
        GxWriteColor(0xFFFFFF00u | uint32_t(alpha & 0xFF));
        GxWrite2f32(kUv[c][0], kUv[c][1]);
    }
}

void BatQuads(GcTexture* texture, const Mtx34& camera, const Vec3* at, int32_t count, float reach, int32_t alpha)
{
    // The count given here must match the vertices written before GxEnd, four per quad: ten puffs
    // make 40.
    GcSetTextureDraw(0, texture, EffectPrimBatch::kQuads, uint16_t(4 * count), true, false, nullptr, false);
    for (int32_t i = 0; i < count; ++i)
        BatFacingQuad(camera, at[i], reach, alpha);
    GxEnd();
}

} // namespace

BatBreak* BatBreak::Spawn(const Vec3& point)
{
    BatBreak* burst = new BatBreak();
    burst->centre = point;
    for (int32_t t = 0; t < 5; ++t) {
        const EffectImage image = FindEffectImage(kBatBreakImages[t]);
        GcTexture::InitFromImage(static_cast<GcTextureImage*>(image.data), &burst->textures[t], 0, 1, 0, false,
                                 image.size);
    }
    burst->shardAlpha = 255;
    // Each velocity takes at least three draws from the shared generator, shards before puffs, so
    // changing either count shifts the random values of whatever draws next.
    for (int32_t i = 0; i < kShards; ++i) {
        burst->shardPosition[i] = point;
        burst->shardVelocity[i] = BatBurstVelocity(kBatShardSpeed);
    }
    burst->puffAlpha = 255;
    for (int32_t i = 0; i < kPuffs; ++i) {
        burst->puffPosition[i] = point;
        burst->puffVelocity[i] = BatBurstVelocity(kBatPuffSpeed);
    }
    burst->clock.flags |= EffectClock::kRunning;
    return burst;
}

void BatBreak::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    // Tested before the fades, so the kill is asked for one update after the last alpha has
    // reached 0.
    if (shardAlpha == 0 && puffAlpha == 0 && ringAlpha == 0 && haloAlpha == 0) {
        killRequest = 1;
        return;
    }
    shardAlpha = BatFade(shardAlpha, 12);
    for (int32_t i = 0; i < kShards; ++i) {
        Vec3& v = shardVelocity[i];
        // Drag comes before the move, so even the first move is already slowed.
        v = {v.x * kBatShardDrag, v.y * kBatShardDrag, v.z * kBatShardDrag};
        shardPosition[i] = {shardPosition[i].x + v.x, shardPosition[i].y + v.y, shardPosition[i].z + v.z};
    }
    // The subtraction is done here and BatFade with 0 only clamps: 255 in steps of 5 is gone after
    // 51 updates.
    puffAlpha = BatFade(int32_t(float(puffAlpha) - 5.0f), 0);
    for (int32_t i = 0; i < kPuffs; ++i) {
        Vec3& v = puffVelocity[i];
        v = {v.x * kBatPuffDrag, v.y * kBatPuffDrag, v.z * kBatPuffDrag};
        puffPosition[i] = {puffPosition[i].x + v.x, puffPosition[i].y + v.y, puffPosition[i].z + v.z};
    }
    ringAlpha = BatFade(ringAlpha, 20);
    ringScale += 0.5f;
    haloAlpha = BatFade(haloAlpha, 30);
}

void BatBreak::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0)
        return;
    GcEnableFog(false);
    GcSetDrawState(0, kBatAlphaBlend, 1, 0, 1);
    Mtx34 camera;
    Mtx34SetIdentity(&camera);
    Mtx34Inverse(&GcRender.view, &camera);
    camera.m[0][3] = camera.m[1][3] = camera.m[2][3] = 0.0f;
    // The puffs go first with one blend preset; the shards, ring and halo then share the other, so
    // the preset changes once between them.
    BatQuads(&textures[2], camera, puffPosition, kPuffs, kBatPuffHalf, puffAlpha);
    GcSetBlendPreset(kBatAdditive);
    BatQuads(&textures[0], camera, shardPosition, 3, kBatShardHalf, shardAlpha);
    BatQuads(&textures[1], camera, shardPosition + 3, 3, kBatShardHalf, shardAlpha);
    // The corners lie at plus and minus reach on both axes, so the square root of one half makes
    // ringScale the distance from centre to corner. After 12 updates it is 7, with an alpha of 15
    // left.
    BatQuads(&textures[3], camera, &centre, 1, ringScale * std::sqrt(0.5f), ringAlpha);
    BatQuads(&textures[4], camera, &centre, 1, haloSize * std::sqrt(0.5f), haloAlpha);
    GcSetBlendPreset(kBatAlphaBlend);
    EffectDrawEnd();
}

void BatBreak::OnKill()
{
    for (GcTexture& texture : textures)
        GcTexture::Release(&texture);
}
