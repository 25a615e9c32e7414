#pragma once
// A table of input actions over the pad layer's logical buttons: each action lists up to four key codes
// (-1 ends the list), and a test reads their held bytes or their pressed-or-repeating bytes. Subclasses bind
// their own actions. Main thread only.
#include <cstdint>

class InputActionSet {
public:
    static constexpr int32_t kActions = 10;
    static constexpr int32_t kKeysPerAction = 4;
    static constexpr int32_t kNone = -1;

    InputActionSet();
    virtual ~InputActionSet() = default;
    // Every action back to the subclass's own keys.
    virtual void BindDefaults() = 0;

    // The held byte (held) or the pressed-or-repeating byte of the key in slot of action; false for an
    // empty slot or an action, slot or key out of range.
    bool IsKeyDown(int32_t action, int32_t slot, bool held) const;
    // Without all: any listed key of the action has its byte set; with all: every listed key has. An
    // action with no key listed is never set.
    bool Test(int32_t action, bool held, bool all) const;

    int32_t keys[kActions][kKeysPerAction];
};

// The cut-scene input prompt's actions: 0..3 the four face buttons (keys 19..22) one each, 4 all four.
class PromptActionSet final : public InputActionSet {
public:
    void BindDefaults() override;
};
