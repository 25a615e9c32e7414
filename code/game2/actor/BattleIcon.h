#pragma once
// The lock-on icon an actor's resources create for it (an interface task); the actor switches it on and
// off. Main thread only.
#include <cstdint>

class BattleIcon {
public:
    // Shows or takes down the icon; kind is the actor's, which picks the icon's look.
    virtual void SetActive(bool on, int32_t kind) = 0;

protected:
    ~BattleIcon() = default;
};
