#pragma once
// A target of a fight on the test bench: an actor of class Base (the actor itself or a fighter class) made
// with a given kind, which takes every hit it receives and keeps their count and the last damage, so a test
// sees which blows reached it without the target's own hit rules in the way.
#include <cstdint>

#include "game2/actor/Actor.h"

template <class Base>
class HitTakingActor final : public Base {
public:
    explicit HitTakingActor(int32_t ofKind) { this->kind = ofKind; }
    bool ReceiveDamage(float damage, int32_t, int32_t, int32_t, float, uint32_t, const Vec3&, bool, Actor*) override
    {
        ++hits;
        lastDamage = damage;
        return true;
    }
    int32_t hits = 0;
    float lastDamage = 0.0f;
};
