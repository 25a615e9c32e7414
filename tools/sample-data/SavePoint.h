#pragma once
// The sample stage's save point: the node the save scene stands the player on, the scene's props and motions,
// and the stage script's area whose action button saves.
#include <cstdint>

#include "support/Gm2Writer.h"
#include "support/ScriptAssembler.h"
#include "support/ravav/RslWriter.h"

namespace sample_save_point {

// The stage model's node the first character kneels on ("TRSV"), at the save point, turned away from the
// stage's middle.
Gm2Writer::Node KneelNode();

// The save menu's five images ("TEXPAPER"), of the sizes its pieces are drawn at: an empty slot's row, the
// top bar, the bottom bar, the message panel and a used slot's row.
RslWriter SaveMenuImages();

// The stage list's "SAVERSL" table: a prop for each of the two characters with save scenes ("MODEL") and the
// six save motions ("MOTION"): kneel, kneel waiting, rise, and the second character's three, each with the
// scene's camera take in front of the player; the save menu's images ("TEXPAPER").
RslWriter SceneResources();

// Adds to the stage script the function that saves (it asks for the save, waits for the scene to begin and for
// the closing motion to end, lets play go on with the display's map up again, and opens the area again once
// the player has stepped off the pad) and, to the end of its set-up, the area around the save point whose
// action button runs it, marked as a save point for the map; then, when the stage was entered from a loaded
// game, the save scene's closing part (the player rises at the save point) and the wait for it to end.
// waitVsync is the script's import of "WaitVsync".
void AddToScript(ScriptAssembler& program, ScriptCode& setUp, uint16_t waitVsync);

} // namespace sample_save_point
