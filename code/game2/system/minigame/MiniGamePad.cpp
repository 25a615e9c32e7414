/*
 * Maps logical buttons 0 to 9 through one table onto the pad layer's records. Record serves the
 * two byte queries and gives null for an outside number, while IsDown asks the pad layer directly.
 */
#include "game2/system/minigame/MiniGamePad.h"

#include "libsrc2/ravav/pad/GcPad.h"

namespace {

constexpr int32_t kButtons[10] = {kGcPadAnyUp, kGcPadAnyDown, kGcPadAnyRight, kGcPadAnyLeft, kGcPadA, kGcPadB,
                                  kGcPadX,     kGcPadY,       kGcPadStartAgain, kGcPadBack};

const GcPadButton* Record(int32_t button)
{
    return button >= 0 && button < 10 ? &GcPad::State().buttons[kButtons[button]] : nullptr;
}

} // namespace

bool MiniGamePad::IsDown(int32_t, int32_t button)
{
    // Only this query leaves out 6 and 7; StateA and StateB still report them.
    if (button == 6 || button == 7)
        return false;
    return button >= 0 && button < 10 && GcPad::IsHeld(kButtons[button]);
}

uint8_t MiniGamePad::StateA(int32_t button)
{
    const GcPadButton* record = Record(button);
    return record != nullptr ? record->hold : 0;
}

uint8_t MiniGamePad::StateB(int32_t button)
{
    const GcPadButton* record = Record(button);
    return record != nullptr ? record->trigger : 0;
}
