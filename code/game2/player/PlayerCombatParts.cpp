#include "game2/player/PlayerCombatParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// Nothing of the other combat code yet: no targets.
class NoPlayerCombatParts final : public PlayerCombatParts {
public:
    bool IsCounterTarget(Player&, Actor&) override { return false; }
    int32_t LockOnPointMotion(Player&) override { return -1; }
    void ResolveClash(Player&) override {}
    void ResetCharacterCombo(Player&) override {}
    void ClearCharacterCounter(Player&) override {}
    bool IsCharacterSpecialRunning(Player&) override { return false; }
    void SetChargeEffects(Player&, ChargeLook) override {}
    void StartChargeHoldSound(Player&) override {}
    void StopChargeHoldSound(Player&) override {}
    void FreeCounterChargeEffect(Player&) override {}
    void SpawnAfterImages(Player&) override {}
    void MoveCloseCamera(Player&, float, int32_t) override {}
    void ReturnCloseCamera(Player&, int32_t) override {}
    void ClearFinisherFraming(Player&) override {}
    void ClearPrompts(Player&) override {}
    void StartEnderFlash(Player&) override {}
};

constinit ServiceSlot<PlayerCombatParts, NoPlayerCombatParts> g_slot;
const CensusEntry g_census("PlayerCombatParts", [] { return g_slot.Installed(); });

} // namespace

PlayerCombatParts& GetPlayerCombatParts()
{
    return g_slot.Get();
}

void SetPlayerCombatParts(PlayerCombatParts* parts)
{
    g_slot.Set(parts);
}
