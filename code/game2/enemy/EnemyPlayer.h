#pragma once
// The player as the enemies' attacks and decisions reach it: its body (position, the hit test and the hit
// itself go through Actor's operations) and the player's own fields and tests that only the player class
// has. The program installs the one over the actor manager's player; without a player Body answers null
// and the enemies leave it alone. Game thread only.
#include <cstdint>

class Actor;

class EnemyPlayer {
public:
    // The actor manager's player, or null while there is none.
    virtual Actor* Body() = 0;
    // The player holds the world still.
    virtual bool IsWorldFrozen() = 0;
    // Positive while one of the player's special modes runs (slow motion then does not slow the shots).
    virtual int32_t SpecialStateCounter() = 0;
    // While set, enemy projectiles are neither registered nor tested.
    virtual bool EnemyHitsIgnored() = 0;
    // While set, the player's guard cannot turn a hit aside.
    virtual void SetEnemyHitFlag(uint8_t flag) = 0;
    // Set before a projectile's hit is applied.
    virtual void MarkHitByBullet() = 0;
    // The player's motion number of a generic motion in its current motion set.
    virtual int32_t SetMotionNumber(int32_t generic) = 0;
    // The capacity of the equipped blade's battery record (the first record when none is equipped).
    virtual int32_t BatteryCapacity() = 0;
    // Lowers the equipped blade's charge by amount after the player's own scaling.
    virtual void DrainBattery(int32_t amount) = 0;
    virtual int32_t MainState() = 0;
    virtual bool IsReadyForCharacter() = 0;
    // The player's motion tests.
    virtual bool IsAttackHitWindow() = 0;
    virtual bool IsGrabMotion() = 0;
    virtual bool IsThrowMotion() = 0;
    virtual bool IsFinishAttackMotion() = 0;

protected:
    ~EnemyPlayer() = default;
};

EnemyPlayer& GetEnemyPlayer();
// Null puts back the one that knows no player.
void SetEnemyPlayer(EnemyPlayer* player);
// Installs the one over the actor manager's player.
void InstallEnemyPlayer();
