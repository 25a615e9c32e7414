#pragma once
// Moves an actor by the pad: the stick, turned by the camera's heading, steers the actor's yaw, and the
// angle between where the actor faces and where the stick points picks its walk motion (still, ahead,
// behind, either side, running). Every actor owns one from its construction to its destruction as its
// reaction record (Actor::reaction): its frame start steps it and its draw marks it while both its bytes
// are set. Main thread only.
#include <cstdint>

#include "game2/system/util/GameVector.h"

class Actor;

class ActorPadMover {
public:
    // Direction classes; each plays its own motion id.
    enum Class : int32_t { kSide = 0, kOtherSide = 1, kAhead = 2, kBehind = 3, kRunning = 4, kStill = 5 };
    static constexpr float kRunMagnitude = 0.6f;

    // Inactive (its owner sets enabled), no motions.
    explicit ActorPadMover(Actor* owner);

    bool IsRunning() const { return active != 0 && enabled != 0; }
    // The stick as a camera-relative world direction (input and world input) and its magnitude.
    void ReadInput();
    // Classifies the stick against the owner's facing and plays that class's motion; nothing while the
    // owner is busy.
    void SelectMotion();
    // The classification alone: 0.6 for running, the band's upper bound (45, 135 or 180 degrees) for the
    // walking classes, and the angle itself otherwise (still, or past every band).
    float ClassifyDirection();
    // The current class's motion (motion 0 for a class out of range), looping, blended over 0.2.
    void PlayClassMotion();
    // The owner's yaw a 1/divisor step toward the direction's horizontal part, handed to its set-rotation;
    // false for a direction with no horizontal part (nothing handed over then).
    bool TurnOwnerToward(const Vec4& direction, float divisor);
    // Each tick while running: motion, the pad's reaction request, input and the turn (toward the player
    // while the face-player byte is set and the stick is below running).
    void Update();
    // The turn of Update alone; false while the owner is busy.
    bool UpdateTurn();
    // Development view: a red unit cube 22 above the owner while the mover runs.
    void DrawDebug();

    uint8_t active = 0;
    uint8_t enabled = 0;
    Actor* owner;
    // By class: still, ahead, behind, side, other side, running; three spare.
    int32_t motionIds[9];
    uint8_t configured = 0; // the ids were given as a set (Actor::SetReactionMotions)
    uint8_t facingPlayer = 0;
    Vec4 toPlayer = {};
    Vec4 worldInput = {};
    Vec4 input = {};
    float magnitude = 0.0f;
    int32_t directionClass = kStill;

private:
    void UpdateToPlayer();
    bool TurnStep();
};
