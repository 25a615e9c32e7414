#pragma once
// The lock-on icon over an actor (an interface task): its resources create and bind it, the actor shows and
// switches it, and every frame hands it the values it shows. Main thread only.
#include <cstdint>

class Actor;

class BattleIcon {
public:
    // Binds the icon to actor.
    virtual void Attach(Actor* actor, int32_t value) = 0;
    // Shows the icon with a direction kind.
    virtual void Appear(int32_t kind) = 0;
    // Starts taking it away.
    virtual void Disappear() = 0;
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
