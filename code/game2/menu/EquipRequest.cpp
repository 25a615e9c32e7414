/*
 * Tries the equip again on each Update until it settles, and takes an idle timer as settled too.
 */
#include "game2/menu/EquipRequest.h"

#include "game2/menu/ShopWorld.h"

void EquipRequest::Start(uint32_t next)
{
    code = int32_t(next);
    done = 0;
    timer.Request(kEquipping, 0.0f, kEquipFrames);
}

void EquipRequest::Update()
{
    timer.Advance();
    if (timer.state == kIdle) {
        done = 1;
        return;
    }
    if (done != 0)
        return;
    ShopWorld& world = GetShopWorld();
    // Equip may refuse a piece already worn, so the slot is asked as well.
    if (world.Equip(uint32_t(code)) || world.WornInSlotOf(uint32_t(code)) == code) {
        done = 1;
        timer.Request(kIdle, 0.0f, 0.0f);
    }
}
