#pragma once
// A boss of test kind over the state-machine enemy base: logical motions mapped by an offset, one attack (attack index 0 on the motion the test
// names) whose five parameters the test sets, a voice for each event the test lists, the busy flag and the
// stun motion the test sets, and counts of the hooks the base calls (mini-demo ends, attack hits, kills).
// Everything else is the base's own.
#include <map>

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
};

// Makes a FakeBoss of the order's kind for every boss order while it lives (its bank stays empty).
class FakeBossClassMaker final : public BossClassMaker {
public:
    FakeBossClassMaker() { SetBossClassMaker(this); }
    ~FakeBossClassMaker() { SetBossClassMaker(nullptr); }
    FakeBossClassMaker(const FakeBossClassMaker&) = delete;
    FakeBossClassMaker& operator=(const FakeBossClassMaker&) = delete;

    EnemyBase* Make(const ActorOrder& order) override
    {
        auto* boss = new FakeBoss();
        boss->kind = order.kind;
        ++made;
        last = boss;
        return boss;
    }

    int made = 0;
    FakeBoss* last = nullptr;
};
