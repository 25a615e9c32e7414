#pragma once
// The collision blocker (actor kind 1002): an invisible capsule that stage code places to keep the player
// out of a spot. Every step it pushes the player out of the capsule by the whole overlap (unless the
// player is fixed in place) and gives way itself by 0.7 of it. It has no resources, never draws and cannot
// be damaged. Game thread only.
#include "game2/actor/CommonCharacter.h"
#include "libsrc2/ravav/coll/GcCollCapsule.h"

class CollisionBlocker final : public CommonCharacter {
public:
    static constexpr float kGiveWay = 0.7f;
    static constexpr uint32_t kCapsuleGroup = 8;

    // Current motion 0, ready: it has nothing to load.
    CollisionBlocker();
    // The capsule out of the collision world and destroyed.
    ~CollisionBlocker() override;

    bool LoadResources() override { return false; }
    bool PreUpdate() override { return true; }
    bool Think() override { return true; }
    bool Move() override;
    bool UpdateCollisionAndTransform() override { return true; }
    bool UpdateLate() override { return true; }
    bool Draw() override { return true; }
    bool DrawOverlay() override { return true; }
    void OnSpawn() override {}
    void SetPositionOnGround(const Vec3&, uint8_t) override {}
    void SetRotation(float, float, float) override {}
    bool ReceiveDamage(float, int32_t, int32_t, int32_t, float, uint32_t, const Vec3&, bool, Actor*) override
    {
        return false;
    }
    bool ReceiveHit(float, int32_t, int32_t, int32_t, float, uint32_t, const Vec3&, bool, Actor*, float) override
    {
        return false;
    }
    // The push between the capsule's centre and the player; false.
    bool TouchPlayer(Actor* self) override;

    // The capsule of that centre, unit axis, half length and radius, in group 8, placed in the collision
    // world when there is one; its radius becomes the body radius.
    void SetCapsule(const Vec3& centre, float radius, const Vec3& axis, float halfLength);

    GcCollCapsule* capsule = nullptr;
};
