/*
 * Shows a faint pulsing object that lights up when hit. ReceiveDamage restarts the flash and hands
 * the hit to the base class's ReceiveHit; Think counts the flash down and gives the model its
 * alpha and tint. Both are worked out from flashFrames over flashLength, the share of the flash
 * still to run.
 */
#include "game2/enemy/simple/GlowingObject.h"

#include <cmath>

#include "game2/enemy/simple/CommonObjectRules.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"

namespace {

constexpr int32_t kGlowBlendMode = 3;

} // namespace

const uint32_t GlowingObject::kTintRamp[kRampEntries] = {0x78000078u, 0xff000078u, 0xff7800c8u, 0xffff78ffu,
                                                         0xffffffffu};

bool GlowingObject::LoadResources()
{
    const bool loaded = CommonCharacter::LoadResources();
    bodyRadius = 10.0f;
    flashFrames = flashLength = kFlashFrames;
    return loaded;
}

bool GlowingObject::CanBeHit(int32_t, int32_t, bool)
{
    // The attack number is not looked at, so the same attack may be accepted again.
    return bodyRadius != 0.0f && motionId != 1 && (flags2 & kCommonObjectProtected) == 0;
}

bool GlowingObject::ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion,
                                  float knock, uint32_t kindBits, const Vec3& direction, bool charged,
                                  Actor* attacker)
{
    if (GameSoundSlots* sound = GetGameSoundSlots())
        sound->Play3D(kHitSound, 0, position.x, position.y, position.z);
    // Set before the hit is judged, so a protected object flashes too. A hit during a flash starts
    // it over and does not lengthen it.
    flashFrames = flashLength = kFlashFrames;
    return ReceiveHit(damage, reactionMotion, guardType, attackerMotion, knock, kindBits, direction, charged, attacker,
                      0.0f);
}

int32_t GlowingObject::PulseAlpha() const
{
    const float flash =
        lifeState == 2 || lifeState == 3 ? 255.0f : flashLength > 0 ? float(flashFrames) / float(flashLength) * 255.0f : 0.0f;
    const float phase = float(tickTotal % kPulseFrames) / float(kPulseFrames) * kTwoPi;
    // The cosine term runs from 20 down to 0 and back, and 5 is added: 25 at tick 0, 5 at tick 60.
    // With 30 of 60 flash frames left, tick 0 gives 25 + 127.5, cut to 152.
    const float alpha = (std::cos(phase) + 1.0f) * 0.5f * 20.0f + 5.0f + flash;
    return alpha < 5.0f ? 5 : alpha > 255.0f ? 255 : int32_t(alpha);
}

uint32_t GlowingObject::FlashTint() const
{
    const float f = flashLength > 0 ? float(flashFrames) / float(flashLength) : 0.0f;
    const int32_t to = level < 0 ? 0 : level >= kRampEntries ? kRampEntries - 1 : level;
    // The first entry has none before it: it flashes from itself.
    const int32_t from = to > 0 ? to - 1 : 0;
    uint32_t tint = 0;
    for (int32_t shift = 24; shift >= 0; shift -= 8) {
        const float a = float((kTintRamp[to] >> shift) & 0xFFu);
        const float b = float((kTintRamp[from] >> shift) & 0xFFu);
        // Each byte is mixed separately so that none carries into its neighbour. For level 1 at
        // half flash the top byte goes from 0x78 and 0xff to 187.
        const float mixed = a * (1.0f - f) + b * f;
        tint |= uint32_t(mixed < 0.0f ? 0 : mixed > 255.0f ? 255 : int32_t(mixed)) << shift;
    }
    return tint;
}

bool GlowingObject::Think()
{
    tickTotal += GameFrame.frames;
    aimPoint = AimPointAbovePlayer(*this);
    CommonCharacter::Think();
    flashFrames -= GameFrame.frames;
    // A step of several frames can overshoot 0, and a negative share would carry the mix past the
    // ramp entry and lower the alpha.
    if (flashFrames < 0)
        flashFrames = 0;
    if (model != nullptr) {
        model->SetAlpha(true, PulseAlpha(), kGlowBlendMode);
        model->SetColor(FlashTint());
    }
    return true;
}
