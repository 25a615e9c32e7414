#pragma once
// The heads-up display's images of the sample, in the order its status list holds them.
#include "support/ravav/RslWriter.h"

// The status list's "TEXTURE" table: the life gauge's outlines and cells, the battery gauge's level sheet,
// warning light and fill bar, the money counter's frame and its sheet of digits, and the prompt's image.
RslWriter HudStatusImages();

// The key-help window's frame ("ExpWindow_DATA" of the status list): corner, edge and fill pieces on one
// 64 x 8 sheet, as the window's frame routine cuts them: a light edge around a fill of the sample's
// key-help colour.
Bytes KeyHelpFrameImage();
