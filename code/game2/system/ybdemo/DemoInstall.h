#pragma once
// The cut-scene task in the program: its services over the game's (stage manager, screen transitions and
// black plane, actors, music, skip prompt), its files through the game library's LZ reader and the plain
// reader, the MAIN task's making and killing of it, the game flow's cut-scene port, the global services'
// view of the running cut-scene, the texture cache's cut-scene number and the camera's warp counter.
void InstallDemo();
