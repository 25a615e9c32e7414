#pragma once
// The sample stage's quiet places: around the event area and the save point the stage script puts the
// player's status display away as the player steps near. Their areas take the action button only while
// the display is idle, and the display stays up from the sword's draw on, so without this a player with
// the sword out could not use them. The display's map, which does not hold the button back, stays.
#include "support/ScriptAssembler.h"

namespace sample_quiet {

// Adds the quiet areas to the stage script's set-up (before its last statement), with the function they run.
void AddQuietAreas(ScriptAssembler& program, ScriptCode& setUp);

} // namespace sample_quiet
