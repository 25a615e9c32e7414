// The actor manager's share of the player-status display: what it shows, and what it closes for events.
#include "game2/system/DaRidiziVude.h"
#include "game2/system/actors/ActorManager.h"

namespace {

constexpr int32_t kNoElementExcepted = 12;
constexpr int32_t kMiniMapElement = 3;
constexpr int32_t kStatusElement = 1;

} // namespace

void ActorManager::CloseHudForEvent()
{
    if (player != nullptr)
        player->SetDisplayEnable(0);
    enemyActionFlag = 0.0f;
    if (hud != nullptr)
        hud->SetAllElementsShown(0, kNoElementExcepted);
}

void ActorManager::SetHudEnabled(uint8_t flag)
{
    if (player != nullptr)
        player->SetDisplayEnable(flag);
}

// With a player present, the flag and the player's enable byte change together, so the next
// UpdateHudVisibility finds no mismatch and leaves hudShown as it is.
void ActorManager::SetStatusDisplayOff(bool off)
{
    flags = off ? flags | kStatusDisplayOff : flags & ~kStatusDisplayOff;
    SetHudEnabled(off ? 0 : 1);
}

void ActorManager::SetAllHudElements(int32_t flag)
{
    if (hud != nullptr)
        hud->SetAllElementsShown(flag, kNoElementExcepted);
}

void ActorManager::UpdateHudVisibility()
{
    if (player == nullptr)
        return;
    const bool enabled = player->DisplayEnable() != 0;
    // The flag remembers the enable state seen last, so each branch runs once per change. Turning
    // on sets hudShown to 0, which lets the status open below; turning off sets it to 1, which
    // keeps it from opening.
    if (enabled && (flags & kStatusDisplayOff) != 0) {
        flags &= ~kStatusDisplayOff;
        hudShown = 0;
    } else if (!enabled && (flags & kStatusDisplayOff) == 0) {
        flags |= kStatusDisplayOff;
        hudShown = 1;
    }
    // Tested only here so that the flag and hudShown follow the player even while there is no
    // display.
    if (hud == nullptr)
        return;

    int32_t partState = 0;
    bool partHolds = false;
    const bool hasPart = DaRidiziVude::demo != nullptr && DaRidiziVude::demo->CurrentPart(&partState, &partHolds);
    // A part in state 13 that does not hold leaves the display free; a part in state 9 blocks it
    // whatever partHolds says.
    const bool cutSceneHolds = hasPart && (partHolds || partState != 13);
    uint8_t displayBlock = 0;
    const bool miniDemoRuns = MiniDemoRuns(&displayBlock);
    const bool endRequest = ActorPortSet.flow != nullptr && ActorPortSet.flow->DeathMatchEndRequest();

    if (enabled && !cutSceneHolds && !miniDemoRuns && player->SlowByte() == 0 && hudShown == 0 &&
        player->BattleByte() != 0 && !endRequest) {
        hud->ShowPlayerStatus();
        hudShown = 1;
    }
    // Clearing hudShown lets the status open again later. It cannot reopen in this same pass,
    // because either cause also fails the opening test above.
    if (((hasPart && partState == 9) || (miniDemoRuns && displayBlock != 0)) && hudShown == 1) {
        hud->SetAllElementsShown(1, kNoElementExcepted);
        hudShown = 0;
    }
    if (hud->IsAnyMainElementShown() && hudShown == 0)
        hudShown = 1;
    UpdateBoundMotionElements();
}

void ActorManager::UpdateBoundMotionElements()
{
    if (DaRidiziVude::stageManager == nullptr)
        return;
    const int32_t stage = DaRidiziVude::stageManager->StageId();
    // The player and hud are used unchecked from here on; UpdateHudVisibility returns before this
    // call when either is null.
    if ((stage != 55 && stage != 60) || (flags & kStatusDisplayOff) != 0 || hud->IsLocked())
        return;
    if (player->IsBoundMotion()) {
        hud->SetElementShown(kMiniMapElement, 0);
        hud->SetElementShown(kStatusElement, 0);
        return;
    }
    const auto mayReturn = [this](int32_t element) {
        return !hud->IsElementShown(element) && hud->InStage() != 0 && hud->State() >= 3;
    };
    if (mayReturn(kMiniMapElement)) {
        // A fade still above 0 is left to run down instead of being set back to 10 on each pass.
        if (hud->IconFlash() != 0)
            hud->StartMiniMapIconFlash();
        else if (hud->MiniMapFade() <= 0)
            hud->SetMiniMapFade(10);
        hud->SetState(5);
    }
    if (mayReturn(kStatusElement)) {
        hud->OpenElement1();
        hud->SetState(5);
    }
}
