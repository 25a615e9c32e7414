#pragma once
// A boss of test kind over the state-machine enemy base: logical motions mapped by an offset, one attack (attack index 0 on the motion the test
// names) whose five parameters the test sets, a voice for each event the test lists, the busy flag and the
// stun motion the test sets, and counts of the hooks the base calls (mini-demo ends, attack hits, kills,
// attack starts). Everything else is the base's own.
#include <map>
#include <set>

#include "game2/enemy/BossBase.h"
#include "game2/enemy/EnemyBase.h"
#include "game2/enemy/EnemyBaseServices.h"
#include "game2/system/actors/ActorClassMaker.h"

class FakeBoss final : public EnemyBase {
public:
    FakeBoss() { kind = 18; }

    // Logical motions lie mapOffset above their numbers, so a test tells mapped motions from raw ones.
    int32_t MapMotion(int32_t logical) override
    {
        const int32_t motion = EnemyBase::MapMotion(logical);
        return motion >= 0 ? motion + mapOffset : -1;
    }
    int32_t GetAttackIndex(int32_t motion) override { return motion >= 0 && motion == attackMotion ? 0 : -1; }
    float GetTableValue(int32_t attack, int32_t column) override
    {
        return attack == 0 && column >= 0 && column < 5 ? attackParams[column] : 0.0f;
    }
    int32_t GetVoiceSoundId(int32_t event) override
    {
        const auto found = voices.find(event);
        return found != voices.end() ? found->second : -1;
    }
    void OnMiniDemoEnd() override
    {
        ++miniDemoEnds;
        EnemyBase::OnMiniDemoEnd();
    }
    bool IsBusyMotion() override { return busy; }
    int32_t GetStunMotion() override { return stunMotion; }
    void OnAttackHitPlayer() override { ++attackHits; }
    void OnKilled() override { ++kills; }
    void StartAttack() override
    {
        ++attackStarts;
        EnemyBase::StartAttack();
    }
    bool CutsClothing() override { return cutsClothing; }
    bool CutsClothingTinted() override { return cutsClothingTinted; }

    int32_t mapOffset = 0;
    int32_t attackMotion = -1;
    // Reach, arc, damage, knock-back, hit flags.
    float attackParams[5] = {};
    std::map<int32_t, int32_t> voices;
    bool busy = false;
    int32_t stunMotion = -1;
    bool cutsClothing = false;
    bool cutsClothingTinted = false;
    int miniDemoEnds = 0;
    int attackHits = 0;
    int kills = 0;
    int attackStarts = 0;
};

// A boss of test kind over the boss base: logical motions mapped by an offset, an attack index on the
// motions the test names, voices and a death sound of the test's choosing, the busy flag, and its attack
// tries recorded (each try answering as the test says). Everything else is the boss base's own.
class FakeLsBoss final : public BossBase {
public:
    FakeLsBoss() { kind = 22; }

    int32_t MapMotion(int32_t logical) override
    {
        const int32_t motion = EnemyBase::MapMotion(logical);
        return motion >= 0 && unmapped.count(logical) == 0 ? motion + mapOffset : -1;
    }
    int32_t GetAttackIndex(int32_t motion) override { return attackMotions.count(motion) != 0 ? 0 : -1; }
    int32_t GetVoiceSoundId(int32_t event) override
    {
        const auto found = voices.find(event);
        return found != voices.end() ? found->second : -1;
    }
    int32_t GetDeathSoundId() override { return deathSound; }
    const char* GetFinishDemoName() override { return finishDemo; }
    bool IsBusyMotion() override { return busy; }
    int32_t GetStunMotion() override { return stunMotion; }
    void StartAttack() override { ++attackStarts; }
    bool TryStartAttack() override
    {
        ++attackTries;
        if (startsAttack)
            StartAttack();
        return startsAttack;
    }
    bool TryCounterAttack() override
    {
        ++counterTries;
        return false;
    }
    bool TryFollowUpAttack() override
    {
        ++followUpTries;
        return followUpAnswer;
    }
    bool KeepsAttackState() override { return keepsAttack; }
    float GetEvadePower() override { return evadePower; }
    void OnBossLoad() override { ++bossLoads; }

    int32_t mapOffset = 0;
    // Logical motions the boss has no motion for.
    std::set<int32_t> unmapped;
    std::set<int32_t> attackMotions;
    std::map<int32_t, int32_t> voices;
    int32_t deathSound = -1;
    const char* finishDemo = "";
    bool busy = false;
    int32_t stunMotion = -1;
    bool startsAttack = true;
    bool followUpAnswer = false;
    bool keepsAttack = false;
    float evadePower = 0.0f;
    int attackStarts = 0;
    int attackTries = 0;
    int counterTries = 0;
    int followUpTries = 0;
    int bossLoads = 0;
};

// Makes a FakeBoss (or a FakeLsBoss) of the order's kind for every boss order while it lives (its bank
// stays empty).
class FakeBossClassMaker final : public BossClassMaker {
public:
    FakeBossClassMaker() { SetBossClassMaker(this); }
    ~FakeBossClassMaker() { SetBossClassMaker(nullptr); }
    FakeBossClassMaker(const FakeBossClassMaker&) = delete;
    FakeBossClassMaker& operator=(const FakeBossClassMaker&) = delete;

    EnemyBase* Make(const ActorOrder& order) override
    {
        ++made;
        if (overBossBase) {
            auto* boss = new FakeLsBoss();
            boss->kind = order.kind;
            lastOverBossBase = boss;
            return boss;
        }
        auto* boss = new FakeBoss();
        boss->kind = order.kind;
        last = boss;
        return boss;
    }

    // Makes FakeLsBoss (over the boss base) instead of FakeBoss.
    bool overBossBase = false;
    int made = 0;
    FakeBoss* last = nullptr;
    FakeLsBoss* lastOverBossBase = nullptr;
};
