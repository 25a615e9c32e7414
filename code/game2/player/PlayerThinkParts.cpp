#include "game2/player/PlayerThinkParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/player/Player.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// Nothing of the later code yet: no answers, and the shows and switches end at once so the player is
// never held in them.
class NoPlayerThinkParts final : public PlayerThinkParts {
public:
    bool CanLockOn(Player&) override { return false; }
    void ResetChargeSlashChoice(Player&) override {}
    bool HasHitWindowStarted(Player&) override { return false; }
    bool IsRearStrikeAllowed(Player&) override { return false; }
    bool IsWaveBonusReady(Player&) override { return false; }
    void EndGrappleObject(Player&) override {}
    void OnEventHold(Player&, bool) override {}
    void RunBoundStep(Player&) override {}
    void SetBossGuardCounter(Actor&, int32_t) override {}
    void PlayCounterSound(Player&) override {}
    bool IsShowHeldByFade(Player&) override { return false; }
    void TakeSlotReelBonus(Player&) override {}
    void EndBladeBoundEffects(Player&) override {}
    void StopCombatBladeEffects(Player&) override {}
    bool IsBladeSwitchBlocked(Player&) override { return false; }
    bool IsBladeSwitchPending(Player&) override { return false; }
    void ShowBladeSelector(Player&, int32_t) override {}
    void ShowChargeGauge(Player&, bool) override {}
    void StartChargeEffects(Player&) override {}
    void PlayChargeLoopSound(Player&, int32_t, float) override {}
    void StrikeBladeSpark(Player&, const Vec3&) override {}
    void SpawnElectricBolt(Player& player) override { player.SpawnElectricBolt(); }
    void StopStunEffects(Player&) override {}
    void ClearContinueMarker(Player&) override {}
    void StartStatusTween(Player&, int32_t) override {}
    void RestoreAfterRevival(Player&) override {}
    bool IsBikeMountRequested(Player&) override { return false; }
    void ClearBikeCameraPending(Player&) override {}
    void EndAwaitedEventMotion(Player&) override {}
    void ReturnPlayerToManager(Player&) override {}
    bool IsMenuOpen(Player&) override { return false; }
    void OpenMenu(Player&) override {}
    bool IsMenuBlocked(Player&) override { return false; }
    bool IsBlockingObjectActive(Player&) override { return false; }
    bool IsHoldForbiddenByMainTask(Player&) override { return false; }
    bool IsMissionEventRunning(Player&) override { return false; }
    bool IsHeadLookAllowed(Player&) override { return false; }
    Actor* FindLookRequest(Player&) override { return nullptr; }
    void SetHeadLook(Player&, const Vec3*) override {}
    int32_t StartLoopSound(Player&, int32_t) override { return -1; }
    int32_t CurrentMusic(Player&) override { return -1; }
    void SetSoundPitch(int32_t, float) override {}
};

constinit ServiceSlot<PlayerThinkParts, NoPlayerThinkParts> g_slot;
const CensusEntry g_census("PlayerThinkParts", [] { return g_slot.Installed(); });

} // namespace

PlayerThinkParts& GetPlayerThinkParts()
{
    return g_slot.Get();
}

void SetPlayerThinkParts(PlayerThinkParts* parts)
{
    g_slot.Set(parts);
}
