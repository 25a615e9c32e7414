/*
 * Turns a player's sound request into one positioned play, using where the player stands at the
 * moment of the call.
 */
#include "game2/player/GamePlayerParts.h"

#include "game2/player/Player.h"
#include "game2/sound/GameSoundSlots.h"

namespace {

constexpr int32_t kPlayerSoundCategory = 0;

} // namespace

void GamePlayerParts::PlaySound(Player& player, int32_t sound)
{
    if (GameSoundSlots* slots = GetGameSoundSlots())
        slots->Play3D(sound, kPlayerSoundCategory, player.position.x, player.position.y, player.position.z);
}
