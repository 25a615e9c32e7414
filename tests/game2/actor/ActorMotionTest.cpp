// The actor's motion operations on a real model: starting motions, layered lists and ranges, the motion
// table look-up, the play speed under the manager's slow-down timers, the late motion step of the draw pass,
// and paired motions with their camera takes.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "game2/actor/ActorList.h"
#include "game2/actor/ActorModelFixture.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "platform/crt/CrtRand.h"

namespace {

using ActorMotion = ActorModelFixture;

// Follows PlayMotion through a first start, a repeat of the running motion, a forced restart and
// the refusals. A refused call returns false and must leave the actor's motion number as it was.
TEST_F(ActorMotion, PlayMotionBindsSlotZeroAndRefusesWhatCannotStart)
{
    RecordingActor* grunt = Join("G", 5);
    ASSERT_NE(grunt->model, nullptr);
    // The flag and the factor get values that a start has to undo; otherwise the checks below
    // would pass even if PlayMotion left both alone.
    grunt->flags |= kActorMotionStarted;
    grunt->motionSpeedFactor = 0.5f;
    ASSERT_TRUE(grunt->PlayMotion(2, true, 0, false, 1.0f));
    EXPECT_EQ(grunt->motionId, 2);
    EXPECT_EQ(grunt->model->GetCurrentMotion(), table[2]);
    EXPECT_EQ(grunt->motionSpeedFactor, 1.0f);
    EXPECT_EQ(grunt->flags & kActorMotionStarted, 0u);
    EXPECT_TRUE(grunt->IsMotionPlaying());

    // The same motion without force leaves the running one as it is; with force it restarts at the frame.
    grunt->model->SetMotionFrame(0, 1234.0f, false);
    EXPECT_FALSE(grunt->PlayMotion(2, true, 0, false, 1.0f));
    EXPECT_EQ(grunt->model->GetMotionFrame(0), 1234.0f);
    EXPECT_TRUE(grunt->PlayMotion(2, true, 3, true, 1.0f));
    // Start frame 3 comes out as 600 on the model's clock, 200 for each unit of the argument. On
    // that clock the whole motion is 6000 long.
    EXPECT_EQ(grunt->model->GetMotionFrame(0), 600.0f);

    // Each row breaks one condition for starting. The motion number is also judged by kind: 6 is
    // just past the six table entries, and 130 needs the player's motion sets, which are not
    // loaded here.
    struct Case {
        const char* what;
        int32_t kind;
        int32_t motion;
        bool withModel;
        bool withTable;
    } refused[] = {
        {"no model", 5, 1, false, true},         {"no motion table", 5, 1, true, false},
        {"none", 44, -1, true, true},            {"grunt motion past the table", 5, 6, true, true},
        {"grunt motion below 0", 5, -7, true, true}, {"player set motion before the sets load", 1, 130, true, true},
    };
    for (const Case& c : refused) {
        // A fresh actor for each row starts at motion -1, so the check after the call shows that
        // the refusal wrote nothing.
        RecordingActor* actor = Join("X", c.kind);
        // Dropping the pointer loses nothing, because the fixture keeps each built model in its
        // own list and releases it at the end.
        if (!c.withModel)
            actor->model = nullptr;
        if (!c.withTable)
            actor->motions = nullptr;
        // Force is on, so none of these refusals can come from the rule about a motion that is
        // already running.
        EXPECT_FALSE(actor->PlayMotion(c.motion, false, 0, true, 1.0f)) << c.what;
        EXPECT_EQ(actor->motionId, -1) << c.what;
    }
}

// The table holds motions 0 to 5, so the look-ups are tried on both sides of that range, up to the
// largest int32. A miss gives null, false or a length of 0 instead of a read outside the table.
TEST_F(ActorMotion, MotionNumbersOutsideTheTableFindNoMotion)
{
    RecordingActor* actor = Join("A", 44);
    for (int32_t m : {-1, 6, 7, 126, 127, 0x7FFFFFFF})
        EXPECT_EQ(actor->GetMotion(m), nullptr) << m;
    EXPECT_EQ(actor->GetMotionEntryRef(6), nullptr);
    EXPECT_EQ(actor->GetMotionEntryRef(-3), nullptr);
    // The entry reference is the address of the table slot itself, not of the motion it points to.
    EXPECT_EQ(actor->GetMotionEntryRef(5), &table[5]);
    EXPECT_EQ(actor->GetMotionForIndex(4), table[4]);
    EXPECT_TRUE(actor->HasMotion(0));
    EXPECT_FALSE(actor->HasMotion(6));
    // The length 6000 is in hundredths of a frame, hence 60 frames.
    EXPECT_EQ(actor->GetMotionFrameCount(0), 60.0f);
    EXPECT_EQ(actor->GetMotionFrameCount(9), 0.0f);

    // The player kind takes its motions above 126 from its motion sets.
    RecordingActor* body = Join("P", 1);
    EXPECT_EQ(body->GetMotion(130), nullptr);
    // A set motion is found once the sets count as loaded and the player supplies one. The same
    // number 130 that gave null just before now gives table[1], and PlayMotion accepts it too.
    player->motionSetsLoaded = true;
    player->setMotion = table[1];
    EXPECT_EQ(body->GetMotion(130), table[1]);
    EXPECT_TRUE(body->PlayMotion(130, false, 0, false, 1.0f));
    EXPECT_EQ(body->model->GetCurrentMotion(), table[1]);
}

TEST_F(ActorMotion, LayeredListsStartOnceAndClearBackToOneMotion)
{
    RecordingActor* actor = Join("A", 44);
    Motion* list[3] = {table[0], table[1], table[2]};
    ASSERT_TRUE(actor->PlayMotionLayers(list, 3));
    // A layered list has no single motion number, so motionId holds a marker value and
    // motionLayers the count. Layer 0 starts with full weight and layer 2 with none.
    EXPECT_EQ(actor->motionId, Actor::kMotionLayered);
    EXPECT_EQ(actor->motionLayers, 3);
    EXPECT_EQ(actor->model->GetLayerWeight(0), 1.0f);
    EXPECT_EQ(actor->model->GetLayerWeight(2), 0.0f);
    // The same list is refused while it is running, so a caller may repeat the request each frame
    // without restarting it.
    EXPECT_FALSE(actor->PlayMotionLayers(list, 3));
    EXPECT_FALSE(actor->PlayMotionLayers(nullptr, 1));

    // Layer 2 had weight 0 from the start. Raising it first makes the reset by PlayMotion visible.
    actor->model->SetLayerWeight(2, 0.7f);
    ASSERT_TRUE(actor->PlayMotion(4, true, 0, false, 1.0f));
    EXPECT_EQ(actor->motionLayers, 0);
    EXPECT_EQ(actor->model->GetLayerWeight(2), 0.0f);
    EXPECT_FALSE(actor->model->IsMotionPlaying(2));

    // More layers than the model has slots cannot be laid on it.
    Motion* tooMany[5] = {table[0], table[1], table[2], table[3], table[4]};
    EXPECT_FALSE(actor->PlayMotionLayers(tooMany, 5));
}

TEST_F(ActorMotion, RangesBindConsecutiveMotionsToTheSlots)
{
    RecordingActor* actor = Join("A", 44);
    ASSERT_TRUE(actor->PlayMotionRange(2, 3, true, false));
    EXPECT_EQ(actor->motionId, 2);
    EXPECT_EQ(actor->motionLayers, 3);
    // Three motions from number 2 are 2, 3 and 4, so slot 2 holds table[4]. A slot has two motion
    // entries, and the low bit of currentSubSlot picks the current one.
    EXPECT_EQ(actor->model->slots[2].motion[actor->model->slots[2].currentSubSlot & 1], table[4]);
    // While layered, the same first motion is refused.
    EXPECT_FALSE(actor->PlayMotionRange(2, 3, true, true));
    // Another first motion replaces the running range, and the layer count shrinks from 3 to 2.
    EXPECT_TRUE(actor->PlayMotionRange(3, 2, false, true));
    EXPECT_EQ(actor->motionLayers, 2);
    // The end of this range, 0x7FFFFFFF + 2, does not fit in an int32, so a bounds test on a
    // wrapped sum could let it through. An empty range is refused as well.
    EXPECT_FALSE(actor->PlayMotionRange(0x7FFFFFFF, 2, false, false));
    EXPECT_FALSE(actor->PlayMotionRange(0, 0, false, false));
}

// ResetToMotion clears the life state, the auxiliary state and the knock-back even when the motion
// is -1; the number only decides whether a motion starts afterwards. The fields are therefore set
// to non-zero values first.
TEST_F(ActorMotion, ResetToMotionRevivesAndStartsTheMotionUnlessItIsNone)
{
    RecordingActor* actor = Join("A", 44);
    actor->lifeState = 3;
    actor->auxState = 9;
    actor->knockback.kbSpeed = 4.0f;
    actor->ResetToMotion(-1, 0.2f);
    EXPECT_EQ(actor->lifeState, 0);
    EXPECT_EQ(actor->auxState, 0);
    EXPECT_EQ(actor->motionId, -1);
    EXPECT_EQ(actor->knockback.kbSpeed, 0.0f);
    actor->ResetToMotion(3, 0.2f);
    EXPECT_EQ(actor->motionId, 3);
    actor->ResetToMotion(3, 0.2f); // forced: restarts the running motion
    EXPECT_EQ(actor->model->GetMotionFrame(0), 0.0f);
}

TEST_F(ActorMotion, SlowDownTimersSetThePlaySpeedByKind)
{
    RecordingActor* grunt = Join("G", 5);
    RecordingActor* body = Join("P", 1);
    for (RecordingActor* actor : {grunt, body}) {
        actor->PlayMotion(0, true, 0, true, 1.0f);
        actor->motionSpeed = 2.0f;
    }
    struct Case {
        const char* what;
        int32_t slow1, slow2, spare;
        float grunt, player; // times c = 2
    } cases[] = {
        {"third timer", 0, 100, 100, 0.1f, 0.1f},
        {"second timer", 0, 100, 0, 0.2f, 1.3f},
        {"none", 0, 0, 0, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        manager->slowMotionLeft = c.slow1;
        manager->slowMotion2Left = c.slow2;
        manager->spareTimer = c.spare;
        // The manager's game time scale enters only when neither timer runs, and then only for the
        // grunt; the player's expected speed leaves it out.
        const float scale = c.spare == 0 && c.slow2 == 0 ? manager->GetGameTimeScale() : 1.0f;
        grunt->UpdateMotionSpeed();
        body->UpdateMotionSpeed();
        EXPECT_FLOAT_EQ(grunt->model->GetMotionSpeed(0), c.grunt * 2.0f * scale) << c.what;
        EXPECT_FLOAT_EQ(body->model->GetMotionSpeed(0), c.player * 2.0f) << c.what;
    }

    // A mini-demo with its own camera runs every model at speed 1.
    world.hasMiniDemo = true;
    world.miniDemoState = 3;
    world.miniDemoOwnCamera = true;
    grunt->UpdateMotionSpeed();
    // The actor's own motion speed is still 2, so a result of 1 shows that the demo overrides it.
    EXPECT_EQ(grunt->model->GetMotionSpeed(0), 1.0f);
}

TEST_F(ActorMotion, TheLateStepAdvancesByTheSummedSpeedOfTheFramesSinceTheLastDraw)
{
    RecordingActor* drawnEveryFrame = Join("A", 5);
    RecordingActor* drawnEverySecond = Join("B", 5);
    for (RecordingActor* actor : {drawnEveryFrame, drawnEverySecond})
        actor->PlayMotion(0, true, 0, true, 1.0f);
    drawnEveryFrame->pendingMotionTime = 1.0f;
    drawnEveryFrame->UpdateLate();
    drawnEveryFrame->pendingMotionTime = 1.0f;
    drawnEveryFrame->UpdateLate();
    drawnEverySecond->pendingMotionTime = 2.0f;
    drawnEverySecond->pendingMotionFrames = 2;
    drawnEverySecond->UpdateLate();
    // Without this check the comparison below would also pass if neither motion had moved.
    EXPECT_GT(drawnEverySecond->model->GetMotionFrame(0), 0.0f);
    EXPECT_FLOAT_EQ(drawnEverySecond->model->GetMotionFrame(0), drawnEveryFrame->model->GetMotionFrame(0));
    // The step uses up what was gathered; anything left over would be added again at the next
    // draw.
    EXPECT_EQ(drawnEverySecond->pendingMotionTime, 0.0f);
    EXPECT_EQ(drawnEverySecond->pendingMotionFrames, 0);

    // Held by the player's pause timer, and never for bosses or the player kind.
    const float held = drawnEverySecond->model->GetMotionFrame(0);
    player->pauseTimerRunning = true;
    drawnEverySecond->pendingMotionTime = 2.0f;
    drawnEverySecond->UpdateLate();
    EXPECT_EQ(drawnEverySecond->model->GetMotionFrame(0), held);
    // The pause is lifted before the kind changes, so that the last check concerns the kind and
    // not the timer.
    player->pauseTimerRunning = false;
    drawnEverySecond->kind = 20;
    drawnEverySecond->UpdateLate();
    EXPECT_EQ(drawnEverySecond->model->GetMotionFrame(0), held);
}

TEST_F(ActorMotion, PairedMotionsPlaceTheActorFacingThePlayerAndStartACameraTake)
{
    // A fixed seed gives the same takes on every run.
    CrtSrand(1);
    // The offset 160 stands for ten units, 16 to the unit. Replacing an entry is fine, but the
    // table must not grow after Join, because actors keep a raw pointer to its storage.
    table[2] = Load(6000, 0, 160); // ten units in front
    RecordingActor* actor = Join("A", 44);
    player->position = {100.0f, 5.0f, 50.0f};
    player->rotation.y = kPi / 2.0f; // facing +x
    // With a cut already playing, the trace has to show it stopped before the new one starts.
    world.cameraCutPlaying = true;
    actor->PlayPairedMotion(2, 4);
    EXPECT_EQ(actor->motionId, 2);
    EXPECT_EQ(player->calls, (std::vector<std::string>{"event-motion 4"}));
    // The player stands at x 100 facing +x, so ten units in front is x 110 with z unchanged. The
    // actor looks back along -x, hence the yaw of -pi/2.
    EXPECT_NEAR(actor->position.x, 110.0f, 1e-3f);
    EXPECT_NEAR(actor->position.z, 50.0f, 1e-3f);
    EXPECT_EQ(actor->position.y, 5.0f);
    EXPECT_NEAR(actor->rotation.y, -kPi / 2.0f, 1e-5f);
    EXPECT_EQ(trace.Text(), "player:event-motion 4 camera-cut-stop camera-cut CAMERA1 1");
    EXPECT_EQ(world.cutMotion, table[4]);
    // The cut is anchored at the player's x of 100, not at the actor's 110.
    EXPECT_EQ(world.cutAnchor.x, 100.0f);

    // Takes are drawn from 1 to n; none start without takes or under the player's camera lock.
    std::set<std::string> takes;
    for (int i = 0; i < 100; ++i) {
        // Cleared each time round, so that the last entry belongs to this call.
        trace.calls.clear();
        actor->PlayMotionCamera(1, 3, false, 7, false);
        takes.insert(trace.calls.back());
    }
    // Comparing whole sets proves two things: each take from 1 to 3 came up within the hundred
    // draws, and no number outside that range did.
    EXPECT_EQ(takes, (std::set<std::string>{"camera-cut CAMERA1 7", "camera-cut CAMERA2 7", "camera-cut CAMERA3 7"}));
    trace.calls.clear();
    EXPECT_EQ(actor->PlayMotionCamera(1, 0, false, 7, false), 0);
    player->cameraMotionLock = true;
    actor->PlayMotionCamera(1, 3, false, 7, false);
    EXPECT_EQ(trace.Text(), "");
}

} // namespace
