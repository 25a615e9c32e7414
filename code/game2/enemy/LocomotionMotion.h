#pragma once
// A grunt's walking motions. The grunt copies its move direction and speed in each frame; Classify sorts
// the direction against the facing the grunt had at the last walk play (forward, either side, back, or
// standing) and plays the matching motion of the grunt's kind, at a speed that matches the move speed.
// Game thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Zako;

// Modes the grunt's states set: 0 idle, 1 walk, 2 run; the others play nothing (3 evasion, 4 attacking,
// 5 damaged, 6 guarding, 7 none, 8 entrance or scare).
enum LocomotionMode : int32_t {
    kLocoIdle = 0,
    kLocoWalk = 1,
    kLocoRun = 2,
    kLocoEvade = 3,
    kLocoAttack = 4,
    kLocoDamaged = 5,
    kLocoGuard = 6,
    kLocoNone = 7,
    kLocoEntrance = 8,
};

// Direction classes: 0 and 1 the two sides, 2 forward, 3 back, 4 standing.
enum LocomotionClass : int32_t {
    kLocoSideA = 0,
    kLocoSideB = 1,
    kLocoForward = 2,
    kLocoBack = 3,
    kLocoStanding = 4,
};

class LocomotionMotion {
public:
    explicit LocomotionMotion(Zako* owner) : owner(owner) {}

    void SetMode(int32_t value) { mode = value; }
    // Nothing in modes 0 and 7; otherwise the class from the move direction against savedYaw (standing
    // for a speed of exactly 0; a sector the angle misses keeps the last class), then Play.
    void Classify();
    // The classification alone: 45, 135 or 180 for the sector found (180 also for none), or the raw angle
    // in radians for a speed of 0.
    float ClassifyAngle();
    // The motion of the mode and class, and the owner's motion speed (1.0 while the player deals a
    // finishing blow; the walk's speed factor in walk mode; 1.0 otherwise).
    void Play();

    Vec3 moveDirection{};
    float savedYaw = 0.0f;
    float moveSpeed = 0.0f;
    float speedFactor = 1.0f;
    int32_t mode = kLocoIdle;
    Zako* owner;
    int32_t directionClass = kLocoStanding;

private:
    // The angle between the saved facing and the move direction in degrees; the class it gives, or -1.
    float AngleDegrees() const;
    static int32_t SectorOf(float degrees, const Vec3& facing, const Vec3& direction, int32_t current);
    void PlayLoop(int32_t motion);
};

// The walk speed that plays a grunt kind's walk at normal speed: 0.26, or 0.5 for kind 4.
float LocomotionBaseWalkSpeed(int32_t weaponKind);
