#pragma once
// What the player's combat action control asks of the combat code that other work builds: the target
// searches, the second and third characters' own combo state, and the charge effects,
// sounds and camera the controller starts. Until an owner installs its own (SetPlayerCombatParts), every
// search finds nothing, every question answers "no" and every action does nothing. Main thread only.
#include <cstdint>

class Actor;
class Player;

enum class ChargeLook : int32_t { Off, On, Counter };

class PlayerCombatParts {
public:
    // --- targets ---
    // The enemy stands where a charged slash turns into a counter step.
    virtual bool IsCounterTarget(Player& player, Actor& enemy) = 0;
    // The motion the lock-on point recorded when the player last locked; -1 none.
    virtual int32_t LockOnPointMotion(Player& player) = 0;

    // --- the other characters ---
    // The second character's combo state reset with the player's.
    virtual void ResetCharacterCombo(Player& player) = 0;
    // The second character's guard counter ends.
    virtual void ClearCharacterCounter(Player& player) = 0;
    virtual bool IsCharacterSpecialRunning(Player& player) = 0;

    // --- charge effects, sounds and camera ---
    virtual void SetChargeEffects(Player& player, ChargeLook look) = 0;
    // The looping charge-hold sound at the player (its pitch ramps from 0.5 to 2.0 over 12000).
    // Its handle is the player's first charge sound (chargeSounds[0]), which the player stops itself.
    virtual void StartChargeHoldSound(Player& player) = 0;
    // The counter charge's global effect entry freed.
    virtual void FreeCounterChargeEffect(Player& player) = 0;
    virtual void SpawnAfterImages(Player& player) = 0;
    virtual void ClearFinisherFraming(Player& player) = 0;
    // The pad's four prompt words and prompt index and the two global prompt flags.
    virtual void ClearPrompts(Player& player) = 0;
    // The hit-flash globals and the player's slow-motion record of a heavy combo ender.
    virtual void StartEnderFlash(Player& player) = 0;

protected:
    ~PlayerCombatParts() = default;
};

// The parts of a game without the other combat code: no targets, no answers, no actions. An owner that
// backs only some entries derives from it, so the entries still waiting for their owners keep these.
class NoPlayerCombatParts : public PlayerCombatParts {
public:
    constexpr NoPlayerCombatParts() = default;

    bool IsCounterTarget(Player&, Actor&) override { return false; }
    int32_t LockOnPointMotion(Player&) override { return -1; }
    void ResetCharacterCombo(Player&) override {}
    void ClearCharacterCounter(Player&) override {}
    bool IsCharacterSpecialRunning(Player&) override { return false; }
    void SetChargeEffects(Player&, ChargeLook) override {}
    void StartChargeHoldSound(Player&) override {}
    void FreeCounterChargeEffect(Player&) override {}
    void SpawnAfterImages(Player&) override {}
    void ClearFinisherFraming(Player&) override {}
    void ClearPrompts(Player&) override {}
    void StartEnderFlash(Player&) override {}
};

PlayerCombatParts& GetPlayerCombatParts();
// Null puts back NoPlayerCombatParts.
void SetPlayerCombatParts(PlayerCombatParts* parts);
