#pragma once
// The player as the enemies reach it, for tests: a plain actor body that records the hits dealt to it (with
// the enemy-hit flag as it stood during each) and answers the hit test and the hits as the test says, and
// fields for the player's own values. Installs itself while it lives; Body is null while `present` is
// cleared.
#include <vector>

#include "game2/actor/Actor.h"
#include "game2/enemy/EnemyPlayer.h"

class FakeEnemyPlayer final : public EnemyPlayer {
public:
    struct Hit {
        float damage;
        int32_t reaction;
        int32_t guard;
        int32_t attackId;
        float knock;
        uint32_t flags;
        Vec3 direction;
        Actor* attacker;
        uint8_t enemyHitFlag; // as it stood during the hit
        bool byBullet;
    };

    class TargetBody final : public Actor {
    public:
        explicit TargetBody(FakeEnemyPlayer& player) : owner(player) { kind = 1; }
        bool CanBeHit(int32_t attackId, int32_t sameHitCheck, bool downedHit) override
        {
            owner.lastHitTest = {attackId, sameHitCheck, downedHit ? 1 : 0};
            return owner.hittable;
        }
        bool ReceiveDamage(float damage, int32_t reaction, int32_t guard, int32_t attackId, float knock,
                           uint32_t flags, const Vec3& direction, bool, Actor* attacker) override
        {
            owner.hits.push_back(
                {damage, reaction, guard, attackId, knock, flags, direction, attacker, owner.enemyHitFlag, owner.byBullet});
            owner.byBullet = false;
            return owner.takesHits;
        }
        bool IsBusyMotion() override { return owner.busy; }

    private:
        FakeEnemyPlayer& owner;
    };

    FakeEnemyPlayer() { SetEnemyPlayer(this); }
    ~FakeEnemyPlayer() { SetEnemyPlayer(nullptr); }
    FakeEnemyPlayer(const FakeEnemyPlayer&) = delete;
    FakeEnemyPlayer& operator=(const FakeEnemyPlayer&) = delete;

    Actor* Body() override { return present ? &body : nullptr; }
    bool IsWorldFrozen() override { return frozen; }
    int32_t SpecialStateCounter() override { return specialState; }
    bool EnemyHitsIgnored() override { return hitsIgnored; }
    void SetEnemyHitFlag(uint8_t flag) override { enemyHitFlag = flag; }
    void MarkHitByBullet() override { byBullet = true; }
    int32_t SetMotionNumber(int32_t generic) override { return generic + motionSetOffset; }
    int32_t BatteryCapacity() override { return batteryCapacity; }
    void DrainBattery(int32_t amount) override { drains.push_back(amount); }
    int32_t MainState() override { return mainState; }
    bool IsReadyForCharacter() override { return ready; }
    bool IsAttackHitWindow() override { return hitWindow; }
    bool IsGrabMotion() override { return grabbing; }
    bool IsThrowMotion() override { return throwing; }
    bool IsFinishAttackMotion() override { return finishing; }

    TargetBody body{*this};
    bool present = true;
    bool frozen = false;
    int32_t specialState = 0;
    bool hitsIgnored = false;
    uint8_t enemyHitFlag = 0;
    bool byBullet = false;
    int32_t motionSetOffset = 1000; // the set's motion of generic motion m is m + 1000
    int32_t batteryCapacity = 0;
    std::vector<int32_t> drains;
    int32_t mainState = 0;
    bool ready = true;
    bool hitWindow = false;
    bool grabbing = false;
    bool throwing = false;
    bool finishing = false;
    bool busy = false;
    bool hittable = true;
    bool takesHits = true;
    struct {
        int32_t attackId, sameHitCheck, downedHit;
    } lastHitTest{-1, -1, -1};
    std::vector<Hit> hits;
};
