/*
 * Holds a constant table of service seams that stay on their defaults for now, and hands it out as
 * a read-only view. Each row pairs a seam's name with the reason it has no owner yet. The start-up
 * hook in GameMain.cpp passes the table to CensusLines once the services are installed and writes
 * the lines that come back to the log. The rows are plain text: nothing here installs or calls a
 * seam.
 */
#include "game2/system/main/AwaitedOwners.h"

namespace {

// The seams the program leaves on their defaults, each with what it lacks for an owner: the value the entry
// would set or read, or the reader that would act on it. A row comes off once the program has that owner and
// installs it.
constexpr AwaitedOwner kAwaited[] = {
    {"BikeParts.SetGauge", "no gauge takes the bike's value: the bike display reads the bike itself"},
    {"PlayerThinkParts.ResetChargeSlashChoice",
     "no remembered charge-slash choice exists to forget: the slash is read from the current motion"},
    {"PlayerThinkParts.IsRearStrikeAllowed",
     "nothing in the game decides when the rear strike is allowed, so it never is"},
    {"PlayerThinkParts.EndGrappleObject", "nothing makes the global grapple object this would free"},
    {"PlayerThinkParts.SetBossGuardCounter", "no count of a boss is named to take the side step's value"},
    {"PlayerThinkParts.PlayCounterSound", "no sound is named for the counter"},
    {"PlayerThinkParts.ClearContinueMarker", "the stage's continue marker has no field or reader"},
    {"PlayerThinkParts.StartStatusTween", "the heads-up display keeps no status tween that takes the time given"},
    {"PlayerThinkParts.ClearBikeCameraPending", "no camera keeps a bike camera pending flag"},
    {"PlayerThinkParts.EndAwaitedEventMotion", "the event code keeps no record of an awaited event motion to end"},
    {"PlayerThinkParts.ReturnPlayerToManager", "the actor manager has no operation that takes back a held player"},
    {"PlayerThinkParts.IsMenuBlocked", "no global menu block or play-mode sub-mode is kept by the game flow"},
    {"PlayerThinkParts.IsBlockingObjectActive", "the heads-up display has no special object of kind 22 that could run"},
    {"PlayerThinkParts.IsHoldForbiddenByMainTask", "the main task names no job state that forbids the hold"},
    {"PlayerThinkParts.FindLookRequest", "no actor has a way to ask to be looked at"},
    {"PlayerHitWorld.IsHitBlocked", "nothing sets a global hit block"},
    {"PlayerHitWorld.IsDeathBlocked", "nothing sets the game record's no-death marker"},
    {"PlayerHitWorld.MarkSurvived", "nothing reads the survived flag of the no-death marker"},
    {"PlayerHitWorld.MainTaskStatus", "the main task keeps no status value that counts a death"},
    {"PlayerHitWorld.IsBoundEffectOn", "no effect sets the binding effect's global flag"},
    {"PlayerHitWorld.TakeChargeInProgress", "the heads-up display keeps no battery-charge flag to take"},
    {"PlayerHitWorld.ClearChargeFlag", "the heads-up display keeps no battery-charge flag to clear"},
    {"PlayerHitWorld.ResetComboDisplay", "the heads-up display draws no combo counter to reset"},
    {"PlayerHitWorld.StartScreenShake", "nothing reads the screen shake's length, speed, amplitude and decay"},
    {"PlayerHitWorld.SetHitFlash", "nothing reads the hit flash's strength and two lengths"},
    {"PlayerHitWorld.StartPerfectGuardEffect", "nothing reads the perfect guard's effect flag and index"},
    {"PlayerHitWorld.StartDyingCamera", "no camera takes the death framing's two values (1 and 12)"},
    {"PlayerHitWorld.StopSecondCharacterSpecial", "no sound is named as the second character's special sound"},
    {"PlayerHitWorld.SpawnDownImpact", "no effect is named for the impact of a blow on a downed player"},
    {"PlayerCombatParts.StartChargeHoldSound", "no sound is named for the charge-hold loop"},
    {"PlayerCombatParts.FreeCounterChargeEffect",
     "nothing makes the counter charge's global effect entry this would free"},
    {"PlayerCombatParts.SpawnAfterImages",
     "no effect is named for the third character's three after-images (sizes 8, 10, 10)"},
    {"PlayerCombatParts.ClearFinisherFraming", "the player camera keeps no finisher framing flag"},
    {"PlayerCombatParts.ClearPrompts", "nothing reads the pad's prompt words and flags"},
};

} // namespace

// Gives the table by view: the caller gets a pointer and a length, and neither owns nor frees the
// rows. The elements are const, so a caller can read but not change them. As the table is constant
// data that needs no set-up at run time, the call may come at any moment of the start-up and from
// any thread.
std::span<const AwaitedOwner> AwaitedOwners()
{
    // The span takes its length from the array's type, so a row added or removed above needs no
    // count changed here. It stays valid after the return because kAwaited has static storage; a
    // table built as a local of this function would leave the caller with a dangling pointer.
    return kAwaited;
}
