#pragma once
// Puts the heads-up display in the running game: the registry's texture loaders and create entries of
// the display, the mission result and the side-mission countdown, the actor manager's maker of one
// display per stage set-up, the main task's and the stage's view of the display, and the side-mission
// countdown behind the main task's timer port, and the display's mini map and notice board.
void InstallScreenStatus();
