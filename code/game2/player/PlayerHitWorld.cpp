#include "game2/player/PlayerHitWorld.h"

#include "engine/core/ServiceCensus.h"
#include "game2/system/util/ServiceSlot.h"

namespace {

// A plain game in play: nothing blocks or marks anything, and the main task runs normally.
class PlainPlayerHitWorld final : public PlayerHitWorld {
public:
    bool IsHitBlocked() override { return false; }
    bool IsDamageOff() override { return false; }
    bool IsDeathBlocked() override { return false; }
    void MarkSurvived() override {}
    int32_t MainTaskStatus() override { return -1; }
    bool IsSlotReelBonusActive(int32_t) override { return false; }
    bool IsBoundEffectOn() override { return false; }
    bool TakeChargeInProgress() override { return false; }
    void ClearChargeFlag() override {}
    void ResetComboDisplay() override {}
    void StartScreenShake(int32_t, float, float, float) override {}
    void SetHitFlash(float, float, float) override {}
    void StartPerfectGuardEffect() override {}
    void StartDyingCamera(float) override {}
    void FadeMusic(float, float, int32_t) override {}
    void StopStageMusic() override {}
    void StopSecondCharacterSpecial(Player&) override {}
    void ResetThirdCharacterSpecial(Player&) override {}
    void SpawnDownImpact(const Vec3&, float) override {}
    void SpawnSlashGuard(const Vec3&, float, float) override {}
    void SpawnHitStreak(const Vec3&, const Vec3&, uint32_t, int32_t, int32_t, float) override {}
    void SpawnPointSpark(const Vec3&, float, float, float) override {}
    void SpawnBlowDamage(const Vec3&, const Vec3&, int32_t) override {}
    Task* CreateDamageOverlay(Actor&, Model*, int32_t, uint32_t) override { return nullptr; }
};

constinit ServiceSlot<PlayerHitWorld, PlainPlayerHitWorld> g_slot;
const CensusEntry g_census("PlayerHitWorld", [] { return g_slot.Installed(); });

} // namespace

PlayerHitWorld& GetPlayerHitWorld()
{
    return g_slot.Get();
}

void SetPlayerHitWorld(PlayerHitWorld* world)
{
    g_slot.Set(world);
}
