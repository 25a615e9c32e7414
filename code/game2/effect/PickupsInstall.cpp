#include "game2/effect/PickupsInstall.h"

#include "game2/effect/BattleItem.h"

namespace {

GameBattleItemDrops g_drops;

} // namespace

void GameBattleItemDrops::DropBattleItem(int32_t itemId, const Vec3& position)
{
    new BattleItem(position, itemId, 0, 1.0f, 10.0f);
}

void InstallPickups()
{
    SetBattleItemDrops(&g_drops);
}
