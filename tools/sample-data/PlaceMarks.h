#pragma once
// The marks that let a player find the first stage's areas: each area a flat pad of its own colour as wide as
// the area, with a post of the same colour at its middle that shows over the crates and the grunts from
// anywhere on the stage (as the save point's post does). They carry no collision.
#include "support/Gm2Writer.h"

namespace sample_place_marks {

// Adds the marks' textures, materials and nodes to the stage's model.
void AddPlaceMarks(Gm2Writer& model);

} // namespace sample_place_marks
