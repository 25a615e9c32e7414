/*
 * Keeps a fixed set of smoke puffs that drift out from an emitter node, slow down, grow, fade and
 * free their slots. Emit fills the first dead slot, Update moves and ages the live ones, and Draw
 * writes each as a turned camera-facing quad; Touches, GetCentre and Push work on the same
 * positions between updates. liveCount has to equal the number of puffs with alive set, because
 * Draw sizes its quad stream by it, so a change of alive is paired with a change of the count.
 */
#include "game2/chrfx/PoisonFog.h"

#include <cmath>

#include "console/mtx/Mtx34.h"
#include "game2/effect/EffectQuadStream.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/GameUtility.h"
#include "game2/model/ModelNode.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

constexpr float kFogSpeed = 1.1f;
constexpr float kFogGrowth = 0.025f;
constexpr float kFogSpin = 0.0005f;
constexpr float kFogFadeStep = 4.25f;
constexpr float kFogTouchScale = 0.6f;
constexpr uint32_t kFogPushAge = 3;
// Applied once per update, so two updates leave 0.97 of the speed.
const float kFogDrag = std::sqrt(0.97f);
constexpr int32_t kFogAdditive = 0;
constexpr int32_t kFogAlphaBlend = 3;

} // namespace

PoisonFog* PoisonFog::Create(ModelNode* node)
{
    PoisonFog* fog = new PoisonFog();
    fog->SetUp(node);
    return fog;
}

void PoisonFog::SetUp(ModelNode* node)
{
    emitter = node;
    BindEffectTexture(&smoke, FindEffectImage("poisonfog-smoke.BIN"), 0);
    for (Puff& puff : puffs) {
        puff.alive = 0;
        puff.hum = 0;
    }
    liveCount = 0;
    clock.flags |= EffectClock::kRunning;
}

bool PoisonFog::Emit(float yaw, bool withSound)
{
    int32_t i = 0;
    while (i < kPuffs && puffs[i].alive != 0)
        ++i;
    if (i == kPuffs)
        return false;
    Puff& puff = puffs[i];
    puff.alive = 1;
    puff.position = emitter != nullptr ? Vec3{emitter->world.m[0][3], emitter->world.m[1][3], emitter->world.m[2][3]}
                                       : Vec3{0, 0, 0};
    // Spreads the heading by whole degrees from -15 to 15. The turn is about Y, so the puff leaves
    // level: a turn of 0 gives (0, 0, 1.1).
    const float turn = yaw + float(GameRandom::Below(31) - 15) * kRadiansPerDegree;
    Mtx34 r;
    Mtx34MakeAxisRotation(&r, 'Y', turn);
    const Vec3 forward = {0.0f, 0.0f, 1.0f};
    Vec3 v{};
    Mtx34MultVecSR(&r, &forward, &v);
    puff.velocity = {v.x * kFogSpeed, v.y * kFogSpeed, v.z * kFogSpeed};
    puff.scale = kBaseScale;
    puff.angle = 0.0f;
    puff.alpha = kBaseAlpha;
    puff.age = 0;
    ++liveCount;
    if (withSound)
        if (GameSoundSlots* slots = GetGameSoundSlots())
            puff.hum = slots->Play3D(kHumSound, 0, puff.position.x, puff.position.y, puff.position.z);
    return true;
}

bool PoisonFog::Touches(float radius, const Vec3& point) const
{
    for (const Puff& puff : puffs) {
        if (puff.alive == 0)
            continue;
        // A puff of scale 10 against a radius of 5 reaches 10 * 0.6 + 5 = 11 units; touching
        // exactly is not enough.
        const float reach = puff.scale * kFogTouchScale + radius;
        const float dx = puff.position.x - point.x, dy = puff.position.y - point.y, dz = puff.position.z - point.z;
        if (reach * reach > dx * dx + dy * dy + dz * dz)
            return true;
    }
    return false;
}

bool PoisonFog::GetCentre(Vec3* out) const
{
    Vec3 sum = {0, 0, 0};
    int32_t n = 0;
    for (const Puff& puff : puffs) {
        if (puff.alive == 0)
            continue;
        sum = {sum.x + puff.position.x, sum.y + puff.position.y, sum.z + puff.position.z};
        ++n;
    }
    // With no live puff, out is left untouched and the division by zero is avoided.
    if (n == 0)
        return false;
    *out = {sum.x / float(n), sum.y / float(n), sum.z / float(n)};
    return true;
}

void PoisonFog::Push(float strength, const Vec3& vector)
{
    for (Puff& puff : puffs) {
        // Puffs of age 3 or less stay put, which also keeps the unsigned subtraction below from
        // wrapping. From there the push grows by a tenth per update: 0.1 of strength at age 4, all
        // of it from age 13.
        if (puff.alive == 0 || puff.age <= kFogPushAge)
            continue;
        const float ramp = float(puff.age - kFogPushAge) * 0.1f;
        const float k = (ramp < 1.0f ? ramp : 1.0f) * strength;
        puff.position = {puff.position.x + vector.x * k, puff.position.y + vector.y * k,
                         puff.position.z + vector.z * k};
    }
}

void PoisonFog::Clear()
{
    for (Puff& puff : puffs) {
        if (puff.alive == 0)
            continue;
        puff.alive = 0;
        StopSound(puff.hum);
        --liveCount;
    }
}

void PoisonFog::Update()
{
    if (!BeginStandardUpdate())
        return;
    clock.Advance();
    GameSoundSlots* slots = GetGameSoundSlots();
    for (int32_t i = 0; i < kPuffs; ++i) {
        Puff& puff = puffs[i];
        if (puff.alive == 0)
            continue;
        if (puff.scale < kMaxScale)
            puff.scale += kFogGrowth;
        puff.velocity = {puff.velocity.x * kFogDrag, puff.velocity.y * kFogDrag, puff.velocity.z * kFogDrag};
        puff.position = {puff.position.x + puff.velocity.x, puff.position.y + puff.velocity.y,
                         puff.position.z + puff.velocity.z};
        puff.angle += (i & 1) == 0 ? kFogSpin : -kFogSpin;
        puff.age += 1;
        // Tested before the fade below, so a puff whose alpha has just run out is freed on the
        // next update. At 4.25 per update, an alpha of 85 lasts 20 updates.
        if (puff.alpha <= 0.0f) {
            puff.alive = 0;
            StopSound(puff.hum);
            --liveCount;
            continue;
        }
        if (puff.age >= kFadeAge)
            puff.alpha -= kFogFadeStep;
        if (puff.hum != 0) {
            if (slots != nullptr && slots->IsValid(puff.hum))
                slots->SetPosition(puff.hum, puff.position.x, puff.position.y, puff.position.z);
            else
                puff.hum = 0;
        }
    }
}

void PoisonFog::Draw()
{
    if ((clock.flags & EffectClock::kVisible) == 0 || liveCount <= 0)
        return;
    EffectDrawBegin();
    GcSetBlendPreset(kFogAdditive);
    const Mtx34& view = GcRender.billboard;
    static constexpr float kFogCorners[4][2] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    {
        EffectQuadStream stream(&smoke, liveCount);
        for (int32_t i = 0; i < kPuffs; ++i) {
            const Puff& puff = puffs[i];
            if (puff.alive == 0)
                continue;
            // The blend adds, so the fade darkens the colour while the alpha byte stays 255.
            const float v = puff.alpha / 255.0f;
            const uint32_t colour = uint32_t(EffectColourByte(float(kFogR) * v)) << 24 |
                                    uint32_t(EffectColourByte(float(kFogG) * v)) << 16 |
                                    uint32_t(EffectColourByte(float(kFogB) * v)) << 8 | 0xFFu;
            // The slot number picks one of eight images, four across and two down: slot 6 uses
            // left 0.5, top 0.5, and slot 9 wraps to image 1 at left 0.25, top 0.
            const int32_t k = i % 8;
            const float left = 0.25f * float(k % 4), top = 0.5f * float(k / 4);
            const float uv[4][2] = {{left, top + 0.5f}, {left, top}, {left + 0.25f, top}, {left + 0.25f, top + 0.5f}};
            const float c = std::cos(puff.angle), s = std::sin(puff.angle);
            for (int32_t n = 0; n < 4; ++n) {
                const Vec3 local = {kFogCorners[n][0] * c - kFogCorners[n][1] * s,
                                    kFogCorners[n][0] * s + kFogCorners[n][1] * c, 0.0f};
                Vec3 world{};
                // Rotation only; the puff's position is added by hand after scaling.
                Mtx34MultVecSR(&view, &local, &world);
                stream.Vertex({puff.position.x + world.x * puff.scale, puff.position.y + world.y * puff.scale,
                               puff.position.z + world.z * puff.scale},
                              colour, uv[n][0], uv[n][1]);
            }
        }
    }
    // The braces above end the stream before the blend changes.
    GcSetBlendPreset(kFogAlphaBlend);
    EffectDrawEnd();
}

void PoisonFog::OnKill()
{
    GcTexture::Release(&smoke);
    for (Puff& puff : puffs)
        if (puff.alive != 0)
            StopSound(puff.hum);
}
