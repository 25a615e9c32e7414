// The shop commands of the event scripts: "CallShop" n opens room n's counter scene or menu through the
// menu opener (0 to 6; any other n is ignored) and "IsOpenShop" answers whether the current room's visit
// or menu runs. A room whose gimmick is not the current one is left alone; the command always reports
// success.
#include "game2/menu/GymGimmick.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/ShopRoomGimmick.h"
#include "game2/menu/TalkRoomGimmick.h"
#include "game2/system/script/ScriptCallContext.h"
#include "game2/system/script/ScriptCommandTable.h"
#include "game2/ui/screens/MenuTask.h"

namespace {

bool CallShop(ScriptCallContext& call)
{
    const int32_t kind = call.ArgInt32(0);
    if (kind >= 0 && kind < MenuTask::kKinds)
        MenuTask::CallShop(kind);
    call.SetResultInt32(0);
    return true;
}

bool RoomVisitRunning()
{
    if (const auto* shop = dynamic_cast<const ShopRoomGimmick*>(CurrentStageGimmick))
        return shop->VisitRunning();
    if (const auto* lab = dynamic_cast<const TalkRoomGimmick*>(CurrentStageGimmick))
        return lab->VisitRunning();
    if (const auto* gym = dynamic_cast<const GymGimmick*>(CurrentStageGimmick))
        return gym->VisitRunning();
    if (const auto* motel = dynamic_cast<const MotelRoomGimmick*>(CurrentStageGimmick))
        return motel->MenuOpen();
    return false;
}

bool IsOpenShop(ScriptCallContext& call)
{
    call.SetResultInt32(RoomVisitRunning() ? 1 : 0);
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
