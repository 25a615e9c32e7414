#pragma once
// Puts the loading screens into the program: their registry loaders and create entry, and the screen
// transitions' port to them. Called once by the game's hooks before start-up.
void InstallInterfaceScreens();
