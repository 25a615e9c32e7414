#pragma once
// The reaction the sample hero's plain combo slashes hand a grunt they land on: the frame-information track
// of their motions, whose channel 6 a landed hit reads as the reaction the grunt plays.
#include <cstdint>
#include <optional>

#include "support/Ga2Writer.h"

// The frame-information track of the player's motion of a list's item number (common motions below 1000, a
// motion set's entry i as 1000 + i) over its length (1/100 frames), for the motions that carry one: the
// steps of the high and the low plain combo hold sample_game::kSlashReaction from start to end. Every other
// motion carries none, so its hits hand over reaction 0.
std::optional<Ga2Writer::Track> PlayerFrameInfoTrack(int32_t number, uint32_t length);
