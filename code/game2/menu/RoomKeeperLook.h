#pragma once
// The keeper of a town room (the shop's clerk, the counter's keeper, the gym's trainer) follows the player
// with its head every frame the room runs. Main thread only.

// The talk world's character named code looks at the player's position raised by 16.5 (about the
// player's eyes); nothing while the character is not on the stage.
void TurnRoomKeeperTowardPlayer(const char* code);
