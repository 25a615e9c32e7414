#include "game2/player/GamePlayerCombatParts.h"

#include "game2/effect/EffectServices.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/player/SecondPlayer.h"

namespace {

constexpr float kEnderBlurStrength = 10.0f;
constexpr float kEnderBlurSize = 20.0f;
constexpr int32_t kEnderBlurTime = 2400;
constexpr float kEnderFlashStrength = 1.0f;
constexpr float kEnderFlashLength = 0.2f;

} // namespace

bool GamePlayerCombatParts::IsCounterTarget(Player& player, Actor& enemy)
{
    return player.IsAttackableGrunt(&enemy);
}

int32_t GamePlayerCombatParts::LockOnPointMotion(Player& player)
{
    return player.lockOnPoint.knockback.lastHitId;
}

void GamePlayerCombatParts::ResetCharacterCombo(Player& player)
{
    if (auto* second = dynamic_cast<SecondPlayer*>(&player))
        second->ClearAirFlags();
}

void GamePlayerCombatParts::ClearCharacterCounter(Player& player)
{
    player.counterCharge = 0;
}

bool GamePlayerCombatParts::IsCharacterSpecialRunning(Player& player)
{
    return player.IsAirMotion();
}

void GamePlayerCombatParts::SetChargeEffects(Player& player, ChargeLook look)
{
    for (BladeAuraEffect* aura : player.bladeAuras) {
        if (aura == nullptr)
            continue;
        if (look == ChargeLook::Counter) {
            aura->SetChargedLook(true);
            continue;
        }
        const bool on = look == ChargeLook::On;
        aura->SetAuraShown(on);
        aura->SetAuraActive(on);
    }
}

void GamePlayerCombatParts::StartEnderFlash(Player& player)
{
    player.SetBlurRecord(kEnderBlurStrength, kEnderBlurSize, kEnderBlurTime, 1);
    GetPlayerHitWorld().SetHitFlash(kEnderFlashStrength, kEnderFlashLength, kEnderFlashLength);
}

void GamePlayerPinEffect::Release(Player& player)
{
    if (player.afterImage != nullptr)
        player.afterImage->StopDrawing();
}
