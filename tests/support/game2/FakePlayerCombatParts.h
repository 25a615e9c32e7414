#pragma once
// The combat code the player's action control calls, as tests set it: every action written to a trace by
// its operation name (with its whole-number arguments), every question answered from the field named
// after it. Installs itself while it lives.
#include <string>

#include "game2/player/PlayerCombatParts.h"
#include "support/CallTrace.h"

class FakePlayerCombatParts final : public PlayerCombatParts {
public:
    explicit FakePlayerCombatParts(CallTrace& calls) : trace(calls) { SetPlayerCombatParts(this); }
    ~FakePlayerCombatParts() { SetPlayerCombatParts(nullptr); }
    FakePlayerCombatParts(const FakePlayerCombatParts&) = delete;
    FakePlayerCombatParts& operator=(const FakePlayerCombatParts&) = delete;

    bool IsCounterTarget(Player&, Actor&) override { return isCounterTarget; }
    int32_t LockOnPointMotion(Player&) override { return -1; }
    void ResetCharacterCombo(Player&) override { trace.Add("ResetCharacterCombo"); }
    void ClearCharacterCounter(Player&) override { trace.Add("ClearCharacterCounter"); }
    bool IsCharacterSpecialRunning(Player&) override { return false; }
    void SetChargeEffects(Player&, ChargeLook look) override
    {
        trace.Add("SetChargeEffects " + std::to_string(int(look)));
    }
    void StartChargeHoldSound(Player&) override { trace.Add("StartChargeHoldSound"); }
    void FreeCounterChargeEffect(Player&) override { trace.Add("FreeCounterChargeEffect"); }
    void SpawnAfterImages(Player&) override { trace.Add("SpawnAfterImages"); }
    void ClearFinisherFraming(Player&) override { trace.Add("ClearFinisherFraming"); }
    void ClearPrompts(Player&) override { trace.Add("ClearPrompts"); }
    void StartEnderFlash(Player&) override { trace.Add("StartEnderFlash"); }

    bool isCounterTarget = false;

private:
    CallTrace& trace;
};
