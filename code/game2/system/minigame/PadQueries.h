#pragma once
// The job mini-games' pad inputs 0 to 9 over the pad layer's button records: 0 up, 1 down, 2 right, 3 left
// (each the d-pad or the stick), 4 confirm, 5 the second main button, 6 and 7 two further buttons, 8 pause,
// 9 one more. Any other number reads as not set.
#include <cstdint>

// The input went down this frame.
bool PadPressed(int32_t input);
// The input is held.
bool PadHeld(int32_t input);
// The input went down this frame, or it is held and its held-frame count is a multiple of period. Inputs 6
// and 7 never repeat.
bool PadRepeat(int32_t input, int32_t period);
