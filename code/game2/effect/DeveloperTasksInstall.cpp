#include "game2/effect/DeveloperTasksInstall.h"

#include "game2/debug/bench/RTest.h"
#include "game2/effect/BrennTest.h"
#include "game2/system/task/TaskRegistry.h"

void InstallDeveloperTasks()
{
    TaskRegistry[BrennTest::kClassIndex].create = &BrennTest::Create;
    TaskRegistry[RTest::kClassIndex].create = &RTest::Create;
}
