#pragma once
// The count of frames that one game tick stands for, normally 1; the game's tick sets it. The pad layers
// count rumble time in these frames and advance their timers by 100 units (of 1/6000 s) per frame.
#include <cstdint>

extern int32_t GameFrameStep;
