// The corridor of sliding doors and the arena's night-to-morning blend.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game2/model/Gm2Fixture.h"
#include "game2/model/Lighting.h"
#include "game2/model/Model.h"
#include "game2/model/ModelNode.h"
#include "game2/stage/SlidingDoorGimmick.h"
#include "game2/stage/StageDawnBlend.h"
#include "game2/stage/StageDrawLights.h"
#include "game2/system/main/GameSystem.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace arena_stage_gimmicks_test {
namespace {

// A stage model of ten door frames (each with its two leaves, at x = 10 i, the leaves at z = +-5), the
// twenty lamps, and the nodes the dawn blend fades.
class ArenaModel {
public:
    ArenaModel()
    {
        Gm2Writer writer;
        for (int i = 0; i < SlidingDoorGimmick::kDoors; ++i) {
            char name[8];
            std::snprintf(name, sizeof name, "a_dr%02d", i);
            // The leaves have the same two names in every frame, so a search over the whole model
            // would always find the same pair. A door has to look for its leaves below its own
            // frame.
            Gm2Writer::Node left = Gm2Node("dr_L00");
            Gm2Writer::Node right = Gm2Node("dr_R00");
            left.translation[0] = right.translation[0] = 10.0f * float(i);
            left.translation[2] = 5.0f;
            right.translation[2] = -5.0f;
            writer.roots.push_back(Gm2Node(name, {left, right}));
        }
        for (int i = 1; i <= 10; ++i) {
            // Seven characters and the terminator fill the buffer exactly; a longer name would be
            // cut off by snprintf.
            char name[8];
            std::snprintf(name, sizeof name, "den_w%02d", i);
            writer.roots.push_back(Gm2Node(name));
            std::snprintf(name, sizeof name, "den_r%02d", i);
            writer.roots.push_back(Gm2Node(name));
        }
        for (const char* name : {"SHADOW1", "MORNING", "NIGHT"})
            writer.roots.push_back(Gm2Node(name));
        // The image is kept as a member for as long as the model made from its bytes. The
        // destructor body releases the model before the members, and with them the image, are
        // destroyed.
        image = std::make_unique<Gm2Image>(writer.Build(false));
        model = Model::CreateFromImage(image->data(), image->size(), 3, true, false, nullptr, 0);
        // The matrices must be up to date before the door sounds can be placed at a leaf. A
        // constructor cannot use ASSERT, so a failed load is only skipped here and the tests check
        // for null themselves.
        if (model != nullptr)
            model->UpdateMatrices(nullptr, true);
    }
    ~ArenaModel()
    {
        if (model != nullptr)
            Model::Release(model);
    }
    ModelNode* Node(const char* name) { return model->FindNodeByName(name); }

    std::unique_ptr<Gm2Image> image;
    Model* model = nullptr;
};

// Members are destroyed in reverse order, so the doors go before the model, the stage and the
// sounds they work with.
class SlidingDoorTest : public ::testing::Test {
protected:
    SlidingDoorTest()
    {
        // One frame per update makes each Update call one step of the doors.
        GameFrame.frames = 1;
        SetGameSoundSlots(&sounds);
        stage.model = arena.model;
        stage.stateValue = 17;
    }
    ~SlidingDoorTest() override { SetGameSoundSlots(nullptr); }

    FakeGameSoundSlots sounds;
    FakeStageManager stage;
    ArenaModel arena;
    SlidingDoorGimmick doors;
};

TEST_F(SlidingDoorTest, ADoorOpensOverFiftyStepsWithItsRedLampLitUntilItHasClosedAgain)
{
    ASSERT_NE(arena.model, nullptr);
    // The first update finds the leaves and lamps and moves the doors to kRunning, so it comes
    // before any SetDoor.
    doors.Update();
    ASSERT_EQ(doors.state, SlidingDoorGimmick::kRunning);
    // Door 9's lamps are the first of the numbered ones.
    ModelNode* white = arena.Node("den_w01");
    ModelNode* red = arena.Node("den_r01");
    ModelNode* left = doors.doors[9].left;
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(left->translation[0], 90.0f) << "door 9's own leaf, not door 0's of the same name";

    doors.SetDoor(1, 9);
    doors.Update();
    EXPECT_EQ(red->visible, 1) << "the red lamp from the first step";
    EXPECT_EQ(white->visible, 0);
    // Each leaf travels 10 units, from 5 to -5 or the reverse, in 50 steps: 0.2 a step.
    EXPECT_FLOAT_EQ(left->translation[2], 5.0f - 0.2f);
    EXPECT_FLOAT_EQ(doors.doors[9].right->translation[2], -5.0f + 0.2f);
    for (int step = 2; step <= 50; ++step)
        doors.Update();
    // The comparison is exact, so the sum of the fifty steps has to end at 1 itself and not merely
    // near it.
    EXPECT_EQ(doors.doors[9].open, 1.0f) << "fully open after 50 steps";
    EXPECT_FLOAT_EQ(left->translation[2], -5.0f);
    EXPECT_EQ(doors.doors[0].open, 0.0f) << "the other doors stay shut";
    EXPECT_EQ(arena.Node("den_w08")->visible, 1);

    doors.SetDoor(0, 9);
    // For 49 closing steps the white lamp must stay dark; the update after the loop is the
    // fiftieth and changes the lamps over.
    for (int step = 1; step < 50; ++step) {
        doors.Update();
        ASSERT_EQ(white->visible, 0) << step;
    }
    doors.Update();
    EXPECT_EQ(doors.doors[9].open, 0.0f);
    EXPECT_EQ(white->visible, 1) << "white only once fully closed";
    EXPECT_EQ(red->visible, 0);
}

TEST_F(SlidingDoorTest, ADoorSoundPlaysOnlyWhileNoSoundOfItsKindPlaysButTheTargetAlwaysChanges)
{
    doors.Update();
    doors.SetDoor(1, 2);
    doors.SetDoor(1, 3);
    EXPECT_EQ(sounds.CountOf(SlidingDoorGimmick::kOpenSound), 1) << "the opening sound plays already";
    EXPECT_EQ(doors.doors[3].target, 1);
    // Door 2 stands at x = 10 * 2 and its left leaf at z = 5.
    EXPECT_EQ(sounds.calls.front(), "play 1694 at 20,0,5 category 0") << "at the left leaf";
    // Closing is a different kind of sound, so the opening sound still playing does not hold it
    // back.
    doors.SetDoor(0, 2);
    EXPECT_EQ(sounds.CountOf(SlidingDoorGimmick::kCloseSound), 1);
    EXPECT_EQ(doors.doors[2].target, 0);
    // Valid doors are 0 to 9. The call count stays at two, one opening and one closing sound.
    doors.SetDoor(1, 10);
    doors.SetDoor(1, -1);
    EXPECT_EQ(sounds.calls.size(), 2u) << "no such door";
}

TEST_F(SlidingDoorTest, TheBossOpensADoorThroughTheSeamTheDoorsBack)
{
    // Constructing the fixture's doors is enough to register them; no update has run yet.
    ASSERT_EQ(CurrentStageDoors(), static_cast<StageDoors*>(&doors));
    doors.Update();
    CurrentStageDoors()->SetOpen(1, 4);
    EXPECT_EQ(doors.doors[4].target, 1);
    EXPECT_EQ(sounds.CountOf(SlidingDoorGimmick::kOpenSound), 1);
    doors.Update();
    EXPECT_GT(doors.doors[4].open, 0.0f);
}

TEST(StageDoorsSeam, TheNewestDoorsHoldTheSeamAndAnOlderOnesEndLeavesItAlone)
{
    // Held on the heap so that the test can end them in either order. The destructor may clear the
    // seam only if it still points to its own object, or ending the older doors would cut off the
    // newer ones.
    auto older = std::make_unique<SlidingDoorGimmick>();
    auto newer = std::make_unique<SlidingDoorGimmick>();
    EXPECT_EQ(CurrentStageDoors(), static_cast<StageDoors*>(newer.get()));
    older.reset();
    EXPECT_EQ(CurrentStageDoors(), static_cast<StageDoors*>(newer.get()));
    newer.reset();
    EXPECT_EQ(CurrentStageDoors(), nullptr) << "no dangling door object once the doors are gone";
}

TEST(StageDawnBlend, HalfwayTheFogLightsAndColourEntryStandBetweenNightAndMorning)
{
    ScopedGxState gx;
    ArenaModel arena;
    ASSERT_NE(arena.model, nullptr);
    // The light table and the lighting are the process's: put back as found.
    const StageLightTable savedTable = StageLights();
    const Lighting::State savedLighting = Lighting::GetState();
    // Zeroing the fog first makes sure the values read back come from the blend.
    GcSetFog(0, 0.0f, 0.0f, 0);
    BlendMorningNight(0.5f, arena.model, arena.model);
    uint32_t type = 0, rgba = 0;
    float start = 0.0f, end = 0.0f;
    GcGetFog(&type, &start, &end, &rgba);
    EXPECT_EQ(type, 2u);
    EXPECT_FLOAT_EQ(start, -150.0f);
    // 1300 is midway between 700 and the 1900 that the full morning gives below.
    EXPECT_FLOAT_EQ(end, 1300.0f);
    // The colour is packed as red, green, blue, alpha from the high byte down: 0x16 is 22, 0x1a is
    // 26 and 0xFF is 255.
    EXPECT_EQ(rgba, 0x16161aFFu) << "(22, 22, 26, 255)";
    for (int32_t i = 0; i < 3; ++i) {
        const uint8_t* colour = StageLights().lights[i].colour;
        EXPECT_EQ(std::vector<int>(colour, colour + 4), (std::vector<int>{95, 95, 100, 255})) << i;
    }
    const Lighting::ColourSlot& entry = Lighting::GetState().ambient[0];
    EXPECT_EQ(entry.enabled, 1);
    EXPECT_EQ(std::vector<int>(entry.rgba, entry.rgba + 4), (std::vector<int>{57, 52, 62, 0}));
    // Half of 255 is 127.5, which is cut to 127. SHADOW1 and NIGHT meet at that value halfway.
    EXPECT_EQ(arena.Node("SHADOW1")->alpha, 127);
    EXPECT_EQ(arena.Node("NIGHT")->alpha, 127);
    EXPECT_EQ(arena.Node("NIGHT")->blendMode, 3);

    // At the far end the weights are whole, so MORNING is fully opaque and NIGHT is gone.
    BlendMorningNight(1.0f, arena.model, arena.model);
    EXPECT_EQ(arena.Node("MORNING")->alpha, 255);
    EXPECT_EQ(arena.Node("NIGHT")->alpha, 0);
    GcGetFog(&type, &start, &end, &rgba);
    EXPECT_FLOAT_EQ(end, 1900.0f);
    EXPECT_EQ(rgba, 0x1e2832FFu);
    GcSetFog(0, 0.0f, 0.0f, 0);
    StageLights() = savedTable;
    Lighting::GetState() = savedLighting;
}

} // namespace
} // namespace arena_stage_gimmicks_test
