#include "game2/system/main/AwaitedOwners.h"

namespace {

// Every work that builds these owners has landed; what is left stays on its default because no description of
// the game gives its owner. Each row is tagged [unspecified] and says what is missing: the value the entry
// would set or read, or the reader that would act on it. A row comes off once its owner is described and
// built.
constexpr AwaitedOwner kAwaited[] = {
    {"BikeParts.SetGauge", "[unspecified] no gauge takes the bike's value: the bike display reads the bike itself"},
    {"PlayerThinkParts.ResetChargeSlashChoice",
     "[unspecified] no remembered charge-slash choice exists to forget: the slash is read from the current motion"},
    {"PlayerThinkParts.IsRearStrikeAllowed", "[unspecified] no rule says when the rear strike is allowed"},
    {"PlayerThinkParts.EndGrappleObject", "[unspecified] nothing makes the global grapple object this would free"},
    {"PlayerThinkParts.SetBossGuardCounter",
     "[unspecified] which of a boss's counts takes the side step's value is not told"},
    {"PlayerThinkParts.PlayCounterSound", "[unspecified] no sound number is given for the counter"},
    {"PlayerThinkParts.ClearContinueMarker", "[unspecified] the stage's continue marker has no field or reader"},
    {"PlayerThinkParts.StartStatusTween",
     "[unspecified] the heads-up display keeps no status tween that takes the time given"},
    {"PlayerThinkParts.ClearBikeCameraPending", "[unspecified] no camera keeps a bike camera pending flag"},
    {"PlayerThinkParts.EndAwaitedEventMotion",
     "[unspecified] the event code keeps no record of an awaited event motion to end"},
    {"PlayerThinkParts.ReturnPlayerToManager",
     "[unspecified] the actor manager has no operation that takes back a held player"},
    {"PlayerThinkParts.IsMenuBlocked",
     "[unspecified] no global menu block or play-mode sub-mode is kept by the game flow"},
    {"PlayerThinkParts.IsBlockingObjectActive",
     "[unspecified] the heads-up display has no special object of kind 22 that could run"},
    {"PlayerThinkParts.IsHoldForbiddenByMainTask",
     "[unspecified] the main task's job states that forbid the hold are not listed"},
    {"PlayerThinkParts.FindLookRequest", "[unspecified] no actor has a way to ask to be looked at"},
    {"PlayerHitWorld.IsHitBlocked", "[unspecified] nothing sets a global hit block"},
    {"PlayerHitWorld.IsDeathBlocked", "[unspecified] nothing sets the game record's no-death marker"},
    {"PlayerHitWorld.MarkSurvived", "[unspecified] nothing reads the survived flag of the no-death marker"},
    {"PlayerHitWorld.MainTaskStatus", "[unspecified] the main task keeps no status value that counts a death"},
    {"PlayerHitWorld.IsBoundEffectOn", "[unspecified] no effect sets the binding effect's global flag"},
    {"PlayerHitWorld.TakeChargeInProgress",
     "[unspecified] the heads-up display keeps no battery-charge flag to take"},
    {"PlayerHitWorld.ClearChargeFlag", "[unspecified] the heads-up display keeps no battery-charge flag to clear"},
    {"PlayerHitWorld.ResetComboDisplay", "[unspecified] the heads-up display draws no combo counter to reset"},
    {"PlayerHitWorld.StartScreenShake",
     "[unspecified] nothing reads the screen shake's length, speed, amplitude and decay"},
    {"PlayerHitWorld.SetHitFlash", "[unspecified] nothing reads the hit flash's strength and two lengths"},
    {"PlayerHitWorld.StartPerfectGuardEffect",
     "[unspecified] nothing reads the perfect guard's effect flag and index"},
    {"PlayerHitWorld.StartDyingCamera",
     "[unspecified] no camera takes the death framing's two values (1 and 12)"},
    {"PlayerHitWorld.StopSecondCharacterSpecial",
     "[unspecified] no sound is named as the second character's special sound"},
    {"PlayerHitWorld.SpawnDownImpact",
     "[unspecified] no effect is named for the impact of a blow on a downed player"},
    {"PlayerCombatParts.StartChargeHoldSound", "[unspecified] no sound number is given for the charge-hold loop"},
    {"PlayerCombatParts.FreeCounterChargeEffect",
     "[unspecified] nothing makes the counter charge's global effect entry this would free"},
    {"PlayerCombatParts.SpawnAfterImages",
     "[unspecified] no effect is named for the third character's three after-images (sizes 8, 10, 10)"},
    {"PlayerCombatParts.ClearFinisherFraming", "[unspecified] the player camera keeps no finisher framing flag"},
    {"PlayerCombatParts.ClearPrompts", "[unspecified] nothing reads the pad's prompt words and flags"},
};

} // namespace

std::span<const AwaitedOwner> AwaitedOwners()
{
    return kAwaited;
}
