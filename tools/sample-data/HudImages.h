#pragma once
// The heads-up display's images of the sample, in the order its status list holds them.
#include "support/ravav/RslWriter.h"

// The status list's "TEXTURE" table: the life gauge's outlines and cells, the battery's three images, the
// money counter's frame and its sheet of digits, and the prompt's image.
RslWriter HudStatusImages();
