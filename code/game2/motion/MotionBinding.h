#pragma once
// What one binding of a motion to a model gathers before the sub-slot's channel set is built: the channel
// entries of every bound node and the matrix-current marks of the nodes the set writes to.
#include <cstdint>

#include "game2/motion/AnimChannelSet.h"

// A node track carries at most this many key lists; more are left unbound.
constexpr uint32_t kMotionTrackMaxLists = 40;

struct MotionBindScratch {
    AnimChannelEntry* entries;
    uint32_t entryCount;
    uint32_t entryRoom;
    uint8_t** outputs;
    uint32_t outputCount;
    uint32_t outputRoom;
    const MotionChannelTable* firstTable;
};

// The motion's material animations bound to the model's materials of the same name; false when one fails.
class Model;
class Motion;
bool BindMotionMaterials(Model& model, Motion* motion);
