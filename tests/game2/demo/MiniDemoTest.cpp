// The mini-demo: its loader turning a stage motion's nodes into elements, its state machine over parts,
// pauses, skips and sounds, and the choice of its start position.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

#include "game2/demo/GameMiniDemoEffectTrack.h"
#include "game2/demo/MiniDemo.h"
#include "game2/demo/MiniDemoKeys.h"
#include "game2/demo/MiniDemoModelElements.h"
#include "game2/demo/MiniDemoSoundElement.h"
#include "game2/demo/MiniDemoStageElements.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "game2/system/task/TaskManager.h"
#include "support/ByteImage.h"
#include "support/game2/LoadedMotion.h"
#include "support/game2/FakeMiniDemoScene.h"
#include "support/game2/MiniDemoStageWriter.h"

namespace {

// Holds a fake scene and the bytes its resources are read from. A test describes a stage with the
// writer, installs it with UseStage, begins a demo, runs the scene by frames, and then reads the
// demo's fields, its element list or the calls the fakes have traced.
class MiniDemoTest : public ::testing::Test {
protected:
    // Installs the stage's resources built from writer.
    void UseStage(const MiniDemoStageWriter& writer)
    {
        // The image is kept as a member so that the bytes the table is opened on last beyond this
        // call. Installing another stage frees the former image.
        image = std::make_unique<AlignedImage>(writer.Build());
        scene.resources = RslTable::Open(image->data(), image->size);
        ASSERT_NE(scene.resources, nullptr);
    }
    MiniDemo* Begin(MiniDemoArgs args = {})
    {
        MiniDemo* demo = MiniDemo::Begin(args);
        // EXPECT and not ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_NE(demo, nullptr);
        return demo;
    }
    void* MotionItem(int32_t index)
    {
        // The pointer is compared with the entries of scene.registered, which shows which motion
        // was played by its identity and not by its contents.
        return scene.resources->FindTableDeep("MINIDEMO")->FindTable("MOTION")->GetItemData(index);
    }
    std::vector<MiniDemoElement*> Elements()
    {
        std::vector<MiniDemoElement*> out;
        // The list head is not an element itself, so the walk begins at the node after it. The
        // newest element comes first.
        for (GcNode* node = MiniDemo::ElementList()->Next(); node != nullptr; node = node->Next())
            out.push_back(static_cast<MiniDemoElement*>(node));
        return out;
    }
    int CountKind(int32_t kind)
    {
        const auto all = Elements();
        return int(std::count_if(all.begin(), all.end(), [kind](MiniDemoElement* e) { return e->kind == kind; }));
    }
    // Looks at the whole trace so far, so a call from an earlier frame counts as well.
    bool Traced(const std::string& call) { return scene.trace.Count(call) > 0; }

    FakeMiniDemoScene scene;
    std::unique_ptr<AlignedImage> image;
};

TEST(MiniDemoKeys, NodeNamesChooseTheKindAndTheResourceKeys)
{
    struct Case {
        const char* name;
        MiniDemoNodeKind kind;
        const char* characterKey;
        const char* fallbackKey;
    };
    // The two keys can differ: ABCD_XYZ gives the character key ABCD_ but keeps seven characters,
    // ABCD_XY, as the fallback. CAR01_X and LIT02_AB give six characters for both. OBJ1131A is a
    // bike while OBJ0001A, of the same form, is a plain object.
    const Case cases[] = {
        {"KEL", MiniDemoNodeKind::kPlayer, "KEL", "KEL"},
        {"KELF01", MiniDemoNodeKind::kCharacter, "KELF0", "KELF01"},
        {"RUZ_A", MiniDemoNodeKind::kPlayer, "RUZ_A", "RUZ_A"},
        {"HEN", MiniDemoNodeKind::kPlayer, "HEN", "HEN"},
        {"CAR01_X", MiniDemoNodeKind::kCharacter, "CAR01_", "CAR01_"},
        {"LIT02_AB", MiniDemoNodeKind::kCharacter, "LIT02_", "LIT02_"},
        {"ABC12_X", MiniDemoNodeKind::kCharacter, "ABC12", "ABC12"},
        {"ABCD_XYZ", MiniDemoNodeKind::kCharacter, "ABCD_", "ABCD_XY"},
        {"CAMERA1_", MiniDemoNodeKind::kCamera, nullptr, nullptr},
        {"OBJ1131A", MiniDemoNodeKind::kBike, nullptr, nullptr},
        {"OBJ0001A", MiniDemoNodeKind::kObject, nullptr, nullptr},
        {"STG01", MiniDemoNodeKind::kStage, nullptr, nullptr},
        {"KEYEVENT", MiniDemoNodeKind::kKeyEvent, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClassifyMiniDemoNode(c.name), c.kind) << c.name;
        // A null key marks the kinds for which no character key is checked.
        if (c.characterKey == nullptr)
            continue;
        EXPECT_STREQ(MiniDemoCharacterKey(c.name).text, c.characterKey) << c.name;
        EXPECT_STREQ(MiniDemoFallbackKey(c.name).text, c.fallbackKey) << c.name;
    }
    // Node names fill all eight characters without a terminating zero; keys stop at seven.
    const char full[8] = {'O', 'B', 'J', '0', '0', '0', '1', 'Z'};
    // The eighth character, Z, is dropped, so nodes that differ only there share one model key.
    EXPECT_STREQ(MiniDemoObjectKey(full).text, "OBJ0001");
    EXPECT_EQ(ClassifyMiniDemoNode(full), MiniDemoNodeKind::kObject);
}

TEST_F(MiniDemoTest, TheLoaderMakesAnElementPerKnownNodeAndFindsEachModelByItsKey)
{
    MiniDemoStageWriter stage;
    stage.Motion({"KEL", "CAMERA1_", "OBJ0001A", "KELF01", "CAR01_X", "ABC12_X", "ABCD_XYZ", "KEYEVENT", "OBJ9999"},
                 6000)
        .Model("OBJ0001.GM2", "OBJ0001")
        .Model("KELF01.GM2", "KELF01")
        .Model("ABCD_XY.GM2", "ABCD_XY")
        .NamedValue("MSHADOWHEIGHT", "2.5")
        .NamedValue("MSHADOWTEX", "SHADOWND");
    UseStage(stage);
    // The stage has no model for CAR01_X or ABC12_X; their nodes are matched with these actors by
    // character key. No actor stands for KELF01 and ABCD_XYZ, so those load models by their
    // fallback keys.
    scene.actors.push_back(std::make_unique<FakeMiniDemoActor>(scene.trace, "CAR01_"));
    scene.actors.push_back(std::make_unique<FakeMiniDemoActor>(scene.trace, "ABC12"));
    MiniDemo* demo = Begin();
    // The first frame does the loading: afterwards the demo is in state 1 and its elements exist.
    scene.Run(1);
    ASSERT_EQ(demo->state, 1);

    EXPECT_EQ(CountKind(kMiniDemoPlayer), 1);
    EXPECT_EQ(CountKind(kMiniDemoCamera), 1);
    EXPECT_EQ(CountKind(kMiniDemoModel), 5); // OBJ0001A, KELF01, CAR01_X, ABC12_X, ABCD_XYZ
    EXPECT_EQ(Elements().size(), 7u);        // KEYEVENT and the model-less OBJ9999 make none
    EXPECT_TRUE(Traced("model OBJ0001"));
    EXPECT_TRUE(Traced("model KELF01"));
    EXPECT_TRUE(Traced("model ABCD_XY"));
    EXPECT_TRUE(scene.actors[0]->sceneBound);
    EXPECT_TRUE(scene.actors[1]->sceneBound);
    EXPECT_TRUE(Traced("player end-modes"));
    EXPECT_EQ(scene.timeScale, 0.0f); // a scene with its own camera freezes the actors
    // With both shadow tables only the height counts.
    EXPECT_FLOAT_EQ(demo->shadowHeight, 2.5f);
    EXPECT_EQ(demo->textureShadow, 0);
    EXPECT_FALSE(Traced("OBJ0001 texture-shadow SHADOWND"));
    // The newest element comes first.
    EXPECT_STREQ(Elements().front()->name, "ABCD_XYZ");
}

TEST_F(MiniDemoTest, WithTheCameraSwitchedOffTheCameraNodeMakesNothing)
{
    MiniDemoStageWriter stage;
    stage.Motion({"CAMERA1_", "KEL"}, 6000).NamedValue("MSHADOWTEX", "SHADOWND");
    UseStage(stage);
    MiniDemo* demo = Begin();
    // Has to be set between Begin and the first frame, since that frame turns the nodes into
    // elements.
    demo->cameraEnabled = 0;
    scene.Run(1);
    EXPECT_EQ(CountKind(kMiniDemoCamera), 0);
    EXPECT_EQ(scene.camera.plays, 0);
    EXPECT_EQ(demo->hasOwnCamera, 0);
    // Without a shadow height the texture table counts, and the demo keeps the name it gives. With
    // both tables, as in the test before, this stays 0.
    EXPECT_EQ(demo->textureShadow, 1);
    EXPECT_STREQ(demo->shadowNode, "SHADOWND");
}

TEST_F(MiniDemoTest, WithoutMiniDemoRecordsTheSceneEndsOnItsFirstPlayingFrame)
{
    // The table opens but holds no mini-demo records, so there is no motion to make elements from.
    image = std::make_unique<AlignedImage>(RslWriter().Item("OTHER", MiniDemoStageWriter::Text("x")).Build(false));
    scene.resources = RslTable::Open(image->data(), image->size);
    MiniDemo* demo = Begin();
    // The missing records do not stop the start: the scene still reaches state 2 and then goes
    // through 9 to 10, one frame each.
    EXPECT_EQ(scene.RunUntilState(2), 2);
    scene.Run(1);
    EXPECT_EQ(demo->state, 9);
    scene.Run(1);
    EXPECT_EQ(demo->state, 10);
    EXPECT_EQ(scene.player.controlOn, 1); // restored from what it was at the start
}

TEST_F(MiniDemoTest, PauseModeOnePausesOnTheFirstPlayingFrameAndOnlyAPausedSceneResumes)
{
    MiniDemoStageWriter stage;
    stage.Motion({"KEL", "OBJ0001"}, 6000).Model("OBJ0001.GM2", "OBJ0001");
    UseStage(stage);
    MiniDemoArgs args;
    args.pauseFlag = 1;
    MiniDemo* demo = Begin(args);
    // Resume is refused as long as the pause has not been taken, both before loading and after the
    // start in state 2.
    EXPECT_FALSE(demo->Resume());
    ASSERT_GE(scene.RunUntilState(2), 0);
    EXPECT_FALSE(demo->Resume()); // started, not paused yet
    // This frame turns the requested pause, mode 1, into mode 2 and hands it to the tracks and the
    // elements.
    scene.Run(1);
    EXPECT_EQ(demo->pauseMode, 2);
    EXPECT_EQ(demo->paused, 1);
    EXPECT_TRUE(scene.tracksPaused);
    for (MiniDemoElement* element : Elements())
        EXPECT_EQ(element->paused, 1) << element->name;
    // The elements are marked paused at once but need further frames to get to state 4.
    scene.Run(2);
    for (MiniDemoElement* element : Elements())
        EXPECT_EQ(element->state, 4) << element->name;

    // Resume only leaves a request, mode -1. The next frame clears the mode and the paused mark,
    // and one frame later the elements are back in state 2.
    EXPECT_TRUE(demo->Resume());
    EXPECT_EQ(demo->pauseMode, -1);
    scene.Run(1);
    EXPECT_EQ(demo->pauseMode, 0);
    EXPECT_EQ(demo->paused, 0);
    scene.Run(1);
    for (MiniDemoElement* element : Elements())
        EXPECT_EQ(element->state, 2) << element->name;
}

TEST_F(MiniDemoTest, PartsPlayConsecutiveMotionsWithThePlayerWhereEachPartLeftIt)
{
    for (const bool repeat : {false, true}) {
        SCOPED_TRACE(repeat ? "repeat" : "consecutive");
        MiniDemoStageWriter stage;
        // Motion 0 is not meant to play. With motionIndex 1, part n plays motion 1 + n, so the
        // parts 0 to 2 use motions 1, 2 and 3.
        stage.Motion({"OBJ0001"}, 600).Motion({"KEL"}, 600).Motion({"KEL"}, 600).Motion({"KEL"}, 600);
        UseStage(stage);
        // Both rounds share one fixture, so the records of the first have to be emptied before the
        // second is counted.
        scene.registered.clear();
        scene.trace.calls.clear();
        scene.player.position = {5, 0, 7};
        MiniDemoArgs args;
        args.motionIndex = 1;
        MiniDemo* demo = Begin(args);
        demo->lastPart = 2;
        demo->repeatPart = repeat ? 1 : 0;
        // The consecutive round gets to state 10. The repeating one does not, and its run stops at
        // the helper's frame limit with the scene still there.
        scene.RunUntilState(10);
        ASSERT_NE(MiniDemo::Current(), nullptr);
        EXPECT_EQ(demo->part, repeat ? 0 : 2);
        const std::vector<void*> expected =
            repeat ? std::vector<void*>{MotionItem(1), MotionItem(1), MotionItem(1)}
                   : std::vector<void*>{MotionItem(1), MotionItem(2), MotionItem(3)};
        if (repeat) {
            // Repeating never reaches the last part: the same motion plays until the scene is ended.
            EXPECT_GE(scene.registered.size(), 3u);
            EXPECT_EQ(scene.registered[0], expected[0]);
            EXPECT_EQ(scene.registered[2], expected[2]);
        } else {
            EXPECT_EQ(scene.registered, expected);
            // Each new part starts with the player where the part before took it from, and the last
            // part's end puts it back there too.
            EXPECT_EQ(scene.trace.Count("player place 5,0,7"), 3);
        }
        // Takes away the current scene so that the next round can begin its own.
        MiniDemo::Discard();
    }
}

TEST_F(MiniDemoTest, AConfirmedSkipJumpsToTheNextPartAndInTheLastPartLetsTheElementsRunOut)
{
    MiniDemoStageWriter stage;
    // A frame advances the motion by 100, so a length of 60000 would take 600 frames: within this
    // test a change of part can only come from the skip.
    stage.Motion({"OBJ0001"}, 60000).Motion({"OBJ0001"}, 60000).Model("OBJ0001.GM2", "OBJ0001");
    UseStage(stage);
    MiniDemo* demo = Begin();
    demo->lastPart = 1;
    ASSERT_GE(scene.RunUntilState(2), 0);
    scene.Run(5);
    // 2 stands for a confirmed skip. The demo uses it up within one frame by setting it back to 0,
    // so one confirmation does not skip the following part too.
    scene.skipState = 2;
    scene.Run(1);
    EXPECT_EQ(demo->part, 1);
    EXPECT_EQ(demo->state, 2);
    EXPECT_EQ(scene.skipState, 0);
    EXPECT_EQ(scene.registered, (std::vector<void*>{MotionItem(0), MotionItem(1)}));

    // In the last part the screen is captured first, then the elements are stopped and run out.
    scene.skipState = 2;
    scene.Run(1);
    EXPECT_EQ(demo->watchEnd, 0);
    // 30 frames cover just 3000 of the 60000, so reaching state 10 here shows that the skip
    // stopped the elements.
    scene.RunUntilState(10, 30);
    EXPECT_EQ(demo->state, 10);
}

TEST_F(MiniDemoTest, IsEnd2TurnsTrueOnceAtMostNTimes200Remain)
{
    MiniDemoStageWriter stage;
    stage.Motion({"OBJ0001"}, 3000).Model("OBJ0001.GM2", "OBJ0001");
    UseStage(stage);
    MiniDemo* demo = Begin();
    EXPECT_FALSE(MiniDemo::IsEnd2(3)); // nothing loaded: no length yet
    ASSERT_GE(scene.RunUntilState(2), 0);
    int remainingWhenTrue = -1;
    int remainingBefore = -1;
    // The loop stops at the first true answer. From 3000 in steps of 100 that takes 24 frames, and
    // the bound of 40 ends it if the answer never comes.
    for (int frame = 0; frame < 40 && remainingWhenTrue < 0; ++frame) {
        // Read before the frame runs, so that it belongs to the same moment as the IsEnd2 answer
        // below it.
        const int remaining = int(demo->GetLength()) - demo->GetElementTime();
        if (MiniDemo::IsEnd2(3))
            remainingWhenTrue = remaining;
        else
            remainingBefore = remaining;
        scene.Run(1);
    }
    // The limit is 3 * 200 = 600 and includes 600 itself. Time moves on by 100 a frame, so 700 is
    // the last reading that still answers false.
    EXPECT_EQ(remainingWhenTrue, 600);
    EXPECT_EQ(remainingBefore, 700);
    EXPECT_TRUE(MiniDemo::IsEnd2(INT32_MAX)); // a huge count from a script does not overflow
}

TEST_F(MiniDemoTest, PartSoundsStartInTheirOwnPartAndAFinishedEarlierOneStaysListed)
{
    MiniDemoStageWriter stage;
    // Part 0 is short enough to end within a few frames, while part 1 is long enough to be still
    // playing at the last checks.
    stage.Motion({"OBJ0001"}, 600).Motion({"OBJ0001"}, 6000).Model("OBJ0001.GM2", "OBJ0001");
    UseStage(stage);
    MiniDemoArgs args;
    // Part n uses sound soundBase + n, here 40 and 41. Both are prepared before playing begins,
    // but each is started in its own part.
    args.soundBase = 40;
    MiniDemo* demo = Begin(args);
    demo->lastPart = 1;
    ASSERT_GE(scene.RunUntilState(2), 0);
    EXPECT_TRUE(Traced("prepare 40"));
    EXPECT_TRUE(Traced("prepare 41"));
    EXPECT_TRUE(Traced("start-sound 40"));
    EXPECT_FALSE(Traced("start-sound 41"));
    EXPECT_EQ(demo->partSounds[1]->state, 1);

    for (int i = 0; i < 20 && demo->part == 0; ++i)
        scene.Run(1);
    ASSERT_EQ(demo->part, 1);
    EXPECT_TRUE(Traced("start-sound 41"));
    scene.soundsEnded.insert(40); // part 0's sound ends while part 1 plays
    scene.Run(3);
    // The finished sound moves to state 5 and stays in the list. partSounds still points at it, so
    // the element has to go on existing while its scene plays.
    EXPECT_EQ(CountKind(kMiniDemoSound), 2);
    EXPECT_EQ(demo->partSounds[0]->state, 5);
}

TEST_F(MiniDemoTest, ASoundThatNeverPreparesEndsTheSceneAfterABoundedWait)
{
    MiniDemoStageWriter stage;
    stage.Motion({"KEL", "OBJ0001"}, 6000).Model("OBJ0001.GM2", "OBJ0001");
    UseStage(stage);
    scene.soundsNeverReady.insert(70);
    MiniDemoArgs args;
    args.soundBase = 70;
    MiniDemo* demo = Begin(args);
    int frames = 0;
    // The second condition ends the loop if no report ever comes.
    while (scene.reports.empty() && frames < 2 * MiniDemo::kSoundPrepareFrames) {
        // The state is 0 before the loading frame and stays 1 throughout the wait: nothing plays
        // while a sound is not ready.
        ASSERT_EQ(demo->state, frames == 0 ? 0 : 1);
        scene.Run(1);
        ++frames;
    }
    // The load, then the bounded wait for the sound: then the elements are stopped and the scene leaves.
    EXPECT_EQ(frames, MiniDemo::kSoundPrepareFrames + 2);
    ASSERT_EQ(scene.reports.size(), 1u);
    EXPECT_NE(scene.reports[0].find("sound"), std::string::npos);
    // The report does not take the scene down at once. It is still the current one, in state 7,
    // while its elements are being stopped.
    ASSERT_EQ(MiniDemo::Current(), demo);
    EXPECT_EQ(demo->state, 7);
    EXPECT_GE(scene.RunUntilState(-1, 200), 0); // the scene goes away
    // Giving up has to leave as little behind as a normal end: no current scene, no elements, and
    // the player in control again.
    EXPECT_EQ(MiniDemo::Current(), nullptr);
    EXPECT_TRUE(Elements().empty());
    EXPECT_EQ(scene.player.controlOn, 1);
}

TEST_F(MiniDemoTest, AHoldingElementStaysPlayingAtItsEndButReportsFinished)
{
    MiniDemoStageWriter stage;
    stage.Motion({"OBJ0001"}, 600).Model("OBJ0001.GM2", "OBJ0001");
    UseStage(stage);
    MiniDemo* demo = Begin();
    demo->holdAtEnd = 1;
    ASSERT_GE(scene.RunUntilState(2), 0);
    // The motion of 600 is over after about 6 frames, so by now the element has stood at its end
    // for some time.
    scene.Run(20);
    ASSERT_EQ(Elements().size(), 1u);
    EXPECT_EQ(Elements()[0]->state, 2);
    EXPECT_EQ(Elements()[0]->finished, 1);
    // The check goes by the finished mark and not by the state, since the element is still in
    // state 2. The scene does not end by itself either.
    EXPECT_TRUE(demo->AllElementsFinished());
    EXPECT_EQ(demo->state, 2);
}

TEST_F(MiniDemoTest, AnEffectTrackSpawnsItsCodesEffectWhileItsSwitchIsOnAndEndsItWhenTheSwitchGoesOff)
{
    // The effect is made as a task, so the task manager has to be up before the first frame that
    // spawns one. The matching Flush is at the end of the test.
    TaskManager::Init();
    // "MON02000" (the monochrome filter) is on for two frames and falls to off by frame 3; a code outside
    // the table without a resource list makes nothing.
    Ga2Writer motion;
    motion.length = 1200;
    Ga2Writer::Track effect;
    effect.name = "EFFECT";
    // The keys are pairs of value and duration: 1 for 200, from 1 down to 0 over 100, then 0 for
    // 900, together the motion's length of 1200. At 100 a frame the switch reaches 0 at frame 3.
    effect.children = {
        KeyedTrack("MON02000", {Ga2Writer::List{9, {KeyBlock(kKeyLinear, 0, 3, {1.0, 200.0, 1.0, 100.0, 0.0, 900.0})}}}, 1200),
        KeyedTrack("ZZZ00000", {Ga2Writer::List{9, {KeyBlock(kKeyStep, 0, 1, {1.0, 1200.0})}}}, 1200)};
    motion.roots = {effect};
    MiniDemoStageWriter stage;
    stage.Motion(motion);
    UseStage(stage);
    // Makes the fake scene give out GameMiniDemoEffectTrack objects, on which the unchecked cast
    // of the element's animation below relies.
    scene.gameEffectTracks = true;
    Begin();
    ASSERT_GE(scene.RunUntilState(2), 0);
    ASSERT_EQ(CountKind(kMiniDemoEffect), 1);
    auto* element = static_cast<MiniDemoEffectElement*>(Elements()[0]);
    auto* tracks = static_cast<GameMiniDemoEffectTrack*>(element->animation.get());
    ASSERT_NE(tracks, nullptr);
    EXPECT_EQ(tracks->ChildCount(), 2);
    EXPECT_STREQ(tracks->ChildName(0), "MON02000");

    scene.Run(1);
    ASSERT_EQ(tracks->Spawns().EntryCount(), 1) << "the known code only";
    const EffectSpawnList::Entry* entry = tracks->Spawns().First();
    EXPECT_EQ(entry->id, 159);
    EXPECT_TRUE(entry->handle.IsValid());
    // The task is remembered now because its entry leaves the list when the effect ends. The end
    // is then read from the task's own kill request.
    Task* made = entry->created;
    scene.Run(1);
    EXPECT_EQ(tracks->Spawns().EntryCount(), 1) << "spawned once while the switch stays on";

    int frames = 0;
    while (made->killRequest == 0 && frames < 20) {
        scene.Run(1);
        ++frames;
    }
    EXPECT_NE(made->killRequest, 0) << "the switch going off ends the effect";
    EXPECT_EQ(tracks->Spawns().EntryCount(), 0);
    TaskManager::Flush();
}

TEST_F(MiniDemoTest, TheStartPositionIsTheNearestInSightAmongTheUnbrokenRunOfPosNodes)
{
    struct Case {
        std::set<int> blocked;
        int32_t expected;
    };
    // The blocked numbers are the x positions of nodes out of sight. Hiding 10 leaves POS001 at 20
    // as the nearest, and with all three hidden the choice falls back to index 0.
    const Case cases[] = {{{}, 0}, {{10}, 1}, {{10, 20, 30}, 0}};
    scene.hasStageModel = true;
    scene.player.position = {0, 0, 0};
    // POS003 is missing, which ends the run, so POS004 is passed over although at x 1 it is the
    // nearest of all.
    scene.nodes = {{"POS000", {10, 0, 0}}, {"POS001", {20, 0, 0}}, {"POS002", {30, 0, 0}}, {"POS004", {1, 0, 0}}};
    for (const Case& c : cases) {
        MiniDemo* demo = Begin();
        scene.blocked = c.blocked;
        EXPECT_TRUE(demo->ChooseStartPosition());
        EXPECT_EQ(demo->startPositionIndex, c.expected);
        // The nodes of the run stand at 10, 20 and 30, so index n is at x 10 * (n + 1).
        EXPECT_FLOAT_EQ(demo->startPosition.x, float(10 * (c.expected + 1)));
        EXPECT_FLOAT_EQ(demo->startRotation.y, 1.0f);
        MiniDemo::Discard();
    }
    // The run has to begin at POS000. Without it no position is chosen, even though POS001 exists.
    scene.nodes = {{"POS001", {20, 0, 0}}};
    MiniDemo* demo = Begin();
    EXPECT_FALSE(demo->ChooseStartPosition());
    EXPECT_EQ(demo->startPositionIndex, -1);
}

TEST_F(MiniDemoTest, TheBikesOwnModelStartsAtFrame200WhateverTheStartTime)
{
    MiniDemoStageWriter stage;
    stage.Motion({"OBJ1131", "OBJ0001"}, 6000).Model("OBJ1131.GM2", "OBJ1131").Model("OBJ0001.GM2", "OBJ0001");
    UseStage(stage);
    MiniDemo* demo = Begin();
    // Set before the scene runs, so that the elements start from it.
    demo->startTime = 1000.0f;
    ASSERT_GE(scene.RunUntilState(2), 0);
    auto* bike = static_cast<MiniDemoBikeElement*>(demo->FindElementByKind(kMiniDemoBike));
    auto* object = static_cast<MiniDemoModelElement*>(demo->FindElementByKind(kMiniDemoModel));
    ASSERT_NE(bike, nullptr);
    ASSERT_NE(object, nullptr);
    // back() is the latest frame given to each fake model. The object stands at 1200, the start
    // time of 1000 plus 200, while the bike stands at 200 alone.
    EXPECT_FLOAT_EQ(static_cast<FakeMiniDemoModel*>(bike->GetModel())->frames.back(), 200.0f);
    EXPECT_FLOAT_EQ(static_cast<FakeMiniDemoModel*>(object->GetModel())->frames.back(), 1200.0f);
}

TEST_F(MiniDemoTest, OnThePlayersBikeTheSceneMovesTheBikeAndGivesItBackWhereItWasToRide)
{
    MiniDemoStageWriter stage;
    stage.Motion({"OBJ1131"}, 1000).Model("OBJ1131.GM2", "OBJ1131");
    UseStage(stage);
    scene.hasBike = true;
    // Bike and player stand apart so that the results tell the two places from each other: the
    // bike is put at 5, 0, 7 for the scene and back at 3, 0, 4 afterwards.
    scene.bike.position = {3, 0, 4};
    scene.player.position = {5, 0, 7};
    MiniDemo* demo = Begin();
    demo->startTime = 600.0f;
    ASSERT_GE(scene.RunUntilState(2), 0);
    // No model of its own is made: the scene's track plays on the bike, placed at the player.
    EXPECT_FALSE(Traced("model OBJ1131"));
    EXPECT_TRUE(Traced("bike play once 0 OBJ1131"));
    // The start time of 600 does not show here; the bike is played from 200, as its own model is
    // in the test before.
    EXPECT_TRUE(Traced("bike play once 200 all"));
    EXPECT_TRUE(Traced("bike at 5,0,7"));
    scene.RunUntilState(10, 100);
    // At its end the bike is back where it stood, with its collision, and ridden again.
    EXPECT_TRUE(Traced("bike collision 1")) << scene.trace.Text();
    EXPECT_TRUE(Traced("bike ride"));
    EXPECT_FLOAT_EQ(scene.bike.position.x, 3.0f);
    EXPECT_FLOAT_EQ(scene.bike.position.z, 4.0f);
}

TEST(MiniDemoSight, OnlyAStageWallShortOfTheTargetBlocksTheLineOfSight)
{
    // Sets up g_GcCollWorld, which has to exist before anything can be inserted.
    StartGcCollWorld();
    GcCollSphere wall;
    wall.sphere = {{0.0f, 0.0f, 50.0f}, 5.0f};
    wall.groupMask = 2; // the stage walls' group
    GcCollSphere character;
    // Keeps its default group, so it is not one of the stage walls, although it stands right on
    // the line at x 20.
    character.sphere = {{20.0f, 0.0f, 50.0f}, 5.0f};
    ASSERT_TRUE(g_GcCollWorld->tree.Insert(&wall));
    ASSERT_TRUE(g_GcCollWorld->tree.Insert(&character));
    Vec3 hit = {};
    struct Case {
        Vec3 from, to;
        bool blocked;
        const char* what;
    };
    // The wall covers z 45 to 55 on the line at x 0, so a target at 100 lies behind it and one at
    // 30 in front. The character reaches from x 15 to 25, which leaves the line at x 30 free.
    for (const Case& c : {Case{{0, 0, 0}, {0, 0, 100}, true, "the wall stands between"},
                          Case{{0, 0, 0}, {0, 0, 30}, false, "the wall stands beyond the target"},
                          Case{{20, 0, 0}, {20, 0, 100}, false, "a character hides nothing"},
                          Case{{30, 0, 0}, {30, 0, 100}, false, "nothing on the way"},
                          Case{{0, 0, 0}, {0, 0, 0}, false, "no way at all"}}) {
        // The hit point is optional: the answer has to be the same with a null pointer as with a
        // real one.
        EXPECT_EQ(MiniDemo::TestLineOfSight(c.from, c.to, nullptr), c.blocked) << c.what;
        EXPECT_EQ(MiniDemo::TestLineOfSight(c.from, c.to, &hit), c.blocked) << c.what;
        // The near side is 50 - 5 = 45. A free line writes FLT_MAX, so a point from an earlier
        // case cannot be taken for a hit, as hit is shared by all the cases.
        if (c.blocked)
            EXPECT_NEAR(hit.z, 45.0f, 1e-3f) << "the wall's near side";
        else
            EXPECT_EQ(hit.x, FLT_MAX);
    }
    // Both spheres are locals inserted by address, so they have to leave the global world before
    // this function returns.
    g_GcCollWorld->Remove(&wall);
    g_GcCollWorld->Remove(&character);
}

} // namespace
