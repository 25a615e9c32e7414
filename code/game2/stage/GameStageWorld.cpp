/*
 * Answers with the current event's sound group from the MAIN task's table, checking the sign
 * before the index is cast to unsigned.
 */
#include "game2/stage/GameStageWorld.h"

#include "game2/system/flow/YbGameTask.h"

int32_t GameStageWorld::EventSoundGroup()
{
    const YbGameTask* main = MainTask::current;
    if (main == nullptr || main->currentEvent < 0 || size_t(main->currentEvent) >= main->eventSoundGroups.size())
        return -1;
    return main->eventSoundGroups[size_t(main->currentEvent)];
}

void InstallGameStageWorld()
{
    static GameStageWorld world;
    SetStageWorld(&world);
}
