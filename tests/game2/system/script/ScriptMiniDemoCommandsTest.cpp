// The mini-demo commands as scripts call them, over the real mini-demo in a faked scene: one mini-demo at
// a time and the values each start gives it, the queries over its elements and times, and the controls
// that do nothing without one or after its end.
#include <memory>

#include "ScriptCommandCall.h"
#include "ScriptRuntimeFixture.h"
#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoElement.h"
#include "support/game2/FakeMiniDemoScene.h"
#include "support/game2/LoadedMotion.h"

namespace {

// An element at a time the test sets, with a motion of a length the test chooses (or none).
class TimedElement final : public MiniDemoElement {
public:
    // The base constructor is given the mini-demo's own element list, so creating an element is
    // enough for the commands to find it.
    TimedElement(MiniDemoScene& scene, float time, Motion* withMotion)
        : MiniDemoElement(MiniDemo::ElementList(), kMiniDemoModel, scene), time(time)
    {
        motion = withMotion;
    }
    float GetTime() override { return time; }
    float time;
};

class ScriptMiniDemoCommands : public ScriptRuntimeTest {
protected:
    void TearDown() override
    {
        // The mini-demo is reached through a static, so it would carry over into the next test if
        // it were not dropped here.
        MiniDemo::Discard();
        ScriptRuntimeTest::TearDown();
    }
    // Makes a motion of the given length in the element's time units. The loaded image stays in
    // motions for the whole test, because the element holds only a pointer into it; the unique_ptr
    // keeps the address fixed while the vector grows.
    Motion* Length(uint32_t length)
    {
        Ga2Writer w;
        w.length = length;
        motions.push_back(std::make_unique<LoadedMotion>(w));
        return motions.back()->motion;
    }
    // Without a motion the element has a time but no length, which the length query has to cope
    // with.
    TimedElement* Element(float time, Motion* motion = nullptr)
    {
        auto* element = new TimedElement(scene, time, motion);
        element->motion = motion;
        return element;
    }

    FakeMiniDemoScene scene;
    ScriptCommandCall call;
    std::vector<std::unique_ptr<LoadedMotion>> motions;
};

TEST_F(ScriptMiniDemoCommands, OneMiniDemoAtATimeTakesTheValuesOfItsStart)
{
    // The first three arguments are the same in each row and land in motionIndex, soundBase and
    // placeAtStagePosition. The rest differ: StartMiniDemo3 passes 0, 2, 8 and expects operable 0,
    // endControl 2 and extra 8. Where a command has no such argument the row holds its default,
    // such as -1 for extra.
    const struct {
        const char* name;
        const char* letters;
        std::initializer_list<ScriptArg> args;
        int32_t endControl, pauseMode, extra;
        uint8_t noOverlap, operable;
    } cases[] = {
        {"StartMiniDemo", "IIIII", {3, 5, 1, 1}, 0, 0, -1, 0, 1},
        {"StartMiniDemoNoOverLapEnd", "IIIII", {3, 5, 1, 0}, 0, 0, -1, 1, 0},
        {"StartMiniDemoPcOperateOff", "IIII", {3, 5, 1}, 1, 0, -1, 0, 0},
        {"StartMiniDemo2", "IIIIII", {3, 5, 1, 1, 2}, 2, 0, -1, 0, 1},
        {"StartMiniDemo3", "IIIIIII", {3, 5, 1, 0, 2, 8}, 2, 0, 8, 0, 0},
        {"StartPauseMiniDemo", "IIII", {3, 5, 1}, 0, 1, -1, 0, 0},
        {"StartPauseMiniDemoNoOverLapEnd", "IIII", {3, 5, 1}, 0, 1, -1, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(call.Int(c.name, c.letters, c.args), 1) << c.name;
        MiniDemo* demo = MiniDemo::Current();
        ASSERT_NE(demo, nullptr) << c.name;
        EXPECT_EQ(demo->motionIndex, 3);
        EXPECT_EQ(demo->soundBase, 5);
        EXPECT_EQ(demo->placeAtStagePosition, 1);
        // The column names follow the command's arguments and the fields have names of their own:
        // endControl is read from playerFlagRestore and extra from cameraReturnMode.
        EXPECT_EQ(demo->playerFlagRestore, c.endControl) << c.name;
        EXPECT_EQ(demo->pauseMode, c.pauseMode) << c.name;
        EXPECT_EQ(demo->cameraReturnMode, c.extra) << c.name;
        EXPECT_EQ(demo->destroyAtEnd, c.noOverlap) << c.name;
        EXPECT_EQ(demo->bossWait, c.operable) << c.name << ": the player's control flag for the scene";
        EXPECT_EQ(demo->startFadeScale, 1.0f);
        // A second start in the same frame makes nothing.
        EXPECT_EQ(call.Int(c.name, c.letters, c.args), 0) << c.name;
        EXPECT_EQ(MiniDemo::Current(), demo);
        EXPECT_EQ(call.Int("PlayOpenDoorDemo", "II", {4}), 1) << "the door's scene answers 1 regardless";
        EXPECT_EQ(MiniDemo::Current(), demo);
        // Without this the next row's start would be refused, since the last mini-demo is still
        // current.
        MiniDemo::Discard();
    }
    // With none running the door command does start one: its argument becomes the motion index and
    // the sound base is 0. Its answer is 1 in both cases, so only Current tells them apart.
    EXPECT_EQ(call.Int("PlayOpenDoorDemo", "II", {4}), 1);
    ASSERT_NE(MiniDemo::Current(), nullptr);
    EXPECT_EQ(MiniDemo::Current()->motionIndex, 4);
    EXPECT_EQ(MiniDemo::Current()->soundBase, 0);
}

TEST_F(ScriptMiniDemoCommands, StartsThatEndInAStageChangeStoreItForTheEnd)
{
    // The elements must exist before the start, because the start is what sets hold on those
    // already in the list.
    Element(0.0f);
    Element(0.0f);
    EXPECT_EQ(call.Int("StartMiniDemoStageChange", "IIIITIIIII",
                       {3, 5, 0, "STG0400_LONGER_THAN_FIFTEEN", 2, 7, 8, 1, 6}),
              1);
    MiniDemo* demo = MiniDemo::Current();
    EXPECT_EQ(demo->holdAtEnd, 1);
    // The list head is not an element itself, so the walk begins at its Next.
    for (GcNode* node = MiniDemo::ElementList()->Next(); node != nullptr; node = node->Next())
        EXPECT_EQ(static_cast<MiniDemoElement*>(node)->hold, 1) << "every element pauses at its end";
    // The name is cut to 15 characters: "STG0400_" is 8, "LONGER" makes 14 and the next underscore
    // 15.
    EXPECT_STREQ(demo->nextStageName, "STG0400_LONGER_");
    EXPECT_EQ(demo->stageEntry, 2);
    EXPECT_EQ(demo->stageParam1, 7);
    EXPECT_EQ(demo->stageParam2, 8);
    EXPECT_EQ(demo->changeStageAtOnce, 1);
    EXPECT_EQ(demo->endKind, 6);
    EXPECT_EQ(demo->stageChangeRequested, 1);
    EXPECT_EQ(demo->cutsceneRequested, 0);
    MiniDemo::Discard();

    EXPECT_EQ(call.Int("StartMiniDemoBossResultSetStage2", "IIIITTI", {3, 5, 0, "1200", "STG0500", 4}), 1);
    // Read again, because the earlier pointer went with the discarded mini-demo.
    demo = MiniDemo::Current();
    EXPECT_STREQ(demo->nextDemoName, "1200");
    EXPECT_STREQ(demo->nextStageName, "STG0500");
    EXPECT_EQ(demo->stageEntry, 4);
    // This command has no arguments for the two stage parameters, so they read -1, and it asks for
    // a cutscene, which the plain stage change left at 0.
    EXPECT_EQ(demo->stageParam1, -1);
    EXPECT_EQ(demo->stageParam2, -1);
    EXPECT_EQ(demo->cutsceneRequested, 1);
    EXPECT_EQ(call.Int("StartMiniDemoBossResultSetStage2", "IIIITTI", {3, 5, 0, "1200", "STG0600", 4}), 0);
    EXPECT_STREQ(MiniDemo::Current()->nextStageName, "STG0500") << "the refused start changes nothing";
}

TEST_F(ScriptMiniDemoCommands, QueriesReadTheElementsStatesTimesAndLength)
{
    // Without a mini-demo.
    EXPECT_EQ(call.Int("IsMiniDemoEnd", "I"), 1);
    EXPECT_EQ(call.Int("IsMiniDemoClassDelete", "I"), 1);
    EXPECT_EQ(call.Int("IsMiniDemoEnd2", "II", {30}), 1);
    EXPECT_EQ(call.Float("GetMiniDemoNowSec", "F"), 0.0f);
    EXPECT_EQ(call.Int("IsMiniDemoStart", "I"), 0);
    EXPECT_EQ(call.Int("IsMiniDemoEndPause", "I"), 0);

    // A mini-demo without elements: it exists, yet it counts neither as started nor as paused at
    // its end.
    ASSERT_EQ(call.Int("StartMiniDemo", "IIIII", {0, -1, 0, 0}), 1);
    MiniDemo* demo = MiniDemo::Current();
    EXPECT_EQ(call.Int("IsMiniDemoClassDelete", "I"), 0);
    EXPECT_EQ(call.Int("IsMiniDemoStart", "I"), 0) << "no elements";
    EXPECT_EQ(call.Int("IsMiniDemoEndPause", "I"), 0) << "no elements";
    EXPECT_EQ(call.Int("IsMiniDemoEnd2", "II", {30}), 0) << "length 0 before state 10";

    // The first element supplies the length of 60000 but stands at time 0; the second has a time
    // and no length. The queries have to combine the two.
    TimedElement* first = Element(0.0f, Length(60000));
    TimedElement* second = Element(90000.0f);
    // 90000 / 6000 = 15, so the time runs at 6000 units a second.
    EXPECT_EQ(call.Float("GetMiniDemoNowSec", "F"), 15.0f) << "the first element with a time";
    // The argument counts steps of 200 units before the end. For n = 30 the limit is 60000 - 30 *
    // 200 = 54000, so 53999 is too early and 54000 is enough; for n = 0 it is the full length.
    // INT32_MAX * 200 does not fit in 32 bits, and the answer must still be "ended", even at time
    // 0.
    const struct {
        float time;
        int32_t n;
        int32_t ended;
    } ends[] = {{53999.0f, 30, 0}, {54000.0f, 30, 1}, {59999.0f, 0, 0}, {60000.0f, 0, 1}, {0.0f, INT32_MAX, 1}};
    for (const auto& e : ends) {
        second->time = e.time;
        EXPECT_EQ(call.Int("IsMiniDemoEnd2", "II", {e.n}), e.ended) << e.time << " " << e.n;
    }

    first->state = 2;
    second->state = 4;
    EXPECT_EQ(call.Int("IsMiniDemoStart", "I"), 1);
    // One element in state 3 is enough to turn the answer back to 0.
    second->state = 3;
    EXPECT_EQ(call.Int("IsMiniDemoStart", "I"), 0);
    // Both elements must be finished: one alone still answers 0.
    first->finished = 1;
    EXPECT_EQ(call.Int("IsMiniDemoEndPause", "I"), 0);
    second->finished = 1;
    EXPECT_EQ(call.Int("IsMiniDemoEndPause", "I"), 1);

    EXPECT_EQ(call.Int("IsMiniDemoEnd", "I"), 0);
    // State 10 is the end state: IsMiniDemoEnd answers 1 from here although the object is still
    // alive.
    demo->state = 10;
    EXPECT_EQ(call.Int("IsMiniDemoEnd", "I"), 1);
    EXPECT_EQ(call.Int("IsMiniDemoClassDelete", "I"), 0) << "it exists until it is deleted";
}

TEST_F(ScriptMiniDemoCommands, ControlsActOnTheCurrentMiniDemoAndPauseStopsAtItsEnd)
{
    for (const char* name : {"MiniDemoStop", "SetMiniDemoEndPause", "SetMiniDemoInBossWait", "ResumeMiniDemo"})
        EXPECT_EQ(call.Int(name, "I"), 0) << name << " without a mini-demo";
    EXPECT_EQ(call.Int("MiniDemoPause", "II", {1}), 0);

    ASSERT_EQ(call.Int("StartPauseMiniDemo", "IIII", {0, -1, 0}), 1);
    MiniDemo* demo = MiniDemo::Current();
    TimedElement* element = Element(0.0f);
    EXPECT_EQ(call.Int("IsResumeMiniDemo", "I"), 0);
    // State and pause mode are set by hand to the pair in which a resume is accepted; right after
    // the start, with pauseMode 1, it is not.
    demo->state = 2;
    demo->pauseMode = 2;
    EXPECT_EQ(call.Int("IsResumeMiniDemo", "I"), 1);
    EXPECT_EQ(call.Int("ResumeMiniDemo", "I"), 1);
    // Resuming leaves -1 in pauseMode, and so a second resume is refused.
    EXPECT_EQ(demo->pauseMode, -1);
    EXPECT_EQ(call.Int("ResumeMiniDemo", "I"), 0) << "once";

    // The command answers 0 with or without a mini-demo, so its effect has to be read from the
    // fields. An argument of 5 is stored as 1, on the element and on the mini-demo.
    EXPECT_EQ(call.Int("MiniDemoPause", "II", {5}), 0);
    EXPECT_EQ(element->paused, 1);
    EXPECT_EQ(demo->paused, 1);
    EXPECT_EQ(call.Int("MiniDemoPause", "II", {0}), 0);
    EXPECT_EQ(element->paused, 0);
    demo->state = 10;
    call.Int("MiniDemoPause", "II", {1});
    EXPECT_EQ(element->paused, 0) << "an ended mini-demo is not paused";

    // A switch as well: 3 is stored as 1. The fade command below keeps its 4 unchanged, as an end
    // kind.
    call.Int("MiniDemoSkipDisable", "II", {3});
    EXPECT_EQ(demo->skipDisabled, 1);
    call.Int("SetMiniDemoEndPauseFade", "II", {4});
    EXPECT_EQ(demo->endKind, 4);
    EXPECT_EQ(demo->endWhenFinished, 1);
    call.Int("SetMiniDemoInBossWait", "I");
    EXPECT_EQ(demo->waitFinishedBeforeStageChange, 1);
    call.Int("SetMiniDemoKelEndTarget", "IFFF", {1.0f, 2.0f, 3.0f});
    call.Int("SetMiniDemoKelEndPosition", "IFFF", {4.0f, 5.0f, 6.0f});
    call.Int("SetMiniDemoKelEndRotation", "IFFF", {0.0f, 1.5f, 0.0f});
    EXPECT_EQ(demo->endTarget.z, 3.0f);
    EXPECT_EQ(demo->endPosition.x, 4.0f);
    EXPECT_EQ(demo->endRotation.y, 1.5f);
    // Each of the three commands raises its own flag, so the sum is 3 when all of them have run.
    EXPECT_EQ(demo->endTargetSet + demo->endPositionSet + demo->endRotationSet, 3);
    // Filled with a nonzero value first, so the later check for 0 proves that the command clears
    // it.
    demo->delayedPlacementWords[0] = 9;
    call.Int("SetMiniDemoDelayPcPos", "IFFFF", {7.0f, 8.0f, 9.0f, 0.5f});
    EXPECT_EQ(demo->delayedPlayerPosition.y, 8.0f);
    EXPECT_EQ(demo->delayedPlayerYaw, 0.5f);
    EXPECT_EQ(demo->delayedPlacement[0] + demo->delayedPlacement[1], 2);
    EXPECT_EQ(demo->delayedPlacementWords[0], 0);
    EXPECT_EQ(call.Int("MiniDemoStop", "I"), 0);
    EXPECT_EQ(demo->endRequested, 1);
}

} // namespace
