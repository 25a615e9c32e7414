#pragma once
// Installs the player class where the game makes and reads its player: the actor manager's class maker
// makes a Player for each playable character, the MAIN task's player port reads the manager's player and
// its save-point scene poses it; and the player's parts (its sounds, its state machine's, combat control's and hit step's worlds, and what
// the player camera reads of it) over the owners the game has.
void InstallPlayer();
