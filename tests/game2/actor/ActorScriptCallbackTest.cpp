// The actor's script callback: which script hears it, with which arguments, and when nothing starts.
#include <gtest/gtest.h>

#include <memory>

#include "game2/stage/StageManager.h"
#include "game2/system/script/ScriptRuntimeFixture.h"
#include "support/game2/RecordingActor.h"

namespace {

// Calls an actor's script callback against small assembled scripts that copy their three arguments
// into globals, so a test learns from the globals which script ran and what it was given. Each
// listener owns a separate block of three globals, preset to 99, and a block still at 99 shows
// that its script heard nothing. The script ids are set by hand before each call, and a started
// callback writes its globals only once its script is stepped.
class ActorScriptCallback : public ScriptRuntimeTest {
protected:
    void SetUp() override
    {
        ScriptRuntimeTest::SetUp();
        savedMainScript = MainScriptId;
        StageManager::GetInstance();
        actor = std::make_unique<RecordingActor>("A", 5);
    }
    void TearDown() override
    {
        // Undoes SetUp in exact reverse order: the actor goes while the stage manager and the
        // script runtime still stand, and the global main script id gets its old value back for
        // later tests.
        actor.reset();
        StageManager::GetInstance().Teardown();
        MainScriptId = savedMainScript;
        ScriptRuntimeTest::TearDown();
    }

    // Heard(x, c, a): globals base, base + 1 and base + 2 take the three arguments.
    ScriptInstance* Listener(int32_t base)
    {
        ScriptAssembler a;
        ScriptCode& c = a.AddFunction("Heard", I, {I, I, I}).code;
        for (int32_t i = 0; i < 3; ++i)
            c.Var(I, 1, uint16_t(base + i)).Var(I, 3, uint16_t(i)).Op(kAssign).EndStatement();
        c.Return();
        // No test passes 99 as an argument, so it cannot be mistaken for a value that Heard wrote.
        for (int32_t i = 0; i < 3; ++i)
            ScriptGlobalVars.Set<int32_t>(base + i, 99);
        return Loaded(a);
    }
    static void Run(ScriptInstance* script)
    {
        script->Step();
        script->Step();
    }

    int32_t savedMainScript = 0;
    std::unique_ptr<RecordingActor> actor;
};

TEST_F(ActorScriptCallback, TheStageOrTheMainScriptRunsTheCallbackWithItsArguments)
{
    ScriptInstance* stage = Listener(40);
    ScriptInstance* main = Listener(50);
    StageManager::GetInstance().eventScriptId = stage->Id();
    MainScriptId = main->Id();
    actor->scriptCallback = "Heard";

    // The last argument picks the script, true for the stage's and false for the main one. Heard
    // receives -1, 5, 7 here and -1, 2, -1 from the second call, so x is -1 both times.
    EXPECT_NE(actor->CallScriptCallback(7, false, 5, true), nullptr);
    Run(stage);
    Run(main);
    EXPECT_EQ(Global(40), -1);
    EXPECT_EQ(Global(41), 5);
    EXPECT_EQ(Global(42), 7);
    EXPECT_EQ(Global(50), 99) << "the main script hears nothing of a stage-script call";

    EXPECT_NE(actor->CallScriptCallback(7, true, 2, false), nullptr);
    Run(main);
    EXPECT_EQ(Global(50), -1);
    EXPECT_EQ(Global(51), 2);
    EXPECT_EQ(Global(52), -1) << "without a, its place holds -1";
}

TEST_F(ActorScriptCallback, NothingStartsWithoutACallbackOrItsScript)
{
    // The stage script is loaded and set from the start, so in the first call only the empty
    // callback name can be what stops it.
    ScriptInstance* stage = Listener(40);
    StageManager::GetInstance().eventScriptId = stage->Id();
    MainScriptId = 0;
    EXPECT_EQ(actor->CallScriptCallback(1, false, 1, true), nullptr) << "no callback name";
    actor->scriptCallback = "Heard";
    EXPECT_EQ(actor->CallScriptCallback(1, false, 1, false), nullptr) << "no main script";
    StageManager::GetInstance().eventScriptId = 0;
    EXPECT_EQ(actor->CallScriptCallback(1, false, 1, true), nullptr) << "no stage script";
    // The listener is still loaded though its id was zeroed, so stepping it would reveal a call
    // that had been queued in spite of the null result.
    Run(stage);
    EXPECT_EQ(Global(40), 99);
}

} // namespace
