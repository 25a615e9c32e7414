// The shop commands of the event scripts: "CallShop" n starts room n's counter scene or menu on the current
// stage's gimmick (0 the clothing shop's talk start) and "IsOpenShop" answers whether the current room's
// visit or menu runs. A room whose gimmick is not the current one is left alone; the command always
// reports success.
#include "game2/menu/ShopRoomGimmick.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptCallContext.h"

namespace {

constexpr int32_t kShopRoom = 0;

ShopRoomGimmick* CurrentShopRoom()
{
    return dynamic_cast<ShopRoomGimmick*>(CurrentStageGimmick);
}

bool CallShop(ScriptCallContext& call)
{
    const int32_t room = call.ArgInt32(0);
    if (room == kShopRoom) {
        if (ShopRoomGimmick* shop = CurrentShopRoom())
            shop->StartTalk();
    }
    call.SetResultInt32(0);
    return true;
}

bool IsOpenShop(ScriptCallContext& call)
{
    const ShopRoomGimmick* shop = CurrentShopRoom();
    call.SetResultInt32(shop != nullptr && shop->VisitRunning() ? 1 : 0);
    return true;
}

constexpr uint8_t kShopRoomArgs[] = {kScriptInt32};

constexpr ScriptCommandInfo kShopCommandRows[] = {
    {kScriptInt32, 1, "CallShop", kShopRoomArgs, CallShop},
    {kScriptInt32, 0, "IsOpenShop", nullptr, IsOpenShop},
};

} // namespace

ScriptCommandRows ScriptShopCommands()
{
    return kShopCommandRows;
}
