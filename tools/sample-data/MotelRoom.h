#pragma once
// The sample's motel room: the door on the first stage that leads to it, and the room's stage with the cat,
// the magazine shelf and a save point.
#include <string>

#include "support/ScriptAssembler.h"
#include "support/ravav/RslWriter.h"

namespace sample_motel_room {

// The first stage's script imports the door calls, by their numbers in the script.
struct DoorImports {
    uint16_t waitVsync, eventArea, setStage2;
};

// Adds the first stage's door to its script's set-up (before its last statement) with the function it runs:
// walking into the door's area changes to the room.
void AddDoor(ScriptAssembler& program, ScriptCode& setUp, const DoorImports& imports);

// The room's stage list, LZ-packed as stages are stored: the given model table (which holds the save point's
// pad and its kneel node), the save scene's resources, the room's script, the cat's and the magazines' words,
// the shelf's item records, the room's player motions, the cat care's pictures and toys, and the given map.
std::string MotelRoomStage(const RslWriter& model, const RslWriter& saveResources, const RslWriter& map);

} // namespace sample_motel_room
