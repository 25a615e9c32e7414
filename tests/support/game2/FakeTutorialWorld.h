/*
 * Each query reads a public field and nothing changes by itself, so a test steps a lesson along by
 * editing fields between updates. Player health, target health, weapon charge and the charge
 * offset are written to the same fields their queries read, so the code under test sees its own
 * changes at once. The other setters and actions only leave a last value, a count or a list for
 * the test to check.
 */
#pragma once
// The tutorial window's world kept by the test, installed while it lives: a present player and display that
// are free, at full health, with a full weapon charge; a practice target; everything the lessons set is kept
// for the test to read.
#include <cstdint>
#include <vector>

#include "game2/ui/messages/TutorialWorld.h"

class FakeTutorialWorld final : public TutorialWorld {
public:
    FakeTutorialWorld() { SetTutorialWorld(this); }
    ~FakeTutorialWorld() { SetTutorialWorld(nullptr); }

    bool PlayerAndDisplayPresent() override { return present; }
    bool PauseMenuOpen() override { return pauseMenu; }
    bool GameInPlay() override { return inPlay; }
    bool MiniDemoBusy() override { return miniDemo; }

    float PlayerHealth() override { return health; }
    float PlayerMaxHealth() override { return maxHealth; }
    // Stored without clamping: 150 reads back as 150 even while maxHealth is 100.
    void SetPlayerHealth(float value) override { health = value; }
    bool PlayerTutorialReady() override { return ready; }
    // No query returns this to the lessons; the test reads the last value from the field.
    void SetPlayerHold(uint8_t value) override { hold = value; }
    void SetPlayerGymHolds(uint8_t value) override { gymHolds = value; }
    bool PlayerFinishing() override { return finishing; }
    bool PlayerEffectsOn() override { return effects; }
    bool PlayerBoundMotion() override { return bound; }
    bool PlayerFinishAttackMotion() override { return finishMotion; }
    bool PlayerGrabMotion() override { return grab; }
    bool PlayerThrowMotion() override { return throwing; }
    bool PlayerSpecialAttackMotion() override { return special; }
    float PlayerHitReactionTime() override { return hitReaction; }
    // True for one number at a time: with genericMotion 3 only n 3 matches, and the default -1
    // matches no n from 0 up.
    bool PlayerInGenericMotion(int32_t n) override { return genericMotion == n; }
    int32_t PlayerMotion() override { return motion; }
    int32_t PlayerGrabbedKind() override { return grabbedKind; }
    int32_t PlayerState() override { return state; }
    int32_t PlayerSubState() override { return subState; }
    int32_t WeaponCharge() override { return charge; }
    void SetWeaponCharge(int32_t value) override { charge = value; }
    float ChargeFactorOffset() override { return chargeOffset; }
    // Leaves chargeOverride alone, so a test wanting ChargeFactorOverridden to answer true has to
    // set that itself.
    void SetChargeFactorOffset(float value) override { chargeOffset = value; }
    bool ChargeFactorOverridden() override { return chargeOverride; }
    // Only counts. PlayerEffectsOn goes on answering from effects until the test clears it.
    void StopWeaponEffects() override { ++effectStops; }
    // Starts no motion: finishing and finishMotion stay as they were, and the test raises them to
    // play out the attack.
    void StartFinishingAttackOnTarget() override { ++finishingStarts; }
    // Keeps every value in order, repeats included, so a test can follow the gauge over time and
    // not just its end.
    void SetPlayerGauge(float value) override { gauges.push_back(value); }

    bool TargetExists() override { return targetExists; }
    float TargetHealth() override { return targetHealth; }
    float TargetMaxHealth() override { return targetMaxHealth; }
    // Bringing this to 0 does not make the target vanish; targetExists is separate.
    void SetTargetHealth(float value) override { targetHealth = value; }
    int32_t TargetMotion() override { return targetMotion; }

    int32_t CurrentActorKind() override { return currentKind; }
    void ClearCurrentActorTimer() override { ++timerClears; }
    int32_t GymCount() override { return gymCount; }
    int32_t SlotReelSpinPhase() override { return reelPhase; }

    void SetEventBit(int32_t bit) override { eventBits.push_back(bit); }
    // Calls are listed, not merged: bits 1 and then 2 for byte 4 give the entries {4, 1} and {4,
    // 2}, not one entry with 3.
    void SetProgressBits(int32_t byte, uint8_t bits) override { progressBits.push_back({byte, bits}); }

    bool present = true;
    bool pauseMenu = false;
    bool inPlay = true;
    bool miniDemo = false;
    float health = 100.0f;
    float maxHealth = 100.0f;
    bool ready = true;
    uint8_t hold = 0;
    uint8_t gymHolds = 0;
    bool finishing = false;
    bool effects = false;
    bool bound = false;
    bool finishMotion = false;
    bool grab = false;
    bool throwing = false;
    bool special = false;
    float hitReaction = 0.0f;
    int32_t genericMotion = -1;
    int32_t motion = 0;
    int32_t grabbedKind = -1;
    int32_t state = 0;
    int32_t subState = 0;
    int32_t charge = 1000;
    float chargeOffset = 0.25f;
    bool chargeOverride = false;
    int32_t effectStops = 0;
    int32_t finishingStarts = 0;
    std::vector<float> gauges;
    bool targetExists = true;
    float targetHealth = 100.0f;
    float targetMaxHealth = 100.0f;
    int32_t targetMotion = 0;
    int32_t currentKind = -1;
    int32_t timerClears = 0;
    int32_t gymCount = 0;
    int32_t reelPhase = 0;
    std::vector<int32_t> eventBits;
    struct Bits {
        int32_t byte;
        uint8_t bits;
    };
    std::vector<Bits> progressBits;
};
