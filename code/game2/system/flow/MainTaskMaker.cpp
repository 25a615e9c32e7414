/*
 * Makes the MAIN task and copies its mode, cue hold, movie cover and flow step out on request,
 * leaving status untouched without a task.
 */
#include "game2/system/flow/MainTaskMaker.h"

#include "game2/system/flow/YbGameTask.h"

Task* MainTaskMaker::CreateMainTask()
{
    return CreateYbGameTask();
}

bool MainTaskMaker::Status(MainTaskStatus* status)
{
    const YbGameTask* main = MainTask::current;
    if (main == nullptr)
        return false;
    status->mode = main->mode;
    status->actorCueHold = main->actorCueHold;
    status->movieCovering = main->movieCovering;
    status->flowStep = main->step;
    return true;
}
