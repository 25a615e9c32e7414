#pragma once
// A player whose loaders have finished, as tests that are not about loading need it: every equipment slot
// idle, the set motions and the set's sound group loaded.
#include "game2/player/Player.h"

inline void MarkPlayerLoaded(Player& player)
{
    for (PlayerEquipSlot& slot : player.equipSlots)
        slot.state = 10;
    player.setMotionState = 4;
    player.bladeSoundState = 2;
}
