/*
 * Checks the pointers and the handle before calling End, so a stale task is never called.
 */
#include "game2/system/script/MissionResultEnd.h"

bool EndMissionResult(HudMissionResult* hud)
{
    if (hud == nullptr || hud->task == nullptr || !hud->handle.IsValid())
        return false;
    if (hud->task->End() != 1)
        return false;
    hud->task = nullptr;
    return true;
}
