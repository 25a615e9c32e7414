// The cut-scene's blades, beams, eye streaks and flying-blade trails: which node pairs the blades take, the
// blade colour by blade mode, the beam's ten shells, the streak's quad count still and moving, and the
// trails fed and faded from their tracks.
#include <gtest/gtest.h>

#include "game2/effect/DBeamSowrd.h"
#include "game2/effect/DemoKelSword.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EyeBlur.h"
#include "game2/effect/ModelBeam.h"
#include "game2/effect/NamedNodeModels.h"
#include "game2/effect/SlhTrack.h"
#include "game2/effect/Strawberry.h"
#include "game2/motion/AnimInstance.h"
#include "game2/system/ybdemo/Demo.h"
#include "support/game2/CameraMotionWriter.h"
#include "support/game2/FakeDemoHost.h"

namespace {

// The tests build small models with named nodes or a mesh, and in one case a motion with named
// tracks, and check what the cut-scene effects pick out by name, draw and take down with them.
// Effects are driven by direct Update and Draw calls, except where a whole tick is needed to carry
// out a kill request. The blade colour test also runs a Demo on a fake host, which it has to
// detach again. Each test ends by flushing the task manager, so that no killed task is left over
// for the next one.
class CutsceneBladesTest : public EffectDrawFixture {
protected:
    NamedNodeModels models;
};

TEST_F(CutsceneBladesTest, ThreeBladesTakeTheFirstThreeNodePairsAndLeaveSixSlotsEmpty)
{
    // There are four complete pairs but only three blades are asked for, so the empty fourth slot
    // comes from the count and not from a missing node.
    Model* model = models.Make({{"LASERT", {0, 10, 0}}, {"LASERB", {0, 0, 0}}, {"LASER2T", {1, 10, 0}},
                                {"LASER2B", {1, 0, 0}}, {"LASER3T", {2, 10, 0}}, {"LASER3B", {2, 0, 0}},
                                {"LASER4T", {3, 10, 0}}, {"LASER4B", {3, 0, 0}}});
    ASSERT_NE(model, nullptr);
    DBeamSowrd* blades = DBeamSowrd::Create(model, 3, 0x5A5AFFFFu, CutsceneBladeGreenParams);
    const char* pairs[3][2] = {{"LASERT", "LASERB"}, {"LASER2T", "LASER2B"}, {"LASER3T", "LASER3B"}};
    for (int32_t i = 0; i < 3; ++i) {
        ASSERT_NE(blades->blades[i], nullptr) << i;
        EXPECT_EQ(blades->blades[i]->tipNode, model->FindNodeByName(pairs[i][0])) << i;
        EXPECT_EQ(blades->blades[i]->baseNode, model->FindNodeByName(pairs[i][1])) << i;
        EXPECT_EQ(blades->blades[i]->colour, 0x5A5AFFFFu);
        EXPECT_EQ(blades->blades[i]->afterImages, 0);
    }
    for (int32_t i = 3; i < DBeamSowrd::kSlots; ++i)
        EXPECT_EQ(blades->blades[i], nullptr) << i;
    blades->SetColor(0x11223344u);
    EXPECT_EQ(blades->blades[2]->colour, 0x11223344u);

    // Both handles are taken before the request, since the tasks may not be reached through raw
    // pointers once the tick has run.
    const TaskHandle handle(blades), first(blades->blades[0]);
    blades->killRequest = 1;
    RunTick();
    EXPECT_FALSE(handle.IsValid()) << "the kill request ends it within the tick";
    // The first tick ends the holder, which merely asks its blades to end; they get this second
    // tick to do so.
    RunTick();
    EXPECT_FALSE(first.IsValid()) << "its blades are asked to end with it";
    TaskManager::Flush();
}

TEST_F(CutsceneBladesTest, ThePlayersBladeTakesTheBladeModesColourWithoutAnActorManager)
{
    struct Case {
        int32_t mode;
        uint32_t colour;
        uint8_t purple;
    };
    FakeDemoHost host;
    Demo::SetServices(&host, {});
    auto* demo = new Demo();
    demo->context->state = kDemoPlaying;
    // The low byte, 0x40, is the same in all rows, so the mode changes only red, green and blue.
    // The model flag is set for modes 3 and 8 alone.
    for (const Case c : {Case{0, 0x5A5AFF40u, 0}, Case{3, 0x5AFF5A40u, 1}, Case{5, 0xFA1E1440u, 0},
                         Case{8, 0xFF5A5A40u, 1}}) {
        // Set before the sword is made, because the colour is checked straight after creation
        // without any update.
        demo->bladeVariant = c.mode;
        DemoKelSword* sword = DemoKelSword::Create(nullptr, 4);
        EXPECT_EQ(sword->blade->colour, c.colour) << c.mode;
        EXPECT_EQ(sword->bladeModel, c.purple) << c.mode;
        // A fade value of 4 gives a step of 0.5 / 4 = 0.125, while the -1 used further down leaves
        // the row's own 0.5 in place.
        EXPECT_EQ(sword->blade->values.fadeStep, 0.5f / 4.0f) << "the fade value replaces the row's";
        sword->Kill();
    }
    // Mode 2 is not among the modes with a colour of their own above, so the sword falls back to
    // its parameter row.
    demo->bladeVariant = 2;
    DemoKelSword* kept = DemoKelSword::Create(nullptr, -1);
    EXPECT_EQ(kept->blade->colour, SwordLaserValues::FromParams(CutsceneBladeGreenParams).baseColour)
        << "another mode keeps the row's colour";
    EXPECT_EQ(kept->blade->values.fadeStep, 0.5f) << "the green row's own fade";
    kept->Kill();
    demo->Kill();
    // The services point to the host, a local of this test, so they are cleared before it goes out
    // of scope.
    Demo::SetServices(nullptr, {});
    TaskManager::Flush();
}

TEST_F(CutsceneBladesTest, TheBeamDrawsTenShellsOfEveryTriangleOfItsNode)
{
    std::vector<float> strip;
    // A strip of n points holds n - 2 triangles, so 102 points give 100. The y value alternates
    // between 0 and 1, which keeps each triangle from collapsing into a line.
    for (int i = 0; i < 102; ++i)
        for (float v : {float(i), float(i % 2), 0.0f})
            strip.push_back(v);
    Model* model = models.MakeMesh("beam", strip);
    ASSERT_NE(model, nullptr);
    ModelBeam* beam = ModelBeam::Create(model, 1.0f);
    ASSERT_NE(beam->node, nullptr);
    // The record of draws keeps growing, so it is cleared before each draw whose output is
    // counted.
    Begun().clear();
    beam->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 3000u) << "100 triangles, 10 shells, 3 corners";

    beam->enabled = 0;
    Begun().clear();
    beam->Draw();
    EXPECT_TRUE(Begun().empty());

    ModelBeam* bare = ModelBeam::Create(models.Make({{"BODY", {0, 0, 0}}}), 1.0f);
    EXPECT_EQ(bare->node, nullptr);
    // The record is still empty from the disabled beam, so anything found in it now would come
    // from this draw.
    bare->Draw();
    EXPECT_TRUE(Begun().empty()) << "a model without a beam node draws nothing";
    beam->Kill();
    bare->Kill();
    TaskManager::Flush();
}

TEST_F(CutsceneBladesTest, AStillEyeStreakShowsEightQuadsAndAFastOneStopsAtThreeHundred)
{
    Model* model = models.Make({{"EYE", {0, 0, 0}}});
    ModelNode* eye = model->FindNodeByName("EYE");
    EXPECT_EQ(EyeBlur::Spawn(nullptr, 1.0f, 0), nullptr);
    // A negative size is accepted and becomes 1, as checked below.
    EyeBlur* still = EyeBlur::Spawn(eye, -1.0f, 0xFFFF1E1Eu);
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->size, 1.0f);
    // The word 0xFFFF1E1E lies in memory as 1E 1E FF FF, lowest byte first, so red is 0x1E = 30
    // and blue is 255.
    EXPECT_EQ(still->quads[0].color.r, 30.0f) << "the colour word's bytes in memory order";
    EXPECT_EQ(still->quads[0].color.b, 255.0f);
    for (int i = 0; i < 60; ++i)
        still->Update();
    // Nine points bound eight segments. The eye has not moved, so each segment has no length and
    // still gets one quad.
    EXPECT_EQ(still->pointCount, 9);
    EXPECT_EQ(still->PlacedQuads(), 8) << "one quad for each of the eight empty segments";
    EXPECT_EQ(still->alpha, 255.0f) << "faded in over 60 frames";
    EXPECT_EQ(still->quads[0].color.a, 255.0f);
    // Quads past the placed ones keep an alpha of 0, so they do not show although they exist.
    EXPECT_EQ(still->quads[8].color.a, 0.0f);
    // The alpha is full after update 60, but the fade state changes only with this one.
    still->Update();
    EXPECT_EQ(still->fadeState, EyeBlur::kIdle);

    EyeBlur* fast = EyeBlur::Spawn(eye, 4.0f, 0xFF1E1EFFu);
    for (int i = 0; i < 12; ++i) {
        // The node is moved before the update that samples it, so neighbouring points lie 100
        // apart. Eight segments would ask for about 800 quads, and the supply of 300 is used up
        // after about three of them.
        NamedNodeModels::Place(model, "EYE", {float(i) * 100.0f, 0, 0});
        fast->Update();
    }
    EXPECT_EQ(fast->PlacedQuads(), EyeBlur::kQuads) << "a hundred quads a segment: the tail end gets none";
    still->Kill();
    fast->Kill();
    TaskManager::Flush();
}

TEST_F(CutsceneBladesTest, FlyingBladeTrailsFollowTheirTracksAndFadeWhenTheirTrackIsHidden)
{
    Ga2Writer writer;
    writer.length = 6000;
    // The tracks are written out of name order on purpose, so that the order checked below must
    // come from the names. Channels 0 to 2 hold the position and channel 9 tells whether the track
    // is shown. The third name lies just past the 25 that are accepted.
    writer.roots.push_back(HeldTrack("BEA03002", {{0, 5}, {1, 20}, {2, 0}, {9, 1}}, 6000));
    writer.roots.push_back(HeldTrack("BEA03001", {{0, 1}, {1, 2}, {2, 3}, {9, 0}}, 6000));
    writer.roots.push_back(HeldTrack("BEA03026", {{9, 1}}, 6000));
    LoadedMotion motion(writer);
    AnimInstance* scene = AnimInstance::Create(motion.motion, nullptr);
    scene->SetFrame(0.0f);
    Strawberry* trails = Strawberry::Create(scene);
    ASSERT_EQ(trails->count, 2) << "only the 25 trail names";
    EXPECT_EQ(trails->tracks[0], scene->FindTrack("BEA03001")) << "in name order";
    EXPECT_EQ(trails->tracks[1], scene->FindTrack("BEA03002"));
    SlhTrack* hidden = trails->trails[0];
    SlhTrack* shown = trails->trails[1];
    EXPECT_NE(shown->flags & SlhTrack::kRolling, 0);
    for (int i = 0; i < 3; ++i)
        trails->Update();
    EXPECT_EQ(shown->count, 3u);
    // The track holds y at 20, so the tip lies at 20 + 15 = 35 and the base at 20 - 15 = 5.
    EXPECT_EQ(shown->tipHistory[0].y, 35.0f) << "15 above the track";
    EXPECT_EQ(shown->baseHistory[0].y, 5.0f) << "15 below";
    EXPECT_EQ(hidden->count, 0u) << "a hidden track's trail only fades";
    const TaskHandle shownHandle(shown);
    trails->Kill();
    // Checked without a tick or flush: the kill takes the trails along at once, whereas the blades
    // in the first test are only asked to end.
    EXPECT_FALSE(shownHandle.IsValid()) << "its trails end with it";
    // Destroyed after the trails, which hold pointers to its tracks.
    AnimInstance::Destroy(scene);
    TaskManager::Flush();
}

} // namespace
