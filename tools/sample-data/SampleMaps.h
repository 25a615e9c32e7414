#pragma once
// The sample's maps: the heads-up list's common map images (the icons and the heads-up map's frame) and each
// stage's "MAP" table, its tile the stage from above, with the stage model's node the map is centred on.
#include "support/Gm2Writer.h"
#include "support/ravav/RslWriter.h"

namespace sample_maps {

// The "MAP_TEXTURE_COMMON" table of the heads-up list, its images in English ("US"): the player's arrow, a
// grunt's and a boss's marks, the save point's, plain marks for the kinds the sample has none of, the
// heads-up map's frame and the cursor.
RslWriter CommonMapImages();

// A stage list's "MAP" table: one tile (sample_game::kMapTexels square, sample_game::kMapSize units across
// about the stage's middle: the land outside, the walls, the floor, the crates, the save point's pad and,
// with the places, the first stage's places' pads), the map's size and the heads-up display's zoom.
RslWriter StageMap(bool withPlaces);

// The stage model's node that marks the map's middle, at the stage's middle.
Gm2Writer::Node MapCentre();

} // namespace sample_maps
