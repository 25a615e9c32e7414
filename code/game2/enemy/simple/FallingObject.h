#pragma once
// The falling object (common objects 29, 141 and 142): it plays one of its falling motions in a loop and
// shatters when its animated body drops below its threshold or touches the player, whom the touch hurts
// once. Damage breaks it as any common object, at the place its body has fallen to. Game thread only.
#include <cstdint>

#include "game2/actor/CommonCharacter.h"

struct ModelNode;

class FallingObject final : public CommonCharacter {
public:
    static constexpr int32_t kTouchSound = 953;
    static constexpr float kTouchDamage = 3.0f;
    static constexpr float kBreakDamage = 1000.0f;
    static constexpr float kFloor = -50.0f;
    static constexpr float kTouchReach = 6.0f;

    // The body radius by object id: 6 for 29, 5 for 141, 4 for 142.
    static float RadiusOf(int32_t objectId);

    // The common object's loader, then one of the falling motions 4 to 11 in a loop, culling off, the
    // body node, the radius and the debris floor.
    bool LoadResources() override;
    bool Think() override;
    bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override;
    // Life lost; at 0 the object moves to its body's place and breaks as a common object.
    bool ReceiveHit(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float value,
                    uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker, float spin) override;

    // The body's world position (the object's own without a body).
    Vec3 BodyPosition() const;

    ModelNode* body = nullptr;
    uint8_t broken = 0;
    float radius = 0.0f;

private:
    void Break();
};
