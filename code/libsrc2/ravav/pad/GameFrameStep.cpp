/*
 * Defines the frame step, set to 1 before any tick.
 */
#include "libsrc2/ravav/pad/GameFrameStep.h"

int32_t GameFrameStep = 1;
