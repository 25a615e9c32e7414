// Attacks on the player: which guards stop which blows, what the difficulty makes of the damage, the
// reactions and the stun they cause, the hit state's heavy reactions, the invulnerable frames, and death.
#include <gtest/gtest.h>

#include "game2/enemy/EnemyPlayer.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/stage/StageManager.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/script/ScriptConvert.h"
#include "game2/system/script/ScriptRuntimeFixture.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakePlayerHitWorld.h"

namespace {

// The kinds are bits and may be combined. The light and heavy bits choose the reaction, while the
// other three change what a guard can do against the blow.
constexpr uint32_t kLight = 1u << 0;
constexpr uint32_t kHeavy = 1u << 2;
constexpr uint32_t kNeedsPerfectGuard = 1u << 7;
constexpr uint32_t kUnblockableFront = 1u << 8;
constexpr uint32_t kGuardBreak = 1u << 9;

// At yaw 0 the player faces +z, so these two places are straight in front of it and straight
// behind.
const Vec3 kAhead = {0.0f, 0.0f, 20.0f};
const Vec3 kBehind = {0.0f, 0.0f, -20.0f};

template <class Base>
class PlayerHitOn : public PlayerFixtureOn<Base> {
protected:
    // The trace belongs to the base, which is built before the members, so the fake world can be
    // given it here. It needs this-> because the base depends on the template parameter.
    PlayerHitOn() : world(this->trace)
    {
        SetGameSoundSlots(&sound);
        attacker = this->Join("ZAK", 3);
        Ready();
    }
    ~PlayerHitOn() override
    {
        // The slots are taken out before the member they point to is destroyed.
        SetGameSoundSlots(nullptr);
        this->ReleaseAll();
    }
    // The level lives in the main task's progress record, which the base's set-up makes (and its tear-down
    // takes away with the language).
    void SetUp() override
    {
        Base::SetUp();
        // The damage numbers of the tests rest on level 0 and language 0, where a blow of 10 costs
        // 7. A test that changes either sets it after this.
        ProgressOptions::SetGameLevel(0);
        GameSystem.gameLanguage = 0;
    }

    // Standing in the drawn stance at the origin facing +z, unhurt, with a full blade.
    void Ready()
    {
        // Tests also call this between cases. It sets neither the level, the language, the held
        // inputs, controlOn, controlBytes nor deadFlag, so a test that changes those has to put
        // them back itself.
        Player& p = this->player;
        p.bladeDrawn = 1;
        p.maxLife = p.life = 50.0f;
        p.lifeState = 0;
        p.gauge = 0.0f;
        p.perfectGuardFlag = 0;
        p.stunBuildUp = 0.0f;
        p.guardPressTime = 0;
        p.mainState = p.previousMainState = 4;
        p.position = {0.0f, 0.0f, 0.0f};
        p.SetYaw(0.0f);
        p.SetBatteryMax(1000, -1);
        p.SetBatteryCharge(1000, -1);
        p.PlayMotion(this->Set(127), true, 0, true, 1.0f);
        // The records are cleared last, so that later counts leave out whatever the preparation
        // logged.
        this->trace.calls.clear();
        sound.calls.clear();
    }
    // A blow of the attacker standing at from; each blow is a new attack.
    bool Hit(float damage, uint32_t kind, const Vec3& from, int32_t reaction = 0, float knock = 0.0f)
    {
        // The side of a blow follows from where the attacker stands, since the direction passed
        // below is the same for every blow. The position must therefore be set first.
        attacker->position = from;
        // A repeated id would be refused as the same attack, hence the increment. The result is
        // ReceiveDamage's own answer, which is not the same as life lost: a guard break returns
        // true and costs none.
        return this->player.ReceiveDamage(damage, reaction, 0, ++attackId, knock, kind, {0.0f, 0.0f, 1.0f}, false,
                                          attacker);
    }
    bool Played(int32_t id) const { return sound.CountOf(id) != 0; }

    FakeStageManager stage;
    FakePlayerHitWorld world;
    FakeGameSoundSlots sound;
    RecordingActor* attacker = nullptr;
    int32_t attackId = 100;
};

using PlayerHit = PlayerHitOn<MainTaskFixtureOver<ActorModelFixture>>;

TEST_F(PlayerHit, AHeldGuardStopsPlainBlowsButOnlyAPerfectGuardStopsTheOnesThatNeedIt)
{
    struct Case {
        uint32_t kind;
        bool held;
        int32_t pressTime; // 0 none; below 3000 perfect at difficulty 0
        bool guarded;
    };
    const Case cases[] = {
        {kNeedsPerfectGuard | kLight, true, 100, true},
        {kNeedsPerfectGuard | kLight, true, 3000, false}, // too late
        {kNeedsPerfectGuard | kLight, false, 0, false},   // the auto guard is not enough
        {kLight, true, 3000, true},
        {kLight, false, 0, true}, // the auto guard of the easiest level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.held << " " << c.pressTime);
        Ready();
        // Inputs held by the case before would otherwise still count as a guard in the cases that
        // hold nothing.
        ReleaseAll();
        if (c.held)
            Hold(33);
        player.guardPressTime = c.pressTime;
        const bool landed = Hit(10.0f, c.kind, kAhead);
        EXPECT_EQ(landed, !c.guarded);
        // State 7 is entered for a guarded blow as well as for one that lands; the motion and the
        // life tell them apart.
        EXPECT_EQ(player.mainState, 7);
        if (c.guarded) {
            EXPECT_EQ(player.motionId, Set(176)) << "the plain recoil of guard type 0";
            EXPECT_FLOAT_EQ(player.life, 50.0f);
            EXPECT_EQ(player.GetBatteryCharge(), 1000 - 28) << "a guard costs 20, scaled by the level and doubled in set 1";
            EXPECT_TRUE(Played(859));
            // The flag belongs to a guard pressed in time. Neither a guard held too long nor the
            // auto guard sets it.
            EXPECT_EQ(player.perfectGuardFlag, c.pressTime == 100 ? 1 : 0);
            EXPECT_EQ(player.guardCountdown, 6000) << "min(60, 10 x 7 + 10) frames";
        } else {
            EXPECT_EQ(player.motionId, 45) << "a light blow from the front";
            // 10 x 0.7 at level 0 is 7.
            EXPECT_FLOAT_EQ(player.life, 50.0f - 7.0f);
        }
    }
    // A perfect guard staggers a grunt and opens the counter windows.
    Ready();
    Hold(33);
    // The press time of 100 makes this a perfect guard although a plain light blow does not ask
    // for one.
    player.guardPressTime = 100;
    Hit(1.0f, kLight, kAhead);
    EXPECT_EQ(trace.Count("ZAK:hook-c"), 1);
    EXPECT_EQ(player.perfectGuardWindow, 4200);
    EXPECT_EQ(trace.Count("StartPerfectGuardEffect"), 1);
}

TEST_F(PlayerHit, AnUnblockableBlowBreaksAFrontGuardAndLandsFromBehind)
{
    Hold(33);
    player.attackLanded = 1;
    // The result is false although the guard breaks, because the blow itself does not land: the
    // life stays whole and the battery pays.
    EXPECT_FALSE(Hit(10.0f, kUnblockableFront | kLight, kAhead, 0, 10.0f));
    EXPECT_EQ(player.motionId, Set(156));
    EXPECT_FLOAT_EQ(player.life, 50.0f);
    EXPECT_EQ(player.GetBatteryCharge(), 1000 - 70) << "the break drains 50, scaled by the level and doubled in set 1";
    EXPECT_TRUE(Played(863));
    EXPECT_FLOAT_EQ(player.knockback.kbDistance, 10.0f) << "a broken guard softens nothing";
    EXPECT_EQ(player.attackLanded, 0) << "being struck forgets the player's own landed blow";

    Ready();
    Hold(33);
    // A held guard covers the front and not the back, so the blow costs 7 life and no charge.
    EXPECT_TRUE(Hit(10.0f, kUnblockableFront | kLight, kBehind));
    EXPECT_EQ(player.motionId, 46) << "a light blow from behind";
    EXPECT_FLOAT_EQ(player.life, 43.0f);
    EXPECT_EQ(player.GetBatteryCharge(), 1000);

    // A guard break needs no guard at all and hurts nothing.
    Ready();
    ReleaseAll();
    EXPECT_TRUE(Hit(10.0f, kGuardBreak, kBehind));
    EXPECT_EQ(player.motionId, Set(156));
    EXPECT_FLOAT_EQ(player.life, 50.0f);
}

TEST_F(PlayerHit, TheLevelAndLanguageScaleTheDamageButNeverAWholeLifeBlow)
{
    struct Case {
        int32_t level;
        int32_t language;
        float damage;
        float lost;
    };
    // The factors are 0.7, 1.2 and 1.8 for levels 0 to 2 in language 0; language 3 makes it 0.75
    // at level 0, and language 1 makes it 1.9 at level 2. The last blow equals the whole life and
    // is taken as it is, 50 and not 95. It kills, and since Ready does not clear the control bytes
    // of a death, a row after it would find a player that cannot be hit.
    const Case cases[] = {
        {0, 0, 10.0f, 7.0f}, {0, 3, 10.0f, 7.5f}, {1, 0, 10.0f, 12.0f},
        {2, 0, 10.0f, 18.0f}, {2, 1, 10.0f, 19.0f}, {2, 1, 50.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << " " << c.language << " " << c.damage);
        Ready();
        ProgressOptions::SetGameLevel(c.level);
        GameSystem.gameLanguage = c.language;
        // With charge left, the auto guard of level 0 would stop this light blow.
        player.SetBatteryCharge(0, -1); // no guard without charge
        EXPECT_TRUE(Hit(c.damage, kLight, kAhead));
        EXPECT_NEAR(player.life, 50.0f - c.lost, 1e-4f);
        EXPECT_NEAR(player.damageTakenTotal, c.lost, 1e-4f);
        // The total runs on from blow to blow and Ready does not clear it.
        player.damageTakenTotal = 0.0f;
    }
}

TEST_F(PlayerHit, FourBlowsOfOneLifeStunAtTheEasiestLevel)
{
    player.SetBatteryCharge(0, -1);
    const float raw = 1.0f / 0.7f; // 1.0 once scaled
    // Ready must not be called between these blows, as it would clear the build-up. Each adds 0.9,
    // so three make 2.7 and the fourth would make 3.6, which is past the limit.
    for (int32_t i = 1; i <= 3; ++i) {
        Hit(raw, kLight, kAhead);
        EXPECT_NE(player.motionId, 75) << i;
    }
    EXPECT_NEAR(player.stunBuildUp, 2.7f, 1e-4f) << "0.3 x 3 a blow at most";
    Hit(raw, kLight, kAhead);
    EXPECT_EQ(player.motionId, 75) << "dizzy";
    // The stun uses up the build-up, so the next one starts again from zero.
    EXPECT_FLOAT_EQ(player.stunBuildUp, 0.0f);
    EXPECT_EQ(player.struggleCount, 50);
    EXPECT_EQ(player.struggleTimer, 60000);
    EXPECT_TRUE(Played(623));
}

TEST_F(PlayerHit, AFullGaugeTakesAThirdOfAHeavyBlowAndTheBlowsSideChoosesTheReaction)
{
    struct Case {
        uint32_t kind;
        Vec3 from;
        float gauge;
        int32_t reaction;
        float lost;
    };
    // A heavy blow of 10 costs 10 x 0.7 = 7 below gauge 0.7, and 7 x 0.3 = 2.1 from 0.7 on. The
    // gauge changes neither the reaction, which is 55 at 0.5 and at 0.7, nor the cost of a light
    // blow, which stays 7 at 0.8.
    const Case cases[] = {
        {kHeavy, kAhead, 0.5f, 55, 7.0f},
        {kHeavy, kAhead, 0.7f, 55, 2.1f},
        {kHeavy, kBehind, 0.8f, 53, 2.1f},
        {kLight, {20.0f, 0.0f, 0.0f}, 0.8f, 47, 7.0f}, // the quarter at yaw + pi/2
        {kLight, {-20.0f, 0.0f, 0.0f}, 0.0f, 48, 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.gauge << " " << c.reaction);
        Ready();
        player.SetBatteryCharge(0, -1);
        player.gauge = c.gauge;
        Hit(10.0f, c.kind, c.from);
        EXPECT_EQ(player.motionId, c.reaction);
        EXPECT_NEAR(player.life, 50.0f - c.lost, 1e-4f);
    }
}

TEST_F(PlayerHit, NothingLandsOutsideThePlayOfTheStageOrOnAnInvulnerablePlayer)
{
    player.SetBatteryCharge(0, -1);
    stage.stateValue = 16;
    EXPECT_FALSE(Hit(10.0f, kLight, kAhead));
    // State 17 is the stage's play. Each obstacle is removed before the next is set, so that one
    // cause at a time explains the refusal.
    stage.stateValue = 17;
    player.controlBytes[1] = 1;
    EXPECT_FALSE(Hit(10.0f, kLight, kAhead));
    player.controlBytes[1] = 0;
    player.bladeDrawn = 0;
    EXPECT_FALSE(Hit(10.0f, kLight, kAhead)) << "a sheathed blade is out of the fight";
    EXPECT_FLOAT_EQ(player.life, 50.0f);
    // A refused blow leaves no reaction either: even a guarded one would have moved the player to
    // state 7.
    EXPECT_EQ(player.mainState, 4);
}

TEST_F(PlayerHit, TheFinishingBlowsSoundKeepsThePlayerUnhittableAndABlowDuringItsPromptEndsThePrompt)
{
    FakeBattleIcon icon;
    icon.marks.flags = BattleIconMarks::kShowing;
    attacker->battleIcon = &icon;
    player.finisherSoundFlag = 1;
    EXPECT_FALSE(player.CanBeHit(7, 0, false));
    player.finisherSoundFlag = 0;
    EXPECT_TRUE(player.CanBeHit(7, 0, false));

    // Running timers are what makes the prompt count as started, so the blow below has something
    // to end.
    manager->SetFinisherTimers(9000, 0);
    player.finisherType = 2;
    player.SetBatteryCharge(0, -1); // no guard without charge
    EXPECT_TRUE(Hit(10.0f, kLight, kAhead));
    EXPECT_FALSE(manager->IsFinisherRunning());
    // 7 is the resting value, the same one that EndAction leaves.
    EXPECT_EQ(player.finisherType, 7);
    EXPECT_EQ(icon.marks.fade, 32) << "the enemies' icons fade out with the prompt";
    // The icon is local to the test while the attacker belongs to the fixture, so the pointer must
    // go before the icon does.
    attacker->battleIcon = nullptr;
}

TEST_F(PlayerHit, ADodgeIsSafeForItsWholeMotionOnlyAtTheEasiestLevel)
{
    struct Case {
        int32_t level;
        float time; // -1: the dodge's end frame
        bool hittable;
    };
    // The limits are inclusive: level 1 protects up to 4000 and level 2 up to 3000, that is 20 and
    // 15 frames of 200. At level 0 even the end frame is still protected.
    const Case cases[] = {
        {0, 0.0f, false}, {0, -1.0f, false}, {1, 4000.0f, false},
        {1, 4100.0f, true}, {2, 3000.0f, false}, {2, 3100.0f, true},
    };
    for (const Case& c : cases) {
        ProgressOptions::SetGameLevel(c.level);
        player.PlayMotion(28, false, 0, true, 1.0f);
        MotionAt(c.time < 0.0f ? player.model->GetMotionEndFrame(0) : c.time);
        EXPECT_EQ(player.CanBeHit(7, 0, false), c.hittable) << c.level << " " << c.time;
    }
}

TEST_F(PlayerHit, OneAttackHitsOnceAndALyingPlayerOnlyByBlowsMeantForTheDowned)
{
    // With 7 stored as the last attack, id 7 is refused as a repeat while id 8 counts as new.
    player.knockback.lastHitId = 7;
    EXPECT_FALSE(player.CanBeHit(7, 0, false));
    EXPECT_TRUE(player.CanBeHit(8, 0, false));
    player.hitStateTimer = 100;
    EXPECT_FALSE(player.CanBeHit(8, 1, false)) << "the hit state has not run out";
    player.PlayMotion(57, true, 0, true, 1.0f);
    EXPECT_FALSE(player.CanBeHit(8, 0, false));
    // Id 7, refused above for the standing player, passes here, so a blow meant for the downed is
    // not held back by the last hit id or the running hit timer.
    EXPECT_TRUE(player.CanBeHit(7, 0, true));
    player.PlayMotion(59, false, 0, true, 1.0f);
    EXPECT_FALSE(player.CanBeHit(8, 0, true)) << "getting up";
    player.PlayMotion(Set(127), true, 0, true, 1.0f);
    // The world can refuse a blow by itself, whatever its id and although the player is back in
    // the plain stance.
    world.hitBlocked = true;
    EXPECT_FALSE(player.CanBeHit(8, 0, false));
}

TEST_F(PlayerHit, AHeavyReactionFallsDownUnlessAFullGaugeRecoversEarly)
{
    // The fall is played as a chain within the hit state: when 53 ends it leads to 54, and when
    // that ends, to 57, where the player lies and the struggle to get up is set.
    player.mainState = player.previousMainState = 7;
    player.PlayMotion(53, false, 0, true, 1.0f);
    EndMotion();
    Think();
    EXPECT_EQ(player.motionId, 54);
    EndMotion();
    Think();
    EXPECT_EQ(player.motionId, 57);
    EXPECT_EQ(player.struggleCount, 25);
    EXPECT_EQ(player.struggleTimer, 600);

    // With the gauge up, the reaction 55 is cut short at 1800 instead of running to its end; at
    // 1700 it still plays.
    player.gauge = 0.8f;
    player.PlayMotion(55, false, 0, true, 1.0f);
    MotionAt(1700.0f);
    Think();
    EXPECT_EQ(player.motionId, 55);
    MotionAt(1800.0f);
    Think();
    EXPECT_EQ(player.motionId, 68) << "the early recovery";
}

TEST_F(PlayerHit, TheGuardRecoilFollowsTheAttackersStance)
{
    struct Case {
        int32_t type;
        int32_t stance; // -1: the attacker's motion has no stance channel
        int32_t recoil;
    };
    // Type 1 asks the attacker's stance: 0, 1 and 2 give 184, 192 and 185, and a motion without
    // the channel gives 183. Types 2, 5 and 6 give 176 here whatever the stance.
    const Case cases[] = {
        {1, -1, 183}, {1, 0, 184}, {1, 2, 185}, {1, 1, 192}, {5, 5, 176}, {2, 7, 176}, {6, 0, 176},
    };
    // The stance is read from the attacker's current motion, so it needs a model that can really
    // play one.
    attacker->model = BuildModel();
    for (const Case& c : cases) {
        // Each case builds its own motion. The first root is always there; the FRM_INFO root,
        // which holds the stance constant over the whole length, is added just for the cases that
        // have one.
        Ga2Writer w;
        w.length = 6000;
        w.roots = {KeyedTrack("A", {Ga2Writer::List{0, {KeyBlock(kKeyLinear, 0, 2, {0, 100, 100, 100})}}}, 6000)};
        if (c.stance >= 0)
            w.roots.push_back(KeyedTrack(
                "FRM_INFO",
                {Ga2Writer::List{1, {KeyBlock(kKeyLinear, 0, 2, {float(c.stance), 6000, float(c.stance), 6000})}}},
                6000));
        // The model plays the motion from this storage, so it is kept in the fixture instead of in
        // a local that ends with the loop body.
        loaded.push_back(std::make_unique<LoadedMotion>(w));
        ASSERT_TRUE(attacker->model->PlayMotion(1.0f, loaded.back()->motion, 0, true));
        attacker->model->SetMotionFrame(0, 0, false);
        EXPECT_EQ(player.GetGuardMotion(c.type, attacker), Set(c.recoil)) << c.type << " " << c.stance;
    }
    // Without an attacker there is no stance to ask, and type 2 gives 190 instead of the 176
    // above.
    EXPECT_EQ(player.GetGuardMotion(2, nullptr), Set(190));
}

TEST_F(PlayerHit, ALethalBlowKillsAtOnceWithoutTheDyingSequence)
{
    FakeBattleIcon icon;
    icon.Marks().flags = BattleIconMarks::kShowing;
    attacker->battleIcon = &icon;
    player.SetBatteryCharge(0, -1);
    // The blow costs 10 x 0.7 = 7, more than the 5 left.
    player.life = 5.0f;
    EXPECT_TRUE(Hit(10.0f, kLight, kAhead));
    attacker->battleIcon = nullptr;
    EXPECT_EQ(icon.Marks().fade, 32) << "the enemies' markers fade out";
    // Either of two death motions may be chosen, so the test accepts both.
    EXPECT_TRUE(player.motionId == 70 || player.motionId == 71) << player.motionId;
    EXPECT_EQ(player.controlOn, 0);
    EXPECT_EQ(player.controlBytes[0], 1);
    // This is the byte that makes the player invulnerable, which is why the second blow below is
    // refused.
    EXPECT_EQ(player.controlBytes[1], 1);
    EXPECT_EQ(player.deathCount, 1);
    EXPECT_EQ(trace.Count("ZAK:hook-e"), 1) << "the attacker hears of the kill";
    EXPECT_EQ(trace.Count("hud-close 0 12"), 1);
    EXPECT_EQ(trace.Count("StopStageMusic"), 1);
    EXPECT_TRUE(Played(394));
    EXPECT_TRUE(Played(619));
    EXPECT_FALSE(Hit(10.0f, kLight, kAhead)) << "the dead are not hit again";

    // With the dying sequence the player goes down first.
    Ready();
    // Ready does not undo a death, so control and the two bytes are put back by hand; otherwise
    // the next blow would be refused.
    player.controlOn = 1;
    player.controlBytes[0] = player.controlBytes[1] = 0;
    player.SetBatteryCharge(0, -1);
    // This flag turns the same lethal blow into the downed state 13, from which the player can
    // still struggle, instead of an immediate death.
    player.dyingSequence = 1;
    player.revivalCount = 1;
    player.life = 5.0f;
    player.cameraZoom.Set(-15.0f); // the close camera of a charge
    EXPECT_TRUE(Hit(10.0f, kLight, kAhead));
    EXPECT_EQ(player.motionId, 69);
    EXPECT_EQ(player.mainState, 13);
    // One revival gives (1 + 1) x 1.5 x 70 = 210, so every earlier revival makes the next struggle
    // longer.
    EXPECT_EQ(player.struggleCount, 210) << "(revivals + 1) x 1.5 x 70";
    EXPECT_EQ(player.struggleTimer, 360000);
    EXPECT_FLOAT_EQ(player.cameraZoom.start, -15.0f) << "the close camera moves on from where it stood";
    EXPECT_FLOAT_EQ(player.cameraZoom.target, 12.0f);
    EXPECT_TRUE(player.cameraZoom.IsMoving());
    EXPECT_EQ(trace.Count("StartDyingCamera"), 1);
    EXPECT_EQ(trace.Count("FadeMusic 12000"), 1);
    EXPECT_NE(player.flags & kActorImmovable, 0u);
    EXPECT_EQ(player.controlOn, 1) << "not dead yet";
}

TEST_F(PlayerHit, TheEntryIntoPlayEndsTheDeathsHoldSoBlowsAndTheBossesShotsReachThePlayerAgain)
{
    // The enemies see the player through this object, so its protection must follow the player's
    // death and return without being set by the test.
    InstallEnemyPlayer();
    EnemyPlayer& seen = GetEnemyPlayer();
    EXPECT_FALSE(seen.IsProtected()) << "the bosses' shots reach a living player";
    player.SetBatteryCharge(0, -1);
    player.life = 5.0f;
    EXPECT_TRUE(Hit(10.0f, kLight, kAhead));
    EXPECT_EQ(player.deadFlag, 1);
    EXPECT_TRUE(seen.IsProtected()) << "none is launched at the dead";
    EXPECT_FALSE(Hit(10.0f, kLight, kAhead));

    // The retry (or a new game) puts the same player back into play.
    player.ResetForEntry();
    // The entry clears the death and leaves state 0; Ready then puts the player back into the
    // drawn stance that a blow needs.
    EXPECT_EQ(player.deadFlag, 0);
    EXPECT_EQ(player.mainState, 0);
    EXPECT_FALSE(seen.IsProtected());
    Ready();
    EXPECT_TRUE(Hit(10.0f, kLight, kAhead)) << "blows land again";
    EXPECT_FLOAT_EQ(player.life, 50.0f - 7.0f);
    // The installed object is reached through a global and is taken out so that it does not stay
    // behind after the test.
    SetEnemyPlayer(nullptr);
}

TEST_F(PlayerHit, DeathCountsOnlyInTheNormalRunAndPicksTheMotionByHowThePlayerLies)
{
    struct Case {
        int32_t status;
        int32_t counted;
    };
    // Status -1 counts the death and 0 and 2 do not, but the revivals go back to 0 in every case.
    for (const Case& c : {Case{-1, 1}, Case{0, 0}, Case{2, 0}}) {
        player.deathCount = 0;
        player.revivalCount = 3;
        world.mainTaskStatus = c.status;
        player.OnDeath(false);
        EXPECT_EQ(player.deathCount, c.counted) << c.status;
        EXPECT_EQ(player.revivalCount, 0);
    }
    struct Lying {
        int32_t motion;
        int32_t death;
    };
    // The pairs show that the lying motion decides: 57 and 60 lead to 73, 61 and 64 to 72, while
    // 59 and 63 simply play on.
    for (const Lying& c : {Lying{57, 73}, Lying{60, 73}, Lying{61, 72}, Lying{64, 72}, Lying{59, 59}, Lying{63, 63}}) {
        player.PlayMotion(c.motion, false, 0, true, 1.0f);
        player.OnDeath(true);
        EXPECT_EQ(player.motionId, c.death) << c.motion;
    }
}

// The script runtime is stacked on the hit fixture, so a test has the player, the attacker and a
// running script together.
class PlayerDeathScript : public ScriptRuntimeOver<PlayerHit> {};

TEST_F(PlayerDeathScript, TheStageScriptHearsOfTheDeathAndDeathCompletesWithoutOne)
{
    // This local hides the fixture's member of the same name for the rest of the test.
    StageManager& manager = StageManager::GetInstance();
    ScriptAssembler a;
    // PcDieCallBack(int, int): ++global 30.
    a.AddFunction("PcDieCallBack", kScriptInt32, {kScriptInt32, kScriptInt32})
        .code.Var(kScriptInt32, 1, 30)
        .Op(28)
        .EndStatement()
        .Return();
    ScriptGlobalVars.Set<int32_t>(30, 0);
    ScriptInstance* script = Loaded(a);
    // The death callback goes to the script with this id, so it must be set before OnDeath.
    manager.eventScriptId = script->Id();
    player.OnDeath(false);
    // The global is read after the script has been stepped, since its function runs in the
    // script's own steps.
    script->Step();
    script->Step();
    EXPECT_EQ(Global(30), 1);

    // Id 0 stands for no event script. What the first death changed is reset below, so that the
    // second has to set it again by itself.
    manager.eventScriptId = 0;
    player.controlOn = 1;
    player.deathCount = 0;
    player.deadFlag = 0;
    player.OnDeath(false);
    EXPECT_EQ(player.controlOn, 0);
    EXPECT_EQ(player.deathCount, 1);
    EXPECT_EQ(player.deadFlag, 1) << "the flag the game flow opens the game-over screen by";
    // The manager is a single shared instance, so its state is taken down here and not left for
    // the next test.
    manager.Teardown();
}

} // namespace
