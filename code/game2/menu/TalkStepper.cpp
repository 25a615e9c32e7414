/*
 * Turns the answer of the current step handler into flags that the owning room reads after Step.
 * The handlers wait with -1 until the talk point or the menu reaches the state they look for; the
 * owner then installs the next handler and makes or deletes the menu.
 */
#include "game2/menu/TalkStepper.h"

#include "game2/menu/NpcTalkPoint.h"
#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/WmMenuManager.h"

namespace TalkSteps {

int32_t AfterArrival(NpcTalkPoint* talkPoint, WmMenuManager*, bool skip)
{
    if (talkPoint == nullptr || talkPoint->State() != 8)
        return -1;
    // The skip leaves before the camera and the player's visibility are touched.
    if (skip)
        return 0;
    talkPoint->ReleaseTalkCamera();
    GetNpcTalkWorld().SetPlayerVisible(true);
    return 2;
}

int32_t RunMenu(NpcTalkPoint*, WmMenuManager* menu, bool)
{
    if (menu == nullptr)
        return -1;
    menu->Update();
    // Tested right after the update, so a menu that ends in this frame is reported in the same
    // frame.
    return menu->IsRunning() ? -1 : 3;
}

int32_t AfterLeaving(NpcTalkPoint* talkPoint, WmMenuManager*, bool)
{
    if (talkPoint == nullptr || talkPoint->State() != 9)
        return -1;
    GetNpcTalkWorld().SetPlayerVisible(true);
    talkPoint->ReleaseTalkCamera();
    return 1;
}

} // namespace TalkSteps

void TalkStepper::SetHandler(TalkStepHandler next, NpcTalkPoint* point)
{
    if (next == handler)
        return;
    handler = next;
    talkPoint = point;
    // Open and close requests outlive the swap, so an owner may change handlers first and serve
    // them afterwards.
    stepDone = 0;
}

void TalkStepper::Clear()
{
    handler = nullptr;
    talkPoint = nullptr;
    stepDone = openMenu = closeMenu = finished = 0;
}

void TalkStepper::Step(WmMenuManager* menu)
{
    if (handler != nullptr) {
        const int32_t answer = handler(talkPoint, menu, skip != 0);
        bool openedNow = false, closedNow = false;
        if (answer >= 0 && answer <= 3)
            stepDone = 1;
        if (answer == 1)
            finished = 1;
        if (answer == 2 && menu == nullptr) {
            openMenu = 1;
            openedNow = true;
        }
        if (answer == 3 && menu != nullptr) {
            closeMenu = 1;
            closedNow = true;
        }
        if (menu == nullptr && !closedNow)
            closeMenu = 0;
        if (menu != nullptr && !openedNow)
            openMenu = 0;
    }
    // Updated after the handler, which therefore sees the state left by the previous frame.
    if (talkPoint != nullptr)
        talkPoint->Update();
}
