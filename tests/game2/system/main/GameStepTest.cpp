// The game step: the start-up sequence over the ticks, the order of one tick's work, the step's own draw
// callbacks, the play-time counters, the actor cue pass, the view values and the player collider.
#include <gtest/gtest.h>

#include <climits>

#include "game2/effect/FilmFilter.h"
#include "game2/model/ColliderList.h"
#include "game2/model/Lighting.h"
#include "game2/model/ModelDrawList.h"
#include "game2/model/ModelScene.h"
#include "game2/model/ModelServices.h"
#include "game2/model/VertexAnim.h"
#include "game2/model/ViewRoutines.h"
#include "game2/system/data/GameDataRef.h"
#include "game2/system/data/GdPack.h"
#include "game2/system/main/BaseSetup.h"
#include "game2/system/main/GameMain.h"
#include "game2/system/sysmes/GSysMes.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "GameStartFixture.h"
#include "support/game2/FakeGameLinks.h"

namespace {

using GameStepTest = GameStartFixture;

// Runs the start-up in two stages: ticks that only wait while the archive is undelivered, then the
// single tick that carries it through all remaining states.
TEST_F(GameStepTest, TheStartUpWaitsForTheArchiveThenRunsToTheFirstUpdatePassInOneTick)
{
    AddSoundFiles();
    EXPECT_EQ(GameSystem.startUpState, kStartUpBegin);
    EXPECT_EQ(GameSystem.framesPerTick, 1);
    // The pad layer's start-up allows rumble; should it be clear, the first tick's end allows it.
    GcPad::SetRumbleAllowed(false);
    // Ten ticks without a delivery show that waiting neither advances the state nor posts the read
    // again; the path list below must still hold one entry.
    for (int tick = 1; tick <= 10; ++tick) {
        GameStep();
        ASSERT_EQ(GameSystem.startUpState, kStartUpWaitArchive) << "tick " << tick;
        ASSERT_EQ(GcPad::State().rumbleAllowed, 1) << "allowed at the end of tick 1";
    }
    EXPECT_EQ(global->reader.paths, std::vector<std::string>{"Global/Global.bin"}) << "armed once";
    EXPECT_EQ(BaseSetup::Current(), nullptr);
    EXPECT_EQ(FilmFilter::State().loaded, 0);

    // An archive without any files is enough here, as the start-up waits for the delivery and not
    // for particular contents.
    global->reader.Finish(DxWriter().Build());
    trace.calls.clear();
    GameStep();
    EXPECT_EQ(GameSystem.startUpState, kStartUpRunning);
    EXPECT_EQ(GameSystem.playerColliders, 1);
    EXPECT_NE(GdPackInstance, nullptr);
    ASSERT_NE(DaRidiziVude::sysMes, nullptr);
    EXPECT_EQ(DaRidiziVude::sysMes->classIndex, kTaskClassGSysMes);
    ASSERT_NE(GameSystem.blackPlaneTask, nullptr);
    EXPECT_EQ(GameSystem.blackPlaneTask->classIndex, kTaskClassBlackPlane);
    ASSERT_NE(GameSystem.bloomTask, nullptr);
    EXPECT_EQ(GameSystem.bloomTask->classIndex, kTaskClassBloom);
    // States 400 to 900 in order, within the update half of this tick.
    const std::string text = trace.Text();
    EXPECT_NE(text.find("camera-load icon-load sound-update"), std::string::npos) << text;
    // The model services' set-up: the collider list of five, the break-part table held, the switches on.
    EXPECT_EQ(ColliderList::Capacity(), 5);
    EXPECT_EQ(BreakPartDataRef().table, GdPackInstance);
    EXPECT_EQ(ModelSwitches::set, 1);
    // The film filter was set up between the archive and the task system, after this tick's step of it.
    EXPECT_EQ(FilmFilter::State().loaded, 1);
    EXPECT_EQ(FilmFilter::State().frameCount, 0);
    // The base set-up was made and updated in the same tick: it waits in 2400 for its first read.
    ASSERT_NE(BaseSetup::Current(), nullptr);
    EXPECT_EQ(BaseSetup::Current()->StateValue(), BaseSetup::kTakeStageTable);
}

// The call trace fixes the order inside a tick: the view, light and draw calls come first, then
// the steps, with the sound update last.
TEST_F(GameStepTest, OneTickDrawsThenUpdatesThenEndsTheFrame)
{
    StartUp();
    trace.calls.clear();
    GameStep();
    EXPECT_EQ(trace.Text(), "view main-light noise-draw icon-draw "
                            "icon-step sound-volumes sound-pans colliders-clear sound-update");
    EXPECT_EQ(gameTickActive, 0) << "cleared at the frame's end";
    // Read after the first traced tick, so only the two steps that follow count towards the
    // difference.
    const int32_t frames = FilmFilter::State().frameCount;
    GameStep();
    GameStep();
    EXPECT_EQ(trace.Count("noise-draw"), 3);
    EXPECT_EQ(FilmFilter::State().frameCount, frames + 2) << "the film filter steps every tick";
}

TEST_F(GameStepTest, EachTickAdvancesTheVertexWavesComposesTheShadowsAndDrawsTheDeferredModels)
{
    StartUp();
    VertexAnim::InitWaveTable(1.0f);
    // A copy, not a reference: the tick changes the table entry, and the old phase is needed for
    // the comparison.
    const VertexAnim::Wave before = VertexAnim::Waves()[3];
    // Counts without entries: a pass that runs empties them, one that does not leaves them.
    ModelDrawList::ShadowQueue().count = 3;
    ModelDrawList::List1().count = 2;
    ModelDrawList::List2().count = 1;
    GameStep();
    EXPECT_EQ(ModelDrawList::ShadowQueue().count, 0);
    EXPECT_EQ(ModelDrawList::List1().count, 0);
    EXPECT_EQ(ModelDrawList::List2().count, 0);
    // The wave moves by its speed times the tick's length, so a wave of speed 3 would gain 0.05 in
    // phase.
    EXPECT_FLOAT_EQ(VertexAnim::Waves()[3].phase, before.phase + before.speed * 0.016666668f) << "one 60th of a second";
}

TEST_F(GameStepTest, AScreenFlashFillsTheWholeScreenForOneFrame)
{
    constexpr uint32_t kFlash = 0xFF8000FF;
    StartUp();
    GcRender.aspectCorrection = 1;
    // Collects the corners of every four-vertex draw whose first vertex has the flash colour. Four
    // corners therefore mean exactly one fill, and eight would mean two.
    auto flashFills = [] {
        std::vector<GcVertex> corners;
        for (const GcBegun& b : Begun())
            if (b.count == 4 && VertexOf(b, 0, false).colour == kFlash)
                for (uint32_t i = 0; i < 4; ++i)
                    corners.push_back(VertexOf(b, i, false));
        return corners;
    };
    ScreenFlashRequest(kFlash);
    Begun().clear();
    GameStep();
    const std::vector<GcVertex> corners = flashFills();
    ASSERT_EQ(corners.size(), 4u) << "one fill";
    // The bounds start inverted and far outside the screen, so the first corner replaces all four
    // of them.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const GcVertex& v : corners) {
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        top = std::min(top, v.y);
        bottom = std::max(bottom, v.y);
    }
    // 854 virtual units wide, scaled onto the 640 units of the 2D projection: the whole frame.
    EXPECT_FLOAT_EQ(left, 0);
    EXPECT_FLOAT_EQ(right, 640);
    EXPECT_FLOAT_EQ(top, 0);
    EXPECT_FLOAT_EQ(bottom, 480);
    // The request is used up by the tick that draws it, which is why the next tick has no fill.
    EXPECT_EQ(GameSystem.screenFlash, 0);

    Begun().clear();
    GameStep();
    EXPECT_TRUE(flashFills().empty()) << "one frame per request";
}

// The counters saturate at the largest 64-bit value instead of wrapping to a negative time.
TEST_F(GameStepTest, PlayTimeGrowsByAHundredPerFrameAndStopsAtTheTop)
{
    struct Case {
        int64_t before, after;
    } cases[] = {{0, 100}, {INT64_MAX - 150, INT64_MAX - 50}, {INT64_MAX - 50, INT64_MAX}, {INT64_MAX, INT64_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        // All three counters start alike, since each must grow by the same step and stop at the
        // same top.
        GameSystem.playTime[0] = GameSystem.playTime[1] = GameSystem.playTime[2] = c.before;
        GameStep();
        for (int64_t counter : GameSystem.playTime)
            EXPECT_EQ(counter, c.after);
    }
    // The plain sum would be one past the maximum, the smallest overflow there is, so the clamp
    // has to act before the addition can wrap.
    EXPECT_EQ(AddPlayTime(INT64_MAX - 299, 300), INT64_MAX) << "several frames in one tick";
    EXPECT_EQ(AddPlayTime(5, 300), 305);
}

// A cue pass needs all of these at once: an existing main task, mode 6, neither hold flag set, and
// a listed flow step. Each refused case breaks just one condition.
TEST_F(GameStepTest, ActorCuesRunOnlyInTheGameModeAtTheListedFlowSteps)
{
    FakeActorManager actors;
    struct Case {
        const char* name;
        bool exists;
        MainTaskStatus status;
        int cues;
    } cases[] = {
        {"in game at step 48", true, {6, 0, 0, 48}, 1},
        {"in game at step 94", true, {6, 0, 0, 94}, 1},
        {"in game at step 70", true, {6, 0, 0, 70}, 1},
        {"in game at step 51", true, {6, 0, 0, 51}, 0},
        {"in game at step 0", true, {6, 0, 0, 0}, 0},
        {"another mode", true, {5, 0, 0, 48}, 0},
        {"cues held", true, {6, 1, 0, 48}, 0},
        {"a movie covers the screen", true, {6, 0, 1, 48}, 0},
        {"no main task", false, {6, 0, 0, 48}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mainTask.exists = c.exists;
        mainTask.status = c.status;
        // Reset for each case, as the count would otherwise add up over the table.
        actors.cuePasses = 0;
        GameStep();
        EXPECT_EQ(actors.cuePasses, c.cues);
    }
}

// The planes are vertical ones through the camera, in the form normal · point + distance = 0.
// Height plays no part in the distance or the normals.
TEST_F(GameStepTest, PlayerPlanesFollowTheHorizontalLineFromCameraToPlayer)
{
    FakeActorManager actors;
    actors.hasPlayer = true;
    // The render layer keeps the camera negated: the game camera's eye is (1, 7, 2).
    GcRender.cameraEye = {-1, -7, -2};
    GcRender.cameraTarget = {-1, -7, -3};
    GcRender.cameraUp = {0, -1, 0};

    actors.playerPosition = {4, 0, 6}; // (3, 4) away
    GameStep();
    // The offset (3, 4) has length 5, which gives the forward normal (0.6, 0.8).
    EXPECT_FLOAT_EQ(GameView.playerDistance, 5);
    EXPECT_FLOAT_EQ(GameView.forwardNormal.x, 0.6f);
    EXPECT_FLOAT_EQ(GameView.forwardNormal.z, 0.8f);
    // With the eye at x 1, z 2 this is -2.2, the value that makes the eye itself lie on the plane.
    EXPECT_FLOAT_EQ(GameView.forwardDistance, -(0.6f * 1 + 0.8f * 2));
    EXPECT_FLOAT_EQ(GameView.sideNormal.x, 0.8f);
    EXPECT_FLOAT_EQ(GameView.sideNormal.z, -0.6f);
    // The side normal is the forward one turned by a right angle, (0.8, -0.6), and its distance
    // comes to 0.4.
    EXPECT_FLOAT_EQ(GameView.sideDistance, -(0.8f * 1 - 0.6f * 2));

    actors.playerPosition = {1.0005f, 30, 2}; // closer than the smallest distance
    GameStep();
    // The player is 0.0005 away horizontally, too little to normalise, so the distance reads zero;
    // the 30 units of height do not count.
    EXPECT_EQ(GameView.playerDistance, 0);
    EXPECT_FLOAT_EQ(GameView.forwardNormal.x, 0.6f) << "the planes keep last tick's values";

    actors.playerPosition = {1, 0, 1}; // exactly one unit
    GameStep();
    EXPECT_EQ(GameView.playerDistance, 1);
    // The offset is (0, -1), so the normal is (0, -1) and the distance -(-1 * 2) = 2.
    EXPECT_EQ(GameView.forwardNormal.z, -1);
    EXPECT_EQ(GameView.forwardDistance, 2);
}

// The shadow is the light's direction with its height dropped, normalised and negated: (-3, -5,
// -4) leaves (-3, -4) of length 5 and gives (0.6, 0.8). A light with next to no horizontal part
// gives the fixed direction (0, 0, 1).
TEST_F(GameStepTest, TheShadowFallsAwayFromTheMainLightHorizontally)
{
    struct Case {
        Vec3 light, shadow;
    } cases[] = {
        {{-3, -5, -4}, {0.6f, 0, 0.8f}},
        {{1, 0, 0}, {-1, 0, 0}},
        {{0, -1, 0}, {0, 0, 1}},
        {{0.0001f, -1, 0}, {0, 0, 1}},
    };
    // The order of the cases matters: the vertical light follows one that left (-1, 0, 0), so its
    // result must come from the fallback and not from a kept value.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.light.x << "," << c.light.y << "," << c.light.z);
        scene.mainLight = c.light;
        GameStep();
        EXPECT_FLOAT_EQ(GameView.shadowDirection.x, c.shadow.x);
        EXPECT_FLOAT_EQ(GameView.shadowDirection.y, 0);
        EXPECT_FLOAT_EQ(GameView.shadowDirection.z, c.shadow.z);
    }
}

TEST_F(GameStepTest, WithTheGameModelSceneTheShadowFallsAwayFromTheStageLightOrItsOverride)
{
    // Replaces the fixture's fake scene by the game's own, so the light is read from the lighting
    // table; TearDown clears the ports again.
    GamePortSet.scene = &GameModelScene();
    Lighting::Init();
    GameModelScene().ResetLighting();
    LightEntry* lights = Lighting::GetLightTable();
    lights[0].direction = {-3, -5, -4};
    GameStep();
    EXPECT_FLOAT_EQ(GameView.shadowDirection.x, 0.6f);
    EXPECT_FLOAT_EQ(GameView.shadowDirection.z, 0.8f);
    // A model's light node that overrides the stage light casts the shadow instead.
    lights[Lighting::kOverrideEntry].enabled = 1;
    // The horizontal part is (0, 2), so the shadow points to (0, -1), unlike anything the stage
    // light in entry 0 would give.
    lights[Lighting::kOverrideEntry].direction = {0, -1, 2};
    GameStep();
    EXPECT_FLOAT_EQ(GameView.shadowDirection.x, 0);
    EXPECT_FLOAT_EQ(GameView.shadowDirection.z, -1);
    // The light table outlives the test, so the enabled override is cleared for whatever runs
    // next.
    Lighting::Init();
}

// By default each tick rebuilds the view record from the render layer's negated camera; keepView
// makes one tick use the values already in the record.
TEST_F(GameStepTest, TheCameraComesFromTheRenderLayerUnlessThePlayerCameraKeepsItsView)
{
    GcRender.cameraEye = {-1, -2, -3};
    GcRender.cameraTarget = {-1, -2, -13};
    GcRender.cameraUp = {0, -1, 0};
    GcRender.fieldOfView = 60;
    GcRender.aspect = 1.25f;
    GcRender.aspectCorrection = 0;
    GameStep();
    EXPECT_EQ(GetViewPlane().eye.x, 1);
    EXPECT_EQ(GetViewPlane().eye.z, 3);
    // Negated back, the eye is at z 3 and the target at z 13, hence direction 1 and distance 10.
    EXPECT_EQ(GetViewPlane().direction.z, 1);
    EXPECT_EQ(GetViewPlane().distance, 10);
    EXPECT_FLOAT_EQ(GameView.fieldOfView, 60 * 3.14159265f / 180);
    EXPECT_EQ(scene.viewAspect, 1.25f) << "the perspective's aspect without aspect correction";
    EXPECT_EQ(scene.viewEye.x, 1);

    GcRender.aspectCorrection = 1;
    GameStep();
    EXPECT_FLOAT_EQ(scene.viewAspect, GcCurrentAspect().aspect);

    // The player camera set its own record, field of view and aspect for this tick.
    GetViewPlane().eye = {50, 0, 0, 1};
    GameView.fieldOfView = 0.5f;
    GameView.aspect = 2;
    // Holds for one tick only. The step after next must again take the eye from the render layer,
    // whose camera has not changed meanwhile.
    GameView.keepView = 1;
    GameStep();
    EXPECT_EQ(scene.viewEye.x, 50);
    EXPECT_EQ(scene.viewFov, 0.5f);
    EXPECT_EQ(scene.viewAspect, 2);
    EXPECT_EQ(GameView.keepView, 0) << "cleared after use";
    GameStep();
    EXPECT_EQ(scene.viewEye.x, 1);
}

// The collider is placed from the body's matrix, and only once the start-up has switched player
// colliders on.
TEST_F(GameStepTest, ThePlayerBodyPushesTheDynamicsOnceThePlayerCollidersAreOn)
{
    FakeActorManager actors;
    actors.hasBody = true;
    // Body at (10, 20, 30) with its y axis along x.
    actors.body = {{{0, 1, 0, 10}, {-1, 0, 0, 20}, {0, 0, 1, 30}}};
    actors.followDirection = {0, 0, 2};
    GameStep();
    EXPECT_EQ(trace.Count("collider"), 0) << "off until the archive is loaded";

    global->reader.Finish(DxWriter().Build());
    GameStep();
    GameStep();
    // One entry after two further ticks: without the clearing in each tick, colliders would pile
    // up.
    ASSERT_EQ(player.colliders.size(), 1u) << "the list is emptied every tick";
    const PlayerColliderDesc& c = player.colliders[0];
    EXPECT_EQ(c.kind, 1);
    // The centre lies 3.5 units from the body's origin along its y axis, the matrix's second
    // column (1, 0, 0): 10 + 3.5 on x, with y and z unchanged.
    EXPECT_FLOAT_EQ(c.centre.x, 13.5f);
    EXPECT_FLOAT_EQ(c.centre.y, 20);
    EXPECT_FLOAT_EQ(c.centre.z, 30);
    EXPECT_FLOAT_EQ(c.radius, 3.6f);
    EXPECT_EQ(c.axis.x, 1);
    EXPECT_EQ(c.weight, 1.0f);
    // The reference is the follow direction reversed and not normalised: 2 becomes -2.
    EXPECT_EQ(player.reference.z, -2);
}

TEST_F(GameStepTest, TheHooksTickOnceAndForgetTheBoundTexturesOnAFrameClear)
{
    const GameHookTable hooks = GameMainHookTable();
    GcTexture texture;
    // Every slot gets a non-null address first, so the nulls found afterwards must come from the
    // frame clear.
    for (GcTexture*& bound : GcRender.boundTextures)
        bound = &texture;
    hooks.frameClear();
    for (GcTexture* bound : GcRender.boundTextures)
        EXPECT_EQ(bound, nullptr);
    EXPECT_TRUE(hooks.frameBegin());
    EXPECT_TRUE(hooks.tick());
    // The tick hook ran a game step: from a fresh record the start-up gets as far as waiting for
    // the archive, which is never delivered here.
    EXPECT_EQ(GameSystem.startUpState, kStartUpWaitArchive);
    EXPECT_EQ(std::string(hooks.appName), "KVZ2");
}

} // namespace
