#pragma once
// The counter a boss deals when it wins the player's blade bind: a short scene plays (the stage's first
// mini-demo, placed at the stage position nearest the player), and the blow lands on the first frame after
// the scene has ended. The boss plays its own motion and deals its own blow; this keeps the wait. Game
// thread only.
#include <cstdint>

class Actor;

class BindCounter {
public:
    // The scene starts with its sounds from soundBase; the counter waits for its end. With no scene made
    // the blow is due at once.
    void Start(int32_t soundBase);
    // True once, on the first call made while the counter waits and no mini-demo runs (none exists, or the
    // current one has reached its end state); the wait is over after it.
    bool Due();
    bool Pending() const { return pending != 0; }
    void Reset() { pending = 0; }

private:
    uint8_t pending = 0;
};

// The end of the player's bind or grab: knocked flat (its motion 61 looped, the knock-down state) unless
// its life has run out.
void KnockPlayerFlat();
// The counter's blow on the player: damage with reaction kind 14 and the guard-breaking flags (136), from
// attacker.
void DealCounterBlow(float damage, Actor* attacker);
