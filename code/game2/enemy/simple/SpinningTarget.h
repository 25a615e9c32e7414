#pragma once
// The spinning target (common object 104): a lock-on target of 70 life that spins about its X axis when
// hit (4 degrees per 3 damage) and swings back with its angle scaled by -0.894 every frame; hits while the
// player grabs or throws do nothing. Destroying it tells the boss of kind 22 that its target is gone.
// Game thread only.
#include <cstdint>

#include "game2/actor/CommonCharacter.h"

class SpinningTarget final : public CommonCharacter {
public:
    static constexpr float kLife = 70.0f;
    static constexpr int32_t kBossKind = 22;
    // The spin angle's factor per frame: -sqrt(0.8).
    static constexpr float kSwingDecay = -0.894427191f;

    // The common object's loader, then 70 life, fixed in place, lockable and solid, its marker in mode 2.
    bool LoadResources() override;
    bool Think() override;
    Vec3* GetNavelPositionRef() override { return &aimPoint; }
    bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override;
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override;

    uint8_t broken = 0;
    uint8_t locked = 0;
    // Where hits and lock-on aim: above the target at the player's height (refreshed each think).
    Vec3 aimPoint = {};
    float damageTotal = 0.0f;
};
