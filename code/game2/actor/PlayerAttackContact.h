#pragma once
// The player's feedback when something its blade or body struck reports the contact back: rumble, hit
// sounds, sparks, a camera shake and a light flash by the kind of contact. The player class implements it;
// callers reach it by a cast from the manager's player and skip the report where the player has none.
#include <cstdint>

class Actor;

class PlayerAttackContact {
public:
    static constexpr int32_t kGuarded = 0;
    static constexpr int32_t kHitEnemy = 1;
    static constexpr int32_t kHitLightObject = 2;
    static constexpr int32_t kHitSolidObject = 4;

    // withSound allows the sounds; true.
    virtual bool OnAttackContact(int32_t kind, Actor* target, bool withSound) = 0;

protected:
    ~PlayerAttackContact() = default;
};
