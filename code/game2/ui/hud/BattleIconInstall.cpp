/*
 * Connects the battle icon to the task registry and to the interface services' icon maker; both
 * routes end in BattleIconTask::Create.
 */
#include "game2/ui/hud/BattleIconInstall.h"

#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/InterfaceServices.h"
#include "game2/ui/hud/BattleIconTask.h"
#include "game2/ui/hud/BattleIconTextures.h"

namespace {

// A separate wrapper from MakeIcon because function pointers with different return types do not
// convert into each other.
Task* CreateIconTask()
{
    return BattleIconTask::Create();
}

BattleIcon* MakeIcon()
{
    return BattleIconTask::Create();
}

} // namespace

void InstallBattleIcons()
{
    TaskRegistry[BattleIconTask::kClassIndex].loadRequest = BattleIconTextures::LoadRequest;
    TaskRegistry[BattleIconTask::kClassIndex].loadPoll = BattleIconTextures::LoadPoll;
    TaskRegistry[BattleIconTask::kClassIndex].create = CreateIconTask;
    SetBattleIconMaker(MakeIcon);
}
