#include "game2/menu/RoomKeeperLook.h"

#include "game2/menu/NpcTalkWorld.h"

namespace {

constexpr float kPlayerEyeHeight = 16.5f;

} // namespace

void TurnRoomKeeperTowardPlayer(const char* code)
{
    NpcTalkWorld& world = GetNpcTalkWorld();
    if (Actor* keeper = world.FindActor(code))
        world.LookAtPlayer(keeper, kPlayerEyeHeight);
}
