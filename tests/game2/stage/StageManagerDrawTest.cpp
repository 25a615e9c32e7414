// The stage's draw: the order of its passes around the world passes, the sky, the far bloom over the
// manager's screen targets, the overlays with the glow flash's capture and the far-bloom glow, and the
// frame's clear colour from the bloom parameters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxStateBlock.h"
#include "game2/model/Model.h"
#include "game2/stage/StageManager.h"
#include "game2/stage/StageObject.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/Gm2Writer.h"
#include "game2/actor/Actor.h"
#include "game2/system/actors/ActorManager.h"
#include "game2/system/task/TaskManager.h"
#include "support/game2/FakeActor.h"
#include "support/game2/FakeActorWorld.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeStageCamera.h"
#include "support/game2/FakeStageDrawPasses.h"
#include "support/game2/FakeStageGimmick.h"
#include "support/game2/FakeStageServicesOfPlay.h"
#include "support/game2/SceneTexts.h"

namespace {

// The manager is a single shared object, while the recorders and fakes belong to each test. SetUp
// fetches the manager after the members exist, and TearDown empties it while they are still alive.
// The fakes write the passes to the trace, and the drawing recorder keeps its own list of
// operations, so tests compare the two separately.
class StageManagerDrawTest : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        manager = &StageManager::GetInstance();
    }
    void TearDown() override
    {
        // Stage objects go first, as they write to the trace. The sky is taken out of the manager
        // before its release, so that the manager's own teardown does not meet a released model.
        TeardownStageObjects();
        if (skyModel != nullptr) {
            manager->farBloomModel = nullptr;
            Model::Release(skyModel);
        }
        manager->Teardown();
        GcRenderFixture::TearDown();
    }

    // A one-node model with a material, as the sky.
    void GiveSkyModel()
    {
        Gm2Writer writer;
        writer.materials.resize(1);
        writer.materials[0].name = "M";
        writer.roots.resize(1);
        writer.roots[0].name = "SKY";
        const Bytes bytes = writer.Build(false);
        // The buffer is made of Vec4 so that the image is aligned for model data. The division
        // rounds down, and the extra element makes room for the remainder. As a member the buffer
        // outlives the model, which TearDown releases.
        skyImage.resize(bytes.size() / sizeof(Vec4) + 1);
        memcpy(skyImage.data(), bytes.data(), bytes.size());
        skyModel = Model::CreateFromImage(reinterpret_cast<ModelData*>(skyImage.data()), uint32_t(bytes.size()), 1,
                                          true, false, nullptr, 0);
        // A failed assertion leaves only this helper, not the calling test, which would go on
        // without a sky.
        ASSERT_NE(skyModel, nullptr);
        manager->farBloomModel = skyModel;
    }

    // Joins the recorded operations with "; " so that a whole pass can be compared as one string,
    // order included.
    std::string Ops() const
    {
        std::string text;
        for (const std::string& op : draw.ops)
            text += (text.empty() ? "" : "; ") + op;
        return text;
    }

    FakeGameDraw2D draw; // before the manager, which makes its screen targets through it
    // The fakes below hold a reference to the trace, so it is declared before them and destroyed
    // after them.
    CallTrace trace;
    FakeStageHud hud{trace};
    FakeStageDrawPasses passes{trace};
    FakeStageJobGame job{trace};
    FakeActorWorld world{trace};
    StageManager* manager = nullptr;
    std::vector<Vec4> skyImage;
    Model* skyModel = nullptr;
};

TEST_F(StageManagerDrawTest, TheManagerMakesItsSevenScreenTargetsAtItsSizes)
{
    // This must stop the test on a wrong count, because the loop indexes the recorded targets up
    // to the same number.
    ASSERT_EQ(draw.targets.size(), size_t(kStageScreenTargets));
    const int sizes[kStageScreenTargets][2] = {{640, 480}, {320, 240}, {160, 120}, {640, 480},
                                               {640, 480}, {160, 120}, {160, 120}};
    // Targets are recorded in the order they are made, so equal indexes also prove that each
    // texture was stored in its own place.
    for (int i = 0; i < kStageScreenTargets; ++i) {
        EXPECT_EQ(manager->screenTargets[i], draw.targets[i].texture) << i;
        EXPECT_EQ(draw.targets[i].texture->width, sizes[i][0]) << i;
        EXPECT_EQ(draw.targets[i].texture->height, sizes[i][1]) << i;
        EXPECT_EQ(draw.targets[i].copyFormat, 4u) << i;
    }
}

TEST_F(StageManagerDrawTest, ThePassesRunInOrderAndAMiniDemoShowingItsElementsTakesThreeShadowPasses)
{
    // The test keeps no pointer to the object. It appears in the trace under the name g, and
    // TeardownStageObjects at the end of the test disposes of it.
    new FakeStageGimmick("g", trace.calls);
    GiveSkyModel();
    manager->stageIndex = 42;
    world.hasMiniDemo = true;
    // The sky leaves a "lists" entry of its own, before the actors. That is why the word occurs
    // twice in the expected texts.
    const std::string sky = "lists ";
    const std::string head = "g.Draw " + sky + "job-tiles job-grid actors ";
    // States 2, 3, 5, 6 and 7 show the elements and take three shadow passes. The others, 4 among
    // them, take one, so the condition is not a simple range.
    const struct {
        int32_t miniDemoState;
        std::string expected;
    } cases[] = {
        {10, head + "shadow lists g.DrawLate"},
        {1, head + "shadow lists g.DrawLate"},
        {2, head + "mini-demo-elements shadow shadow shadow lists g.DrawLate"},
        {3, head + "mini-demo-elements shadow shadow shadow lists g.DrawLate"},
        {4, head + "shadow lists g.DrawLate"},
        {5, head + "mini-demo-elements shadow shadow shadow lists g.DrawLate"},
        {6, head + "mini-demo-elements shadow shadow shadow lists g.DrawLate"},
        {7, head + "mini-demo-elements shadow shadow shadow lists g.DrawLate"},
        {8, head + "shadow lists g.DrawLate"},
    };
    for (const auto& c : cases) {
        trace.calls.clear();
        world.miniDemoState = c.miniDemoState;
        manager->DrawStage();
        EXPECT_EQ(trace.Text(), c.expected) << "mini-demo state " << c.miniDemoState;
    }

    // Without the sky byte, off the job stage or with the field hidden, and with the passes suppressed.
    world.miniDemoState = 10;
    // Clearing this byte removes the sky's "lists" although the model is still set, and hiding the
    // field removes both job passes.
    manager->farBloomDrawn = 0;
    job.shown = false;
    trace.calls.clear();
    manager->DrawStage();
    EXPECT_EQ(trace.Text(), "g.Draw actors shadow lists g.DrawLate");
    job.shown = true;
    // The field is shown again but the stage is no longer 42. The job passes need both conditions,
    // so the trace is the same as before.
    manager->stageIndex = 41;
    trace.calls.clear();
    manager->DrawStage();
    EXPECT_EQ(trace.Text(), "g.Draw actors shadow lists g.DrawLate");
    // Suppressing the passes drops the actors, the shadow and the model lists. The stage objects
    // still get both of their draw calls, and the sky map model is drawn last.
    manager->flags |= StageManager::kFlagPassesSuppressed;
    trace.calls.clear();
    manager->DrawStage();
    EXPECT_EQ(trace.Text(), "g.Draw g.DrawLate sky-map-model");
    EXPECT_TRUE(draw.ops.empty()) << Ops();
    TeardownStageObjects(); // before the trace goes
}

TEST_F(StageManagerDrawTest, TheDimRectangleCoversTheStageUnlessThePlayerShakesOrAMiniDemoRuns)
{
    FakeStageCamera camera;
    ActorManager actors;
    ActorManager::Install(&actors);
    FakeActor player(Actor::kKindPlayer);
    actors.player = &player;
    manager->slowMotionDim = 40;
    // The first case meets every condition, and each of the others changes a single one: the
    // shake, the mini-demo or the dim amount.
    const struct {
        int32_t shake;
        bool miniDemo;
        int16_t dim;
        bool drawn;
    } cases[] = {{0, false, 40, true}, {5, false, 40, false}, {0, true, 40, false}, {0, false, 0, false}};
    for (const auto& c : cases) {
        draw.ClearRecords();
        player.shakeTimer = c.shake;
        camera.miniDemo = c.miniDemo;
        manager->slowMotionDim = c.dim;
        manager->DrawStage();
        ASSERT_EQ(draw.fills.size(), c.drawn ? 1u : 0u) << c.shake << " " << c.miniDemo << " " << c.dim;
        if (c.drawn) {
            // The alpha is the lowest byte, so 40 means no red, green or blue at alpha 40.
            EXPECT_EQ(draw.fills[0].colour, 40u) << "black at the dim amount";
            // The width follows the current aspect, while the height is fixed at 480.
            EXPECT_EQ(draw.fills[0].x1, float(GcCurrentAspect().screenWidth2D));
            EXPECT_EQ(draw.fills[0].y1, 480.0f);
        }
    }
    // The player is destroyed before the actor manager that points to it, so the pointer is
    // cleared first.
    actors.player = nullptr;
}

TEST_F(StageManagerDrawTest, TheFarBloomGlowsWhatLiesAtTheFarPlaneAndRestoresThePicture)
{
    manager->DrawFarBloom();
    EXPECT_TRUE(draw.ops.empty()) << "far bloom off";

    ReadBloom(*manager, "#FAR_BLOOM_ENABLE 1 #EOF");
    manager->DrawStage();
    EXPECT_EQ(trace.Text(), "actors shadow lists") << "the far bloom follows the model lists";
    // The picture is saved in target0. The screen is then filled black and covered with white at a
    // far depth, which stays where nothing nearer was drawn; target3 takes that mask. It shrinks
    // to half size in target1 and a quarter in target2, and a shifted, faint copy goes to target5
    // as the glow. Drawing target0 over the whole screen brings the picture back, and the last z
    // call restores the depth mode.
    EXPECT_EQ(Ops(),
              "z 0 0 3; copy target0; "
              "fill 000000ff 0,0-640,480; z 1 0 3; fog 0; depth2d -10000; fill ffffffff 0,0-640,480; depth2d 0; "
              "fog 1; "
              "z 0 0 3; projection 1; copy target3; "
              "blend 4; sprite target3 ffffffff 0,0-320,240; copy target1; sprite target1 ffffffff 0,0-160,120; "
              "copy target2; "
              "blend 0; sprite target2 ffffff3f 1.5,1.5-161.5,121.5; copy target5; "
              "blend 3; sprite target0 ffffffff 0,0-640,480; z 1 1 3");

    // A target the library refused leaves the effect out.
    draw.ClearRecords();
    manager->screenTargets[kTargetMask] = nullptr;
    // The targets are checked before anything is drawn. Stopping halfway would leave the black
    // fill or the mask on the screen.
    manager->DrawFarBloom();
    EXPECT_TRUE(draw.ops.empty()) << Ops();
}

TEST_F(StageManagerDrawTest, TheOverlaysCaptureTheGlowFlashAndLayTheFarBloomGlowWithItsFilter)
{
    manager->DrawScreenOverlays();
    EXPECT_TRUE(draw.ops.empty()) << "nothing while the manager is idle";

    manager->state = kStageRunning;
    manager->DrawScreenOverlays();
    // A running manager sets the draw state and restores the depth mode even when there is no
    // overlay to lay between them.
    EXPECT_EQ(Ops(), "state 1 4 1 0 1; z 0 0 3; blend 3; z 1 1 3") << "no flash, no far bloom";

    // A flash holding its colour: captured with the colour in register 0, blurred and laid over the frame.
    draw.ClearRecords();
    manager->StartScreenColorFlash(0xFF804000, 0.0f, 1.0f, 0.5f);
    manager->DrawScreenOverlays();
    // With a first time of 0 the flash is already at full alpha on the first overlay pass.
    EXPECT_EQ(manager->colourFlash.alpha, 255);
    // The frame is captured to target4, then shrunk through target1 and target2. Four copies,
    // shifted by one pixel to each diagonal, are added up at alpha 3f. That is 63 of 255 each, so
    // together they reach 252, almost full strength. The blurred result in target6 is added over
    // the sharp capture.
    EXPECT_EQ(Ops(),
              "state 1 4 1 0 1; z 0 0 3; "
              "copy target4; register 0 ff804000; "
              "sprite target4 ffffffff 0,0-320,240; copy target1; sprite target1 ffffffff 0,0-160,120; copy target2; "
              "blend 0; sprite target2 ffffff3f 1,1-161,121; sprite target2 ffffff3f 1,-1-161,119; "
              "sprite target2 ffffff3f -1,1-159,121; sprite target2 ffffff3f -1,-1-159,119; copy target6; "
              "blend 4; sprite target4 ffffffff 0,0-640,480; blend 0; sprite target6 ffffffff 0,0-640,480; "
              "blend 3; z 1 1 3");

    // The far-bloom glow in the filter colour: added, or blended with the colour-filter byte.
    manager->colourFlash.time = -1.0f;
    ReadBloom(*manager, "#FAR_BLOOM_ENABLE 1 #FAR_BLOOM_COLOR 10 20 30 40 #EOF");
    for (const uint8_t blend : {0, 1}) {
        draw.ClearRecords();
        manager->stageColourBlend = blend;
        manager->DrawScreenOverlays();
        // Mode 0 adds the glow and mode 3 blends it. The colour 10 20 30 40 becomes 0a141e28, with
        // the fourth number as the alpha. Target5 is only laid over the frame here; DrawFarBloom
        // is what fills it.
        EXPECT_EQ(Ops(), std::string("state 1 4 1 0 1; z 0 0 3; blend ") + (blend != 0 ? "3" : "0") +
                             "; sprite target5 0a141e28 0,0-640,480; blend 3; z 1 1 3");
    }

    draw.ClearRecords();
    manager->flags &= ~StageManager::kFlagStageDrawn;
    manager->DrawScreenOverlays();
    EXPECT_TRUE(draw.ops.empty()) << "nothing while the stage is not drawn";
    // The manager outlives this test, so the flag and the idle state are put back for the next
    // one.
    manager->flags |= StageManager::kFlagStageDrawn;
    manager->state = kStageIdle;
}

TEST_F(StageManagerDrawTest, TheDrawnStageQueuesItsTwoCallbacksOnlyWhileTheTutorialDisplayShows)
{
    TaskManager::Init();
    StageResultDisplay& r = manager->result;
    // The result display is put into a blinking state with its fade full, so that every step
    // changes blinkCount. The loop uses that change as the sign that the first callback ran.
    r.kind = StageResultDisplay::kNoWord;
    r.state = StageResultDisplay::kBlinking;
    r.blinkCount = -1;
    r.fade.Set(1.0f);
    struct Case {
        const char* what;
        int32_t state;
        int32_t display;
        uint8_t imagesLoaded;
        bool queued;
    } cases[] = {
        {"an idle manager", kStageIdle, 1, 1, false},
        {"no tutorial display", kStageRunning, 0, 1, false},
        {"the tutorial images not in", kStageRunning, 1, 0, false},
        {"a running stage showing the tutorial", kStageRunning, 1, 1, true},
        {"the save room open", kStageSaveRoomOpen, 2, 1, true},
    };
    for (const Case& c : cases) {
        draw.fills.clear();
        manager->state = c.state;
        manager->tutorialDisplay[0] = c.display;
        manager->tutorialImagesLoaded = c.imagesLoaded;
        const int32_t count = r.blinkCount;
        // Draw only queues the callbacks. Nothing is drawn or stepped until the task manager's
        // draw pass runs them, so both calls are needed before the checks.
        manager->Draw();
        TaskManager::DrawPass();
        EXPECT_EQ(draw.fills.size(), c.queued ? 1u : 0u) << c.what;
        EXPECT_EQ(r.blinkCount != count, c.queued) << c.what << ": the first callback steps the display";
        // An EXPECT that fails does not stop the test, so the list is checked again before its
        // first element is read.
        if (c.queued && !draw.fills.empty()) {
            // 150 is black at alpha 150, as the alpha is the lowest byte.
            EXPECT_EQ(draw.fills[0].colour, 150u) << c.what;
        }
    }
    manager->tutorialImagesLoaded = 0;
    manager->tutorialDisplay[0] = 0;
    manager->state = kStageIdle;
    TaskManager::Flush();
}

TEST_F(StageManagerDrawTest, TheBackColourBecomesTheOpaqueClearColourAndStaysWithoutTheKey)
{
    ReadBloom(*manager, "#BACK_COLOR 255 51 0 #EOF");
    // This points into the graphics context itself, so the checks after the second read see its
    // current values and not a copy.
    const float* clear = GxCtx().copyClearColor;
    EXPECT_FLOAT_EQ(clear[0], 1.0f);
    // Each colour byte is divided by 255, so 51 gives 0.2. The key carries no alpha, and the clear
    // colour gets 1 for it.
    EXPECT_FLOAT_EQ(clear[1], 0.2f);
    EXPECT_FLOAT_EQ(clear[2], 0.0f);
    EXPECT_FLOAT_EQ(clear[3], 1.0f);
    ReadBloom(*manager, "#FAR_BLOOM_ENABLE 1 #EOF");
    // Green is the component to check again: its 0.2 would be lost if a text without the key reset
    // the colour to plain black or white.
    EXPECT_FLOAT_EQ(clear[1], 0.2f);
}

} // namespace
