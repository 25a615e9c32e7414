// The shop commands of the event scripts: "CallShop" n starts room n's counter scene or menu on the current
// stage's gimmick (0 the clothing shop's talk start, 3 to 6 the motel room's menus of types 0 to 3) and
// "IsOpenShop" answers whether the current room's visit or menu runs. A room whose gimmick is not the current one is left alone; the command always
// reports success.
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/ShopRoomGimmick.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/system/script/ScriptCallContext.h"

namespace {

constexpr int32_t kShopRoom = 0;
constexpr int32_t kFirstMotelMenu = 3, kLastMotelMenu = 6;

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
    } else if (room >= kFirstMotelMenu && room <= kLastMotelMenu) {
        if (auto* motel = dynamic_cast<MotelRoomGimmick*>(CurrentStageGimmick))
            motel->OpenMenu(room - kFirstMotelMenu);
    }
    call.SetResultInt32(0);
    return true;
}

bool IsOpenShop(ScriptCallContext& call)
{
    const ShopRoomGimmick* shop = CurrentShopRoom();
    const auto* motel = dynamic_cast<const MotelRoomGimmick*>(CurrentStageGimmick);
    const bool open = (shop != nullptr && shop->VisitRunning()) || (motel != nullptr && motel->MenuOpen());
    call.SetResultInt32(open ? 1 : 0);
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
