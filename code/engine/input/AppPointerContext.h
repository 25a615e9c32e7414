#pragma once
// The pointer as the menus' buttons read it in the running program: the mouse position that the frame's
// pointer reader holds (through the game input source), in client pixels or mapped onto the 854 x 480
// virtual screen by the output size; and the frame's game-tick flag as the pointer-enabled flag.
#include "engine/input/PointerButton.h"

class AppPointerContext final : public PointerContext {
public:
    static constexpr int32_t kVirtualWidth = 854;
    static constexpr int32_t kVirtualHeight = 480;

    // False, nothing written, while the application is inactive, without a bound pointer, or (scaled)
    // without an output area to map from.
    bool GetCursorPosition(int32_t* x, int32_t* y, bool scaled) override;
    bool IsPointerEnabled() override;
};
