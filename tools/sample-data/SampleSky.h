#pragma once
// The stage's sky: a dome the stage draws behind everything, centred under the camera's eye.
#include "support/Gm2Writer.h"

// An eight-sided dome, unlit: its wall shades from the horizon's colour (the stage's back colour) up to the
// zenith's, and its roof is the zenith's colour.
Gm2Writer SkyModel();
