/*
 * Plays one blow burst from a variant's record to the screen. Set copies the record into the
 * burst's own element states, Update turns the tick count into a size and alpha for each element,
 * and Draw only reads those values. Set must therefore come before the first Update, the order
 * Spawn keeps. The bursts share one piece of state, the last tilt, which Draw both writes and
 * reads.
 */
#include "game2/effect/BlowDamage.h"

#include "game2/effect/EffectArchiveImage.h"
#include "game2/effect/EffectImmediateDraw.h"
#include "game2/effect/EffectTask.h"
#include "game2/model/VectorAngles.h"
#include "game2/system/DaRidiziVude.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"

// Variants 0 and 1 differ only in the splash's end size and starting alpha and in the spark's
// starting alpha. The flash brightens over its frames while splash and spark fade.
const BlowDamageVariant BlowDamageVariants[kBlowDamageVariantCount] = {
    {{{6, 4, 9, 0, 255, {}}, {28, 4, 19, 70, 0, {}}, {12, 28, 13, 40, 0, {}}}},
    {{{6, 4, 9, 0, 255, {}}, {28, 4, 14, 60, 0, {}}, {12, 28, 13, 160, 0, {}}}},
    {{{6, 6, 9, 0, 255, {}}, {0, 0, 0, 0, 0, {}}, {12, 28, 13, 40, 0, {}}}},
};

float BlowDamage::lastTilt = 0.0f;

namespace {

// Radians: -14 degrees for variant 0 and -7 for variant 1.
constexpr float kTilts[2] = {-0.24434609f, -0.12217304f};
constexpr float kSixty = 1.0471976f;
constexpr float kThirty = 0.5235988f;

uint32_t WhiteWithAlpha(float alpha)
{
    // Clamping comes before the conversion because a larger value would spill out of the low alpha
    // byte into the colour. 127.5 becomes 127, giving 0xFFFFFF7F.
    const uint32_t a = alpha <= 0.0f ? 0u : alpha >= 255.0f ? 255u : uint32_t(alpha);
    return 0xFFFFFF00u | a;
}

} // namespace

BlowDamage::BlowDamage() : Task(kClassIndex) {}

BlowDamage* BlowDamage::Spawn(const Vec3& position, const Vec3& direction, int32_t variant)
{
    if (variant < 0 || variant >= kBlowDamageVariantCount)
        return nullptr;
    BlowDamage* blow = new BlowDamage();
    blow->Set(position, direction, variant);
    // Moves the counter to 1 before any drawing, so variant 0's flash starts at size 4 + 5/6 and
    // alpha 42.5.
    blow->Update();
    return blow;
}

void BlowDamage::BindTextures()
{
    BindEffectArchiveImage("Effect\\BlowDmg_Flash.BIN", &flashTexture);
    BindEffectArchiveImage("Effect\\BlowDmg_Sibuki.BIN", &splashTexture);
    BindEffectArchiveImage("Effect\\BlowDmg_Spark.BIN", &sparkTexture);
}

void BlowDamage::ApplyVariant()
{
    for (int e = 0; e < 3; ++e) {
        const BlowDamageElement& record = BlowDamageVariants[variant].elements[e];
        elements[e] = {record.duration, record.sizeFrom, record.sizeTo, record.alphaFrom, record.alphaTo,
                       record.sizeFrom, record.alphaFrom};
    }
}

bool BlowDamage::Set(const Vec3& at, const Vec3& towards, int32_t newVariant)
{
    if (newVariant < 0 || newVariant >= kBlowDamageVariantCount)
        return false;
    BindTextures();
    position = at;
    direction = towards;
    variant = newVariant;
    ApplyVariant();
    return true;
}

void BlowDamage::Update()
{
    ++counter;
    // Nothing after the kill is seen again: the task is not drawn once killed.
    if (counter > kLifeTicks) {
        Kill();
        return;
    }
    for (ElementState& e : elements) {
        if (e.duration <= 0) {
            e.alpha = 0.0f;
            continue;
        }
        const float t = float(counter) / float(e.duration);
        e.size = e.sizeFrom + (e.sizeTo - e.sizeFrom) * t;
        // The cut to 0 falls on the tick equal to duration, so alphaTo itself is not reached: a
        // 6-tick flash peaks on tick 5 at 212.5.
        e.alpha = counter >= e.duration ? 0.0f : e.alphaFrom + (e.alphaTo - e.alphaFrom) * t;
    }
}

void BlowDamage::Draw()
{
    GcEnableFog(false);
    GcSetBlendPreset(0);
    GcRender.zState[0] = 1;
    GcRender.zState[1] = 0;
    GcSetZMode(0x301);
    const ElementState& flash = elements[kFlash];
    GcDrawBillboardRotated3D(&flashTexture, WhiteWithAlpha(flash.alpha), position.x, position.y, position.z,
                             flash.size, 0.0f);

    Vec4 towards = {};
    towards.x = direction.x;
    towards.y = direction.y;
    towards.z = direction.z;
    const float yaw = Vec3GetYaw(towards);
    // kTilts has no entry for variant 2, so the index must stay behind this test. Until a variant
    // 0 or 1 burst has drawn, the shared tilt is 0.
    if (variant == 0 || variant == 1)
        lastTilt = kTilts[variant];
    const float t = lastTilt;

    const ElementState& spark = elements[kSpark];
    const uint32_t sparkColour = WhiteWithAlpha(spark.alpha);
    const float s = spark.size;
    EffectDrawStreakQuad(position, &sparkTexture, t, yaw, kSixty, 3.0f, s, sparkColour);
    EffectDrawStreakQuad(position, &sparkTexture, t, yaw, -kThirty, 3.0f, s, sparkColour);
    EffectDrawStreakQuad(position, &sparkTexture, -t, yaw, kThirty, 3.0f, s, sparkColour);
    EffectDrawStreakQuad(position, &sparkTexture, -t, yaw, -kSixty, s * 0.3f, s, sparkColour);

    // An element of duration 0 is never shown.
    const ElementState& splash = elements[kSplash];
    if (splash.duration > 0) {
        const uint32_t splashColour = WhiteWithAlpha(splash.alpha);
        const float w = splash.size;
        EffectDrawStreakQuad(position, &splashTexture, -t, yaw, kThirty, w, w, splashColour);
        EffectDrawStreakQuad(position, &splashTexture, -t, yaw, -kSixty, w, w, splashColour);
    }
    GcSetBlendPreset(3);
    EffectDrawEnd();
}
