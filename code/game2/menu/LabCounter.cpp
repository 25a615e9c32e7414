/*
 * Plays a visit as two talk point scenes with the menu between them. StartArriving sets up the
 * greeting; Update waits for the stepper's done mark, then puts in the next handler and asks the
 * timer for the next state. In both scenes talkKind and the pairs are set before Activate.
 */
#include "game2/menu/LabCounter.h"

#include "game2/menu/CounterWorld.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/ui/InterfaceFlags.h"
#include "platform/crt/CrtRand.h"

int32_t LabCounter::AfterGreeting(NpcTalkPoint* talkPoint, WmMenuManager* menu, bool)
{
    // Gives -1 until the talk point reaches state 8, the end of an arrival scene.
    if (talkPoint == nullptr || talkPoint->State() != 8)
        return -1;
    return menu == nullptr ? 2 : 0;
}

int32_t LabCounter::AfterFarewell(NpcTalkPoint* talkPoint, WmMenuManager*, bool)
{
    if (talkPoint == nullptr || talkPoint->State() != 9)
        return -1;
    talkPoint->ReleaseTalkCamera();
    return 1;
}

void LabCounter::ChoosePairs()
{
    // One draw decides all three pairs, so a scene never mixes the two sets: a draw of 7 gives 3,
    // 5, 4 and a draw of 8 gives 1, 2, 8.
    const bool second = CrtRand() % 2 == 1;
    talkPoint.greetPair = second ? 3 : 1;
    talkPoint.reactPair = second ? 5 : 2;
    talkPoint.farewellPair = second ? 4 : 8;
}

bool LabCounter::StartArriving()
{
    if (stepper.handler != nullptr)
        return false;
    timer.Request(kArrival, 0.0f, 0.0f);
    stepper.SetHandler(AfterGreeting, &talkPoint);
    stepper.openMenu = stepper.closeMenu = stepper.finished = 0;
    CounterWorld& world = GetCounterWorld();
    world.CloseHud();
    world.SetBattleMode(false);
    GetNpcTalkWorld().SetPlayerVisible(false);
    // Must come before the menu can change the locker, since the farewell compares the locker with
    // this snapshot.
    talkPoint.RememberBlades();
    talkPoint.talkKind = NpcTalkPoint::kArriving;
    ChoosePairs();
    talkPoint.Activate();
    return true;
}

void LabCounter::Update(WmMenuManager* menu)
{
    stepper.Step(menu);
    timer.Advance();
    if (stepper.stepDone == 0)
        return;
    switch (timer.state) {
    case kArrival:
        stepper.SetHandler(TalkSteps::RunMenu, &talkPoint);
        timer.Request(kInMenu, 0.0f, 0.0f);
        break;
    case kInMenu:
        stepper.SetHandler(AfterFarewell, &talkPoint);
        GetNpcTalkWorld().SetPlayerVisible(false);
        talkPoint.talkKind = NpcTalkPoint::kLeaving;
        ChoosePairs();
        talkPoint.Activate();
        timer.Request(kLeaving, 0.0f, 0.0f);
        break;
    case kLeaving: {
        if (stepper.handler == nullptr)
            break;
        stepper.Clear();
        timer.Request(kIdle, 0.0f, 0.0f);
        GetNpcTalkWorld().SetPlayerVisible(true);
        CounterWorld& world = GetCounterWorld();
        // Battle mode returns here only when weaponChangeShow holds the reset value; otherwise the
        // flag stays as the visit left it.
        if (InterfaceFlags::weaponChangeShow == InterfaceFlags::kWeaponChangeReset)
            world.SetBattleMode(true);
        world.ClearTalkSceneFlag();
        world.ResetCameraMode();
        break;
    }
    default:
        break;
    }
}
