#pragma once
// The heavy object (common objects 189 and 190): only hits of 1000 or more, such as a boss's charge,
// damage it; anything lighter is ignored. Otherwise it breaks as any common object. Game thread only.
#include "game2/actor/CommonCharacter.h"

class HeavyObject final : public CommonCharacter {
public:
    static constexpr float kLeastDamage = 1000.0f;

    // The common object's loader; culling off and the debris floor.
    bool LoadResources() override;
    bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override;
    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override;
    bool ReceiveHit(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float value,
                    uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker, float spin) override;
};
