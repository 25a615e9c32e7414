#pragma once
// The developer menu's one-line notes on the stages, one per row of the stage table, printed beside list
// items that name a stage.
#include <cstdint>

// The note of the stage whose name is exactly text; null for any other text.
const char* StageDescriptionOf(const char* text);
