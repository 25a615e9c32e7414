#pragma once
// The sample stage's fight: two areas of the stage script behind the player's start. Stepping into the fight's
// area arms the grunts (until then they stand where they were placed); the wound's area past it leaves the
// player less life than a grunt's blow takes. The stage's set-up also marks its start as the
// checkpoint a retry from the game-over screen comes back to.
#include "support/ScriptAssembler.h"

namespace sample_fight {

// Adds the checkpoint and both areas to the stage script's set-up (before its last statement), with the
// functions the areas run.
void AddFightAreas(ScriptAssembler& program, ScriptCode& setUp);

} // namespace sample_fight
