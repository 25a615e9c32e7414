// The versus fighter against the giant: its set-up and tear-down of the duel (camera, display, player),
// steering with the pad, the jump and its one air kick, the combo's follow-up, the guard and the gauge, its
// hit filter, the lane and the camera, the two kinds of special scene and their ends, and its death.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "game2/boss/SDPBoss.h"
#include "game2/boss/VersusFighter.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/RoboInter.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/ModelBeam.h"
#include "game2/model/GameUtility.h"
#include "support/game2/BossHarness.h"
#include "support/game2/HitTakingActor.h"
#include "support/ravav/ScriptedGcPad.h"

namespace {

// The duel as most tests need it: the fighter loads first and the giant's load then links the two.
// Both stand on the line z = 400, the giant at x 0 and the fighter at x 1000, so a fighter's x is
// also its distance from the giant until a test moves the giant.
class VersusDuel : public BossHarness {
protected:
    VersusDuel()
    {
        // Short motions where the fight waits for one to end; the first blow has its key track.
        for (int32_t motion : {4, 5, 6, 8, 10, 12, 14})
            DescribeMotion(motion, MotionShape{.frames = 4, .channels = {}});
        // Each pair is a key and the number of frames it lasts: key 0 for frames 0 to 9, key 2 for
        // 10 to 19, key 4 for 20 to 39. Motion frames are set in hundredths, so tests that set
        // 1500 land in the middle of key 2.
        DescribeMotion(15, MotionShape{.frames = 40, .channels = {{0, {{0, 10}, {2, 10}, {4, 20}}}}});
        DescribeMotion(17, MotionShape{.frames = 4, .channels = {{0, {{2, 4}}}}});
        DescribeMotion(16, MotionShape{.frames = 10, .channels = {}});

        // Whatever ran before, the game camera takes mode changes.
        GameCamera::Instance().SetModeLocked(false);
        GameCamera::Instance().SetRefusePlayerMode(false);
        fighter = std::make_unique<VersusFighter>();
        fighter->LoadResources();
        fighter->model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}}, {"WRISTL", {-80.0f, 500.0f, 60.0f}}});
        fighter->motions = MakeMotionList();
        fighter->motionCount = kMotionNumbers;
        // The nodes are looked up in the model, so this has to come after the test's model is in
        // place.
        fighter->FindNodes();
        giant = &Load<SDPBoss>();
        giant->position = {0.0f, 0.0f, 400.0f};
        giant->navelPosition = {0.0f, 10.0f, 400.0f};
        giant->rotation.y = 1.5707964f;
        // Held, the giant starts nothing by itself, and a test sees only the attacks it asks for.
        giant->ChangeState(kEnemyRoleHold);
        PutFighter({1000.0f, 0.0f, 400.0f});
        // It faces the giant, toward lower x.
        fighter->rotation.y = -1.5707964f;
    }
    ~VersusDuel() override
    {
        // There is one mini-demo place for the whole process, so a scene left running would block
        // the next test's.
        MiniDemo::Discard();
        if (fighter->model != nullptr)
            Model::Release(fighter->model);
        // The model and motion list were supplied by the test, so they are detached before the
        // fighter unloads.
        fighter->model = nullptr;
        fighter->motions = nullptr;
        fighter->motionCount = 0;
        fighter->finished = 1;
        // In the set-up test this is the second Unload of the same fighter, so Unload has to stand
        // being called again.
        fighter->Unload();
        fighter.reset();
    }

    void PutFighter(const Vec3& at)
    {
        // The previous position moves too, so the placement isn't taken for a step, which Move may
        // undo when the two are far apart.
        fighter->position = fighter->prevPos = at;
        fighter->navelPosition = {at.x, at.y + 10.0f, at.z};
    }

    // One frame of the fighter: its think, its model one frame on, the task passes, then the pad's next tick.
    void Step(int32_t frames = 1)
    {
        for (int32_t i = 0; i < frames; ++i) {
            fighter->Think();
            // Think may have moved the fighter, so the navel is set again, 10 above the feet as in
            // PutFighter.
            fighter->navelPosition = {fighter->position.x, fighter->position.y + 10.0f, fighter->position.z};
            if (fighter->model != nullptr)
                fighter->model->UpdateMotion(-1.0f, nullptr);
            TaskManager::UpdatePass();
            TaskManager::Flush();
            // The tick comes last, so a button pressed before Step is still fresh when that step's
            // Think reads the pad.
            pad.NextTick();
        }
    }

    // Frames until the fighter plays motion (at most limit); whether it does.
    bool StepUntilMotion(int32_t motion, int32_t limit = 300)
    {
        // The motion is tested before the first step, so nothing runs if it is already playing. A
        // test that waits for a motion to come round again must first see it left.
        for (int32_t i = 0; i < limit && fighter->motionId != motion; ++i)
            Step();
        return fighter->motionId == motion;
    }

    // A hit on the fighter from the giant, a new attack each time.
    bool HitFighter(float damage, uint32_t flags)
    {
        static int32_t attack = 7000;
        // The id rises with every call because the hit filter refuses the attacker's last id when
        // it is repeated; with a fixed id only the first hit would count.
        return fighter->ReceiveDamage(damage, 0, 0, ++attack, 100.0f, flags, {1.0f, 0.0f, 0.0f}, false, giant);
    }

    // Usable only while the display lives, so not after Unload.
    RoboInter& Hud() { return *fighter->Display(); }

    ScriptedGcPad pad;
    std::unique_ptr<VersusFighter> fighter;
    SDPBoss* giant = nullptr;
};

TEST_F(VersusDuel, SetsUpTheDuelAndGivesEverythingBackAtItsEnd)
{
    EXPECT_EQ(giant->opponent, fighter.get());
    EXPECT_EQ(fighter->Opponent(), giant);
    EXPECT_EQ(fighter->maxLife, 200.0f);
    EXPECT_EQ(fighter->machine.currentIndex, -1) << "no state entered before the pad's first switch";
    EXPECT_NE(fighter->wristNode, nullptr);
    EXPECT_TRUE(hero.controlReleased);
    EXPECT_EQ(hero.bossProximity, 1);
    EXPECT_FALSE(hero.body.flags & kActorVisible);
    ASSERT_NE(ActorManager::Instance(), nullptr);
    EXPECT_TRUE(ActorManager::Instance()->flags & VersusFighter::kDuelManagerBit);

    // The rig sits 1000 from its target 600 up, written into the game camera's fixed mode.
    const Vec3 eye = fighter->camera.eye, target = fighter->camera.target;
    EXPECT_NEAR(std::sqrt((eye.x - target.x) * (eye.x - target.x) + (eye.y - target.y) * (eye.y - target.y) +
                          (eye.z - target.z) * (eye.z - target.z)),
                1000.0f, 0.1f);
    EXPECT_EQ(target.y, 600.0f);
    GameCamera& camera = GameCamera::Instance();
    EXPECT_EQ(camera.mode, kCameraFixed);
    EXPECT_EQ(camera.fixedEye.x, eye.x);
    EXPECT_EQ(camera.fixedEye.z, eye.z);

    RoboInter* display = fighter->Display();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->classIndex, RoboInter::kClassIndex);
    ModelBeam* blade = fighter->bladeBeam.Live();
    ASSERT_NE(blade, nullptr);
    EXPECT_EQ(blade->colour, VersusFighter::kBladeColour);
    // Handles are taken while both tasks are alive: after the flush the raw pointers can't be
    // used, but a handle can still be asked whether its task exists.
    const TaskHandle displayHandle(display), bladeHandle(blade);

    fighter->Unload();
    TaskManager::Flush();
    EXPECT_FALSE(displayHandle.IsValid());
    EXPECT_FALSE(bladeHandle.IsValid());
    EXPECT_FALSE(ActorManager::Instance()->flags & VersusFighter::kDuelManagerBit);
    EXPECT_EQ(camera.mode, kCameraPlayer);
    EXPECT_TRUE(hero.body.flags & kActorVisible);
    EXPECT_TRUE(hero.body.flags & kActorWeaponsVisible);
    EXPECT_EQ(hero.bossProximity, 0);
}

TEST_F(VersusDuel, ThePadWalksJumpsStrikesAndGuardsExceptWhereItIsIgnored)
{
    // Holding a direction re-enters the walk every frame while its motion plays on.
    pad.Hold(VersusFighter::kButtonWalkOn);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kWalk);
    EXPECT_EQ(fighter->motionId, 1);
    Step(3);
    // Four steps have run since the button went down. Were the motion restarted on every re-entry,
    // it would never get past its first frame or so, 100 in these units.
    EXPECT_GT(fighter->model->GetMotionFrame(0), 200.0f) << "the walk was not restarted";
    pad.Let(VersusFighter::kButtonWalkOn);
    pad.Hold(VersusFighter::kButtonWalkBack);
    Step(2);
    EXPECT_EQ(fighter->motionId, 2);
    pad.Let(VersusFighter::kButtonWalkBack);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kIdle);
    EXPECT_EQ(fighter->motionId, 0);

    pad.Hold(VersusFighter::kButtonGuard);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kGuard);
    EXPECT_EQ(fighter->motionId, 3);
    pad.Let(VersusFighter::kButtonGuard);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kIdle);

    // The first blow's first 8000 ignore the other buttons.
    pad.Press(VersusFighter::kButtonCombo);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kCombo);
    pad.Press(VersusFighter::kButtonJump);
    Step();
    pad.Hold(VersusFighter::kButtonGuard);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kCombo);
    // The guard is let go before the wait: still held, it would take over when the blow ends, and
    // motion 0 would not come.
    pad.Let(VersusFighter::kButtonGuard);
    ASSERT_TRUE(StepUntilMotion(0));

    // Hurt, it ignores the pad.
    EXPECT_TRUE(HitFighter(5.0f, 0x1));
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kDamage);
    pad.Press(VersusFighter::kButtonJump);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kDamage);
    ASSERT_TRUE(StepUntilMotion(0));

    pad.Press(VersusFighter::kButtonJump);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kJump);
    EXPECT_EQ(fighter->motionId, 12);
    // In the take-off the walk is ignored.
    pad.Hold(VersusFighter::kButtonWalkOn);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kJump);
}

TEST_F(VersusDuel, TheJumpRisesAndFallsByItsSpeedAndAllowsOneAirKick)
{
    pad.Press(VersusFighter::kButtonJump);
    Step();
    // The take-off, motion 12, is cut to 4 frames by the fixture, so 10 steps are enough to see
    // motion 13 begin.
    ASSERT_TRUE(StepUntilMotion(13, 10));
    // The frame it leaves the ground: speed 75, half of it added, then gravity 2.5.
    EXPECT_EQ(fighter->jumping, 1);
    EXPECT_FLOAT_EQ(fighter->jumpHeight, 37.5f);
    EXPECT_FLOAT_EQ(fighter->verticalSpeed, 72.5f);
    Step();
    // Height grows by half the speed before gravity acts: 37.5 + 72.5 / 2 = 73.75, after which the
    // speed falls to 70.
    EXPECT_FLOAT_EQ(fighter->jumpHeight, 73.75f);
    EXPECT_EQ(fighter->heightOffset, fighter->jumpHeight) << "the model is lifted by the height";

    pad.Press(VersusFighter::kButtonKickA);
    Step();
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kKick);
    EXPECT_EQ(fighter->motionId, 17);
    ASSERT_TRUE(StepUntilMotion(13, 10)) << "airborne again after the kick";
    pad.Press(VersusFighter::kButtonKickB);
    Step();
    EXPECT_EQ(fighter->motionId, 13) << "one kick per airborne phase";

    // By that rule alone the height is back at 0 after 61 frames, well within the default limit of
    // 300.
    ASSERT_TRUE(StepUntilMotion(0));
    EXPECT_EQ(fighter->jumpHeight, 0.0f);
    EXPECT_EQ(fighter->jumping, 0);
    // The landing itself is not enough: the kick is looked at after one further frame on the
    // ground.
    Step();
    EXPECT_EQ(fighter->kickReady, 1) << "back on the ground a kick may come again";
}

TEST_F(VersusDuel, TheSecondBlowNeedsAPressBeforeKeyFourAndStartsAtKeyFour)
{
    // Too far to land anything: only the follow-up is looked at.
    giant->position.x = -5000.0f;
    PutFighter({-4000.0f, 0.0f, 400.0f});
    for (const bool pressEarly : {false, true}) {
        pad.Press(VersusFighter::kButtonCombo);
        Step();
        ASSERT_EQ(fighter->motionId, 15);
        // Three frames into the blow the key is still 0, so the early press comes long before key
        // 4 and has to be remembered until then.
        Step(2);
        if (pressEarly)
            pad.Press(VersusFighter::kButtonCombo);
        int32_t keyBefore = -1;
        bool second = false;
        for (int32_t i = 0; i < 60 && fighter->motionId == 15; ++i) {
            // The key is read before the step because the step may already switch to motion 16. On
            // leaving the loop it holds the key on which that switch was made.
            keyBefore = fighter->FrameKey();
            // A press at key 4 comes too late.
            if (keyBefore == 4 && !pressEarly)
                pad.Press(VersusFighter::kButtonCombo);
            Step();
            second = fighter->motionId == 16;
        }
        EXPECT_EQ(second, pressEarly);
        if (pressEarly) {
            EXPECT_EQ(keyBefore, 4);
        }
        // Both passes must end at rest, or the next press would fall into a motion that is still
        // playing.
        ASSERT_TRUE(StepUntilMotion(0));
    }
}

TEST_F(VersusDuel, BlowsInReachHurtTheGiantAndFillTheGaugeByDifficulty)
{
    const struct {
        int32_t level;
        int32_t motion;
        float x;
        float gain; // 0: out of reach
        int32_t sound;
    } cases[] = {{0, 15, 600.0f, 0.1f, 1390}, {1, 15, 600.0f, 0.08f, 1390}, {2, 17, 600.0f, 0.06f, 1389},
                 {1, 15, 1000.0f, 0.0f, 1390}, {1, 17, 1200.0f, 0.0f, 1389}};
    for (const auto& c : cases) {
        SetDifficulty(c.level);
        PutFighter({c.x, 0.0f, 400.0f});
        // Gauge, life and cooldown are put back for every row, since the blow of the row before
        // changes them and a running cooldown would make the giant refuse the next one.
        fighter->gauge = 0.0f;
        giant->life = 300.0f;
        giant->hitCooldown = 0;
        fighter->PlayMotion(c.motion, false, 0, true, 1.0f);
        fighter->model->SetMotionFrame(0, c.motion == 15 ? 1500.0f : 200.0f, false);
        // An advance of 0 brings the model up to the frame just set without moving past it.
        fighter->model->UpdateMotion(0.0f, nullptr);
        ASSERT_EQ(fighter->FrameKey(), 2) << c.motion;
        const int32_t plays = Plays(c.sound);
        // Called directly, not through Step, so the fighter strikes from exactly the distance in
        // the row; no lane rule or camera runs first.
        fighter->MeleeHitStep();
        const bool lands = c.gain > 0.0f;
        // A landed blow takes 8 off, 300 to 292. The gauge gain drops with difficulty: 0.1, 0.08,
        // 0.06. At 1000 the first blow misses, and at 1200 so does the kick.
        EXPECT_EQ(giant->life, lands ? 292.0f : 300.0f) << c.level << " " << c.motion << " " << c.x;
        EXPECT_FLOAT_EQ(fighter->gauge, c.gain) << c.level << " " << c.motion << " " << c.x;
        EXPECT_EQ(Plays(c.sound) - plays, lands ? 1 : 0) << c.motion;
    }
}

TEST_F(VersusDuel, OnlyABlowOnTheGiantLeavesACutMarkOnIt)
{
    HitTakingActor<Actor> crate(Actor::kKindCommonObject);
    // A blade sweep that is not flat, so a mark can be cut.
    fighter->bladeTip[0] = {-100.0f, 500.0f, 400.0f};
    fighter->bladeTip[1] = {0.0f, 600.0f, 400.0f};
    fighter->bladeTip[2] = {0.0f, 500.0f, 500.0f};
    const auto marksOnGiant = [this] {
        int32_t n = 0;
        // Slots in the list can be empty, so only the filled ones count as marks.
        for (Task* task : giant->attachedTasks)
            n += task != nullptr ? 1 : 0;
        return n;
    };
    const int32_t before = marksOnGiant();
    const struct {
        float giantX;
        float crateX;
        int32_t crateHits;
        int32_t marks;
    } cases[] = {{-5000.0f, 0.0f, 1, 0}, {0.0f, 5000.0f, 0, 1}};
    // In each row only one of the two stands within reach, 600 away, and the other is thousands
    // off. The blow's sound plays both times, which shows that a missing mark is not a missed
    // blow.
    for (const auto& c : cases) {
        giant->position.x = c.giantX;
        giant->hitCooldown = 0;
        crate.position = {c.crateX, 0.0f, 400.0f};
        crate.hits = 0;
        PutFighter({600.0f, 0.0f, 400.0f});
        fighter->PlayMotion(15, false, 0, true, 1.0f);
        fighter->model->SetMotionFrame(0, 1500.0f, false);
        fighter->model->UpdateMotion(0.0f, nullptr);
        ASSERT_EQ(fighter->FrameKey(), 2);
        const int32_t plays = Plays(1390);
        fighter->MeleeHitStep();
        EXPECT_EQ(Plays(1390) - plays, 1) << c.giantX << ": one blow landed";
        EXPECT_EQ(crate.hits, c.crateHits) << c.giantX;
        EXPECT_EQ(marksOnGiant() - before, c.marks) << c.giantX;
    }
}

TEST_F(VersusDuel, AGuardedHitOnlyFillsTheGaugeByDifficultyAndAFullGaugeIgnoresEveryChange)
{
    const struct {
        int32_t level;
        float gain;
    } cases[] = {{0, 0.12f}, {1, 0.1f}, {2, 0.07f}};
    for (const auto& c : cases) {
        SetDifficulty(c.level);
        fighter->gauge = 0.5f;
        // The guard is entered again for every row, because a guarded hit leaves the fighter in
        // motion 4.
        fighter->ChangeState(VersusFighter::kGuard);
        EXPECT_FALSE(HitFighter(10.0f, 0x1)) << c.level;
        EXPECT_EQ(fighter->life, 200.0f);
        EXPECT_EQ(fighter->motionId, 4);
        // A guarded hit is reported as not taken and costs no life, yet it still pays into the
        // gauge: at level 0, 0.5 + 0.12 = 0.62.
        EXPECT_FLOAT_EQ(fighter->gauge, 0.5f + c.gain) << c.level;
    }
    // Bit 0x80 is never guarded.
    EXPECT_TRUE(HitFighter(10.0f, 0x81));
    EXPECT_EQ(fighter->life, 190.0f);
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kDamage);

    // Difficulty 2 takes 0.1 off with a landed hit, but not from a full gauge; reaching 1 shows the display.
    fighter->gauge = 0.5f;
    // The loop above ended at difficulty 2, and that level still applies here. The gauge was set
    // afresh because the unguarded hit before may have lowered it.
    EXPECT_TRUE(HitFighter(1.0f, 0x1));
    EXPECT_FLOAT_EQ(fighter->gauge, 0.4f);
    ASSERT_EQ(Hud().introState, RoboInter::kIntroOff);
    fighter->AddGauge(0.7f);
    // 0.4 + 0.7 would be 1.1, so the gauge is capped at 1. From then on neither a landed hit nor a
    // negative amount lowers it.
    EXPECT_EQ(fighter->gauge, 1.0f);
    EXPECT_EQ(Hud().introState, RoboInter::kIntroOpening);
    EXPECT_TRUE(HitFighter(1.0f, 0x1));
    fighter->AddGauge(-0.5f);
    EXPECT_EQ(fighter->gauge, 1.0f);
}

TEST_F(VersusDuel, TheHitFilterRefusesRepeatsAndHitsWhileDeadOrLying)
{
    // Its own hits count as a multi-hit attacker's: refused while the re-hit timer runs.
    EXPECT_TRUE(fighter->CanBeHit(1, 1, false));
    // The timer loses 100 a frame, so 1000 lasts ten frames, which is what the steps below wait
    // for.
    EXPECT_EQ(fighter->reHitTimer, 1000);
    EXPECT_FALSE(fighter->CanBeHit(2, 1, false));
    Step(10);
    EXPECT_TRUE(fighter->CanBeHit(3, 1, false)) << "ten frames later";
    // Another attacker repeating its last attack is refused.
    EXPECT_TRUE(HitFighter(1.0f, 0x1));
    EXPECT_FALSE(fighter->CanBeHit(fighter->knockback.lastHitId, 0, false));
    EXPECT_TRUE(fighter->CanBeHit(fighter->knockback.lastHitId + 1, 0, false));
    // Motion 9 is the lying one. The id 5000 is new, so the refusal can come only from the motion
    // and not from a repeated id.
    fighter->PlayMotion(9, true, 0, true, 1.0f);
    EXPECT_FALSE(fighter->CanBeHit(5000, 0, false)) << "lying";
    fighter->ChangeState(VersusFighter::kDeath);
    EXPECT_FALSE(fighter->CanBeHit(5001, 0, false)) << "dead";
}

TEST_F(VersusDuel, KeepsItsLaneBeyondTheGiantAndTheCameraFollowsTheTwo)
{
    PutFighter({100.0f, 0.0f, 650.0f});
    Step();
    // Put down 100 from the giant and off its line, the fighter is moved out to 490 on the giant's
    // far side and back to the giant's own z of 400.
    EXPECT_EQ(fighter->position.x, 490.0f);
    EXPECT_EQ(fighter->position.z, 400.0f);
    EXPECT_EQ(fighter->camera.distance, 1000.0f) << "never nearer than 1000";

    // The rows fit 0.015 degrees for each unit of x, held within 22.5 either way: 750 gives 11.25,
    // 1500 gives 22.5, and 3000, which would give 45, stays at 22.5.
    const struct {
        float x;
        float degrees;
    } cases[] = {{-3000.0f + 490.0f, -22.5f}, {3000.0f, 22.5f}, {1500.0f, 22.5f}, {750.0f, 11.25f}};
    for (const auto& c : cases) {
        PutFighter({c.x, 0.0f, 400.0f});
        Step();
        EXPECT_NEAR(fighter->camera.yawOffset, c.degrees * kRadiansPerDegree, 1e-5f) << c.x;
    }
    EXPECT_EQ(fighter->camera.distance, 1000.0f) << "750 apart";
    PutFighter({2800.0f, 0.0f, 400.0f});
    Step();
    // The camera's distance follows the gap between the two but has a floor: 750 apart still gives
    // 1000, while 2800 apart gives 2800.
    EXPECT_NEAR(fighter->camera.distance, 2800.0f, 0.5f);
    const GameCamera& game = GameCamera::Instance();
    EXPECT_EQ(game.fixedEye.x, fighter->camera.eye.x) << "each frame the rig writes the game camera";
    EXPECT_EQ(game.fixedTarget.z, fighter->camera.target.z);
    // With the zoom on, the written eye is pushed toward the target.
    fighter->camera.dollyOn = 1;
    fighter->camera.dollySpeed = 10.0f;
    Step();
    EXPECT_GT(fighter->camera.dolly, 0.0f);
    // The zoom is added only to the eye written into the game camera. The rig's own eye stays free
    // of it, so the push doesn't pile up in the rig from frame to frame.
    EXPECT_FLOAT_EQ(game.fixedEye.z, fighter->camera.eye.z + fighter->camera.dollyOffset.z);
    EXPECT_NE(fighter->camera.dollyOffset.z, 0.0f);
    fighter->camera.dollyOn = 0;
    // Far apart it may not move on toward higher x; back toward the giant it may.
    fighter->prevPos = fighter->position;
    fighter->position.x = 2900.0f;
    // Move compares the new place with the previous one: 2900 after 2800 widens the gap and is put
    // back, while 2700 narrows it and stands.
    fighter->Move();
    EXPECT_EQ(fighter->position.x, 2800.0f);
    fighter->position.x = 2700.0f;
    fighter->Move();
    EXPECT_EQ(fighter->position.x, 2700.0f);
}

TEST_F(VersusDuel, ItsSpecialsAlternateAndHurtTheGiantWhenTheyEnd)
{
    // High enough for both passes: each takes 0.13 off, leaving 0.24 at the end, so neither loss
    // is hidden by the gauge running out.
    giant->specialGauge = 0.5f;
    for (const int32_t scene : {371, 372}) {
        PutFighter({1200.0f, 0.0f, 400.0f});
        fighter->AddGauge(1.0f);
        pad.Hold(VersusFighter::kButtonSpecial);
        Step();
        pad.Let(VersusFighter::kButtonSpecial);
        // The same frame starts the scene and empties the gauge.
        MiniDemo* demo = MiniDemo::Current();
        ASSERT_NE(demo, nullptr) << scene;
        EXPECT_EQ(demo->soundBase, scene);
        EXPECT_EQ(demo->bossWait, 1);
        // Phase 0 goes with scene 371 and phase 1 with 372; -1 means that no special is running.
        EXPECT_EQ(fighter->specialPhase, scene - 371);
        EXPECT_EQ(fighter->specialRequested, 0);
        EXPECT_EQ(fighter->gauge, 0.0f);
        EXPECT_TRUE(hero.body.flags & kActorVisible) << "the player plays the scene";
        const float life = giant->life, gauge = giant->specialGauge;
        Step(3);
        EXPECT_EQ(giant->life, life) << "nothing happens while the scene runs";

        MiniDemo::Discard();
        // The fighter finds the scene gone on its next frame and only then settles it: both are
        // put at their places 1000 either side of the middle, the giant loses 20, and the player
        // is hidden again.
        Step();
        EXPECT_EQ(fighter->position.x, 1000.0f);
        EXPECT_EQ(giant->position.x, -1000.0f);
        EXPECT_EQ(giant->life, life - 20.0f);
        // The scene's 0.1 and the landed hit's 0.03.
        EXPECT_NEAR(giant->specialGauge, gauge - 0.13f, 1e-5f);
        EXPECT_EQ(fighter->specialPhase, -1);
        EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kIdle);
        EXPECT_FALSE(hero.body.flags & kActorVisible);
        // The blow just landed leaves the giant a cooldown, which would stand in the way of the
        // second scene's blow.
        giant->hitCooldown = 0;
    }
}

TEST_F(VersusDuel, ItsSpecialWaitsForAnotherMiniDemoToGoAndThenStarts)
{
    giant->specialGauge = 0.5f;
    PutFighter({1200.0f, 0.0f, 400.0f});
    fighter->AddGauge(1.0f);
    // Another scene still fading out after its end holds the only mini-demo place.
    MiniDemo* other = MiniDemo::Begin(MiniDemoArgs{});
    ASSERT_NE(other, nullptr);
    other->state = 10;
    pad.Hold(VersusFighter::kButtonSpecial);
    Step();
    pad.Let(VersusFighter::kButtonSpecial);
    const float life = giant->life;
    // The button is already up, so what survives these frames is the stored request, not a new
    // press.
    Step(3);
    EXPECT_EQ(MiniDemo::Current(), other);
    EXPECT_EQ(other->bossWait, 0) << "another's scene is not marked as the fight's";
    EXPECT_EQ(fighter->specialPhase, -1);
    EXPECT_EQ(fighter->specialRequested, 1) << "the request waits";
    EXPECT_EQ(fighter->gauge, 1.0f);
    EXPECT_EQ(Hud().startFlag, 1);
    EXPECT_EQ(fighter->nextSpecial, 0);
    EXPECT_EQ(giant->life, life) << "no scene played, so no scene's blow";

    MiniDemo::Discard();
    // With the place free, one step is enough, and no button is needed. Only now is the gauge
    // spent and the turn passed to the other scene, so a blocked start costs nothing.
    Step();
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->soundBase, 371);
    EXPECT_EQ(demo->bossWait, 1);
    EXPECT_EQ(fighter->specialPhase, 0);
    EXPECT_EQ(fighter->specialRequested, 0);
    EXPECT_EQ(fighter->gauge, 0.0f);
    EXPECT_EQ(fighter->nextSpecial, 1);
}

TEST_F(VersusDuel, TheGiantsSpecialRunsFromTheFightersDisplayAndLeavesTheFighterLyingDown)
{
    fighter->gauge = 0.5f;
    Hud().Show(true);
    giant->specialGauge = 1.0f;
    // A full gauge turns the giant's attack into its special, which is only marked as pending
    // here; the giant's next frame starts the scene.
    giant->StartAttack();
    ASSERT_EQ(giant->specialPending, 1);
    EXPECT_EQ(Hud().startFlag, 1);
    Frame(*giant);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr) << "the giant's special started from the display's start flag";
    EXPECT_EQ(demo->soundBase, SDPBoss::kSpecialScene);
    // The fighter's own scenes use phases 0 and 1, so 2 tells it that the coming blow is the
    // giant's and lands on itself.
    EXPECT_EQ(fighter->specialPhase, 2);

    MiniDemo::Discard();
    Step();
    EXPECT_EQ(fighter->life, 180.0f);
    EXPECT_FLOAT_EQ(fighter->gauge, 0.4f);
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kDamage);
    EXPECT_EQ(fighter->motionId, 9);
    EXPECT_EQ(fighter->downTimer, VersusFighter::kLyingDown - 100) << "one frame of lying counted";
    EXPECT_EQ(fighter->specialPhase, -1);
    // Pressing shortens the time on the ground.
    pad.Press(VersusFighter::kButtonKickA);
    Step();
    // A press takes 400 on top of the frame's own 100: the timer stood 100 below its start, and
    // 100 + 100 + 400 makes 600.
    EXPECT_EQ(fighter->downTimer, VersusFighter::kLyingDown - 600);
}

TEST_F(VersusDuel, TheGiantsSpecialLandsPastTheHitFilterAndAKillingBlowLeavesItDead)
{
    struct Case {
        const char* name;
        float life;
        int32_t reHit;
        bool lying;
        float lifeAfter;
    };
    // A running re-hit timer and the lying motion would each make the hit filter refuse an
    // ordinary hit; the special must take its 20 all the same. The last row has exactly 20 left,
    // so the blow brings life to 0.
    for (const Case& c : {Case{"fresh", 200.0f, 0, false, 180.0f}, Case{"just hit", 200.0f, 1000, false, 180.0f},
                          Case{"lying down", 200.0f, 0, true, 180.0f}, Case{"last life", 20.0f, 0, false, 0.0f}}) {
        fighter->life = c.life;
        fighter->ChangeState(VersusFighter::kIdle);
        hero.hits.clear();
        Hud().Show(true);
        giant->specialGauge = 1.0f;
        giant->StartAttack();
        Frame(*giant);
        ASSERT_NE(MiniDemo::Current(), nullptr) << c.name;
        // The timer and the lying motion are set once the scene is running, so they are in force
        // at the moment its end delivers the blow.
        fighter->reHitTimer = c.reHit;
        if (c.lying)
            fighter->PlayMotion(9, true, 0, false, 0.1f);
        MiniDemo::Discard();
        Step();
        EXPECT_EQ(fighter->life, c.lifeAfter) << c.name;
        if (c.lifeAfter > 0.0f) {
            EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kDamage) << c.name;
            EXPECT_EQ(fighter->motionId, 9) << c.name;
            continue;
        }
        EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kDeath) << c.name;
        EXPECT_EQ(hero.hits.size(), 1u) << c.name;
        // Further frames show that the dead state holds and that the player's death is not dealt
        // again on each of them.
        Step(10);
        EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kDeath) << c.name << ": it never gets up";
        EXPECT_EQ(hero.hits.size(), 1u) << c.name << ": the player dies once";
    }
}

TEST_F(VersusDuel, ItsDeathHidesTheDisplayAndKillsThePlayer)
{
    fighter->life = 5.0f;
    EXPECT_TRUE(HitFighter(10.0f, 0x1));
    // A hit of 10 on a life of 5 stops at 0 and doesn't go below.
    EXPECT_EQ(fighter->life, 0.0f);
    EXPECT_EQ(fighter->machine.currentIndex, VersusFighter::kDeath);
    EXPECT_EQ(fighter->motionId, 11);
    EXPECT_FALSE(Hud().clock.flags & EffectClock::kVisible);
    ASSERT_EQ(hero.hits.size(), 1u);
    // The player is killed by an ordinary hit worth its whole life, with the fighter named as the
    // attacker.
    EXPECT_EQ(hero.hits[0].damage, hero.body.maxLife);
    EXPECT_EQ(hero.hits[0].attacker, fighter.get());
    EXPECT_FALSE(HitFighter(10.0f, 0x1)) << "nothing hits it dead";
}

TEST_F(VersusDuel, WithoutTheGiantItsThinkDoesNothing)
{
    fighter->opponent = nullptr;
    pad.Press(VersusFighter::kButtonJump);
    PutFighter({100.0f, 0.0f, 650.0f});
    // Think gives up before it reads the pad or corrects the position: the jump starts no state,
    // and z stays at 650 rather than being drawn back to the lane.
    EXPECT_FALSE(fighter->Think());
    EXPECT_EQ(fighter->machine.currentIndex, -1);
    EXPECT_EQ(fighter->position.z, 650.0f);
}

// The giant already on the stage when the fighter loads.
class VersusGiantFirst : public BossHarness {
protected:
    ~VersusGiantFirst() override
    {
        // There may be no fighter yet if the test stops at its check that the giant starts without
        // an opponent.
        if (fighter == nullptr)
            return;
        fighter->finished = 1;
        fighter->Unload();
        fighter.reset();
    }

    std::unique_ptr<VersusFighter> fighter;
};

TEST_F(VersusGiantFirst, AFighterLoadedAfterTheGiantLinksBothAndTheDuelRuns)
{
    SDPBoss& giant = Load<SDPBoss>();
    giant.position = {0.0f, 0.0f, 400.0f};
    giant.navelPosition = {0.0f, 10.0f, 400.0f};
    ASSERT_EQ(giant.opponent, nullptr);
    GameCamera::Instance().SetModeLocked(false);
    fighter = std::make_unique<VersusFighter>();
    fighter->position = {1000.0f, 0.0f, 400.0f};
    fighter->navelPosition = {1000.0f, 10.0f, 400.0f};
    // This covers the other order of loading: the giant has no opponent until the fighter's load
    // finds it and sets the link on both sides.
    fighter->LoadResources();
    EXPECT_EQ(fighter->Opponent(), &giant);
    EXPECT_EQ(giant.Fighter(), fighter.get());

    // Each measures the other: the fighter's frame runs, and the giant measures the fighter.
    EXPECT_TRUE(fighter->Think());
    giant.SensePlayer();
    EXPECT_NEAR(giant.distToPlayer, 1000.0f, 0.01f);
}

} // namespace
