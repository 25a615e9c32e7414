#pragma once
// What the player's grabs, throws and blade cuts ask of a boss (the boss classes implement it beside Actor; the player
// reaches it with a cast). Main thread only.
#include <cstdint>

class Model;

class BossOperations {
public:
    // Plays GetGrabReaction's motion (flag 1, blend 0.2) and stops the dizzy stars.
    virtual void EnterHeldState() = 0;
    // The boss's reaction motion to the player's grab and throw; -1 for bosses that cannot be thrown.
    virtual int32_t GetGrabReaction() = 0;
    // By default true while the boss carries its dizzy stars.
    virtual bool IsGrabbable() = 0;
    // Which of its two thrown forms the throw being chosen plays (0 or 1).
    virtual void SetThrowVariant(uint8_t variant) = 0;
    // The model blade cuts are drawn on; null when the body model takes them.
    virtual Model* CutModel() = 0;

protected:
    ~BossOperations() = default;
};
