#pragma once
// The steak job's nine sheets, drawn at the cells the job cuts its pictures from: the kitchens of its three
// stages, the rating gauge's frame, the steaks with their burners and doneness pictures, the cook, the customer
// with the speech bubble, the plate and the result icons, and the customer's two colour layers (white, tinted
// by the job). A steak's doneness shows in its colour alone (sample_game::kSteakDonenessColours), so that the
// order in the bubble and the steak on the grill read alike.
#include <vector>

#include "support/ByteImage.h"

namespace sample_steak {

// The nine images in the order of the job's "TEXTURE" table.
std::vector<Bytes> SteakSheets();

} // namespace sample_steak
