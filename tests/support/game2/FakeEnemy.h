#pragma once
// A grunt or boss as the player's combat meets it: a recording actor that also answers the enemy operations
// from fields (FakeEnemyOperations) and keeps every hit it receives. The answers to the hit questions the
// actor base leaves open (may be hit, guards, may be grabbed now) come from fields too; whether it attacks is
// the recording actor's queryB.
#include <vector>

#include "support/game2/FakeEnemyServices.h"
#include "support/game2/RecordingActor.h"

class FakeEnemy final : public RecordingActor, public FakeEnemyOperations {
public:
    struct Hit {
        float damage;
        int32_t reaction;
        int32_t direction;
        int32_t motion;
        float knock;
        uint32_t kind;
        Vec3 heading;
        bool charged;
        Actor* attacker;
    };

    FakeEnemy(const char* name, int32_t kind, CallTrace& calls)
        : RecordingActor(name, kind, &calls), FakeEnemyOperations(calls)
    {
    }

    bool ReceiveDamage(float damage, int32_t reactionMotion, int32_t guardType, int32_t attackerMotion, float knock,
                       uint32_t kindBits, const Vec3& direction, bool charged, Actor* attacker) override
    {
        hits.push_back({damage, reactionMotion, guardType, attackerMotion, knock, kindBits, direction, charged,
                        attacker});
        RecordingActor::ReceiveDamage(damage, reactionMotion, guardType, attackerMotion, knock, kindBits, direction,
                                      charged, attacker);
        return hitLands;
    }
    bool CanBeHit(int32_t, int32_t, bool) override { return canBeHit; }
    bool IsGuarding() override { return guarding; }
    bool QueryD() override { return grabbableNow; }
    bool QueryA() override { return placedByClash; }

    std::vector<Hit> hits;
    bool hitLands = true;
    bool canBeHit = true;
    bool guarding = false;
    bool grabbableNow = false; // operation 53: it may be grabbed now
    bool placedByClash = true; // operation 40: a clash may set its place
};
