#pragma once
// Puts the battle-item pickups into the running game: the drops of defeated characters make real items;
// and the effects the actor manager starts and shows: the smoke bursts of appearing common objects and the
// visibility of the pending money drops and battle-item pickups. Once, at start-up.
#include "game2/effect/EffectServices.h"
#include "game2/system/actors/ActorServices.h"

class GameBattleItemDrops final : public BattleItemDrops {
public:
    // An item of size 1 and reach 10 at position.
    void DropBattleItem(int32_t itemId, const Vec3& position) override;
    // DropItemOnDefeat, then DropMoneyOnDefeat.
    void DropOnDefeat(Actor& character) override;
};

class GameActorEffects final : public ActorEffectsLink {
public:
    // A smoke task of the burst's puffs, shot out with no direction of its own.
    void SpawnSmoke(const Vec3& position, const SmokeBurst& burst) override;
    void SetDropsVisible(uint8_t visible) override;
    // Nothing to free: no loader keeps resources in the common objects' shared tables (the common objects
    // take their models from the stage's common-model table, which the stage releases).
    void FreeCommonObjectTables() override {}
};

void InstallPickups();
