// Event cameras: zones that take the game camera over and give it back, the ground kinds, the walk-in, the
// handlebar view, the end held by a mini-demo, deletion by state and by owner, and cameras of other stages.
#include <cmath>

#include "../../model/Gm2Fixture.h"
#include "EventObjectsFixture.h"
#include "game2/model/Model.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/model/GameUtility.h"
#include "support/CallTrace.h"
#include "support/game2/FakeActorWorld.h"

namespace {

// Drives event cameras tick by tick against a faked player and bike, checking each camera's own
// state and the mode of the single shared game camera. Most cases create a camera, change the
// faked world, call Tick and read both back. The two can differ: a camera may already wait again
// while the game camera still shows its fixed view. Order counts, since ending takes one tick to
// reach the ending state and a second to finish.
class EventCameras : public EventObjectsTest {
protected:
    // The default trigger is the origin, so PlayerAt(9.5, 0) is 9.5 away from it. The trailing
    // 0.5, 0.25 and 20 reappear in the handlebar case as pitch, yaw offset and distance from the
    // node.
    EventCamera* Make(int32_t kind, float radius, const Vec3& trigger = {})
    {
        return CreateEventCamera(kind, radius, trigger, eye, target, 0.5f, 0.25f, 20.0f, false, -1, false);
    }
    // The lookup by handle decides: null means the camera has been deleted, which is different
    // from a camera that is merely waiting or ending.
    bool Live(const EventCamera* camera) { return FindEventCamera(EventCameraHandle(camera)) != nullptr; }
    int32_t Mode() const { return GameCamera::Instance().mode; }

    const Vec3 eye{1, 2, 3};
    const Vec3 target{4, 5, 6};
};


TEST_F(EventCameras, AZoneCameraTakesOverWithinItsRadiusGivesBackOutsideAndTakesOverAgain)
{
    EventCamera* zone = Make(kEventCameraZone, 10.0f);
    PlayerAt(20, 0);
    Tick();
    EXPECT_EQ(zone->state, kEventCameraWaiting);
    EXPECT_EQ(Mode(), kCameraPlayer);

    // The second visit proves that the first one left the zone able to trigger again.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        PlayerAt(9.5f, 0);
        // Cleared before the takeover, so the exact comparison below sees that tick alone and the
        // init-camera count covers just this visit.
        events.calls.clear();
        Tick();
        EXPECT_EQ(zone->state, kEventCameraActive);
        EXPECT_EQ(Mode(), kCameraFixed);
        EXPECT_EQ(zone->returnMode, kCameraPlayer);
        Vec3 fixed{};
        GameCamera::Instance().GetFixedEye(&fixed);
        // Checking z of the eye (3) and x of the target (4) would expose the two points being
        // swapped, as the eye has x 1 and the target z 6.
        EXPECT_EQ(fixed.z, 3.0f);
        GameCamera::Instance().GetFixedTarget(&fixed);
        EXPECT_EQ(fixed.x, 4.0f);
        EXPECT_TRUE(events.cameraHold);
        EXPECT_EQ(events.calls, std::vector<std::string>{"camera-relative"});
        Tick();
        EXPECT_EQ(Mode(), kCameraFixed) << "stays while inside";

        // Half a unit outside the radius of 10. The first tick only marks the zone as ending; the
        // second hands the view back and returns it to waiting.
        PlayerAt(10.5f, 0);
        Tick();
        EXPECT_EQ(zone->state, kEventCameraEnding);
        Tick();
        EXPECT_EQ(zone->state, kEventCameraWaiting) << "a zone camera waits again";
        EXPECT_EQ(Mode(), kCameraPlayer);
        EXPECT_FALSE(events.cameraHold);
        EXPECT_EQ(events.Count("init-camera"), 1);
        EXPECT_TRUE(Live(zone));
    }
}

TEST_F(EventCameras, ACameraSwitchedOffIsDeletedAtItsNextUpdateAndGivesTheCameraBack)
{
    EventCamera* zone = Make(kEventCameraZone, 0.0f);
    Tick();
    ASSERT_EQ(Mode(), kCameraFixed) << "radius 0 triggers anywhere";
    // Off is written straight into the state, so the camera skips the ending state and must still
    // restore the player mode as it is deleted.
    zone->state = kEventCameraOff;
    Tick();
    EXPECT_FALSE(Live(zone));
    EXPECT_EQ(Mode(), kCameraPlayer);
    EXPECT_EQ(FindEventCamera(0), nullptr);
}

TEST_F(EventCameras, GroundKindsFollowTheTAttributeOfTheMaterialUnderThePlayer)
{
    EventCamera* t1 = Make(kEventCameraGroundT1, 0.0f);
    // Each row is one tick and builds on the state left by the row before, so rows can't be
    // reordered. XT1 shows that the tag need not start the name. On the second T2 row the camera
    // is waiting again while the mode is still fixed; only the two closing rows without a material
    // bring the player mode back.
    const struct {
        const char* material;
        int32_t state;
        int32_t mode;
    } steps[] = {
        {nullptr, kEventCameraWaiting, kCameraPlayer}, {"FLOOR", kEventCameraWaiting, kCameraPlayer},
        {"T1", kEventCameraActive, kCameraFixed},       {"XT1", kEventCameraActive, kCameraFixed},
        {"T2", kEventCameraEnding, kCameraFixed},       {"T2", kEventCameraWaiting, kCameraFixed},
        {"T1", kEventCameraActive, kCameraFixed},       {nullptr, kEventCameraEnding, kCameraFixed},
        {nullptr, kEventCameraWaiting, kCameraPlayer},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.material != nullptr ? step.material : "(none)");
        events.groundMaterial = step.material;
        Tick();
        EXPECT_EQ(t1->state, step.state);
        EXPECT_EQ(Mode(), step.mode) << "a T2 floor keeps the view until the player stands on none";
    }
}

TEST_F(EventCameras, TheWalkInMovesThePlayerForwardUntilItsTimerPassesThreeThousand)
{
    // With yaw 0 forward is +z, so the whole walk shows up in player.z.
    events.playerYaw = 0.0f;
    EventCamera* walk = Make(kEventCameraWalkIn, 0.0f);
    Tick();
    ASSERT_EQ(walk->state, kEventCameraActive);
    EXPECT_TRUE(WalkInEventCameraActive());
    // Starts at 1 for the takeover tick above; the limit of 100 stops the loop if the walk-in
    // never ends.
    int ticks = 1;
    while (Live(walk) && ticks < 100) {
        Tick();
        ++ticks;
    }
    EXPECT_FALSE(Live(walk)) << "a walk-in is deleted once ended";
    // The timer gains 100 per move: after 30 moves it is 3000, which is not above the limit, so a
    // 31st move follows and the player has gone 31 * 0.3 = 9.3.
    EXPECT_EQ(events.moves, 31) << "timer 3100 is the first above 3000";
    EXPECT_NEAR(events.player.z, 31 * 0.3f, 1e-4f);
    // Each motion is requested once over the whole walk, not again on every tick.
    EXPECT_EQ(events.Count("motion 3 loop 0 0.1"), 1);
    EXPECT_EQ(events.Count("motion 4 once 0 0.1"), 1);
    EXPECT_EQ(Mode(), kCameraPlayer);
    EXPECT_FALSE(WalkInEventCameraActive());
}

TEST_F(EventCameras, TheHandlebarViewNeedsARiddenBikeAndAimsAtItsHandleEveryFrame)
{
    EventCamera* handle = Make(kEventCameraHandle, 0.0f);
    events.riding = false;
    Tick();
    EXPECT_EQ(handle->state, kEventCameraWaiting) << "not riding";
    // The trigger is recorded even though the takeover is refused, so a later tick can still
    // activate the camera once the bike and node are there.
    EXPECT_EQ(handle->triggered, 1);
    events.riding = true;
    events.hasHandle = false;
    Tick();
    EXPECT_EQ(handle->state, kEventCameraWaiting) << "no handlebar node";

    events.hasHandle = true;
    events.handle = {100, 10, 50};
    events.bikeYaw = 0.5f;
    Tick();
    ASSERT_EQ(handle->state, kEventCameraActive);
    EXPECT_EQ(Mode(), kCameraEased);
    const GameCamera& camera = GameCamera::Instance();
    // yaw = offset 0.25 + bike 0.5; eye = node - 20 (cos 0.5 sin 0.75, sin 0.5, cos 0.5 cos 0.75).
    EXPECT_FLOAT_EQ(camera.easedYaw, 0.75f);
    EXPECT_FLOAT_EQ(camera.easedPitch, 0.5f);
    // In numbers, x is about 100 - 11.96 = 88.04 and y about 10 - 9.59 = 0.41.
    EXPECT_NEAR(camera.eye.x, 100 - 20 * std::cos(0.5f) * std::sin(0.75f), 1e-3f);
    EXPECT_NEAR(camera.eye.y, 10 - 20 * std::sin(0.5f), 1e-3f);
    // Node and yaw both change while the camera is active, so the values below hold only if it
    // aims afresh each tick. The yaw is 0.25 + 3.0 = 3.25, past pi, and wraps to about -3.033; the
    // eye's z is about 17.45 either way, as the cosine ignores the wrap.
    events.handle = {0, 0, 0};
    events.bikeYaw = 3.0f;
    Tick();
    EXPECT_NEAR(camera.easedYaw, 3.25f - 2 * kPi, 1e-5f) << "wrapped into [-pi, pi)";
    EXPECT_NEAR(camera.eye.z, -20 * std::cos(0.5f) * std::cos(3.25f), 1e-3f);
}

TEST_F(EventCameras, AnUnfinishedMiniDemoHoldsTheCameraUntilItEnds)
{
    CallTrace trace;
    FakeActorWorld demo(trace);
    demo.hasMiniDemo = true;
    demo.miniDemoState = 2;
    EventCamera* zone = Make(kEventCameraZone, 10.0f);
    Tick();
    ASSERT_EQ(Mode(), kCameraFixed);
    // The first tick outside ends the zone and the second returns it to waiting, yet the view and
    // the player's hold stay, because state 2 counts as an unfinished demo.
    PlayerAt(50, 0);
    Tick();
    Tick();
    EXPECT_EQ(Mode(), kCameraFixed) << "the demo keeps the view";
    EXPECT_TRUE(events.cameraHold);
    EXPECT_EQ(zone->state, kEventCameraWaiting);
    demo.miniDemoState = 10;
    // End is called directly because the zone is already waiting and the player is outside, so no
    // tick would end it again.
    zone->End();
    EXPECT_EQ(Mode(), kCameraPlayer) << "an ended demo no longer holds it";
    EXPECT_FALSE(events.cameraHold);
}

TEST_F(EventCameras, CamerasOfAnotherStageWaitAndOwnersTakeTheirCamerasAlong)
{
    EventCamera* other = Make(kEventCameraZone, 0.0f);
    std::strcpy(other->stageName, "STG0200");
    // A new camera takes the current script id as its owner, so the id is set only around this
    // creation.
    CurrentScriptId = 7;
    EventCamera* owned = Make(kEventCameraZoneMove, 0.0f);
    CurrentScriptId = 0;
    EXPECT_EQ(owned->owner, 7);
    owned->keepCamera = 1;
    Tick();
    // Both cameras have radius 0, so distance can't be what keeps this one waiting; its stage name
    // differs from the current STG0100.
    EXPECT_EQ(other->state, kEventCameraWaiting);
    EXPECT_EQ(owned->state, kEventCameraActive);

    DeleteEventCamerasOf(7);
    EXPECT_FALSE(Live(owned));
    EXPECT_TRUE(Live(other));
    // The player goes before the stage name is made to match, leaving the missing player as the
    // one thing that holds the camera back.
    events.hasPlayer = false;
    std::strcpy(other->stageName, "STG0100");
    Tick();
    EXPECT_EQ(other->state, kEventCameraWaiting) << "nothing without a player";
}

TEST_F(EventCameras, AModelCameraAimsAtItsNodeUntilItsCountdownEndsAndGoesWithoutItsModelOrNode)
{
    Gm2Writer writer;
    writer.materials = {Gm2Material("M")};
    Gm2Writer::Node head = Gm2Node("HEAD");
    head.translation[0] = 6.0f;
    head.translation[1] = 8.0f;
    writer.roots = {Gm2Node("ROOT", {head})};
    Gm2Image image(writer.Build(false));
    Model* model = Model::CreateFromImage(image.data(), image.size(), 1, true, false, nullptr, 0);
    ASSERT_NE(model, nullptr);
    // Tick steps circles and cameras but not models, so the node matrices are brought up to date
    // by hand. The expected position is then read from the matrix's last column.
    model->UpdateMatrices(nullptr, true);
    const Mtx34& world = model->GetNodeMatrix(model->FindNodeByName("HEAD"), true);
    const Vec3 node{world.m[0][3], world.m[1][3], world.m[2][3]};

    // Target mode: the node is looked at from a fixed eye; three frames of countdown.
    const Vec3 from{0, 0, -10};
    auto* target = new EventGmfCamera(model, "HEAD", 1, 0.0f, 0, 0, 0, from, 3, nullptr);
    // Taken while the camera exists, because the tick that deletes it leaves the pointer unusable.
    const int32_t handle = EventCameraHandle(target);
    Tick();
    EXPECT_EQ(target->state, kEventCameraActive);
    EXPECT_EQ(Mode(), kCameraEased);
    EXPECT_TRUE(events.cameraHold);
    Tick();
    const GameCamera& camera = GameCamera::Instance();
    const float dx = node.x - from.x, dy = node.y - from.y, dz = node.z - from.z;
    EXPECT_NEAR(camera.easedYaw, std::atan2(dx, dz), 1e-5f);
    EXPECT_NEAR(camera.easedPitch, std::atan2(dy, std::sqrt(dx * dx + dz * dz)), 1e-5f);
    EXPECT_EQ(camera.eye.z, -10.0f);
    // With a countdown of 3 the camera is off after its fourth tick and still readable; the fifth
    // deletes it.
    Tick();
    Tick();
    EXPECT_EQ(target->state, kEventCameraOff) << "the countdown ran out";
    EXPECT_EQ(target->endFlag, 1);
    Tick();
    EXPECT_EQ(FindEventGmfCamera(handle), nullptr);
    EXPECT_EQ(Mode(), kCameraPlayer);
    EXPECT_FALSE(events.cameraHold);

    // Eye mode: the eye behind the node along the model's turned yaw; a missing node ends the camera.
    model->rotation.y = 0.3f;
    // The yaw adds up to 0.1 + 0.3 + pi, about 3.542, which wraps to about -2.742, and the pitch
    // comes out negated. The last argument makes the model its owner, so the countdown is still 5
    // after two ticks.
    auto* eye = new EventGmfCamera(model, "", 0, 0.0f, 0.2f, 0.1f, 10.0f, {}, 5, model);
    Tick();
    Tick();
    EXPECT_NEAR(camera.easedYaw, WrapAngle(0.1f + 0.3f + kPi), 1e-5f);
    EXPECT_NEAR(camera.easedPitch, -0.2f, 1e-6f);
    EXPECT_EQ(eye->countdown, 5) << "an owned countdown does not run";
    delete eye;
    EXPECT_EQ(Mode(), kCameraPlayer) << "deleting gives the camera back";
    auto* lost = new EventGmfCamera(model, "NOSUCHNODE", 0, 0.0f, 0, 0, 10, {}, 5, nullptr);
    const int32_t lostHandle = EventCameraHandle(lost);
    Tick();
    EXPECT_EQ(FindEventGmfCamera(lostHandle), nullptr);
    auto* orphan = new EventGmfCamera(nullptr, "", 0, 0.0f, 0, 0, 10, {}, 5, nullptr);
    const int32_t orphanHandle = EventCameraHandle(orphan);
    Tick();
    EXPECT_EQ(FindEventGmfCamera(orphanHandle), nullptr);
    // Released last, since the cameras above were aimed by this model and all of them are gone by
    // now.
    Model::Release(model);
}

TEST_F(EventCameras, AMoveEndedZoneEndsInPlayOnceThePlayerLeavesItsStanceOrPushesTheStick)
{
    EventCamera* zone = Make(kEventCameraZoneMove, 0.0f);
    Tick();
    ASSERT_EQ(zone->state, kEventCameraActive);
    GcPad::State().buttons[2].hold = 1;
    Tick();
    EXPECT_EQ(zone->state, kEventCameraActive) << "not in play without a MAIN task";

    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    main->mode = YbGameTask::kModePlay;
    main->step = 48;
    // Released before the next tick, because the task now puts the game in play and a held stick
    // would end the zone at once.
    GcPad::State().buttons[2].hold = 0;
    events.stance = true;
    Tick();
    EXPECT_EQ(zone->state, kEventCameraActive) << "standing still in its stance";
    events.control = false;
    // Out of its stance the player would end the zone, but the lack of control takes precedence.
    events.stance = false;
    Tick();
    EXPECT_EQ(zone->state, kEventCameraActive) << "the player has no control";
    events.control = true;
    // Back in the stance, so the stick alone can be what ends the zone.
    events.stance = true;
    GcPad::State().buttons[2].hold = 1;
    Tick();
    EXPECT_EQ(zone->state, kEventCameraEnding);
    Tick();
    EXPECT_FALSE(Live(zone)) << "deleted once ended";
    EXPECT_EQ(Mode(), kCameraPlayer);

    EventCamera* second = Make(kEventCameraZoneMove, 0.0f);
    // The reverse case: the stick is released and the first tick activates the camera in the
    // stance, so leaving the stance is the only cause left.
    GcPad::State().buttons[2].hold = 0;
    Tick();
    events.stance = false;
    Tick();
    EXPECT_EQ(second->state, kEventCameraEnding) << "leaving the stance ends it too";
    main->Kill();
    TaskManager::Flush();
}

} // namespace
