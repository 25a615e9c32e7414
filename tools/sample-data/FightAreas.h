#pragma once
// The sample stage's fight: two areas of the stage script behind the player's start. Stepping into the fight's
// area arms the grunts (until then they stand where they were placed); the wound's area past it leaves the
// player little life, so that a few of the grunts' blows end it.
#include "support/ScriptAssembler.h"

namespace sample_fight {

// Adds both areas to the stage script's set-up (before its last statement) with the functions they run.
void AddFightAreas(ScriptAssembler& program, ScriptCode& setUp);

} // namespace sample_fight
