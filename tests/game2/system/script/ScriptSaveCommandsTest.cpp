// The saving commands as scripts call them around a save point: the request of the save-point scene,
// which records the stage's save point once, the end mode, the polls of the scene's progress, the resume
// and the last save's request; without the MAIN task each answers 0 and changes nothing.
#include "../flow/MainTaskFixture.h"
#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"

namespace {

using Record = GameProgressRecord;

class ScriptSaveCommands : public MainTaskFixtureOver<ScriptRuntimeTest> {
protected:
    uint16_t SavePointBits() { return Progress().Get<uint16_t>(Record::kSavePointBits); }

    ScriptCommandCall call;
};

TEST_F(ScriptSaveCommands, ASavePointRequestsTheSceneAndRecordsItsStageOnce)
{
    ports.stage.stageNumber = 18;
    EXPECT_EQ(call.Int("TestSaveProcessEnd", "I"), 1) << "nothing requested yet";
    EXPECT_EQ(call.Int("CallSaveProcess", "I"), 0);
    EXPECT_EQ(main->savePointRequest[0], 1);
    EXPECT_EQ(main->savePointRequest[1], 0);
    EXPECT_EQ(SavePointBits(), 4) << "stage 18's save point";
    EXPECT_EQ(call.Int("TestSaveProcessEnd", "I"), 0);
    EXPECT_EQ(call.Int("CallSaveProcess", "I"), 0);
    EXPECT_EQ(SavePointBits(), 4) << "a second visit changes nothing";

    EXPECT_EQ(call.Int("TestSaveProcessStart", "I"), 0);
    main->step = 74;
    EXPECT_EQ(call.Int("TestSaveProcessStart", "I"), 1);
    EXPECT_EQ(call.Int("TestSaveProcessReadyEnd", "I"), 0);
    main->savePointRequest[2] = 1;
    EXPECT_EQ(call.Int("TestSaveProcessReadyEnd", "I"), 1);
    EXPECT_EQ(call.Int("ResumeEndProcess", "I"), 0);
    EXPECT_EQ(main->resumeAfterSave, 1);
}

TEST_F(ScriptSaveCommands, TheEndModeAndTheLastSaveAreRequestsOfTheirOwn)
{
    ports.stage.stageNumber = 62;
    EXPECT_EQ(call.Int("CallSaveEndProcess", "I"), 0);
    EXPECT_EQ(main->savePointRequest[0], 1);
    EXPECT_EQ(main->savePointRequest[1], 1);
    EXPECT_EQ(SavePointBits(), 0) << "only the save point's own call records a visit";
    EXPECT_EQ(call.Int("RequestLastSave", "I"), 0);
    EXPECT_EQ(main->lastSaveRequest, 1);
}

TEST_F(ScriptSaveCommands, WithoutTheMainTaskEachAnswersZero)
{
    YbGameTask* kept = MainTask::current;
    MainTask::current = nullptr;
    for (const char* name : {"CallSaveProcess", "CallSaveEndProcess", "TestSaveProcessStart", "TestSaveProcessEnd",
                             "TestSaveProcessReadyEnd", "ResumeEndProcess", "RequestLastSave"})
        EXPECT_EQ(call.Int(name, "I"), 0) << name;
    MainTask::current = kept;
    EXPECT_EQ(main->savePointRequest[0], 0);
    EXPECT_EQ(main->resumeAfterSave, 0);
    EXPECT_EQ(main->lastSaveRequest, 0);
}

} // namespace
