// The title screen's choices (30 to 33): a new game back through the boot check, a continue, the boss
// rematch, or quitting the game.
#include "engine/app/MainLoop.h"
#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameFlowSteps.h"
#include "game2/system/flow/MainActorsPort.h"
#include "game2/system/flow/MainHudPort.h"
#include "game2/system/flow/MainPlayerPort.h"
#include "game2/system/flow/MainPorts.h"

namespace GameFlowSteps {
namespace {

// RunTitleChoice acts on these results; another value, such as 0 or 4, leaves the step at 31, so
// the screen is asked again on the next run.
enum TitleResult : int32_t { kTitleNewGame = 1, kTitleContinue = 2, kTitleRematch = 3, kTitleQuit = 5 };

// The player holds the gauge cap and the HUD gets it pushed, so each path that may change the cap
// calls this afterwards.
void GiveHudGaugeCap(MainPlayerPort& player)
{
    if (MainHudPort* hud = MainPortSet.hud)
        hud->SetGaugeCap(player.GaugeCap());
}

// A new game starts with a fresh, hidden player and a closed HUD.
void FreshPlayerForNewGame()
{
    MainActorsPort* actors = MainPortSet.actors;
    MainPlayerPort* player = LivePlayer();
    if (actors == nullptr || !actors->Exists() || player == nullptr)
        return;
    actors->ClearCarriedPlayerState();
    actors->SetFreshPlayer(true);
    player->ClearHudEnable();
    if (MainHudPort* hud = MainPortSet.hud)
        hud->CloseAllElements();
    player->SetVisible(false);
    StopPlayerBladeHum();
    player->ClearGaugeBase();
    // Comes after ClearGaugeBase, so the HUD gets the cap as it stands after the clear.
    GiveHudGaugeCap(*player);
}

void RunTitleChoice(YbGameTask& main, int32_t result)
{
    MainPlayerPort* player = LivePlayer();
    switch (result) {
    case kTitleNewGame:
        // Until the equipment is ready the step stays 31: the actor manager is stepped and the
        // choice is read again on the next run.
        if (player == nullptr || !player->IsEquipmentReady()) {
            A();
            return;
        }
        main.newGameFromOpening = 1;
        PlaneFade(true, kFadeTime);
        FreshPlayerForNewGame();
        main.savePointRequest[3] = 0;
        main.entryKind = YbGameTask::kEntryNew;
        main.step = 6;
        return;
    case kTitleContinue:
        if (player != nullptr)
            player->ResetForEntry();
        PlaneFade(true, kFadeTime);
        // The new game and the rematch write 0 here; a continue is the one choice that writes 1.
        main.savePointRequest[3] = 1;
        main.step = 32;
        return;
    case kTitleRematch:
        PlaneFade(true, kFadeTime);
        main.savePointRequest[3] = 0;
        // Step 33 reads this mode once the fade is over, to tell the rematch from a continue, as
        // both go through step 32.
        main.deathMatchMode = 1;
        // The carried state is applied before the cap is read for the HUD.
        if (MainActorsPort* actors = MainPortSet.actors)
            actors->ApplyCarriedPlayerState();
        if (player != nullptr)
            GiveHudGaugeCap(*player);
        main.step = 32;
        return;
    case kTitleQuit:
        if (MainLoop* loop = MainLoop::Instance())
            loop->SetFlags(kMainLoopQuit);
        return;
    default:
        return;
    }
}

} // namespace

// Step 30 creates the screen, 31 waits for a choice, 32 for the fade to black, and 33 for the
// actors and the player. A waiting step still answers true, since the step belongs to this group.
bool RunTitleStep(YbGameTask& main)
{
    FrontScreensPort* screens = MainPortSet.frontScreens;
    switch (main.step) {
    case 30:
        // A failed creation leaves the step at 30, so it is tried again on the next run.
        if (screens != nullptr && screens->Create(FrontScreen::Title)) {
            main.transitionsEnabled = 1;
            PlaneFade(false, kFadeTime);
            SetPlaneValue(0);
            main.step = 31;
        }
        return true;
    case 31:
        if (screens != nullptr && screens->Exists(FrontScreen::Title))
            RunTitleChoice(main, screens->Result(FrontScreen::Title));
        return true;
    case 32:
        if (PlaneDone())
            main.step = 33;
        return true;
    case 33: {
        // Stepped before the checks below, so a setup that finishes in this step is seen in the
        // same run.
        A();
        MainActorsPort* actors = MainPortSet.actors;
        MainPlayerPort* player = LivePlayer();
        if (actors == nullptr || actors->SetupState() != 2 || player == nullptr || !player->IsReady())
            return true;
        // The title screen is kept until the plane is black and the player is ready, so its
        // removal is not seen.
        if (screens != nullptr && screens->Exists(FrontScreen::Title))
            screens->Kill(FrontScreen::Title);
        if (main.deathMatchMode == 0) {
            main.step = 39;
            return true;
        }
        // The plane is still black from the fade of step 32 and has to be cleared for the rematch
        // screen to show.
        PlaneAtOnce(false);
        if (screens != nullptr)
            screens->Create(FrontScreen::Rematch);
        player->PrepareForFight();
        main.step = 34;
        return true;
    }
    default:
        return false;
    }
}

} // namespace GameFlowSteps
