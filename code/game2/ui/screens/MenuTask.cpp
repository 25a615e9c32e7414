/*
 * Turns a script's request number into a call on the current stage's room object. CallShop is
 * static and works without a live task: it casts the room to the class the number stands for and
 * starts its talk or menu, so a null or different room gives false. The task itself only holds its
 * place in the registry; its pointer is set by Create and cleared by OnKill, after which Create
 * makes a new one.
 */
#include "game2/ui/screens/MenuTask.h"

#include "game2/menu/CounterWorld.h"
#include "game2/menu/GymGimmick.h"
#include "game2/menu/MotelRoomGimmick.h"
#include "game2/menu/ShopRoomGimmick.h"
#include "game2/menu/TalkRoomGimmick.h"
#include "game2/stage/StageObject.h"
#include "game2/system/task/TaskRegistry.h"

namespace {

MenuTask* g_menuTask = nullptr;

Task* CreateMenuTaskEntry()
{
    return MenuTask::Create();
}

// The current stage's room when it is of the class the kind names; null otherwise.
template <typename Room>
Room* CurrentRoom()
{
    return dynamic_cast<Room*>(CurrentStageGimmick);
}

} // namespace

MenuTask::MenuTask() : Task(kRegistryEntry) {}

MenuTask* MenuTask::Create()
{
    if (g_menuTask == nullptr)
        g_menuTask = new MenuTask();
    return g_menuTask;
}

MenuTask* MenuTask::Instance()
{
    return g_menuTask;
}

void MenuTask::OnKill()
{
    if (g_menuTask == this)
        g_menuTask = nullptr;
}

bool MenuTask::CallShop(int32_t kind)
{
    switch (kind) {
    case 0:
        // Battle mode is switched off only after the running check, so a refused visit leaves the
        // counter world as it was.
        if (ShopRoomGimmick* shop = CurrentRoom<ShopRoomGimmick>(); shop != nullptr && !shop->VisitRunning()) {
            GetCounterWorld().SetBattleMode(false);
            return shop->StartTalk();
        }
        return false;
    case 1:
        if (TalkRoomGimmick* lab = CurrentRoom<TalkRoomGimmick>())
            return lab->StartTalk();
        return false;
    case 2:
        if (GymGimmick* gym = CurrentRoom<GymGimmick>())
            return gym->StartTalk();
        return false;
    case 3:
    case 4:
    case 5:
    case 6:
        if (MotelRoomGimmick* motel = CurrentRoom<MotelRoomGimmick>(); motel != nullptr && !motel->MenuOpen()) {
            // Kinds 3 to 6 become menu numbers 0 to 3: kind 5 opens menu 2.
            motel->OpenMenu(kind - 3);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void InstallMenuTask()
{
    TaskRegistry[MenuTask::kRegistryEntry].create = CreateMenuTaskEntry;
}
