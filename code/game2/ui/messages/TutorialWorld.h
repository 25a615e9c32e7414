#pragma once
// What the tutorial window's lessons read and change of the player, the practice target, the actor manager
// and the progress record. CurrentTutorialWorld answers the program's own view of those objects, or the
// world a test installed. While an object does not exist its queries answer a neutral value (false, 0, -1)
// and changes to it are dropped. Sounds, the music option and the message lock go through the message
// windows' world. Main thread only.
#include <cstdint>

class TutorialWorld {
public:
    // --- the game around the window ---
    // A player and a heads-up display exist.
    virtual bool PlayerAndDisplayPresent() = 0;
    // The heads-up display holds a pause menu.
    virtual bool PauseMenuOpen() = 0;
    // The game flow runs a stage in play with the stage quiet and no transition busy.
    virtual bool GameInPlay() = 0;
    // A mini-demo runs or every element of one reports active.
    virtual bool MiniDemoBusy() = 0;

    // --- the player ---
    virtual float PlayerHealth() = 0;
    virtual float PlayerMaxHealth() = 0;
    virtual void SetPlayerHealth(float health) = 0;
    virtual bool PlayerTutorialReady() = 0;
    virtual void SetPlayerHold(uint8_t hold) = 0;
    virtual void SetPlayerGymHolds(uint8_t hold) = 0;
    virtual bool PlayerFinishing() = 0;
    virtual bool PlayerEffectsOn() = 0;
    virtual bool PlayerBoundMotion() = 0;
    virtual bool PlayerFinishAttackMotion() = 0;
    virtual bool PlayerGrabMotion() = 0;
    virtual bool PlayerThrowMotion() = 0;
    virtual bool PlayerSpecialAttackMotion() = 0;
    virtual float PlayerHitReactionTime() = 0;
    // The current motion is generic motion n of the player's motion set.
    virtual bool PlayerInGenericMotion(int32_t n) = 0;
    // The current motion number as played; -1 without a player.
    virtual int32_t PlayerMotion() = 0;
    // The kind of the actor the player holds grabbed; -1 when none.
    virtual int32_t PlayerGrabbedKind() = 0;
    virtual int32_t PlayerState() = 0;
    virtual int32_t PlayerSubState() = 0;
    // The charge of the current weapon.
    virtual int32_t WeaponCharge() = 0;
    virtual void SetWeaponCharge(int32_t charge) = 0;
    // The offset of the weapon-charge factor (charge changes scale by 1 + offset), and whether the actor
    // manager overrides that factor.
    virtual float ChargeFactorOffset() = 0;
    virtual void SetChargeFactorOffset(float offset) = 0;
    virtual bool ChargeFactorOverridden() = 0;
    virtual void StopWeaponEffects() = 0;
    // The player's finishing attack on the practice target.
    virtual void StartFinishingAttackOnTarget() = 0;
    virtual void SetPlayerGauge(float value) = 0;

    // --- the practice target (common object 0) ---
    virtual bool TargetExists() = 0;
    virtual float TargetHealth() = 0;
    virtual float TargetMaxHealth() = 0;
    virtual void SetTargetHealth(float health) = 0;
    virtual int32_t TargetMotion() = 0;

    // --- the actor manager and the display ---
    // The kind of the actor the actor manager names current; -1 when none.
    virtual int32_t CurrentActorKind() = 0;
    // Clears the enemy timer of that current actor.
    virtual void ClearCurrentActorTimer() = 0;
    virtual int32_t GymCount() = 0;
    // The spin phase of the display's slot reel (negative while it slides out); 0 without one.
    virtual int32_t SlotReelSpinPhase() = 0;

    // --- the progress record ---
    virtual void SetEventBit(int32_t bit) = 0;
    // Sets bits of one byte of the record.
    virtual void SetProgressBits(int32_t byte, uint8_t bits) = 0;

protected:
    ~TutorialWorld() = default;
};

TutorialWorld& CurrentTutorialWorld();
// A test's world in place of the program's; null puts the program's back.
void SetTutorialWorld(TutorialWorld* world);
