#pragma once
// Puts the sky map in the program: the stage's display services make it on the town stage, step it every
// frame and release it at the stage's unload; while it lives the script commands reach it.
void InstallSkyMap();
