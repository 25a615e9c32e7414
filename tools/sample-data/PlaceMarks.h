#pragma once
// The marks that let a player find the first stage's areas: each area a flat pad of its own colour as wide as
// the area, with a post of the same colour at its middle that shows over the crates and the grunts from
// anywhere on the stage (as the save point's post does). They carry no collision. The stage's map shows the
// pads as well.
#include <cstdint>

#include "support/Gm2Writer.h"
#include "support/game2/SampleGameNames.h"

namespace sample_place_marks {

struct PlaceMark {
    const char* name;
    sample_game::Point at;
    float radius;
    const uint8_t* colour; // red, green, blue
    float postHeight;
};

// Posts of different heights, so that two seen in a line stand apart.
constexpr PlaceMark kPlaceMarks[] = {
    {"JOB", sample_game::kJobArea, sample_game::kJobAreaRadius, sample_game::kJobPadColour, 24.0f},
    {"EXIT", sample_game::kExitArea, sample_game::kExitAreaRadius, sample_game::kExitPadColour, 28.0f},
    {"FIGHT", sample_game::kFightArea, sample_game::kFightAreaRadius, sample_game::kFightPadColour, 16.0f},
    {"WOUND", sample_game::kWoundArea, sample_game::kWoundAreaRadius, sample_game::kWoundPadColour, 12.0f},
};
// A pad is a square inside its round area, half as wide as this share of the radius: a player standing
// anywhere on it is in the area.
constexpr float kPadShare = 0.7f;

// Adds the marks' textures, materials and nodes to the stage's model.
void AddPlaceMarks(Gm2Writer& model);

} // namespace sample_place_marks
