// The boss-rematch commands: a rematch stage's script asks whether the rematch runs, starts the fight's
// countdown on the rematch screen, waits until the fight runs, stops the clock and asks the game flow to end
// the fight. The screen is reached through the MAIN task's screens port; without the MAIN task or the
// screen each command does nothing and answers 0.
#include "game2/system/flow/FrontScreensPort.h"
#include "game2/system/flow/GameFlow.h"
#include "game2/system/flow/MainPorts.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/script/ScriptCommandTable.h"

namespace {

using namespace script_args;

bool RematchAnswer(ScriptCallContext& call, int32_t value)
{
    call.SetResultInt32(value);
    return true;
}

// The port while a rematch screen lives, else null.
FrontScreensPort* LiveRematch()
{
    FrontScreensPort* screens = MainTask::current != nullptr ? MainPortSet.frontScreens : nullptr;
    return screens != nullptr && screens->Exists(FrontScreen::Rematch) ? screens : nullptr;
}

bool TestDeathMatch(ScriptCallContext& call)
{
    const YbGameTask* main = MainTask::current;
    return RematchAnswer(call, main != nullptr ? main->deathMatchMode : 0);
}

bool StartDeathMatchTime(ScriptCallContext& call)
{
    if (FrontScreensPort* screens = LiveRematch())
        screens->RematchStartIntro();
    return RematchAnswer(call, 0);
}

bool TestDeathMatchStart(ScriptCallContext& call)
{
    return RematchAnswer(call, MainTask::current != nullptr && IsRematchScreenInFight() ? 1 : 0);
}

bool StopDeathMatchTime(ScriptCallContext& call)
{
    if (FrontScreensPort* screens = LiveRematch())
        screens->RematchStopTimer();
    return RematchAnswer(call, 0);
}

bool SetDeathMatchEndRequest(ScriptCallContext& call)
{
    if (YbGameTask* main = MainTask::current)
        main->deathMatchEndRequest = 1;
    return RematchAnswer(call, 0);
}

constexpr ScriptCommandInfo kRematchRows[] = {
    {I, 0, "TestDeathMatch", nullptr, TestDeathMatch},
    {I, 0, "StartDeathMatchTime", nullptr, StartDeathMatchTime},
    {I, 0, "TestDeathMatchStart", nullptr, TestDeathMatchStart},
    {I, 0, "StopDeathMatchTime", nullptr, StopDeathMatchTime},
    {I, 0, "SetDeathMatchEndRequest", nullptr, SetDeathMatchEndRequest},
};

} // namespace

ScriptCommandRows ScriptRematchCommands()
{
    return kRematchRows;
}
