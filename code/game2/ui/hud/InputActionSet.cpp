/*
 * Answers whether the keys listed for an action are down, reading the pad layer's current state on
 * each call; Test walks an action's slots through IsKeyDown, and the prompt's BindDefaults fills
 * the table it walks.
 */
#include "game2/ui/hud/InputActionSet.h"

#include "libsrc2/ravav/pad/GcPad.h"

InputActionSet::InputActionSet()
{
    for (auto& action : keys)
        for (int32_t& key : action)
            key = kNone;
}

bool InputActionSet::IsKeyDown(int32_t action, int32_t slot, bool held) const
{
    if (action < 0 || action >= kActions || slot < 0 || slot >= kKeysPerAction)
        return false;
    const int32_t key = keys[action][slot];
    if (key < 0 || key >= kGcPadButtonCount)
        return false;
    const GcPadButton& button = GcPad::State().buttons[key];
    return (held ? button.hold : button.repeat) != 0;
}

bool InputActionSet::Test(int32_t action, bool held, bool all) const
{
    if (action < 0 || action >= kActions)
        return false;
    int32_t listed = 0;
    for (int32_t slot = 0; slot < kKeysPerAction && keys[action][slot] != kNone; ++slot) {
        // The count keeps an all test over an empty list from answering true.
        ++listed;
        const bool down = IsKeyDown(action, slot, held);
        if (down && !all)
            return true;
        if (!down && all)
            return false;
    }
    return all && listed > 0;
}

void PromptActionSet::BindDefaults()
{
    // Clearing first ends each short list after its one key and leaves actions 5 to 9 empty.
    for (auto& action : keys)
        for (int32_t& key : action)
            key = kNone;
    for (int32_t i = 0; i < 4; ++i) {
        keys[i][0] = kGcPadA + i;
        keys[4][i] = kGcPadA + i;
    }
}
