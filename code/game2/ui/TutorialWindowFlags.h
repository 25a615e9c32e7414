#pragma once
// The tutorial message window's globals that the rest of the interface reads. The window sets its exists
// flag when it is created and clears it when it ends; while no window has been made it reads 0. Main
// thread only.
#include <cstdint>

struct TutorialWindowFlags {
    static uint8_t windowExists;
};
