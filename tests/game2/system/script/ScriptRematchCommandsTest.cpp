// The boss-rematch commands as a rematch stage's script calls them: the rematch mode, the fight's start on
// the live rematch screen, the poll until the fight runs, the clock's stop and the end request; without the
// screen or the MAIN task each answers 0 and changes nothing.
#include "../flow/MainTaskFixture.h"
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"

namespace {

class ScriptRematchCommands : public MainTaskFixtureOver<ScriptRuntimeTest> {
protected:
    ScriptCommandCall call;
};

TEST_F(ScriptRematchCommands, TheScriptStartsPollsAndStopsTheFightOnTheLiveRematchScreen)
{
    const int32_t rematch = int32_t(FrontScreen::Rematch);
    EXPECT_EQ(call.Int("TestDeathMatch", "I"), 0);
    main->deathMatchMode = 1;
    EXPECT_EQ(call.Int("TestDeathMatch", "I"), 1);

    EXPECT_EQ(call.Int("StartDeathMatchTime", "I"), 0);
    EXPECT_EQ(call.Int("StopDeathMatchTime", "I"), 0);
    EXPECT_EQ(ports.trace.Count("rematch-intro"), 0) << "no rematch screen";
    EXPECT_EQ(ports.trace.Count("rematch-timer-stop"), 0);

    ports.frontScreens.exists[rematch] = true;
    EXPECT_EQ(call.Int("StartDeathMatchTime", "I"), 0);
    EXPECT_EQ(ports.trace.Count("rematch-intro"), 1);
    for (const auto& [flow, answer] : {std::pair{2, 0}, std::pair{3, 1}, std::pair{4, 0}}) {
        ports.frontScreens.results[rematch] = flow;
        EXPECT_EQ(call.Int("TestDeathMatchStart", "I"), answer) << flow;
    }
    EXPECT_EQ(call.Int("StopDeathMatchTime", "I"), 0);
    EXPECT_EQ(ports.trace.Count("rematch-timer-stop"), 1);
    EXPECT_EQ(call.Int("SetDeathMatchEndRequest", "I"), 0);
    EXPECT_EQ(main->deathMatchEndRequest, 1);
}

TEST_F(ScriptRematchCommands, WithoutTheMainTaskEachAnswersZero)
{
    ports.frontScreens.exists[int32_t(FrontScreen::Rematch)] = true;
    ports.frontScreens.results[int32_t(FrontScreen::Rematch)] = 3;
    main->deathMatchMode = 1;
    YbGameTask* kept = MainTask::current;
    MainTask::current = nullptr;
    for (const char* name :
         {"TestDeathMatch", "StartDeathMatchTime", "TestDeathMatchStart", "StopDeathMatchTime", "SetDeathMatchEndRequest"})
        EXPECT_EQ(call.Int(name, "I"), 0) << name;
    MainTask::current = kept;
    EXPECT_EQ(ports.trace.Count("rematch-intro"), 0);
    EXPECT_EQ(main->deathMatchEndRequest, 0);
}

} // namespace
