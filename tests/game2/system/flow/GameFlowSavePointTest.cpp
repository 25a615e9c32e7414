// The save-point scene: its set-up from play, the save-point animation with the save menu over it, the
// end mode, and the scene's end once the script lets play resume.
#include <cmath>
#include <string>
#include <vector>

#include "GameFlowFixture.h"
#include "game2/model/GameUtility.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/Ga2Writer.h"

namespace {

// Each test starts in play with a save point already asked for. The scene's motions come from a
// resource image built in memory, which the save-point port hands to the flow as an opened table.
class GameFlowSavePoint : public GameFlowTest {
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        RslWriter motions;
        motions.stringTable = false;
        // The scene reaches its motions by index, 0 to 5 in this order: the first three are the
        // first character's kneel, wait and rise, the last three the second character's sit, wait
        // and closing motion. The last stem is longer than the scene's name field.
        const char* names[] = {"SVKNEEL.GA2", "SVKNEELW.GA2", "SVRISE.GA2", "SVSIT.GA2", "SVSITW.GA2",
                               "A_VERY_LONG_MOTION_NAME.GA2"};
        for (const char* name : names)
            motions.Item(name, Ga2Writer().Build(false));
        image = RslWriter().Table("MOTION", motions).Build(false);
        ports.savePoint.resources = RslTable::Open(image.data(), uint32_t(image.size()));
        ASSERT_NE(ports.savePoint.resources, nullptr);
        main->step = 48;
        main->savePointRequest[0] = 1;
        // With result 0 the menu has given no answer, so step 74 goes on waiting until a test sets
        // another value.
        ports.saveMenu.result = 0;
    }

    // A member and not a local of SetUp, because the table is opened on a pointer to these bytes
    // and the tests tick after SetUp has returned.
    Bytes image;
};


TEST_F(GameFlowSavePoint, TheSceneSetsUpFromPlayWithTheMenuOverThePlayerAndOnlyTheScriptObjectsStepping)
{
    ports.savePoint.nodePosition = {1, 2, 3};
    ports.savePoint.nodeYaw = 3.0f;
    ports.savePoint.cameraMode = 4;
    EXPECT_EQ(Tick(), 74);
    // The order counts: the menu is created, hung on the player's NAVEL, set up, and only then
    // given its data.
    EXPECT_EQ(Calls("save-menu-"), (std::vector<std::string>{"save-menu-create", "save-menu-follow NAVEL",
                                                             "save-menu-setup table 2 0", "save-menu-data"}));
    EXPECT_EQ(Calls("scene-node"), std::vector<std::string>{"scene-node TRSV"});
    EXPECT_EQ(Calls("scene-motion"), std::vector<std::string>{"scene-motion SVKNEEL"});
    EXPECT_EQ(Calls("scene-cut"), std::vector<std::string>{"scene-cut SVKNEEL"});
    // A play tick ends with the triggers. The scene's tick steps the script objects in that place
    // and leaves the triggers out.
    EXPECT_EQ(Calls("objects").size(), 1u);
    EXPECT_TRUE(Calls("triggers").empty());
    EXPECT_EQ(ports.savePoint.placedAt.y, 2.0f) << "the player stands on the node";
    EXPECT_FALSE(ports.savePoint.propVisible);
    EXPECT_EQ(main->savePointScene.cameraMode, 4);
    // Nine characters are kept, so "A_VERY_LONG_MOTION_NAME" becomes "A_VERY_LO" without its
    // extension. Camera cuts are asked for by the same shortened name.
    EXPECT_STREQ(main->savePointScene.motionNames[5], "A_VERY_LO") << "a long stem is cut to the name field";
}

TEST_F(GameFlowSavePoint, TheSceneFacesAwayFromThePlayerBothYawsWrapped)
{
    struct Case {
        float nodeYaw;
        float playerYaw;
    };
    // 3.0 is already in range for the player, and the scene's 3.0 + pi = 6.14 wraps to -0.14. -3.0
    // gives 0.14 with no wrap. 7.0 wraps to 0.72 for the player, and its 3.86 wraps to -2.42 for
    // the scene. 0.0 gives pi itself, which is expected to stay as it is.
    for (const Case& c : {Case{3.0f, 3.0f}, Case{-3.0f, -3.0f}, Case{7.0f, 7.0f - 2 * kPi}, Case{0.0f, 0.0f}}) {
        main->step = 48;
        main->savePointRequest[0] = 1;
        ports.savePoint.nodeYaw = c.nodeYaw;
        ASSERT_EQ(Tick(), 74);
        EXPECT_NEAR(ports.savePoint.playerYaw, c.playerYaw, 1e-5f) << c.nodeYaw;
        float scene = c.playerYaw + kPi;
        if (scene > kPi)
            scene -= 2 * kPi;
        EXPECT_NEAR(main->savePointScene.yaw, scene, 1e-5f) << c.nodeYaw;
        // The comparison above has a tolerance and would let a yaw just past pi through; these two
        // bounds do not.
        EXPECT_GE(main->savePointScene.yaw, -kPi);
        EXPECT_LE(main->savePointScene.yaw, kPi);
        EXPECT_EQ(ports.savePoint.cutYaw, main->savePointScene.yaw) << "the camera cut faces the player";
    }
}

TEST_F(GameFlowSavePoint, TheFirstCharacterKneelsTheMenuOpensAtFrame140AndTheSaveEndsTheScene)
{
    ASSERT_EQ(Tick(), 74);
    // Frame 139 and then 140 pin the exact frame on which the menu opens. The frame moves only
    // when the test sets it.
    ports.savePoint.frame = 139;
    EXPECT_EQ(Tick(), 74);
    EXPECT_TRUE(Calls("save-menu-state 9").empty());
    ports.savePoint.frame = 140;
    EXPECT_EQ(Tick(), 74);
    // The frame still reads 140 on this tick, so a menu opened by the frame number alone would be
    // opened a second time.
    EXPECT_EQ(Tick(), 74);
    EXPECT_EQ(Calls("save-menu-state 9").size(), 1u) << "opened once";
    ports.savePoint.frame = 150;
    EXPECT_EQ(Tick(), 74);
    EXPECT_TRUE(ports.savePoint.propVisible);
    EXPECT_FALSE(ports.savePoint.partVisible[4]);
    // The kneel runs out before the menu has an answer, so the waiting motion takes over and the
    // scene stays at 74.
    ports.savePoint.ended = true;
    EXPECT_EQ(Tick(), 74);
    EXPECT_EQ(Calls("scene-motion").back(), "scene-motion SVKNEELW");
    EXPECT_EQ(ports.saveMenu.state, 11);
    ports.saveMenu.result = 3;
    // Emptied so that the next check covers one whole tick: the stage and the actors step, then
    // the menu, and its answer starts the rising motion and sound 511 in the same tick, with the
    // objects last.
    ports.trace.calls.clear();
    EXPECT_EQ(Tick(), 75);
    EXPECT_EQ(ports.trace.Text(),
              "stage-update actors-step save-menu-update scene-motion SVRISE scene-sound 511 objects");

    ports.savePoint.frame = 86;
    EXPECT_EQ(Tick(), 75);
    EXPECT_EQ(Calls("scene-prop-detach").size(), 1u);
    EXPECT_TRUE(ports.savePoint.partVisible[4]);
    ports.savePoint.frame = 199;
    EXPECT_EQ(Tick(), 75);
    EXPECT_TRUE(Calls("save-menu-state 15").empty());
    ports.savePoint.frame = 200;
    EXPECT_EQ(Tick(), 75);
    EXPECT_EQ(Tick(), 75);
    EXPECT_EQ(Calls("save-menu-state 15").size(), 1u) << "closed once, at frame 200";
    ports.savePoint.ended = true;
    EXPECT_EQ(Tick(), 75);
    // The end of the motion does not end the scene. It raises this mark for the stage script, and
    // the scene then stays at 75 until the script sets resumeAfterSave.
    EXPECT_EQ(main->savePointRequest[2], 1) << "the script sees the save finished";
    EXPECT_EQ(Tick(), 75) << "until the script lets play resume";
    main->resumeAfterSave = 1;
    // Changed after the set-up, so that finding 0 below means the kept mode was written back and
    // not merely left alone.
    ports.savePoint.cameraMode = 9;
    EXPECT_EQ(Tick(), 48);
    EXPECT_EQ(ports.savePoint.cameraMode, 0) << "the camera mode kept at the set-up";
    EXPECT_EQ(Calls("scene-prop-release").size(), 1u);
    EXPECT_FALSE(ports.saveMenu.exists);
    for (const Motion* motion : main->savePointScene.motions)
        EXPECT_EQ(motion, nullptr);
    // Both requests are cleared, or play would open the scene again on its next tick and a later
    // scene would find its leave to end already given.
    EXPECT_EQ(main->savePointRequest[0], 0);
    EXPECT_EQ(main->resumeAfterSave, 0);
}

TEST_F(GameFlowSavePoint, InEndModeTheSceneStartsAtTheClosingMotionWithTheMenuClosing)
{
    // The second request mark selects the end mode, in which the kneel and the wait for an answer
    // are passed over.
    main->savePointRequest[1] = 1;
    EXPECT_EQ(Tick(), 74);
    EXPECT_EQ(ports.saveMenu.state, 2);
    EXPECT_TRUE(ports.savePoint.propVisible);
    EXPECT_EQ(Calls("scene-motion"), std::vector<std::string>{"scene-motion SVRISE"});
    ports.trace.calls.clear();
    EXPECT_EQ(Tick(), 75);
    // The move from 74 to 75 takes a tick in which neither play nor the menu is stepped.
    EXPECT_EQ(ports.trace.Text(), "") << "straight on";
}

TEST_F(GameFlowSavePoint, TheSecondCharacterSitsOnTheStageModelAndTheMenuOpensAtFrame300)
{
    // The second character goes through the same steps 74 and 75 with other data: its own node, a
    // replaced stage model, its own sounds and later frames.
    ports.savePoint.character = 1;
    EXPECT_EQ(Tick(), 74);
    EXPECT_EQ(Calls("scene-model-replace").size(), 1u);
    EXPECT_EQ(Calls("scene-node"), std::vector<std::string>{"scene-node SNBSV00"});
    EXPECT_EQ(Calls("scene-sound"), std::vector<std::string>{"scene-sound 697"});
    EXPECT_EQ(Calls("scene-stage-motion").size(), 2u) << "the sit on player and stage model, twice as staged";
    ports.savePoint.frame = 240;
    // At frame 240 the first sound gives way to the second, which then plays on into the closing
    // motion and is stopped there at frame 100.
    EXPECT_EQ(Tick(), 74);
    EXPECT_FALSE(ports.savePoint.playing[697]);
    EXPECT_TRUE(ports.savePoint.playing[698]);
    ports.savePoint.frame = 299;
    EXPECT_EQ(Tick(), 74);
    EXPECT_TRUE(Calls("save-menu-state 9").empty());
    ports.savePoint.frame = 300;
    EXPECT_EQ(Tick(), 74);
    EXPECT_EQ(Calls("save-menu-state 9").size(), 1u);
    // Result 2 ends the wait here just as 3 does for the first character, and it does so without
    // the sitting motion having ended.
    ports.saveMenu.result = 2;
    EXPECT_EQ(Tick(), 75);
    EXPECT_EQ(Calls("scene-cut").back(), "scene-cut A_VERY_LO");
    ports.savePoint.frame = 100;
    ports.trace.calls.clear();
    EXPECT_EQ(Tick(), 75);
    EXPECT_FALSE(ports.savePoint.playing[698]) << "the second sound stops at frame 100";
    EXPECT_EQ(ports.trace.Text(), "stage-update actors-step save-menu-update objects");
    ports.savePoint.frame = 239;
    EXPECT_EQ(Tick(), 75);
    EXPECT_TRUE(Calls("save-menu-state 15").empty());
    ports.savePoint.frame = 240;
    EXPECT_EQ(Tick(), 75);
    EXPECT_EQ(Calls("save-menu-state 15").size(), 1u) << "the second character's menu closes at frame 240";
    // The scene ends when the save is marked finished and play may resume. The finished mark is
    // set by hand here in place of letting the closing motion run out.
    main->resumeAfterSave = 1;
    main->savePointRequest[2] = 1;
    EXPECT_EQ(Tick(), 48);
    EXPECT_EQ(Calls("scene-model-restore").size(), 1u);
}

TEST_F(GameFlowSavePoint, ARefusedSaveMotionChangesNothing)
{
    ASSERT_EQ(Tick(), 74);
    ports.savePoint.acceptsMotion = false;
    // Index 1 is a valid motion, so the refusal comes from the player. The current motion must
    // stay 0, the kneel that the set-up started, or the scene would time its frames by a motion
    // that is not playing.
    EXPECT_FALSE(PlaySaveMotion(*main, 1, 0));
    EXPECT_EQ(main->savePointScene.currentMotion, 0);
    EXPECT_FALSE(PlaySaveMotion(*main, 6, 0)) << "no seventh motion";
    EXPECT_FALSE(PlaySaveMotion(*main, -1, 0));
}

} // namespace
