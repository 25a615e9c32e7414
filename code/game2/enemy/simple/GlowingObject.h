#pragma once
// The glowing object (common object 155): translucent, its alpha pulsing slowly between 5 and 25, and
// flashing for 60 frames (alpha up and a tint ramp) whenever a hit reaches it. The stage builds it
// protected, so attacks cannot select it and a hit that reaches it anyway does no damage; once the
// protection is lifted its hits damage it by the common object's rules. Game thread only.
#include <cstdint>

#include "game2/actor/CommonCharacter.h"

class GlowingObject final : public CommonCharacter {
public:
    static constexpr int32_t kHitSound = 2888;
    static constexpr int32_t kFlashFrames = 60;
    static constexpr int32_t kPulseFrames = 120;
    static constexpr int32_t kRampEntries = 5;
    static const uint32_t kTintRamp[kRampEntries];

    // The common object's loader; radius 10; a full flash.
    bool LoadResources() override;
    bool Think() override;
    Vec3* GetNavelPositionRef() override { return &aimPoint; }
    bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override;
    // Sound 2888, a full flash, then the common object's hit.
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override;

    // The model alpha of this frame: the pulse of tickTotal plus the flash (all of it while dying or
    // dead), held to 5..255.
    int32_t PulseAlpha() const;
    // The tint of this frame: from the ramp entry before level toward level as the flash fades.
    uint32_t FlashTint() const;

    int32_t flashFrames = 0;
    int32_t flashLength = 0;
    // Where hits aim: above the object at the player's height (refreshed each think).
    Vec3 aimPoint = {};
    int32_t tickTotal = 0;
    int32_t level = 0;
};
