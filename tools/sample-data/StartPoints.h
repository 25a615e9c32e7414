#pragma once
// The sample stage's start points: where the stage's set-up puts the player by the start point the stage was
// asked for. A new game's fresh player already stands at the stage's start; a retry from the game-over screen
// asks for the retry's start point, which puts the player back at the checkpoint (the stage's start) wherever
// it fell.
#include "support/ScriptAssembler.h"

namespace sample_start_points {

// Adds the placement by start point to the stage script's set-up, whose first argument is the start point.
void AddStartPoints(ScriptAssembler& program, ScriptCode& setUp);

} // namespace sample_start_points
