#include "game2/player/GamePlayerCombatParts.h"

#include "game2/player/SecondPlayer.h"

void GamePlayerCombatParts::ResetCharacterCombo(Player& player)
{
    if (auto* second = dynamic_cast<SecondPlayer*>(&player))
        second->ClearAirFlags();
}

void GamePlayerCombatParts::ClearCharacterCounter(Player& player)
{
    player.counterCharge = 0;
}

bool GamePlayerCombatParts::IsCharacterSpecialRunning(Player& player)
{
    return player.IsAirMotion();
}
