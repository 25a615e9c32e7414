#include "game2/player/GamePlayerHitWorld.h"

#include "game2/player/ThirdPlayer.h"
#include "game2/sound/StageMusic.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/ui/InterfaceServices.h"

namespace {

constexpr uint32_t kNoDamageBit = 1u << 1;

} // namespace

bool GamePlayerHitWorld::IsDamageOff()
{
    const ActorManager* manager = ActorManager::Instance();
    return manager != nullptr && (manager->flags & kNoDamageBit) != 0;
}

bool GamePlayerHitWorld::IsSlotReelBonusActive(int32_t kind)
{
    return kind >= 0 && kind <= 4 && GetInterfaceServices().SlotBonusFlag(kind);
}

void GamePlayerHitWorld::FadeMusic(float pitch, float volume, int32_t time)
{
    RequestBgmPitch(time, pitch);
    RequestBgmVolume(time, volume);
}

void GamePlayerHitWorld::StopStageMusic()
{
    StopStageBgm(0);
}

void GamePlayerHitWorld::ResetThirdCharacterSpecial(Player& player)
{
    if (auto* third = dynamic_cast<ThirdPlayer*>(&player))
        third->dodgeCount = 0;
}
