// The second playable character: its turn rate and motion classes, the projectiles its three throwing
// motions let go (eight at most, each spent on the first actor it reaches), the stage's battle collision
// group, and the aerial combo's launches, chains, slam, finisher, landings and fall.
#include <gtest/gtest.h>

#include "game2/actor/ActorStageFixture.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/player/SecondPlayer.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/model/ModelNode.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "support/game2/FakeCameraShake.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemy.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/RslWriter.h"

namespace {

// Fixture for the second character with the blade drawn and 500 charge in each of four batteries.
// Most tests skip the state machine: they put the player in a motion at a chosen time, then call
// one step by hand, UpdateAfterMove for projectiles and the collision group, or StepAirCombo for
// the air combo. Since a case changes only the state it names, leftovers from an earlier case in
// the same test count, and the helpers below reset them.
class SecondPlayerTest : public PlayerFixtureOn<ActorStageFixture, SecondPlayer> {
protected:
    SecondPlayerTest() : effects(trace)
    {
        // The manager outlives this object's own members, so the destructor puts the character
        // number back to 0 along with the sound slots.
        manager->playerCharacter = 1;
        SetGameSoundSlots(&sound);
        for (int32_t i = 0; i < 4; ++i)
            player.batteries[i] = {i, 500, 1000, 1.0f, 0, {}};
        player.bladeDrawn = 1;
        // State 9 is the one BeginFall enters and the one Think leaves for 4 when StepAirCombo
        // returns false.
        player.mainState = 9;
        // The character list holds the projectile's effect list.
        RslWriter effectList;
        // The 32 filler bytes are never looked at by a test; what matters is that the image can be
        // found, since a throw without the list is refused.
        effectList.Item("sj_ef01.GM2", Bytes(32, 7));
        RslWriter list;
        list.Table("EFFECT", effectList);
        listBytes = list.Build(false);
        // The table is opened on the storage of listBytes, which is a member and not a local of
        // this constructor so that the bytes stay in place for the whole test.
        player.resourceTable = RslTable::Open(listBytes.data(), uint32_t(listBytes.size()));
        // The fake hands this same task out for every shot, so one Kill ends all the projectiles
        // in flight at once.
        shotTask = new Task(kTaskClassBlackPlane);
        effects.effect.shotTask = shotTask;
    }
    ~SecondPlayerTest() override
    {
        // The player belongs to the base fixture and is destroyed after listBytes, so the table
        // pointer must go before the bytes do.
        player.resourceTable = nullptr;
        SetGameSoundSlots(nullptr);
        manager->playerCharacter = 0;
    }

    void Play(int32_t motion, float time = 0.0f)
    {
        player.PlayMotion(motion, false, 0, true, 1.0f);
        MotionAt(time);
    }
    // In the air in motion at time, with the aerial combo's flags cleared.
    void InAir(int32_t motion, float time = 0.0f)
    {
        // The flags are cleared because tests call this in loops: a slash or melee input, or the
        // high jump flag, left from one case would change what the next case does.
        Play(motion, time);
        player.knockback.airborne = 1;
        std::fill(std::begin(player.airFlags), std::end(player.airFlags), uint8_t(0));
    }
    // A fresh motion of a throw at time, after a frame of another motion (which clears the thrown flag).
    void Throw(int32_t motion, float time)
    {
        Play(0);
        player.UpdateAfterMove();
        Play(motion, time);
        player.UpdateAfterMove();
    }
    FakeEnemy* Enemy(int32_t kind, const Vec3& at)
    {
        // Each enemy sits behind its own unique_ptr, so the pointers handed to the tests stay
        // valid when the vector grows. Enemies stay until the fixture ends, so later parts of a
        // test still meet those made earlier.
        enemies.push_back(std::make_unique<FakeEnemy>("ENM", kind, trace));
        FakeEnemy* enemy = enemies.back().get();
        enemy->position = at;
        return enemy;
    }
    int32_t Plays(int32_t id) const { return sound.CountOf(id); }

    FakeGameSoundSlots sound;
    FakeEffectMaker effects;
    FakeCameraShake shakes;
    Bytes listBytes;
    Task* shotTask = nullptr;
    std::vector<std::unique_ptr<FakeEnemy>> enemies;
};

TEST_F(SecondPlayerTest, TurnsAtItsOwnRateWhereTheHeroTurnsAtThePlayersRate)
{
    EXPECT_FLOAT_EQ(player.steeringRate, 0.45f) << "set by the constructor";
    EXPECT_FLOAT_EQ(player.GetDefaultTurnRate(), 0.45f);
    // A wrong rate is stored first; without it the constructor's 0.45 would still be there and the
    // reset would prove nothing.
    player.steeringRate = 0.1f;
    player.ResetTurn();
    EXPECT_FLOAT_EQ(player.steeringRate, 0.45f) << "the turn reset stores the character's own rate";

    // A plain Player has 0.3 both as its default and as its stored rate, so the 0.45 above belongs
    // to the second character alone.
    Player hero;
    EXPECT_FLOAT_EQ(hero.GetDefaultTurnRate(), 0.3f);
    EXPECT_FLOAT_EQ(hero.steeringRate, 0.3f);
}

TEST_F(SecondPlayerTest, ItsOneWeaponShowsTheHiltWhileItIsOut)
{
    player.model = BuildModel({Gm2Node("A"), Gm2Node("tsuka"), Gm2Node("HOLD"), Gm2Node("WPN_R")});
    ModelNode* hilt = player.model->FindNodeByName("tsuka");
    ASSERT_NE(hilt, nullptr);
    // The fixture starts with the blade drawn, so the flags and the node are put in the sheathed
    // state by hand. The draw then has something to change, and the sheathe after it must change
    // both back.
    player.bladeDrawn = player.bladeLit = 0;
    hilt->visible = 0;
    player.DrawWeaponNow(0);
    EXPECT_EQ(hilt->visible, 1);
    EXPECT_EQ(player.bladeDrawn, 1);
    player.SheatheWeaponNow(0);
    EXPECT_EQ(hilt->visible, 0);
    EXPECT_EQ(player.bladeDrawn, 0);
}

TEST_F(SecondPlayerTest, ItsMotionClassesFollowItsOwnNumbers)
{
    struct Case {
        int32_t motion;
        bool busy, air, airAttack;
    };
    // The numbers sit on the edges of the ranges: 119 is busy and 120 is not, 672 is free and 673
    // is busy, 752 is a ground motion and 753 an air attack. In this table the air attacks are
    // exactly the motions that are both busy and in the air; a landing such as 754 still counts as
    // an air motion but leaves the player free.
    for (const Case& c : {Case{119, true, false, false}, Case{120, false, false, false},
                          Case{672, false, false, false}, Case{673, true, false, false},
                          Case{737, false, false, false}, Case{752, true, false, false}, Case{753, true, true, true},
                          Case{754, false, true, false}, Case{759, true, true, true}, Case{762, false, true, false},
                          Case{763, true, true, true}, Case{764, false, true, false}, Case{770, true, true, true},
                          Case{772, false, true, false}, Case{773, true, false, false},
                          Case{776, false, true, false}, Case{784, false, true, false},
                          Case{785, true, false, false}, Case{787, false, false, false}}) {
        // Writing the number without playing the motion is enough, as the three questions are
        // answered from motionId.
        player.motionId = c.motion;
        EXPECT_EQ(player.IsBusyMotion(), c.busy) << c.motion;
        EXPECT_EQ(player.IsAirMotion(), c.air) << c.motion;
        EXPECT_EQ(player.IsAirAttackMotion(), c.airAttack) << c.motion;
    }
}

TEST_F(SecondPlayerTest, EachThrowingMotionLetsOneProjectileGoAtItsTime)
{
    struct Case {
        int32_t motion;
        float time;
    };
    for (const Case& c : {Case{734, 1800.0f}, Case{774, 1200.0f}, Case{775, 2400.0f}}) {
        // Emptying the slots gives each case a count from zero and makes slot 0 the one its
        // projectile takes. The frame of motion 0 after it clears the thrown flag, which emptying
        // the slots does not.
        for (SecondPlayer::EffectSlot& slot : player.effectSlots)
            slot = {};
        Play(0);
        player.UpdateAfterMove();
        Play(c.motion, c.time - 100.0f);
        player.UpdateAfterMove();
        EXPECT_EQ(player.LiveProjectiles(), 0) << c.motion << " before its time";
        MotionAt(c.time);
        // The player is moved just before the throwing update, so the start point must be read at
        // the moment of the throw: height 2 plus 15 gives the 17 expected below.
        player.position = {3.0f, 2.0f, 4.0f};
        player.UpdateAfterMove();
        // Still the same motion and past its time, so only the thrown flag keeps this second
        // update from letting another projectile go.
        MotionAt(c.time + 400.0f);
        player.UpdateAfterMove();
        EXPECT_EQ(player.LiveProjectiles(), 1) << c.motion << ": one in the whole motion";
        // The damage id is the throwing motion plus 500, so motion 734 gives 1234 and a hit can be
        // traced back to its throw.
        EXPECT_EQ(player.effectSlots[0].damageId, c.motion + 500);
        EXPECT_FLOAT_EQ(effects.effect.position.y, 17.0f) << "started 15 above the player";
        EXPECT_FLOAT_EQ(effects.effect.position.z, 4.0f);
    }

    // Another motion clears the thrown flag: the next throw lets another go.
    Throw(734, 1800.0f);
    // The two are the one left from motion 775, the last case of the loop, and this one from 734.
    EXPECT_EQ(player.LiveProjectiles(), 2);

    // Nothing without charge, out of control, or without the image in the character list.
    const auto refused = [&](const char* why) {
        // The motion and time are those that worked just above, so the single condition set before
        // the call is what stops the throw. The count staying at 2 also shows that the projectiles
        // in flight are left alone.
        Throw(734, 1800.0f);
        EXPECT_EQ(player.LiveProjectiles(), 2) << why;
    };
    player.SetBatteryCharge(0, -1);
    refused("empty blade");
    // Each condition is undone before the next is set; otherwise a later refusal could come from
    // an earlier cause.
    player.SetBatteryCharge(500, -1);
    player.controlOn = 0;
    refused("out of control");
    player.controlOn = 1;
    player.mainState = 13;
    refused("dying");
    player.mainState = 9;
    player.resourceTable = nullptr;
    refused("no effect list");
}

TEST_F(SecondPlayerTest, EightProjectilesFlyAtOnceAndTheNinthIsDroppedUntilOneEnds)
{
    for (int32_t i = 0; i < SecondPlayer::kEffectSlots; ++i)
        EXPECT_TRUE(player.ThrowProjectile()) << i;
    // The trace is emptied after the eight good throws, so the count of 0 below speaks for the
    // ninth alone.
    trace.calls.clear();
    EXPECT_FALSE(player.ThrowProjectile());
    EXPECT_EQ(trace.Count("shot-setup"), 0) << "nothing is even made";
    EXPECT_EQ(player.LiveProjectiles(), 8);

    // Their task ends: the slots are free again and cleared by the next post-move update.
    shotTask->Kill();
    // The slots hold on to their shots until this update runs. It finds the task ended and clears
    // the slot pointers, which the loop below checks one by one.
    player.UpdateAfterMove();
    EXPECT_EQ(player.LiveProjectiles(), 0);
    for (const SecondPlayer::EffectSlot& slot : player.effectSlots)
        EXPECT_EQ(slot.shot, nullptr);
    // The killed task cannot stand for a live shot, so the fake needs a new one before the next
    // throw can count as flying.
    shotTask = new Task(kTaskClassBlackPlane);
    effects.effect.shotTask = shotTask;
    EXPECT_TRUE(player.ThrowProjectile());
}

TEST_F(SecondPlayerTest, AProjectileHitsTheFirstActorItReachesOnceAndAWallSpendsItWithoutHarm)
{
    // A wall of the stage's character collision (group 32), which the line tests see.
    BuildStage({{WallFacingDown(25.0f)}}, {}, 32);
    player.position = {0.0f, 0.0f, 0.0f};
    player.SetYaw(0.0f);
    FakeEnemy* held = Enemy(5, {0.0f, 0.0f, 40.0f});
    // The held and the dying enemy stand at 40, exactly where the projectile will be, while the
    // grunt stands 2 farther on. They are nearer than the grunt, so a hit on it shows that both
    // are really skipped and not just out of range.
    FakeEnemy* dying = Enemy(5, {0.0f, 0.0f, 40.0f});
    dying->lifeState = 2;
    // At 56 it is still 16 from the projectile when that stands at 40, so it is out of reach.
    FakeEnemy* far = Enemy(20, {0.0f, 0.0f, 56.0f});
    FakeEnemy* grunt = Enemy(5, {0.0f, 0.0f, 42.0f});
    player.grabbedActor = held;

    // Thrown by motion 775 (id 1275): it flies ahead.
    Throw(775, 2400.0f);
    ASSERT_EQ(player.LiveProjectiles(), 1);
    // The fake effect does not fly by itself, so the test places it. Height 15 matches the point
    // 15 above the grunt's feet, which leaves only the distance along z: 42 minus 26 is 16, a
    // miss, and 42 minus 40 is 2, a hit.
    effects.effect.position = {0.0f, 15.0f, 26.0f};
    player.UpdateAfterMove();
    EXPECT_TRUE(grunt->hits.empty()) << "16 short of the grunt's point (15 above its feet)";
    effects.effect.position = {0.0f, 15.0f, 40.0f};
    player.UpdateAfterMove();
    EXPECT_TRUE(held->hits.empty()) << "the held grunt is passed";
    EXPECT_TRUE(dying->hits.empty()) << "so is the dying one";
    EXPECT_TRUE(far->hits.empty());
    ASSERT_EQ(grunt->hits.size(), 1u);
    EXPECT_FLOAT_EQ(grunt->hits[0].damage, 5.0f);
    EXPECT_EQ(grunt->hits[0].motion, 1275);
    EXPECT_FLOAT_EQ(grunt->hits[0].knock, 1.0f);
    EXPECT_EQ(grunt->hits[0].kind, 130u);
    EXPECT_EQ(grunt->hits[0].attacker, &player);
    // The 2 in this trace line is the distance from the projectile to the grunt, 42 minus 40; in
    // the wall case at the end the same place holds 1.
    EXPECT_EQ(trace.Count("pop ff2828e1 225 2 25"), 1) << "the flash carries the distance";
    EXPECT_EQ(Plays(678), 1);
    EXPECT_TRUE(effects.effect.spent);
    player.UpdateAfterMove();
    EXPECT_EQ(grunt->hits.size(), 1u) << "a spent projectile hits nothing more";

    // Thrown by motion 734 (id 1234) it only grazes; behind a wall it is spent without harm.
    effects.effect.spent = false;
    // The fake shares one effect among all throws, so its spent mark is taken off and slot 0
    // emptied before the next throw; otherwise that throw would start out spent.
    player.effectSlots[0] = {};
    Throw(734, 1800.0f);
    effects.effect.position = {0.0f, 15.0f, 41.0f};
    player.UpdateAfterMove();
    ASSERT_EQ(grunt->hits.size(), 2u);
    // The same grunt at nearly the same distance takes 1 here and took 5 from motion 775, so the
    // damage depends on the throwing motion and not on the target.
    EXPECT_FLOAT_EQ(grunt->hits[1].damage, 1.0f);

    effects.effect.spent = false;
    player.effectSlots[0] = {};
    player.position = {20.0f, 0.0f, 42.0f};
    player.SetYaw(0.0f);
    Throw(734, 1800.0f);
    grunt->position = {30.0f, 0.0f, 42.0f};
    // The projectile is already past the wall, at 29, and 1 away from the grunt at 30. No harm is
    // done all the same, so the line that must be clear starts on the player's side, at x 20, and
    // not at the projectile.
    effects.effect.position = {29.0f, 15.0f, 42.0f};
    trace.calls.clear();
    player.UpdateAfterMove();
    EXPECT_EQ(grunt->hits.size(), 2u) << "the wall at x 25 stands between";
    EXPECT_TRUE(effects.effect.spent);
    EXPECT_EQ(trace.Count("pop ff2828e1 225 1 25"), 1);
}

TEST_F(SecondPlayerTest, TheBattleCollisionGroupStandsOnlyInTheCharactersAttackMotions)
{
    // The floor's group carries the name the player looks for, and the fake stage manager is
    // pointed at that same collision model, so the flag the player writes is the one read here.
    BuildStage({{Floor(0.0f, "SNBATC")}});
    FakeStageManager stage;
    stage.collision = &collisions[0]->model;
    const uint64_t group = GcPackName8("SNBATC");
    struct Case {
        int32_t motion;
        int32_t flag;
    };
    // The expected flags alternate from one case to the next, so each update has to change the
    // flag; one that left it alone would fail at once. The air attack 753 is among the motions
    // that switch the group off.
    for (const Case& c : {Case{655, 1}, Case{666, 0}, Case{673, 1}, Case{737, 0}, Case{738, 1}, Case{739, 0},
                          Case{752, 1}, Case{753, 0}, Case{775, 1}}) {
        Play(c.motion);
        player.UpdateAfterMove();
        EXPECT_EQ(stage.collision->GetGroupFlag(group), c.flag) << c.motion;
    }
    // The last case left the flag at 1, and motion 753 would set it to 0 on a usable stage, so a
    // flag still at 1 shows that the update did not touch it.
    stage.stateValue = 16;
    Play(753);
    player.UpdateAfterMove();
    EXPECT_EQ(stage.collision->GetGroupFlag(group), 1) << "left alone while the stage is not usable";
}

TEST_F(SecondPlayerTest, TheAirChainsStepOnTheSlashOnceTheMotionLetsThem)
{
    struct Case {
        int32_t motion;
        float time;
        int32_t next; // the motion afterwards
    };
    // A chain needs 1000 of motion time and the motion's active start (x 200) passed.
    for (const Case& c : {Case{753, 1000.0f, 755}, Case{753, 900.0f, 753}, Case{755, 1000.0f, 757},
                          Case{757, 3000.0f, 757}, Case{765, 1000.0f, 766}, Case{766, 1000.0f, 767},
                          Case{767, 1000.0f, 768}, Case{768, 1000.0f, 769}, Case{769, 1000.0f, 769},
                          Case{769, 1001.0f, 770}, Case{770, 3000.0f, 770}, Case{777, 1000.0f, 753},
                          Case{780, 1000.0f, 765}, Case{783, 1000.0f, 753}}) {
        InAir(c.motion, c.time);
        // Refilled for every case, because a chain spends charge and the check below compares with
        // 500.
        player.SetBatteryCharge(500, -1);
        player.airFlags[SecondPlayer::kSlashSeen] = 1;
        // Set by hand so that its clearing shows. Both flags must go when a new step starts, or
        // the old slash would carry on into the next motion; without a chain they stay, so an
        // early slash is remembered.
        player.airFlags[SecondPlayer::kLiftDone] = 1;
        // True means that the combo keeps the player, and it does so whether or not a chain
        // happened.
        EXPECT_TRUE(player.StepAirCombo()) << c.motion;
        EXPECT_EQ(player.motionId, c.next) << c.motion << " at " << c.time;
        const bool chained = c.next != c.motion;
        EXPECT_EQ(player.airFlags[SecondPlayer::kSlashSeen], chained ? 0 : 1) << c.motion;
        EXPECT_EQ(player.airFlags[SecondPlayer::kLiftDone], chained ? 0 : 1) << c.motion;
        EXPECT_EQ(player.GetBatteryCharge(-1) < 500, chained) << c.motion << ": a chain costs battery";
        EXPECT_EQ(player.ModelMotionFrame() < 100.0f, chained) << "the next motion starts at its beginning";
    }

    // The pad's slash reaches the chain the same frame.
    InAir(753, 1000.0f);
    // The seen flag was cleared by InAir and is not set by hand, so the step has to read the pad
    // before it decides about the chain.
    pad.press[22].flag = 1;
    player.StepAirCombo();
    pad.press[22].flag = 0;
    EXPECT_EQ(player.motionId, 755);
}

TEST_F(SecondPlayerTest, TheLastStepOfAChainFallsAndTheHighJumpOfTheFinisherChainsNoFurther)
{
    for (int32_t last : {757, 770}) {
        InAir(last, 3000.0f);
        EndMotion();
        player.StepAirCombo();
        EXPECT_EQ(player.motionId, 783) << last;
    }

    // While the air finisher's hit holds the world still, the stick prompt of its finisher type is asked.
    InAir(760, 200.0f);
    // A direction of -1 means that the prompt is unanswered. The pad shows code 2 now and 0
    // before, so the direction is newly pressed and is taken as the answer. The high jump has to
    // wait while the counter runs.
    player.hitStopCounter = 3;
    player.finisherType = 2;
    player.finisherDirection = -1;
    pad.directionCode[0] = 2;
    pad.previousCode[0] = 0;
    player.StepAirCombo();
    EXPECT_EQ(player.finisherDirection, 2) << "answered";
    EXPECT_NE(player.motionId, 777);
    // Pad, counter and finisher type are all put back, so that the next part meets the finisher
    // with no hit-stop and no prompt.
    pad.directionCode[0] = pad.previousCode[0] = 0;
    player.hitStopCounter = 0;
    player.finisherType = 7;

    // The air finisher without a hit-stop ends in the high jump, which no slash continues, also after the
    // post-move update (whose projectile flag lives apart).
    InAir(760, 200.0f);
    // A nonzero speed is put in so that the 0 below must come from the step.
    player.knockback.jumpSpeed = 3.0f;
    player.StepAirCombo();
    EXPECT_EQ(player.motionId, 777);
    EXPECT_FLOAT_EQ(player.knockback.jumpSpeed, 0.0f);
    EXPECT_FLOAT_EQ(player.knockback.gravity, 0.48f);
    player.UpdateAfterMove();
    EXPECT_EQ(player.airFlags[SecondPlayer::kHighJump], 1);
    // At 1500 a slash would take 777 on to 753, as the chain test above shows for 1000. The high
    // jump flag is the one difference, so it is what stops the chain here.
    MotionAt(1500.0f);
    player.airFlags[SecondPlayer::kSlashSeen] = 1;
    player.StepAirCombo();
    EXPECT_EQ(player.motionId, 777);
}

TEST_F(SecondPlayerTest, TheLaunchersSendThePlayerUpAndTheMeleeInputSlamsOrDives)
{
    // A launcher on the ground launches when it ends.
    for (int32_t launcher : {776, 779}) {
        Play(launcher, 400.0f);
        // A launcher is a ground motion, so the player starts on the ground and the step itself
        // must put it in the air.
        player.knockback.airborne = 0;
        EndMotion();
        EXPECT_TRUE(player.StepAirCombo());
        EXPECT_EQ(player.motionId, launcher == 776 ? 777 : 780);
        EXPECT_FLOAT_EQ(player.knockback.jumpSpeed, 4.5f);
        EXPECT_EQ(player.knockback.airborne, 1);
        EXPECT_FLOAT_EQ(player.knockback.gravity, 0.48f);
    }

    // The melee input in an air attack slams down at the nearest enemy that is not the last target.
    FakeEnemy* below = Enemy(5, {0.0f, -20.0f, 30.0f});
    // Both other enemies are nearer than the right one: about 10 away for the last target and 11
    // for the one 10 above the player, against 36 for the one below. Picking the farthest of the
    // three shows that the other two are ruled out and not outranked.
    FakeEnemy* last = Enemy(5, {0.0f, 0.0f, 10.0f});
    Enemy(5, {0.0f, 10.0f, 5.0f}); // too high
    player.lastTarget = last;
    player.position = {0.0f, 0.0f, 0.0f};
    InAir(755, 1000.0f);
    player.airFlags[SecondPlayer::kMeleeSeen] = 1;
    player.StepAirCombo();
    EXPECT_EQ(player.motionId, 759);
    EXPECT_FLOAT_EQ(player.ModelMotionFrame(), 1200.0f) << "from its frame 6";
    EXPECT_FLOAT_EQ(player.knockback.jumpSpeed, 0.926f);
    EXPECT_FLOAT_EQ(player.knockback.gravity, 0.1f);
    EXPECT_EQ(player.lastTarget, below);
    // The target lies straight along +z from the player, and that direction is yaw 0.
    EXPECT_NEAR(player.rotation.y, 0.0f, 1e-5f) << "turned to it";

    // Not from the chain's last steps.
    InAir(770, 3000.0f);
    player.airFlags[SecondPlayer::kMeleeSeen] = 1;
    player.StepAirCombo();
    EXPECT_EQ(player.motionId, 770);

    // After a launch, within its window, the melee input dives; outside the window it does nothing.
    struct Case {
        int32_t motion;
        float time;
        bool dives;
    };
    // The window includes both its ends: 2400 to 2800 for motion 777 and 3000 to 3400 for 780. The
    // misses lie 100 outside, and 2900 misses for both, being too late for one and too early for
    // the other.
    for (const Case& c : {Case{777, 2300.0f, false}, Case{777, 2400.0f, true}, Case{777, 2800.0f, true},
                          Case{777, 2900.0f, false}, Case{780, 2900.0f, false}, Case{780, 3000.0f, true},
                          Case{780, 3400.0f, true}}) {
        InAir(c.motion, c.time);
        // The dive must stop the rise, while a melee input outside the window must leave it alone;
        // a starting speed of 2 tells the two apart.
        player.knockback.jumpSpeed = 2.0f;
        player.airFlags[SecondPlayer::kMeleeSeen] = 1;
        player.StepAirCombo();
        EXPECT_EQ(player.motionId, c.dives ? 762 : c.motion) << c.motion << " at " << c.time;
        EXPECT_FLOAT_EQ(player.knockback.jumpSpeed, c.dives ? 0.0f : 2.0f);
    }
    // The dive's end drops it and the dive moves it along its yaw.
    EndMotion();
    // This goes on from the loop's last case, which dived, so the player is in motion 762 here. A
    // new case at the end of that table has to dive as well.
    player.StepAirCombo();
    EXPECT_EQ(player.motionId, 763);
    EXPECT_FLOAT_EQ(player.knockback.gravity, 1.09f);
}

TEST_F(SecondPlayerTest, EachAirMotionLandsInItsOwnLandingMotion)
{
    struct Case {
        int32_t motion;
        float landingSpeed;
        int32_t landing; // -1: the combo hands the player back
    };
    // Most motions have one fixed landing. The fall 783 chooses by its speed at touchdown: -6
    // lands in 778, -3 in 781, and -0.5 needs no landing motion at all, so the player is handed
    // back at once.
    for (const Case& c : {Case{753, -2.0f, 754}, Case{755, -2.0f, 756}, Case{757, -2.0f, 758},
                          Case{759, -2.0f, 778}, Case{760, -2.0f, 761}, Case{762, -2.0f, 781},
                          Case{763, -2.0f, 764}, Case{765, -2.0f, 772}, Case{769, -2.0f, 772},
                          Case{784, -2.0f, 772}, Case{770, -2.0f, 771}, Case{777, -2.0f, 778},
                          Case{780, -2.0f, 781}, Case{783, -6.0f, 778}, Case{783, -3.0f, 781},
                          Case{783, -0.5f, -1}}) {
        InAir(c.motion, 500.0f);
        // InAir set this to 1; a 0 while an air motion is still playing is how the step learns
        // that the player has touched down.
        player.knockback.airborne = 0;
        player.knockback.landingSpeed = c.landingSpeed;
        // The flag and the chain step are both given a value, since a landing must wipe them or
        // the next combo would start in the middle of a chain.
        player.airFlags[SecondPlayer::kSlashSeen] = 1;
        player.chainStep = 2;
        EXPECT_EQ(player.StepAirCombo(), c.landing >= 0) << c.motion;
        if (c.landing >= 0) {
            EXPECT_EQ(player.motionId, c.landing) << c.motion << " " << c.landingSpeed;
        }
        EXPECT_EQ(player.airFlags[SecondPlayer::kSlashSeen], 0) << "the combo ends";
        EXPECT_EQ(player.chainStep, 0);
    }

    // A landing motion keeps the player until the stick moves after frame 10, or until it ends.
    Play(754, 900.0f);
    Stick(0.0f, 1.0f);
    EXPECT_TRUE(player.StepAirCombo());
    MotionAt(1100.0f);
    EXPECT_FALSE(player.StepAirCombo());
    Stick(0.0f, 0.0f);
    Play(758, 1100.0f);
    player.airFlags[SecondPlayer::kSlashSeen] = 1;
    EXPECT_TRUE(player.StepAirCombo()) << "this one only ends with its motion";
    EndMotion();
    EXPECT_FALSE(player.StepAirCombo());
    EXPECT_EQ(player.airFlags[SecondPlayer::kSlashSeen], 0);

    // Think hands the player back to the stance when the combo lets go.
    player.mainState = 9;
    Play(758, 1100.0f);
    EndMotion();
    // The whole state machine runs here, not just the step: StepAirCombo returns false for the
    // ended landing, and Think turns that into state 4.
    Think();
    EXPECT_EQ(player.mainState, 4);
}

TEST_F(SecondPlayerTest, AFallOffALedgeTurnsIntoTheLaunchOnAnEarlyMeleeInput)
{
    struct Case {
        int32_t motion;
        bool falls;
    };
    // The two launchers 776 and 779 must not be broken off by a fall, nor may 69 and 74; 75 lies
    // just past the last of these and falls.
    for (const Case& c : {Case{0, true}, Case{776, false}, Case{779, false}, Case{69, false}, Case{74, false},
                          Case{75, true}}) {
        Play(c.motion);
        player.mainState = 4;
        player.knockback.airborne = 0;
        player.BeginFall();
        EXPECT_EQ(player.mainState, c.falls ? 9 : 4) << c.motion;
        EXPECT_EQ(player.motionId, c.falls ? 782 : c.motion);
        EXPECT_EQ(player.knockback.airborne, c.falls ? 1 : 0);
    }
    // The last case of the loop fell, so these are the values of its fall: a small hop upward
    // under the gravity the launches also use.
    EXPECT_FLOAT_EQ(player.knockback.jumpSpeed, 1.0f);
    EXPECT_FLOAT_EQ(player.knockback.gravity, 0.48f);

    MotionAt(1500.0f);
    player.airFlags[SecondPlayer::kMeleeSeen] = 1;
    player.StepAirCombo();
    EXPECT_EQ(player.motionId, 780);
    EXPECT_FLOAT_EQ(player.knockback.jumpSpeed, 4.5f);

    // Later the fall ends in motion 783 and lets the ground take the player again.
    player.BeginFall();
    MotionAt(2000.0f);
    player.StepAirCombo();
    EXPECT_EQ(player.motionId, 782);
    // The flag is raised by hand so that the change to 783 can be seen to drop it. Left up, it
    // would keep the ground from catching the player.
    player.flags |= kActorNoGroundSnap;
    EndMotion();
    player.StepAirCombo();
    EXPECT_EQ(player.motionId, 783);
    EXPECT_EQ(player.flags & kActorNoGroundSnap, 0u);
    // On the ground the fall is over at once.
    player.BeginFall();
    player.knockback.airborne = 0;
    EXPECT_FALSE(player.StepAirCombo());
}

TEST_F(SecondPlayerTest, TheCollisionStepFindingNoGroundUnderThePlayerStartsItsFall)
{
    stagePort.stageReady = true;
    const auto sweep = [&](const char* why, bool falls) {
        Play(0);
        player.mainState = 4;
        // The first sweep leaves the player airborne and in state 9, so every sweep goes back to
        // standing on the ground before it asks again.
        player.knockback.airborne = 0;
        player.positionSet = 1;
        player.CollideWithGeometry(20.0f);
        EXPECT_EQ(player.mainState, falls ? 9 : 4) << why;
        EXPECT_EQ(player.motionId, falls ? 782 : 0) << why;
    };
    sweep("nothing under it", true);
    // A stage that is not ready offers no ground either, so without this check the player would
    // start to fall while it is loading.
    stagePort.stageReady = false;
    sweep("the stage not ready yet", false);
    stagePort.stageReady = true;
    BuildStage({{Floor(0.0f)}});
    player.SetPosition({0.0f, 0.0f, 0.0f}, 1, 0.0f);
    sweep("standing on a floor", false);
}

TEST_F(SecondPlayerTest, CheckingTheLandingPutsAnAirMotionOnTheGroundBelowIt)
{
    // The stage's character collision (group 32) carries the ground.
    BuildStage({{Floor(0.0f)}}, {}, 32);
    InAir(757);
    // A height of 30 is close enough to be put on the floor and the 60 used below is not. The
    // player also has to be coming down here, with a speed of -2.
    player.position = {0.0f, 30.0f, 0.0f};
    player.knockback.jumpSpeed = -2.0f;
    player.knockback.gravity = 0.28f;
    player.CheckLanding();
    EXPECT_NEAR(player.position.y, 0.0f, 1e-4f);
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.motionId, player.GetSetMotionNumber(127)) << "the battle idle";
    EXPECT_EQ(player.knockback.airborne, 0);
    EXPECT_FLOAT_EQ(player.knockback.gravity, 0.0f);

    // Too high above the floor, or not in an air motion: nothing.
    InAir(757);
    // The landing above left state 4, so the air state is put back first.
    player.mainState = 9;
    player.position = {0.0f, 60.0f, 0.0f};
    player.CheckLanding();
    EXPECT_EQ(player.motionId, 757);
    Play(0);
    // The same height of 30 that landed above, so here the motion alone is the reason nothing
    // happens.
    player.position = {0.0f, 30.0f, 0.0f};
    player.CheckLanding();
    EXPECT_FLOAT_EQ(player.position.y, 30.0f);
}

} // namespace
