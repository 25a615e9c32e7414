#include "game2/system/main/AwaitedOwners.h"

namespace {

// By the work that builds each owner; a letter alone names work not yet filed, by the area of the game it belongs to:
// [A] the main task's records, [C] the game flow and actor manager, [D] models and the save menu,
// [G] enemies, [H] body dynamics, [I] effects, [K] the in-game interface and front screens, [M] side missions.
constexpr AwaitedOwner kAwaited[] = {
    {"BikeParts.SetGauge", "[K] a gauge that takes the bike's value; the bike display reads the bike itself"},
    {"PlayerThinkParts.ResetChargeSlashChoice", "[C] the combat code: the charge slash is read from the current motion, no remembered choice is built"},
    {"PlayerThinkParts.IsRearStrikeAllowed", "[C] the combat code: no rule for the rear strike's permission is described"},
    {"PlayerThinkParts.EndGrappleObject", "[C] the actor manager's grapple object, which nothing makes yet"},
    {"PlayerThinkParts.SetBossGuardCounter", "[G] bosses: which of a boss's counts takes the side step's value is not told"},
    {"PlayerThinkParts.PlayCounterSound", "[C] the combat code: no sound is named for the counter"},
    {"PlayerThinkParts.ShowBladeSelector", "[K] the heads-up display's blade selector icons and panel"},
    {"PlayerThinkParts.IsBladeSwitchBlocked", "[K] the heads-up display's blade selector, which blocks a switch"},
    {"PlayerThinkParts.IsBladeSwitchPending", "[K] the heads-up display's blade selector, which holds a pending switch"},
    {"PlayerThinkParts.ClearContinueMarker", "[C] the stage's continue marker"},
    {"PlayerThinkParts.StartStatusTween", "[K] the heads-up display's status tween"},
    {"PlayerThinkParts.ClearBikeCameraPending", "[C] the bike camera's pending flag, which no camera keeps"},
    {"PlayerThinkParts.EndAwaitedEventMotion", "[C] the event code's awaited event motion"},
    {"PlayerThinkParts.ReturnPlayerToManager", "[C] the actor manager's taking back of a held player"},
    {"PlayerThinkParts.IsMenuBlocked", "[C] the game flow's global menu block and the play mode's sub-mode"},
    {"PlayerThinkParts.IsBlockingObjectActive", "[K] the heads-up display's special object of kind 22"},
    {"PlayerThinkParts.IsHoldForbiddenByMainTask", "[A] the main task's job states that forbid the hold"},
    {"PlayerThinkParts.FindLookRequest", "[C] the actors that ask to be looked at"},
    {"PlayerHitWorld.IsHitBlocked", "[C] the game flow's global hit block"},
    {"PlayerHitWorld.IsDeathBlocked", "[C] the game flow's no-death marker"},
    {"PlayerHitWorld.MarkSurvived", "[C] the game flow's no-death marker and its survived flag"},
    {"PlayerHitWorld.MainTaskStatus", "[A] the main task's status value"},
    {"PlayerHitWorld.IsBoundEffectOn", "[I] the binding effect's global flag"},
    {"PlayerHitWorld.TakeChargeInProgress", "[K] the heads-up display's battery-charge flag"},
    {"PlayerHitWorld.ClearChargeFlag", "[K] the heads-up display's battery-charge flag"},
    {"PlayerHitWorld.ResetComboDisplay", "[K] the heads-up display's combo counter"},
    {"PlayerHitWorld.StartScreenShake", "[I] the screen-shake globals and what reads them"},
    {"PlayerHitWorld.SetHitFlash", "[I] the hit-flash globals and what reads them"},
    {"PlayerHitWorld.StartPerfectGuardEffect", "[I] the perfect guard's global effect"},
    {"PlayerHitWorld.StartDyingCamera", "[C] the close camera's distance tween and the camera's death framing"},
    {"PlayerHitWorld.StopSecondCharacterSpecial", "[C] the second character's special sound, which nothing names or plays yet"},
    {"PlayerHitWorld.SpawnDownImpact", "[I] the impact effect of a blow on a downed player"},
    {"PlayerCombatParts.StartChargeHoldSound", "[C] the combat code: no sound is named for the charge-hold loop"},
    {"PlayerCombatParts.FreeCounterChargeEffect", "[I] the counter charge's global effect entry, which nothing takes yet"},
    {"PlayerCombatParts.SpawnAfterImages", "[I] the third character's after-image effect"},
    {"PlayerCombatParts.ClearFinisherFraming", "[C] the camera's finisher framing flag, which the player camera does not keep"},
    {"PlayerCombatParts.ClearPrompts", "[K] the pad's prompt words and flags, which nothing reads yet"},
};

} // namespace

std::span<const AwaitedOwner> AwaitedOwners()
{
    return kAwaited;
}
