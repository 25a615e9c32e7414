#pragma once
// Flags of the stage's event controller: raised by the stage's events, read by the actors of the stage
// every frame. A new stage starts with them clear. Game thread only.
#include <cstdint>

struct StageEventFlags {
    // 1 asks the motorbike boss to turn on the spot toward the player, and holds its spin while it stays.
    static uint8_t bikeTurn;

    static void Clear() { bikeTurn = 0; }
};
