#pragma once
// The player camera's tables of the sample: one situation, the camera behind the player, looking down on it.
#include "support/GdPackWriter.h"

// Adds the four tables under the names the game reads.
void AddSampleCameraTables(GdPackWriter& pack);
