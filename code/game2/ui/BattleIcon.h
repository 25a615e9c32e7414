#pragma once
// The lock-on icon over an actor (an interface task): its resources create and bind it, the actor shows and
// switches it, and every frame hands it the values it shows. Main thread only.
#include <cstdint>

class Actor;

// The icon's own state that the characters' target marking steps (the icon gives each state its look).
struct BattleIconMarks {
    static constexpr uint32_t kShowing = 1u << 1;
    static constexpr uint32_t kMarked = (1u << 2) | (1u << 3);

    int32_t state = 0; // 0 to 8
    int16_t counter = 0;
    int32_t mode = 0;
    uint32_t flags = 0;
    int32_t fade = 0;
};

class BattleIcon {
public:
    virtual BattleIconMarks& Marks() = 0;
    // Binds the icon to actor.
    virtual void Attach(Actor* actor, int32_t value) = 0;
    // Shows the icon with a direction kind.
    virtual void Appear(int32_t kind) = 0;
    // Starts taking it away.
    virtual void Disappear() = 0;
    // Starts or updates the prompt of two inputs (-1 none); immediately skips the switching fade.
    virtual void ShowInputPair(int32_t first, int32_t second, bool immediately) = 0;
    // Switches the icon and its mode bits.
    virtual void SetActive(bool on, int32_t mode) = 0;
    // The icon's count, with its count display switched on.
    virtual void ShowCount(int32_t count) = 0;
    // Ends the icon task; its owner forgets it.
    virtual void Kill() = 0;
    // The values shown this frame.
    virtual void SetValues(float gauge, float life, float maxLife, int32_t count) = 0;

protected:
    ~BattleIcon() = default;
};
