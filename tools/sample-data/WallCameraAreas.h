#pragma once
// The stage's camera areas: bands along the inside of each wall in which the player camera looks farther
// down, the nearer the wall the steeper. A player walking backward into a wall leaves the eye less and less
// room behind it (the eye keeps clear of the wall), and the follow camera's usual slight downward look would
// then leave the figure below the picture; looked at from above, the figure stays in view however close the
// eye has to come.
#include <vector>

#include "support/Gm2Writer.h"

namespace sample_wall_camera {

// The bands' "CAMAREA" nodes (four to a depth, numbered from 1), for the stage model's roots.
std::vector<Gm2Writer::Node> WallCameraAreas();

} // namespace sample_wall_camera
