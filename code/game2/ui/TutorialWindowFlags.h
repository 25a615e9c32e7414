#pragma once
// The tutorial message window's globals that the rest of the interface reads. The window sets its exists
// flag when it is created and clears it when it ends; while no window has been made it reads 0. The battle
// tutorial raises the stun-lesson flag while its lesson on stunning an enemy runs (the first boss then
// reels at every damaging hit). Main thread only.
#include <cstdint>

struct TutorialWindowFlags {
    static uint8_t windowExists;
    static uint8_t stunLesson;
};
