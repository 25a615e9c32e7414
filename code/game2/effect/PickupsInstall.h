#pragma once
// Puts the battle-item pickups into the running game: the drops of defeated characters make real items.
// Once, at start-up.
#include "game2/effect/EffectServices.h"

class GameBattleItemDrops final : public BattleItemDrops {
public:
    // An item of size 1 and reach 10 at position.
    void DropBattleItem(int32_t itemId, const Vec3& position) override;
};

void InstallPickups();
