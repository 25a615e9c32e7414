/*
 * Connects game-side requests for drops, smoke and drop visibility to the effect classes that
 * carry them out, through two service objects that InstallPickups registers.
 */
#include "game2/effect/PickupsInstall.h"

#include "game2/effect/BattleItem.h"
#include "game2/effect/Smoke.h"
#include "game2/enemy/MoneyDropRequest.h"

namespace {

// Both objects have static storage because InstallPickups hands out their addresses, which must
// stay valid after it returns.
GameBattleItemDrops g_drops;
GameActorEffects g_actorEffects;

} // namespace

void GameBattleItemDrops::DropBattleItem(int32_t itemId, const Vec3& position)
{
    new BattleItem(position, itemId, 0, 1.0f, 10.0f);
}

void GameBattleItemDrops::DropOnDefeat(Actor& character)
{
    DropItemOnDefeat(character);
    DropMoneyOnDefeat(character);
}

void GameActorEffects::SpawnSmoke(const Vec3& position, const SmokeBurst& burst)
{
    // The further values in the order Smoke::Spawn takes them: speed, size, hold, count, decay, fade.
    const float* v = burst.args;
    // The position in args decides the meaning, so the order must match the call; hold, count and
    // fade are cut to whole numbers, so 10.9 becomes 10.
    Smoke::Spawn(position, {0.0f, 0.0f, 0.0f}, burst.size, burst.colour, v[0], v[1], int32_t(v[2]), int32_t(v[3]),
                 v[4], int32_t(v[5]));
}

void GameActorEffects::SetDropsVisible(uint8_t visible)
{
    MoneyDropRequest::SetAllVisible(visible);
    BattleItem::SetAllActive(visible);
}

void InstallPickups()
{
    SetBattleItemDrops(&g_drops);
    ActorPortSet.effects = &g_actorEffects;
}
