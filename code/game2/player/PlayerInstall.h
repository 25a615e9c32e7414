#pragma once
// Installs the player class where the game makes and reads its player: the actor manager's class maker
// makes a Player for each playable character, and the MAIN task's player port reads the manager's player.
void InstallPlayer();
