// The effect bench: its shared list, its scene, the kind selection and when each kind acts, over effects
// that only record what they are asked to start.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/files/FileSystem.h"
#include "engine/files/ResourceLoader.h"
#include "game2/debug/bench/RTest.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "support/engine/MemoryArchive.h"
#include "support/game2/BenchListWriter.h"
#include "support/game2/RecordingRTestEffects.h"

namespace {

// Runs the real bench with a backend that records its calls, an archive in memory and pad records
// written by hand. Start brings a bench through its loading, Frame gives it one update with chosen
// buttons, and Select reaches a kind by presses alone, so the tests go through the same input path
// as a user.
class EffectBench : public GcDrawFixture {
protected:
    static void SetUpTestSuite() { BuildSinTable(); }
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        TaskManager::Init();
        archive = MemoryArchive::MountNew();
        ASSERT_TRUE(archive);
        loop = new ResourceLoader();
        GcPad::ClearButtons();
        // The list is shared by all benches and outlives them. Without this a test could find the
        // list of the test before it and never read its own archive.
        RTest::ReleaseSharedList();
    }
    void TearDown() override
    {
        // The bench and the effects are ended and flushed before the shared list is released,
        // because the bench's scene is built from that list. The loader and the file system go
        // after them.
        bench.Kill();
        effects.KillAll();
        TaskManager::Flush();
        RTest::ReleaseSharedList();
        GcPad::ClearButtons();
        loop.Reset();
        FileSystem::Shutdown();
        GcDrawFixture::TearDown();
    }

    // A bench over the recording effects, updated (the resource loop delivering between updates) until it
    // is ready or has ended; null when it ended.
    RTest* Start(int limit = 200)
    {
        auto* made = RTest::CreateWith(&effects);
        bench = TaskHandle(made);
        TaskManager::Flush();
        // The handle is asked before made->state is read, because a bench that has ended must not
        // be touched through the raw pointer. The limit keeps a bench that never becomes ready
        // from hanging the test; it then gives null as well.
        for (int i = 0; i < limit && bench.IsValid() && made->state != RTest::kReady; ++i) {
            // The update may ask for a file and the loader delivers it at the end of the round, so
            // the bench sees the result in its next update.
            made->Update();
            TaskManager::Flush();
            loop->Update();
        }
        return bench.IsValid() && made->state == RTest::kReady ? made : nullptr;
    }
    // The comma operator runs Add before Start, so the list is in the archive when the bench first
    // looks for it.
    RTest* StartWithList() { return archive->Add(RTest::kListPath, BenchListWriter().Build()), Start(); }

    // One frame with these records held, and of them those pressed this frame.
    static void Frame(RTest& test, std::initializer_list<int32_t> held, std::initializer_list<int32_t> pressed = {})
    {
        // Records from an earlier frame are cleared first. A held button has only hold set, while
        // a pressed one has both hold and trigger, as on the first frame of a real press; a button
        // in both lists counts as pressed.
        GcPad::ClearButtons();
        for (int32_t button : held)
            GcPad::State().buttons[button].hold = 1;
        for (int32_t button : pressed)
            GcPad::State().buttons[button].hold = GcPad::State().buttons[button].trigger = 1;
        test.Update();
        GcPad::ClearButtons();
    }
    // Selects kind from the first kind with presses of the next or previous record.
    static void Select(RTest& test, int32_t kind)
    {
        // It works from whatever kind is current, so at most one of the two loops runs: 33 to 10
        // takes 23 presses of the previous record. The kind must lie between 0 and 43, since the
        // selection stops there and a loop towards any other number would not end.
        while (test.kind < kind)
            Frame(test, {}, {RTest::kNext});
        while (test.kind > kind)
            Frame(test, {}, {RTest::kPrevious});
    }
    int LiveEffects() const
    {
        // Effects that have ended keep their handles in the list but are not counted. This is how
        // many live now, whereas effects.Count(kind) is how many were ever started.
        int n = 0;
        for (const TaskHandle& handle : effects.started)
            n += handle.IsValid() ? 1 : 0;
        return n;
    }

    RefPtr<MemoryArchive> archive;
    RefPtr<ResourceLoader> loop;
    RecordingRTestEffects effects;
    TaskHandle bench;
};

TEST_F(EffectBench, ReadsItsListOnceForEveryBenchAndBuildsTheSceneFromIt)
{
    RTest* test = StartWithList();
    ASSERT_NE(test, nullptr);
    // The state is 2 once the list has been read and 0 after a failed read, as the next test
    // shows.
    EXPECT_EQ(RTest::SharedListState(), 2);
    EXPECT_EQ(test->kind, 33);
    EXPECT_STREQ(test->KindName(), "RoboInterface");
    const RTestScene& scene = test->scene;
    ASSERT_NE(scene.character, nullptr);
    EXPECT_NE(scene.stage, nullptr);
    ASSERT_NE(scene.object, nullptr);
    for (Motion* motion : scene.motions)
        EXPECT_NE(motion, nullptr);
    ASSERT_NE(scene.fireNode, nullptr);
    ASSERT_NE(scene.rootNode, nullptr);
    EXPECT_NEAR(scene.fireNode->world.m[1][3], 35.0f, 1e-4f) << "the object stands at height 30, its fire 5 above";
    EXPECT_NEAR(scene.rootNode->world.m[2][3], 30.0f, 1e-4f) << "the character stands at z 30";
    EXPECT_EQ(effects.builds, 1);
    // The backend is given a scene whose nodes are already found, so its emitters can be tied to
    // them as they are built.
    EXPECT_EQ(effects.builtWith.fireNode, scene.fireNode);
    EXPECT_FLOAT_EQ(test->camera.eye.z, 60.0f);
    EXPECT_FLOAT_EQ(test->camera.target.y, 20.0f);

    bench.Kill();
    TaskManager::Flush();
    EXPECT_EQ(effects.releases, 1);
    EXPECT_EQ(RTest::SharedListState(), 2) << "the list outlives the bench";
    auto* again = RTest::CreateWith(&effects);
    bench = TaskHandle(again);
    // One update is enough here, and the loader is not run at all: the list is already in memory.
    again->Update();
    EXPECT_EQ(again->state, RTest::kReady) << "a later bench finds the list ready and reads nothing";
    EXPECT_EQ(effects.builds, 2);
}

TEST_F(EffectBench, EndsWhenItsListIsMissingOrIsNoListAndTheNextBenchTriesAgain)
{
    // Three benches run in turn on the same archive: with no list, with 64 bytes that are no list,
    // and with a real one. Each failure puts the shared state back to 0; if it stayed at anything
    // else, the last bench would not read the file.
    EXPECT_EQ(Start(), nullptr);
    EXPECT_FALSE(bench.IsValid()) << "a list that is not on the disc ends the bench";
    EXPECT_EQ(RTest::SharedListState(), 0);

    archive->Add(RTest::kListPath, std::string(64, 'x'));
    EXPECT_EQ(Start(), nullptr);
    EXPECT_FALSE(bench.IsValid()) << "bytes that are no list end the bench";
    EXPECT_EQ(RTest::SharedListState(), 0);
    EXPECT_EQ(effects.builds, 0);

    archive->Add(RTest::kListPath, BenchListWriter().Build());
    EXPECT_NE(Start(), nullptr);
}

TEST_F(EffectBench, BuildsWhatTheListHasAndLeavesOutWhatItLacks)
{
    BenchListWriter writer;
    // The fire node belongs to the object, so leaving out the object's model takes both away. The
    // missing motion leaves slot 1 null while slot 0 is filled, so motions keep their places and
    // do not close up.
    writer.without = {"obj1013.GM2", "COAA07100.GA2", "BG.BIN"};
    archive->Add(RTest::kListPath, writer.Build());
    RTest* test = Start();
    ASSERT_NE(test, nullptr);
    EXPECT_NE(test->scene.character, nullptr);
    EXPECT_EQ(test->scene.object, nullptr);
    EXPECT_EQ(test->scene.fireNode, nullptr);
    EXPECT_EQ(test->scene.motions[1], nullptr);
    EXPECT_NE(test->scene.motions[0], nullptr);
    Frame(*test, {RTest::kStart}, {RTest::kStart});
    EXPECT_EQ(effects.Count(33), 1) << "the bench runs without them";
}

TEST_F(EffectBench, TheKindStopsAtBothEndsAndMovesOnlyOnPresses)
{
    RTest* test = StartWithList();
    ASSERT_NE(test, nullptr);
    struct Case {
        int32_t from;
        int32_t button;
        int presses;
        int32_t to;
    };
    // From 33, ten of the 20 presses reach 43 and the other ten change nothing. Going back, 33 of
    // the 40 presses reach 0 and seven are left over. The kind does not wrap round at either end.
    const Case cases[] = {
        {33, RTest::kNext, 20, 43}, {43, RTest::kNext, 1, 43},     {33, RTest::kPrevious, 40, 0},
        {0, RTest::kPrevious, 1, 0}, {0, RTest::kNext, 1, 1},      {5, RTest::kPrevious, 2, 3},
    };
    for (const Case& c : cases) {
        Select(*test, c.from);
        for (int i = 0; i < c.presses; ++i)
            Frame(*test, {}, {c.button});
        EXPECT_EQ(test->kind, c.to) << "from " << c.from << " by " << c.presses << " presses of " << c.button;
    }
    Select(*test, 10);
    for (int i = 0; i < 5; ++i)
        Frame(*test, {RTest::kNext, RTest::kPrevious});
    EXPECT_EQ(test->kind, 10) << "holding without a press selects nothing";
    Frame(*test, {}, {RTest::kNext, RTest::kPrevious});
    EXPECT_EQ(test->kind, 10) << "both in one frame: back one, on one";
    EXPECT_STREQ(test->KindName(), "HitSlash");
}

TEST_F(EffectBench, HeldStartActsOnceEveryFrameOrOncePerPressAsTheKindSays)
{
    RTest* test = StartWithList();
    ASSERT_NE(test, nullptr);
    struct Case {
        int32_t kind;
        int acts; // over: a press held 4 more frames, a frame off, a press held 2 more frames
    };
    // Start is down for 5 frames, up for one, then down for 3. That is 8 frames held and 2
    // presses, so an every-frame kind acts 8 times, an on-press kind twice and a once kind a
    // single time.
    const Case cases[] = {
        {1, 1},  // once: the slot stays filled
        {8, 2},  // on press
        {5, 8},  // every frame
        {24, 8}, // every frame, replacing
        {38, 0}, // nothing
        {33, 2}, // on press
    };
    for (const Case& c : cases) {
        Select(*test, c.kind);
        Frame(*test, {RTest::kStart}, {RTest::kStart});
        for (int i = 0; i < 4; ++i)
            Frame(*test, {RTest::kStart});
        Frame(*test, {});
        Frame(*test, {RTest::kStart}, {RTest::kStart});
        for (int i = 0; i < 2; ++i)
            Frame(*test, {RTest::kStart});
        // The count runs over the whole test, so a kind may stand in the table only once. Start is
        // not held during Select, so passing over a kind adds nothing to its count.
        EXPECT_EQ(effects.Count(c.kind), c.acts) << "kind " << c.kind;
    }

    // A once kind whose effect has ended does not start again: its slot is never emptied.
    Select(*test, 1);
    effects.KillAll();
    TaskManager::Flush();
    // SlotTask gives only a living task, so it is null here although the slot still counts as
    // filled. A null from it does not mean that the kind may start again.
    EXPECT_EQ(test->SlotTask(1), nullptr);
    Frame(*test, {RTest::kStart}, {RTest::kStart});
    EXPECT_EQ(effects.Count(1), 1);
}

TEST_F(EffectBench, TheShockWaveKindKeepsASingleWaveAliveWhileHeld)
{
    RTest* test = StartWithList();
    ASSERT_NE(test, nullptr);
    Select(*test, 24);
    TaskManager::Flush();
    for (int frame = 0; frame < 5; ++frame) {
        Frame(*test, {RTest::kStart}, frame == 0 ? std::initializer_list<int32_t>{RTest::kStart}
                                                 : std::initializer_list<int32_t>{});
        // The wave of the frame before is killed when the new one starts; the flush takes it out
        // before the living ones are counted.
        TaskManager::Flush();
        EXPECT_EQ(LiveEffects(), 1) << "frame " << frame;
        EXPECT_EQ(test->SlotTask(24), effects.started.back().task);
    }
    EXPECT_EQ(effects.Count(24), 5);

    // Every-frame kinds without replacing leave each started effect to run out by itself.
    Select(*test, 37);
    for (int frame = 0; frame < 3; ++frame)
        Frame(*test, {RTest::kStart});
    TaskManager::Flush();
    // Three effects of kind 37 and the last wave of kind 24, which goes on living after another
    // kind is selected.
    EXPECT_EQ(LiveEffects(), 4);
}

TEST_F(EffectBench, WhileTheBossDeathRunsOnlyTheCharacterIsDrawn)
{
    RTest* test = StartWithList();
    ASSERT_NE(test, nullptr);
    Select(*test, 31);
    EXPECT_TRUE(test->DrawsScenery());
    Frame(*test, {RTest::kStart}, {RTest::kStart});
    ASSERT_NE(test->SlotTask(31), nullptr);
    EXPECT_FALSE(test->DrawsScenery());
    // The scenery depends on the living task in slot 31, not on the selected kind. Changing the
    // kind therefore brings nothing back, while ending the task does.
    Select(*test, 30);
    EXPECT_FALSE(test->DrawsScenery()) << "as long as the effect lives, whatever the kind";
    test->SlotTask(31)->Kill();
    TaskManager::Flush();
    EXPECT_TRUE(test->DrawsScenery());
}

TEST_F(EffectBench, TheSlashAndBeamKindsFollowTheCameraTarget)
{
    RTest* test = StartWithList();
    ASSERT_NE(test, nullptr);
    struct Case {
        int32_t kind;
        bool segmentFollows;
        bool beamFollows; // and the object turns
    };
    const Case cases[] = {{10, true, false}, {34, true, false}, {21, false, true},
                          {6, false, true},  {33, false, false}};
    for (const Case& c : cases) {
        Select(*test, c.kind);
        // The values are taken after Select, because the frames that Select runs are updates too
        // and may already move the segment, the beam target or the object.
        const Vec3 segmentBefore = test->scene.segment[0];
        const Vec3 beamBefore = test->scene.beamTarget;
        const float turnBefore = test->objectTurn[1];
        // Flying forward moves the camera target 2 units along -z each frame.
        for (int i = 0; i < 3; ++i)
            Frame(*test, {kGcPadLeftStickUp});
        // Three frames have carried the target 6 units along -z, so equality with it cannot be
        // left over from before the flight.
        const Vec3 target = test->camera.target;
        EXPECT_EQ(test->scene.cameraTarget.z, target.z);
        if (c.segmentFollows)
            EXPECT_EQ(test->scene.segment[0].z, target.z) << "kind " << c.kind;
        else
            EXPECT_EQ(test->scene.segment[0].z, segmentBefore.z) << "kind " << c.kind;
        if (c.beamFollows) {
            EXPECT_EQ(test->scene.beamTarget.z, target.z) << "kind " << c.kind;
            // The object turns 2 degrees a frame: 3 * 2 * 0.017453292 is about 0.1047 radians. The
            // tolerance takes up the rounding of three separate additions.
            EXPECT_NEAR(test->objectTurn[1] - turnBefore, 3 * 2.0f * 0.017453292f, 1e-5f) << "kind " << c.kind;
        } else {
            EXPECT_EQ(test->scene.beamTarget.z, beamBefore.z) << "kind " << c.kind;
            EXPECT_EQ(test->objectTurn[1], turnBefore) << "kind " << c.kind;
        }
    }
}

TEST_F(EffectBench, OnKillEndsTheHeldEffectsAndTheBackendsEmitters)
{
    RTest* test = StartWithList();
    ASSERT_NE(test, nullptr);
    // Three kinds whose effects stay in their slots after another kind is selected. The test never
    // calls KillAll itself, so when the living count falls from 3 to 0 the bench has ended them.
    for (int32_t kind : {36, 31, 30}) {
        Select(*test, kind);
        Frame(*test, {RTest::kStart}, {RTest::kStart});
    }
    TaskManager::Flush();
    EXPECT_EQ(LiveEffects(), 3);
    bench.Kill();
    TaskManager::Flush();
    EXPECT_EQ(LiveEffects(), 0);
    EXPECT_EQ(effects.releases, 1);
}

} // namespace
