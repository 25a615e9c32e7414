#pragma once
// The player motions a town room keeps for its menus: the first items of the loaded stage's "PC_MOTION"
// list, each a motion named after its item less the extension. Main thread only.
#include <cstdint>

class Motion;

// Entries whose item is missing, empty or badly named stay null.
void LoadRoomMotions(Motion** motions, int32_t count);
// The player may still be playing one of them for a few frames: each goes a little later; the entries
// become null.
void ReleaseRoomMotions(Motion** motions, int32_t count);
