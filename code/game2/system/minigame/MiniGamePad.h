#pragma once
// The mini-games' view of the pad layer: ten logical buttons. 0 to 3 are the combined d-pad and stick
// directions (up, down, right, left), 4 and 5 the two face buttons, 6 and 7 the other two face buttons,
// 8 and 9 start and back.
#include <cstdint>

namespace MiniGamePad {

// Whether the button is held; buttons 6 and 7 and values outside 0 to 9 are never down. There is one pad:
// pad is not read.
bool IsDown(int32_t pad, int32_t button);
// The button's held byte (A) or its pressed-this-tick byte (B); 0 outside 0 to 9.
uint8_t StateA(int32_t button);
uint8_t StateB(int32_t button);

} // namespace MiniGamePad
