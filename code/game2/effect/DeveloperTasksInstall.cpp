/*
 * Fills in the create function of BrennTest's registry record, touching no other field.
 */
#include "game2/effect/DeveloperTasksInstall.h"

#include "game2/effect/BrennTest.h"
#include "game2/system/task/TaskRegistry.h"

void InstallDeveloperTasks()
{
    TaskRegistry[BrennTest::kClassIndex].create = &BrennTest::Create;
}
