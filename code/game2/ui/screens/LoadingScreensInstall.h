#pragma once
// Puts the loading screens into the program: their registry loaders and create entry, the screen
// transitions' port to them, and the town stage's sky map. Called once by the game's hooks before start-up.
void InstallInterfaceScreens();
