// Finishing blows and the kill bonus: the finishing-blow type a draw gives and its motion, the beaten enemy
// held while the stick prompt waits and the blow once it is answered, the boss life a finishing blow leaves,
// and which bonus kinds a crowd of grunts lets the kill bonus start.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeEnemy.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/game2/FakePlayerHitParts.h"
#include "support/game2/FakePlayerPinEffect.h"
#include "support/game2/FakePlayerHitWorld.h"

namespace {

TEST(PlayerFinisherType, MotionSetThreeDrawsTheWideBlowInTwoOfSixAndOthersNever)
{
    // The tables are indexed by the remainder of the draw, by 6 for set 3 and by 4 for the others.
    // A draw of 10 gives 10 % 6 = 4, the wide type 6, in set 3, but 10 % 4 = 2, type 1, elsewhere.
    const int32_t set3[6] = {0, 2, 1, 3, 6, 6};
    const int32_t others[4] = {0, 2, 1, 3};
    int32_t wide = 0;
    // 96 is a multiple of both 6 and 4, so each remainder comes up equally often. For set 3 that
    // is 16 times each, and two wide entries make 32.
    for (int32_t r = 0; r < 96; ++r) {
        EXPECT_EQ(Player::FinisherTypeForDraw(3, r), set3[r % 6]) << r;
        wide += Player::FinisherTypeForDraw(3, r) == 6 ? 1 : 0;
        for (int32_t set : {0, 1, 2, 4, 5})
            EXPECT_EQ(Player::FinisherTypeForDraw(set, r), others[r % 4]) << set << " " << r;
    }
    EXPECT_EQ(wide, 32) << "a third of the draws";
}

// A player in an air motion, as the second character's aerial combo leaves it.
class AirPlayer final : public Player {
public:
    // The override replaces the motion-based answer with a plain field, so a test can switch
    // between air and ground without playing a real air motion.
    bool IsAirMotion() const override { return airborne; }
    bool airborne = true;
};

// PlayerType lets the air tests put their own player into the same fixture. Because the base
// depends on a template parameter, its members are reached through this->, without which the names
// would not be found.
template <class Base, class PlayerType = Player>
class PlayerFinisherOn : public PlayerFixtureOn<Base, PlayerType> {
protected:
    // The fakes write into the fixture's one trace, so a test can check the order of calls across
    // them. The trace belongs to the base and is already constructed when they take it.
    PlayerFinisherOn() : world(this->trace), interface(this->trace), hitParts(this->trace), pinEffect(this->trace) {}
    void SetUp() override
    {
        Base::SetUp();
        // Level, gauge and bonus timer all take part in the kill bonus, so they start from known
        // values; tests that need others change them after this.
        ProgressOptions::SetGameLevel(0);
        this->player.position = {0.0f, 0.0f, 0.0f};
        this->player.gauge = 1.0f;
        this->player.bonusModeTimer = 0;
    }
    // A grunt standing at (x, y, z).
    RecordingActor* Grunt(float x, float z, float y = 0.0f)
    {
        // The life state and second flag word are zeroed so that the grunt counts as part of a
        // crowd until a test says otherwise. The height is the last argument, after z.
        RecordingActor* grunt = this->Join("ZAK", 3);
        grunt->position = {x, y, z};
        grunt->lifeState = 0;
        grunt->flags2 = 0;
        return grunt;
    }
    // The reel results of one roll per seed, the kill total reset to total before each.
    std::set<int32_t> Rolls(int32_t total, int32_t count, int32_t seeds = 200)
    {
        // A set is enough because the tests ask which results can occur, not how often. The
        // default of 200 seeds gives the rarer ones room to turn up.
        std::set<int32_t> results;
        for (int32_t seed = 1; seed <= seeds; ++seed) {
            // Seeding before each roll makes it repeatable on its own. The kill total is rewritten
            // too, since a roll changes it; what is left after the loop is the total of the last
            // seed only.
            CrtSrand(uint32_t(seed));
            this->player.killTotal = total;
            this->trace.calls.clear();
            const bool started = this->player.RollKillBonus(count);
            const std::string call = this->trace.calls.empty() ? std::string() : this->trace.calls[0];
            const std::string reel = "reel " + std::to_string(count) + " ";
            EXPECT_EQ(call.rfind(reel, 0), 0u) << "the reel is told first: " << this->trace.Text();
            // The result is the text after the last space of the first call: "reel 1 51" gives 51.
            // A result of -1 means no bonus, and the return value has to agree with it.
            const int32_t result = std::stoi(call.substr(call.rfind(' ') + 1));
            EXPECT_EQ(started, result != -1) << call;
            // Only the rarest bonus takes away one that waits to be taken.
            const std::vector<std::string> expected =
                result == 55 ? std::vector<std::string>{call, "bonus-pending-clear"} : std::vector<std::string>{call};
            EXPECT_EQ(this->trace.calls, expected);
            results.insert(result);
        }
        CrtSrand(1);
        return results;
    }

    // A grunt (or boss) at (x, 0, z) with a lock-on icon, playing a 30-frame motion; the player faces +z.
    FakeEnemy* Enemy(int32_t kind, float x, float z)
    {
        // The fixture's actor list owns the enemy and the returned pointer is only borrowed: it
        // ends when a test pops the list.
        this->actors.push_back(std::make_unique<FakeEnemy>("ENM", kind, this->trace));
        auto* enemy = static_cast<FakeEnemy*>(this->actors.back().get());
        enemy->model = this->BuildModel();
        // The enemy holds a pointer into this member array, which therefore has to outlive the
        // call. The next call replaces its content, so the tests here pop one enemy before they
        // make another.
        enemyMotions = {this->Load(3000)};
        enemy->motions = enemyMotions.data();
        enemy->motionCount = 1;
        enemy->PlayMotion(0, true, 0, true, 1.0f);
        enemy->position = {x, 0.0f, z};
        enemy->battleIcon = &icon;
        // Bit 3 is set up front because starting a finisher has to clear it; without this the
        // check for a cleared bit would pass with nothing done.
        enemy->flags2 |= 1u << 3;
        return enemy;
    }

    FakePlayerHitWorld world;
    FakeInterfaceServices interface;
    FakePlayerHitParts hitParts;
    FakePlayerPinEffect pinEffect;
    FakeBattleIcon icon;
    std::vector<Motion*> enemyMotions;
};

using PlayerFinisher = PlayerFinisherOn<MainTaskFixtureOver<ActorModelFixture>>;
using PlayerAirFinisher = PlayerFinisherOn<MainTaskFixtureOver<ActorModelFixture>, AirPlayer>;

// The air state affects two separate steps: the draw, which is cut down to type 0, and the start
// of the motion, which then also sets the lift, the fall rate and a later start frame.
TEST_F(PlayerAirFinisher, InTheAirTheBlowIsAlwaysTheFirstTypeAndLiftsThePlayerPastItsTakeOff)
{
    // On the ground this set can give types 0, 1, 2, 3 and 6, so thirty seeds that all give 0 come
    // from the air check and not from the set.
    player.equipSlots[0].itemCode = 3; // a set that may draw every type on the ground
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        CrtSrand(seed);
        EXPECT_EQ(player.PickFinisherType(), 0) << seed;
    }
    CrtSrand(1);

    struct Case {
        bool airborne;
        float lift;
        float decay;
        float startFrame;
    };
    // In the air the jump speed goes from 0 to 4 and the gravity from 0.08 to 0.7, and the motion
    // starts at frame 5, which is 5 * 200 = 1000 units. On the ground the values set below stay as
    // they were.
    for (const Case& c : {Case{true, 4.0f, 0.7f, 5.0f}, Case{false, 0.0f, 0.08f, 0.0f}}) {
        player.airborne = c.airborne;
        player.knockback.jumpSpeed = 0.0f;
        player.knockback.gravity = 0.08f;
        player.finisherMotion = 623;
        player.PlayFinisherMotion();
        EXPECT_EQ(player.motionId, 623) << c.airborne;
        EXPECT_FLOAT_EQ(player.model->GetMotionFrame(0), c.startFrame * 200.0f) << c.airborne;
        EXPECT_EQ(player.knockback.jumpSpeed, c.lift) << c.airborne;
        EXPECT_EQ(player.knockback.gravity, c.decay) << c.airborne;
    }
}

TEST_F(PlayerFinisher, ATypeGivesTheMotionOfTheSetAndTheCombinationsWithoutOneGiveNone)
{
    struct Case {
        int32_t blade; // the hero's blade picks sets 0 to 3
        int32_t type;
        int32_t motion;
    };
    // The listed types 0 to 3 count up from the first blow of a set, so set 0 gives 239 + 3 = 242
    // for type 3. Type 6 has a motion in set 3 but not in set 0, and types outside the range, such
    // as -1 and 7, give 0.
    for (const Case& c : {Case{0, 0, 239}, Case{0, 3, 242}, Case{1, 1, 361}, Case{2, 2, 485}, Case{3, 0, 623},
                          Case{3, 6, 627}, Case{0, 6, 0}, Case{3, 7, 0}, Case{1, -1, 0}}) {
        player.equipSlots[0].itemCode = c.blade;
        player.finisherType = c.type;
        EXPECT_EQ(player.GetFinisherMotion(), c.motion) << c.blade << " " << c.type;
    }
}

TEST_F(PlayerFinisher, ABeatenEnemyIsHeldSlowedAndShowsTheDirectionWhileThePromptWaits)
{
    // Type by type: the blow of motion set 0 and the direction its icon shows.
    const int32_t motions[4] = {239, 240, 241, 242};
    // Both tables are indexed by type, and the icon numbers do not follow the type order: type 1
    // shows direction 3, type 2 direction 0.
    const int32_t icons[4] = {1, 3, 0, 2};
    std::set<int32_t> types;
    player.equipSlots[0].itemCode = 0;
    // The type is random, so the checks look up their expectation from the type drawn. Forty seeds
    // are there to reach all four types, which the set comparison after the loop confirms.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        FakeEnemy* grunt = Enemy(3, 0.0f, 10.0f);
        // The tween is put in motion first so that the later check for a standing enemy proves a
        // stop and not just an idle start.
        grunt->moveTween[0].SetTarget(30.0f, 6000);
        icon.calls.clear();
        trace.calls.clear();
        // The previous round leaves a finisher running, so it is ended here. The fields set next
        // hold values that differ from the expected ones, so each later check needs a real write
        // by StartFinisher.
        manager->EndFinisher();
        player.grappleSound = -1;
        player.finisherArmed = 1;
        player.hitSpeedFactor = 2.0f;
        pad.directionCode[0] = 3;
        CrtSrand(seed);
        player.StartFinisher(*grunt);
        const int32_t type = player.finisherType;
        ASSERT_TRUE(type >= 0 && type <= 3) << seed;
        types.insert(type);
        EXPECT_EQ(player.finisherMotion, motions[type]);
        EXPECT_EQ(player.motionId, motions[type]) << "the blow plays at once";
        EXPECT_EQ(icon.calls, std::vector<std::string>{"appear " + std::to_string(icons[type])}) << type;

        EXPECT_EQ(grunt->flags2 & (1u << 3), 0u);
        EXPECT_NE(grunt->flags & (1u << 17), 0u);
        EXPECT_FALSE(grunt->moveTween[0].IsMoving()) << "the enemy stops where it stands";
        EXPECT_EQ(grunt->moveTween[0].value, 0.0f);
        // The enemy's motion is slowed to 30 / 60 * 0.1 = 0.05 of its speed, and it stays so until
        // the prompt is answered or the finisher ends otherwise.
        EXPECT_FLOAT_EQ(grunt->motionSpeedFactor, 30.0f / 60.0f * 0.1f);
        EXPECT_EQ(trace.Count("interrupt"), 1);
        EXPECT_TRUE(manager->IsFinisherRunning());
        EXPECT_EQ(manager->slowMotionLength, 9000);
        EXPECT_EQ(trace.Count("StartLoopSound"), 1);
        EXPECT_EQ(player.grappleSound, parts.startLoopSound);
        EXPECT_EQ(player.finisherSoundFlag, 1);
        EXPECT_EQ(player.finisherArmed, 0) << "the blow may not hit before the prompt is answered";
        EXPECT_EQ(player.hitSpeedFactor, 1.0f) << "a new swing";
        EXPECT_EQ(player.finisherTarget, grunt);
        EXPECT_EQ(player.finishingFlag, 1);
        EXPECT_EQ(pad.directionCode[0], PadInput::kCodeNone) << "the prompt reads fresh stick codes";
        actors.pop_back();
    }
    EXPECT_EQ(types, (std::set<int32_t>{0, 1, 2, 3}));
}

// StartFinisher looks at the enemy's motion for a downed grunt, at its life state for whether it
// can be a target, and at its kind for how far the blow reaches. The rows take these one by one.
TEST_F(PlayerFinisher, TheStartDependsOnTheEnemysStateAndDistance)
{
    struct Case {
        const char* name;
        int32_t kind;
        int32_t enemyMotion;
        int32_t lifeState;
        float distance;
        int32_t blade;
        int32_t character;
        bool wide;        // seeds until type 6 is drawn
        int32_t motion;   // -1: any set-0 blow
        const char* icon;
        bool target;
        float moved;
    };
    // The distance rows follow from reach: a grunt 40 away with a reach of 25 draws the player 40
    // - 25 = 15 forward, a boss of kind 32 at 130 with a reach of 100 draws it 30. Within reach
    // the player stays put.
    for (const Case& c :
         {Case{"downed grunt: the guard counter's blow", 3, 36, 0, 10.0f, 0, 0, false, 116, "appear 1", true, 0.0f},
          Case{"downed grunt, second character", 3, 39, 0, 10.0f, 0, 1, false, 116, "appear 1", true, 0.0f},
          Case{"dead grunt: no target", 3, 0, 3, 10.0f, 0, 0, false, -1, nullptr, false, 0.0f},
          Case{"far grunt: the player closes to 25", 3, 0, 0, 40.0f, 0, 0, false, -1, nullptr, true, 15.0f},
          Case{"far boss of kind 32 reaches 100", 32, 0, 0, 40.0f, 0, 0, false, -1, nullptr, true, 0.0f},
          Case{"boss beyond 100", 32, 0, 0, 130.0f, 0, 0, false, -1, nullptr, true, 30.0f},
          Case{"set 3 wide blow", 20, 0, 0, 10.0f, 3, 0, true, 627, "pair 8 8 now", true, 0.0f}}) {
        manager->playerCharacter = c.character;
        player.equipSlots[0].itemCode = c.blade;
        // Position and yaw are reset each round because a distant enemy moves the player. Facing
        // +z with the enemy on that axis, the whole move shows in position.z.
        player.position = {};
        player.SetYaw(0.0f);
        // Earlier rows leave a counter target and a set flag behind. Both are cleared so that the
        // dead-grunt row shows that neither was written.
        player.counterTarget = nullptr;
        player.finishingFlag = 0;
        FakeEnemy* enemy = Enemy(c.kind, 0.0f, c.distance);
        enemy->motionId = c.enemyMotion;
        enemy->lifeState = c.lifeState;
        uint32_t seed = 1;
        // Ordinary rows run the body once. The wide row tries new seeds until type 6 comes up and
        // gives up after seed 99; the icon log is emptied on each try, so it holds only the calls
        // of the last one.
        do {
            icon.calls.clear();
            CrtSrand(seed++);
            player.StartFinisher(*enemy);
        } while (c.wide && player.finisherType != 6 && seed < 100);
        if (c.motion != -1)
            EXPECT_EQ(player.finisherMotion, c.motion) << c.name;
        else
            EXPECT_TRUE(player.finisherMotion >= 239 && player.finisherMotion <= 242) << c.name;
        if (c.icon != nullptr) {
            EXPECT_EQ(icon.calls, std::vector<std::string>{c.icon}) << c.name;
        }
        EXPECT_EQ(player.finisherTarget, c.target ? enemy : nullptr) << c.name;
        // The counter target is set only along with motion 116, the blow for a downed grunt; other
        // blows leave it null even when they have a finisher target.
        EXPECT_EQ(player.counterTarget, c.target && c.motion == 116 ? enemy : nullptr) << c.name;
        EXPECT_EQ(player.finishingFlag, c.target ? 1 : 0) << c.name;
        EXPECT_NEAR(player.position.z, c.moved, 1e-3f) << c.name;
        actors.pop_back();
    }
    manager->playerCharacter = 0;
}

TEST_F(PlayerFinisher, TheClashWinKeepsItsPressesAndALockedDownedGruntIsLetGo)
{
    player.equipSlots[0].itemCode = 0;
    FakeEnemy* grunt = Enemy(3, 0.0f, 10.0f);
    // Motion 222 is running when the finisher starts, and this is what spares the stick code. The
    // earlier test, without that motion, saw the same code 3 wiped to kCodeNone.
    player.PlayMotion(222, false, 0, true, 1.0f);
    pad.directionCode[0] = 3;
    player.StartFinisher(*grunt);
    EXPECT_EQ(pad.directionCode[0], 3);

    // Motion 37 marks the grunt as downed, as 36 and 39 do in the table above. The blow becomes
    // 116, and the lock on that grunt is dropped with it.
    grunt->motionId = 37;
    player.lockTarget = grunt;
    player.StartFinisher(*grunt);
    EXPECT_EQ(player.finisherMotion, 116);
    EXPECT_EQ(player.lockTarget, nullptr);
}

// Answering undoes what the start set up: the slow-down, the loop sound and the running wait. It
// then arms the blow and pushes the enemy to a fixed distance, so the start has to come first for
// these checks to mean anything.
TEST_F(PlayerFinisher, AnAnsweredPromptLetsTheBlowHitAndEndsTheWait)
{
    FakeEnemy* grunt = Enemy(3, 0.0f, 10.0f);
    grunt->motionId = 36; // the guard counter's blow: the grunt is also the counter target
    player.slashQueued = player.dodgeQueued = 1;
    player.chainStep = 2;
    // The fake hands out 9 as the loop's handle. It differs from -1, so the later check for -1
    // shows that the answer gave the sound up.
    parts.startLoopSound = 9;
    player.StartFinisher(*grunt);
    ASSERT_EQ(player.counterTarget, grunt);
    ASSERT_NE(player.grappleSound, -1);
    icon.marks.state = 5;
    icon.marks.flags = BattleIconMarks::kMarked | BattleIconMarks::kShowing;
    // The log is emptied after the start, so the sound and effect counts below belong to the
    // answer alone.
    trace.calls.clear();
    // The yaw changes after the start, so the push has to use the player's facing at the moment of
    // the answer: about 35 * 0.479 = 16.8 along x and 35 * 0.878 = 30.7 along z.
    player.rotation.y = 0.5f;

    player.OnFinisherInput();
    ASSERT_FALSE(icon.calls.empty());
    EXPECT_EQ(icon.calls.back(), "fade-out forced") << "the icon closes back to idle";
    EXPECT_EQ(icon.marks.flags & BattleIconMarks::kMarked, 0u);
    EXPECT_EQ(player.slashQueued, 0);
    EXPECT_EQ(player.dodgeQueued, 0);
    EXPECT_EQ(player.chainStep, 0);
    // Type 7 replaces the drawn type once the prompt is answered, so the direction that was asked
    // for can no longer be read from finisherType.
    EXPECT_EQ(player.finisherType, 7);
    EXPECT_EQ(player.finisherArmed, 1);
    EXPECT_EQ(player.finisherAnswered, 0) << "the finish is answered at the blow's slow-down";
    EXPECT_EQ(player.finisherSoundFlag, 0);
    EXPECT_FALSE(manager->IsFinisherRunning());
    EXPECT_EQ(grunt->motionSpeedFactor, 1.0f);
    // Pushed to 35 in front of the player.
    EXPECT_NEAR(grunt->moveTween[0].target, 35.0f * std::sin(0.5f), 1e-3f);
    EXPECT_NEAR(grunt->moveTween[2].target, 35.0f * std::cos(0.5f), 1e-3f);
    EXPECT_EQ(grunt->moveTween[0].duration, 900u);
    EXPECT_EQ(player.grappleSound, -1);
    EXPECT_EQ(trace.Count("sound 533"), 1);
    EXPECT_EQ(trace.Count("sound 633"), 1) << "the hero's blow";
    EXPECT_EQ(trace.Count("ReleasePinEffect"), 1);
    EXPECT_EQ(player.frameTicker, 8);
    EXPECT_EQ(player.frameTickerDone, 0);
}

TEST_F(PlayerFinisher, TheStickPromptAnswersOnlyWithTheDrawnDirection)
{
    struct Case {
        const char* name;
        int32_t type;
        int32_t codes[2];
        int32_t previous[2];
        bool answered;
    };
    // A single-stick type needs its code to be new this frame on one of the two sticks, so a code
    // equal to the previous one is ignored. The wide type 6 needs both sticks at 6 and accepts
    // them even when they were held before.
    for (const Case& c : {Case{"right direction", 2, {2, 0}, {0, 0}, true},
                          Case{"either stick", 1, {0, 1}, {0, 0}, true},
                          Case{"held since before", 2, {2, 0}, {2, 0}, false},
                          Case{"wrong direction", 3, {1, 1}, {0, 0}, false},
                          Case{"wide blow with one stick", 6, {6, 0}, {0, 0}, false},
                          Case{"wide blow with both", 6, {6, 6}, {6, 6}, true}}) {
        FakeEnemy* grunt = Enemy(3, 0.0f, 10.0f);
        player.StartFinisher(*grunt);
        // The start draws a type at random and clears the stick codes, so the row's type and codes
        // are written after it; set earlier, they would be lost.
        player.finisherType = c.type;
        for (int32_t stick = 0; stick < 2; ++stick) {
            pad.directionCode[stick] = c.codes[stick];
            pad.previousCode[stick] = c.previous[stick];
        }
        player.UpdateCombatActions();
        EXPECT_EQ(player.finisherArmed, c.answered ? 1 : 0) << c.name;
        EXPECT_EQ(manager->IsFinisherRunning(), !c.answered) << c.name;
        if (c.answered) {
            EXPECT_EQ(player.finisherDirection, c.type) << c.name;
        }
        // Rows without an answer leave the finisher running. Ending it here gives the next row a
        // start with no wait in progress.
        manager->EndFinisher();
        actors.pop_back();
    }
}

// Three conditions must hold together: a boss, life at exactly 0, and a finishing motion. The
// first row meets them and gets 80 * 0.1 = 8; the others each break one and keep their life as it
// was.
TEST_F(PlayerFinisher, ABossLeftAtExactlyNoLifeByAFinishingBlowKeepsATenth)
{
    struct Case {
        const char* name;
        int32_t kind;
        float life;
        int32_t motion;
        float after;
    };
    for (const Case& c : {Case{"boss at 0", 20, 0.0f, 239, 8.0f}, Case{"boss still alive", 20, 3.0f, 239, 3.0f},
                          Case{"boss below 0", 20, -1.0f, 239, -1.0f}, Case{"grunt at 0", 3, 0.0f, 239, 0.0f},
                          Case{"not a finishing blow", 20, 0.0f, 229, 0.0f}}) {
        RecordingActor* target = Join("TGT", c.kind);
        target->maxLife = 80.0f;
        target->life = c.life;
        player.finisherTarget = target;
        player.motionId = c.motion;
        player.RestoreFinishedBossLife();
        EXPECT_FLOAT_EQ(target->life, c.after) << c.name;
    }
    // The target belongs to the fixture, so the player's pointer to it is dropped before teardown.
    player.finisherTarget = nullptr;
}

TEST_F(PlayerFinisher, TwoGruntsAroundLetOnlyTheCommonBonusStartAndACrowdAllows)
{
    // The two that count stand 10 and 50 away, the second by sqrt(30 * 30 + 40 * 40). The four
    // after them each fail one test of the crowd, so counting any one of them would make a crowd
    // of three and let rarer results in.
    Grunt(10.0f, 0.0f);
    Grunt(-30.0f, 40.0f);
    // Not in the crowd: too far, too high, dead, destroyed.
    Grunt(120.0f, 0.0f);
    Grunt(0.0f, 20.0f, 16.0f);
    Grunt(5.0f, 5.0f)->lifeState = 3;
    Grunt(5.0f, -5.0f)->flags2 = kActor2Destroyed;
    const std::set<int32_t> pair = Rolls(30, 1);
    EXPECT_EQ(pair, (std::set<int32_t>{-1, 51}));

    // This third grunt is again exactly 50 away. Nothing else changes between the two sets of
    // rolls, so the wider choice of results comes from the crowd size.
    Grunt(0.0f, -50.0f);
    const std::set<int32_t> crowd = Rolls(30, 1);
    // Only the presence of 54 and 55 is asked for. Other results may occur as well, so the set is
    // not compared as a whole.
    EXPECT_TRUE(crowd.count(55) == 1 && crowd.count(54) == 1) << "three grunts allow the rarer kinds";
}

TEST_F(PlayerFinisher, ABlockedKindUsesTheKillsUpAndTheRollMovesOn)
{
    for (int32_t i = 0; i < 3; ++i)
        Grunt(10.0f * float(i), 10.0f);
    // Index 0 is left free, and 51 is the one bonus that still comes up. Three grunts stand near,
    // so the crowd size is not what keeps the rarer ones away.
    player.bonusKindBlocked[1] = player.bonusKindBlocked[2] = player.bonusKindBlocked[3] = 1;
    // At 95 kills kind 4 is always drawn: its block leaves the rest to a fresh count of 0.
    EXPECT_EQ(Rolls(95, 1), (std::set<int32_t>{-1, 51}));
    // Rolls rewrites the total before each seed and returns only the results, so this second loop
    // is needed to see that the total is used up for each of the fifty seeds.
    for (int32_t seed = 1; seed <= 50; ++seed) {
        CrtSrand(uint32_t(seed));
        player.killTotal = 95;
        player.RollKillBonus(1);
        EXPECT_EQ(player.killTotal, 0) << seed;
    }
    CrtSrand(1);
}

TEST_F(PlayerFinisher, KillsCountOnlyInACrowdAndBelowTheThreshold)
{
    Grunt(10.0f, 0.0f);
    // Rolls sets the total to 4 itself before each roll, so the 4 found afterwards means that the
    // last roll added none of its 3 kills.
    player.killTotal = 4;
    EXPECT_EQ(Rolls(4, 3), (std::set<int32_t>{-1}));
    EXPECT_EQ(player.killTotal, 4) << "a lone grunt adds nothing";

    // The hardest level below 0.7 gauge needs at least 8.
    Grunt(-10.0f, 0.0f);
    // With two grunts the kills count: 4 + 3 = 7, one short of the 8 needed here. No bonus starts,
    // but the 7 is kept for the next kill, unlike the total of a lone grunt.
    ProgressOptions::SetGameLevel(2);
    player.gauge = 0.5f;
    EXPECT_EQ(Rolls(4, 3), (std::set<int32_t>{-1}));
    EXPECT_EQ(player.killTotal, 7);
}

TEST_F(PlayerFinisher, NoRollWhileABonusRunsOrTheGameHoldsDamage)
{
    // Three grunts and the total of 90 set below make a roll otherwise possible, so a refusal
    // comes from the row's own blocker.
    Grunt(10.0f, 0.0f);
    Grunt(-10.0f, 0.0f);
    Grunt(0.0f, 10.0f);
    struct Case {
        const char* name;
        int32_t count;
        bool bonusMode, deathBlocked, damageOff, spinning;
        uint32_t activeKinds;
    };
    // Each row has a single reason to refuse: no kills in the first, one flag in the others.
    // Running bonuses are given as a bit mask, with kind 3 at bit 3.
    for (const Case& c : {Case{"no kills", 0, false, false, false, false, 0},
                          Case{"bonus mode", 1, true, false, false, false, 0},
                          Case{"no-death marker", 1, false, true, false, false, 0},
                          Case{"no damage", 1, false, false, true, false, 0},
                          Case{"reel spinning", 1, false, false, false, true, 0},
                          Case{"kind 3 running", 1, false, false, false, false, 1u << 3}}) {
        // The inputs are all rewritten for each row, so that a blocker from the row before cannot
        // hide a missing check.
        player.bonusModeTimer = c.bonusMode ? 100 : 0;
        world.deathBlocked = c.deathBlocked;
        world.damageOff = c.damageOff;
        interface.reelSpinning = c.spinning;
        interface.bonusFlags = c.activeKinds;
        player.killTotal = 90;
        trace.calls.clear();
        EXPECT_FALSE(player.RollKillBonus(c.count)) << c.name;
        // A refused roll must leave the total alone: kills made during a bonus or a damage stop
        // are neither added nor used up.
        EXPECT_EQ(player.killTotal, 90) << c.name;
        EXPECT_TRUE(trace.calls.empty()) << c.name << ": the reel is not even told the count";
    }
}

} // namespace
