#pragma once
// What the character and camera code use of the enemy framework: the grunt and enemy operations the player's
// combat calls on an actor (the enemy classes implement them beside Actor; the player reaches them with a
// cast, and an actor without them is not such an enemy), and the enemy services without an object of their
// own. GetEnemyServices answers the installed services, or ones that do nothing while the enemy framework
// has installed none. Main thread only.
#include <cstdint>

#include "console/mtx/MtxTypes.h"

class Actor;

// A grunt as the player's grabs, throws and finishing blows treat it.
class GruntOperations {
public:
    // For the player's motion 110: 42 while lying in its motions 36 or 38, 43 in 37 or 39; otherwise -1.
    virtual int32_t GetThrowReaction(int32_t playerMotion) = 0;
    // Leaves its motions 24 to 31 for its motion 21 (after 25 and 29 to 31) or 18 with blend 0.2, and clears
    // its combat state word; before a special-attack grab and when a finishing blow starts on it.
    virtual void InterruptMotion() = 0;
    // It stands in one of its stunned motions.
    virtual bool IsStunned() = 0;
    // Its size class 0 to 4 from its data (0 the smallest); the throws it can take follow it.
    virtual int32_t SizeClass() = 0;
    // 1 while it stands in the stance that lets it be grabbed from behind, 0 in the one from the front.
    virtual uint8_t GrabStance() = 0;
    // Frames it keeps reeling before it may act again.
    virtual void SetStaggerCounter(int32_t frames) = 0;
    // How hard it pushes back in a blade clash; above 2 it may push the player's blade back once.
    virtual int32_t ClashStrength() = 0;

protected:
    ~GruntOperations() = default;
};

// An enemy of the state-machine base (a grunt or a boss) as the blade clash and the player's hits treat it.
class EnemyOperations {
public:
    // The enemy's reaction voice 1 to 6 (through its voice table) at its position.
    virtual void PlayReactionVoice(int32_t reaction) = 0;
    // Added to the reach of a swing against it (world units).
    virtual float HitRadius() = 0;
    // Added to the frame from which a swing deals it damage (frames of 1/30 s).
    virtual float HitDelay() = 0;
    // The score its defeat is worth; hits raise it.
    virtual int32_t ScoreCounter() = 0;
    virtual void SetScoreCounter(int32_t value) = 0;

protected:
    ~EnemyOperations() = default;
};

class EnemyServices {
public:
    // A grunt's clash reaction voice 9 to 14, chosen by the playable character.
    virtual void ClashVoice(Actor* grunt, int32_t voice, bool flag) = 0;
    // Queues a money pickup that appears after its delay.
    virtual void RequestMoneyDrop(const Vec3& position, int32_t amount, int32_t kind, bool flag) = 0;
    // Counts the queued drops down by the frame's game time, spawns the due ones and drops finished requests.
    virtual void UpdateMoneyDrops() = 0;
    // Every queued drop ends, and with it every pickup it made (the stage changes).
    virtual void DeleteMoneyDrops() = 0;
    // The attack coordinator forgets actor when it is its current one (the actor unloads).
    virtual void ForgetAttacker(const Actor* actor) = 0;

protected:
    ~EnemyServices() = default;
};

EnemyServices& GetEnemyServices();
// Null puts back the services that do nothing.
void SetEnemyServices(EnemyServices* services);
// Installs the enemy framework's own: the grunt voices, the money drops and the attack coordinator.
void InstallEnemyServices();
