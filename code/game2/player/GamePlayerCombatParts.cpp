/*
 * Answers the combat control's questions from the player's own state and turns its effect requests
 * into calls on the blade auras, the blur record, the hit flash and the after-image task. Nothing
 * is stored in these objects; what changes lives in the player, its effects or the hit world. The
 * census rows at the end report, entry by entry, whether this implementation is the one at work.
 */
#include "game2/player/GamePlayerCombatParts.h"

#include "engine/core/ServiceCensus.h"
#include "game2/effect/EffectServices.h"
#include "game2/player/PlayerHitWorld.h"
#include "game2/player/SecondPlayer.h"
#include "game2/system/util/OwnEntry.h"

namespace {

constexpr float kEnderBlurStrength = 10.0f;
constexpr float kEnderBlurSize = 20.0f;
constexpr int32_t kEnderBlurTime = 2400;
constexpr float kEnderFlashStrength = 1.0f;
// Given to SetHitFlash for both of its last two arguments.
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
    // The cast picks out the second character; for another character the call does nothing.
    if (auto* second = dynamic_cast<SecondPlayer*>(&player))
        second->ClearAirFlags();
}

void GamePlayerCombatParts::ClearCharacterCounter(Player& player)
{
    player.counterCharge = 0;
}

bool GamePlayerCombatParts::IsCharacterSpecialRunning(Player& player)
{
    // The character is not tested here, so a caller gets the air motion answer for whichever
    // player it passes.
    return player.IsAirMotion();
}

void GamePlayerCombatParts::SetChargeEffects(Player& player, ChargeLook look)
{
    for (BladeAuraEffect* aura : player.bladeAuras) {
        // A slot may be empty, and the loop goes on because a later one can still hold an aura.
        if (aura == nullptr)
            continue;
        // Counter adds the charged look only and leaves shown and active as they were, so the loop
        // moves on before the On and Off part.
        if (look == ChargeLook::Counter) {
            aura->SetChargedLook(true);
            continue;
        }
        // On and Off set shown and active together, so after either call the two agree; the
        // charged look is not touched.
        const bool on = look == ChargeLook::On;
        aura->SetAuraShown(on);
        aura->SetAuraActive(on);
    }
}

void GamePlayerCombatParts::StartEnderFlash(Player& player)
{
    player.SetBlurRecord(kEnderBlurStrength, kEnderBlurSize, kEnderBlurTime, 1);
    // The flash goes through the installed hit world, so what it does depends on which one stands
    // there at the time of the call.
    GetPlayerHitWorld().SetHitFlash(kEnderFlashStrength, kEnderFlashLength, kEnderFlashLength);
}

void GamePlayerPinEffect::Release(Player& player)
{
    if (player.afterImage != nullptr)
        player.afterImage->StopDrawing();
}

namespace {

// One census row an entry: installed while this owner is and backs the entry with its own code.
bool GamePlayerCombatPartsInstalled()
{
    // The cast looks at the installed object's real type, so the rows turn false as soon as a
    // different implementation is installed.
    return dynamic_cast<GamePlayerCombatParts*>(&GetPlayerCombatParts()) != nullptr;
}

// Makes one plain function pointer per entry at compile time, so the table needs no hand-written
// check for each.
template <auto Entry>
constexpr bool (*OwnCombatEntry)() = &OwnEntryInstalled<GamePlayerCombatParts, Entry, &GamePlayerCombatPartsInstalled>;

// An entry this class does not override, such as SpawnAfterImages, yields a pointer to the base
// class's member even when named through this class, which sets it apart from an overridden one.
const CensusEntry g_combatEntryCensus[] = {
    {"PlayerCombatParts.IsCounterTarget", OwnCombatEntry<&GamePlayerCombatParts::IsCounterTarget>},
    {"PlayerCombatParts.LockOnPointMotion", OwnCombatEntry<&GamePlayerCombatParts::LockOnPointMotion>},
    {"PlayerCombatParts.ResetCharacterCombo", OwnCombatEntry<&GamePlayerCombatParts::ResetCharacterCombo>},
    {"PlayerCombatParts.ClearCharacterCounter", OwnCombatEntry<&GamePlayerCombatParts::ClearCharacterCounter>},
    {"PlayerCombatParts.IsCharacterSpecialRunning", OwnCombatEntry<&GamePlayerCombatParts::IsCharacterSpecialRunning>},
    {"PlayerCombatParts.SetChargeEffects", OwnCombatEntry<&GamePlayerCombatParts::SetChargeEffects>},
    {"PlayerCombatParts.StartChargeHoldSound", OwnCombatEntry<&GamePlayerCombatParts::StartChargeHoldSound>},
    {"PlayerCombatParts.FreeCounterChargeEffect", OwnCombatEntry<&GamePlayerCombatParts::FreeCounterChargeEffect>},
    {"PlayerCombatParts.SpawnAfterImages", OwnCombatEntry<&GamePlayerCombatParts::SpawnAfterImages>},
    {"PlayerCombatParts.ClearFinisherFraming", OwnCombatEntry<&GamePlayerCombatParts::ClearFinisherFraming>},
    {"PlayerCombatParts.ClearPrompts", OwnCombatEntry<&GamePlayerCombatParts::ClearPrompts>},
    {"PlayerCombatParts.StartEnderFlash", OwnCombatEntry<&GamePlayerCombatParts::StartEnderFlash>},
};

} // namespace
