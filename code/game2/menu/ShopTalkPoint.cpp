/*
 * Lays the shop's own conduct over the base talk point's states: arriving and greeting run the
 * base step first and then hide or place the player, while talking picks the conversation here and
 * leaves its running to the base.
 */
#include "game2/menu/ShopTalkPoint.h"

#include "game2/menu/NpcTalkWorld.h"
#include "game2/menu/ShopWorld.h"

ShopTalkPoint::ShopTalkPoint()
{
    SetName(kClerk);
    motionPairs[0] = {0, 0};
    motionPairs[1] = {1, 2};
    motionPairs[8] = {0, 0};
}

void ShopTalkPoint::StateArrive()
{
    NpcTalkPoint::StateArrive();
    GetNpcTalkWorld().SetPlayerVisible(false);
}

void ShopTalkPoint::StateGreet()
{
    NpcTalkPoint::StateGreet();
    GetShopWorld().WarpPlayer(kGreetSpot, kGroundOffset);
}

void ShopTalkPoint::StateTalk()
{
    if (talk == nullptr && talkKind != kNoTalk) {
        NpcTalkWorld& world = GetNpcTalkWorld();
        if (talkKind == kArriving) {
            if (!world.EventBit(kFirstVisitBit)) {
                // Marked only once the greeting runs, so a window that could not open yet is not lost.
                StartTalk(kFirstEnter);
                if (talk != nullptr)
                    world.SetEventBit(kFirstVisitBit);
            } else {
                StartTalk(kEnter);
            }
        } else if (talkKind == kLeaving) {
            StartTalk(kExit);
        }
        // The base step takes over on a later call, once talk is set. If the conversation did not
        // start, talk is still null and the choice is made again.
        return;
    }
    NpcTalkPoint::StateTalk();
}
