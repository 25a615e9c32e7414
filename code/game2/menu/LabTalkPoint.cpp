/*
 * Picks the lab owner's conversation and times his motions around it. StateTalk starts the chosen
 * conversation and leaves a running one to the base; StateWaitTalkEnd adds the reaction pair. The
 * farewell depends on the blade flags RememberBlades stored at the start of the visit.
 */
#include "game2/menu/LabTalkPoint.h"

#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopWorld.h"
#include "game2/menu/WmMenuWorld.h"
#include "platform/crt/CrtRand.h"

LabTalkPoint::LabTalkPoint()
{
    SetName(kOwner);
    // Pairs 6 and 7 are not set here; the counter's coin flip picks from 1 to 5 and 8.
    motionPairs[0] = {0, 0};
    motionPairs[1] = {1, 2};
    motionPairs[2] = {2, 2};
    motionPairs[3] = {4, 5};
    motionPairs[4] = {6, 0};
    motionPairs[5] = {5, 8};
    motionPairs[8] = {3, 0};
}

void LabTalkPoint::RememberBlades()
{
    ShopWorld& shop = GetShopWorld();
    ownsBladeA = shop.LockerHas(kBladeA) ? 1 : 0;
    ownsBladeB = shop.LockerHas(kBladeB) ? 1 : 0;
}

const char* LabTalkPoint::ChooseLabel()
{
    if (talkKind == kLeaving) {
        ShopWorld& shop = GetShopWorld();
        // Each blade is compared by itself. Owning A at the start and both at the end leaves A
        // equal at 1 but B at 1 against 0, so the label is EXIT_01.
        const bool same = (shop.LockerHas(kBladeA) ? 1 : 0) == ownsBladeA && (shop.LockerHas(kBladeB) ? 1 : 0) == ownsBladeB;
        return same ? "ENTER_05" : "EXIT_01";
    }
    const bool late = GetWmMenuWorld().MainMissionIndex() >= kLateMission;
    if (!GetNpcTalkWorld().EventBit(kVisitedBit))
        return late ? "FIRST_ENTER_01" : "ENTER_04";
    if (late) {
        static constexpr const char* kLate[3] = {"ENTER_01", "ENTER_02", "ENTER_03"};
        return kLate[CrtRand() % 3];
    }
    // ENTER_02 is left to the late list: a draw of 7 gives ENTER_02 there (7 % 3 is 1) but
    // ENTER_03 here.
    return CrtRand() % 2 == 0 ? "ENTER_01" : "ENTER_03";
}

void LabTalkPoint::StateArrive()
{
    NpcTalkPoint::StateArrive();
    GetNpcTalkWorld().SetPlayerVisible(false);
}

void LabTalkPoint::StateTalk()
{
    if (talk == nullptr && (talkKind == kArriving || talkKind == kLeaving)) {
        NpcTalkWorld& world = GetNpcTalkWorld();
        // Read before the bit can be set below. While talk stays null the next call tries again
        // and may draw another label.
        const bool firstVisit = talkKind == kArriving && !world.EventBit(kVisitedBit);
        StartTalk(ChooseLabel());
        // Marked only once the greeting runs, so a window that could not open yet does not lose it.
        if (talk != nullptr && firstVisit)
            world.SetEventBit(kVisitedBit);
        return;
    }
    NpcTalkPoint::StateTalk();
}

void LabTalkPoint::StateWaitTalkEnd()
{
    NpcTalkPoint::StateWaitTalkEnd();
    if (timer.state != 5 || stepStarted != 0)
        return;
    if (motionQueue.actor != nullptr && !motionQueue.Finished())
        return;
    // Reached once per wait, because stepStarted is set right after, and only when the queued
    // motions have finished or the queue has no actor.
    PlayMotionPair(reactPair);
    stepStarted = 1;
}
