#pragma once
// The swaying object (common object 37): it is never damaged; a player closer than 10 units pulls its
// swaying parts toward the player with a force of 20 every frame. Game thread only.
#include "game2/actor/CommonCharacter.h"

class SwayingObject final : public CommonCharacter {
public:
    static constexpr float kReach = 10.0f;
    static constexpr float kPull = 20.0f;

    // The common object's loader; the vertex animation of every root node; not solid; radius 10.
    bool LoadResources() override;
    bool Think() override;
    // Whether a player at player pulls the object at object: closer than 10 and not on the same point;
    // then direction is the unit direction from the player to the object (the force's vector, which the
    // bone effects apply negated).
    static bool PullOf(const Vec3& object, const Vec3& player, Vec4* direction);
    bool ReceiveDamage(float, int32_t, int32_t, int32_t, float, uint32_t, const Vec3&, bool, Actor*) override
    {
        return false;
    }
};
