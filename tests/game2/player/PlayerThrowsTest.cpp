// The player's grabs and throws: which enemies may be grabbed, the throw chosen by side, size, room and the
// learned moves, the hero's close-range throw or shove, the stick prompt and the release of the hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "game2/actor/ActorStageFixture.h"
#include "game2/model/GameUtility.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/util/GameRandom.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeEnemy.h"

namespace {

class PlayerThrows : public PlayerFixtureOn<ActorStageFixture> {
protected:
    PlayerThrows()
    {
        std::fill(std::begin(player.learnedThrows), std::begin(player.learnedThrows) + 10, uint8_t(0));
    }
    ~PlayerThrows() override { GameRandSeed = savedSeed; }

    // An enemy at (x, 0, z) facing along yaw; yaw 0 looks along +z, away from a player at the origin.
    FakeEnemy* Enemy(int32_t kind, float x, float z, float yaw)
    {
        actors.push_back(std::make_unique<FakeEnemy>("ENM", kind, trace));
        FakeEnemy* enemy = static_cast<FakeEnemy*>(actors.back().get());
        enemy->model = BuildModel();
        enemy->motions = table.data();
        enemy->motionCount = int16_t(table.size());
        enemy->position = {x, 0.0f, z};
        enemy->SetYaw(yaw);
        return enemy;
    }
    // A wall of the stage's character collision across the whole width at z, facing the player's side.
    void WallAcrossAt(float z)
    {
        const float facing = z < 0.0f ? 1.0f : -1.0f;
        BuildStage({{Quad{{-50.0f, 0.0f, z}, {0.0f, 20.0f, 0.0f}, {100.0f * facing, 0.0f, 0.0f}, "WALL"}}});
        collisions.back()->model.SetGroupMask(1u << 5);
    }
    // Seeds the game generator so that its next draw below n is k.
    static void NextDraw(uint32_t n, uint32_t k)
    {
        for (uint32_t seed = 0;; ++seed) {
            GameRandSeed = seed;
            if (RandBelow(n) == k) {
                GameRandSeed = seed;
                return;
            }
        }
    }
    PlayerBattery& EquippedBattery()
    {
        return player.batteries[player.GetBladeRecordIndex(player.equipSlots[0].itemCode)];
    }
    void Learn(std::initializer_list<int> moves)
    {
        for (int move : moves)
            player.learnedThrows[move] = 1;
    }

    uint32_t savedSeed = GameRandSeed;
};

TEST_F(PlayerThrows, ABossNeedsItsLearnedMoveAndAGruntMustBeStanding)
{
    struct Case {
        int32_t kind;
        int32_t motion;
        std::initializer_list<int> learned;
        bool grabs;
    };
    const Case cases[] = {
        {18, 0, {}, false}, {18, 0, {0}, true},   {19, 0, {0}, false}, {19, 0, {3}, true},
        {31, 0, {9}, true}, {31, 0, {8}, true},   {31, 0, {}, false},  {34, 0, {7}, true},
        {20, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false},                 {3, 35, {}, true},
        {3, 36, {}, false}, {3, 39, {}, false},   {3, 40, {}, true},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(player.learnedThrows), std::begin(player.learnedThrows) + 10, uint8_t(0));
        Learn(c.learned);
        FakeEnemy* enemy = Enemy(c.kind, 0.0f, 15.0f, kPi);
        enemy->motionId = c.motion;
        player.throwTarget = nullptr;
        EXPECT_EQ(player.TryGrab(enemy), c.grabs) << c.kind << " in " << c.motion;
        EXPECT_EQ(player.throwTarget, c.grabs ? enemy : nullptr) << c.kind;
    }
    // A block, or another actor locked on, refuses any grab.
    FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f, kPi);
    player.throwBlockFlag = 1;
    EXPECT_FALSE(player.TryGrab(grunt));
    player.throwBlockFlag = 0;
    player.lockTarget = Enemy(4, 5.0f, 15.0f, kPi);
    EXPECT_FALSE(player.TryGrab(grunt));
    player.lockTarget = grunt;
    EXPECT_TRUE(player.TryGrab(grunt));
    player.lockTarget = nullptr;
}

TEST_F(PlayerThrows, TheHeroSwingsItsGrabTheSecondCharacterTakesHoldAtOnce)
{
    FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f, kPi);
    player.attackLow = 1;
    ASSERT_TRUE(player.TryGrab(grunt));
    EXPECT_EQ(player.motionId, Set(227)) << "the low grab";
    player.attackLow = 0;
    ASSERT_TRUE(player.TryGrab(grunt));
    EXPECT_EQ(player.motionId, Set(225)) << "the high grab";

    manager->playerCharacter = 1;
    player.PlayMotion(0, true, 0, true, 1.0f);
    player.throwTarget = nullptr;
    EXPECT_TRUE(player.TryGrab(grunt));
    EXPECT_EQ(player.motionId, 0) << "no grab motion";
    EXPECT_EQ(player.throwTarget, nullptr);
    manager->playerCharacter = 0;
}

TEST_F(PlayerThrows, AGruntsThrowFollowsTheSideItsSizeAndTheRoomBehind)
{
    struct Case {
        int32_t size;
        bool behind;
        bool frontStep;
        bool wallBehind;
        int32_t player;
        int32_t enemy;
    };
    // Without learned moves the random throws fall through to their plain throws (95 behind, 93 in front)
    // whatever they draw. The cases with a wall come last: it stays once built.
    const Case cases[] = {
        {0, true, false, false, 95, 79},  {1, true, false, false, 96, 80},  {0, false, false, false, 97, 81},
        {0, false, true, false, 98, 82},  {2, true, false, false, 99, 83},  {4, true, false, false, 99, 83},
        {4, false, true, false, 94, 78},  {5, true, false, false, -1, -1},  {5, false, false, false, -1, -1},
        {0, true, false, true, 95, 79},   {1, true, false, true, 95, 79},   {0, false, false, true, 93, 77},
        {1, false, true, true, 98, 82},   {3, true, false, true, 99, 83},   {4, false, false, true, 94, 78},
    };
    for (const Case& c : cases) {
        if (c.wallBehind && collisions.empty())
            WallAcrossAt(-15.0f);
        FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f, c.behind ? 0.0f : kPi);
        grunt->sizeClass = c.size;
        player.frontThrowNext = c.frontStep ? 1 : 0;
        player.SetYaw(1.0f);
        int32_t motion = 0;
        EXPECT_EQ(player.ChooseThrow(grunt, &motion), c.enemy)
            << "size " << c.size << (c.behind ? " behind" : " in front") << (c.wallBehind ? " wall" : "");
        EXPECT_EQ(motion, c.player) << "size " << c.size;
        EXPECT_NEAR(player.rotation.y, 0.0f, 1e-5f) << "the player turns to the enemy";
        EXPECT_EQ(player.frontThrowNext, c.frontStep && c.behind ? 1 : 0) << "a front throw uses the flag up";
    }
    // The high grab never takes the plain rear throw of the small grunts: it draws the random one.
    FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f, 0.0f);
    grunt->sizeClass = 1;
    player.PlayMotion(Set(225), false, 0, true, 1.0f);
    int32_t motion = 0;
    EXPECT_EQ(player.ChooseThrow(grunt, &motion), 79);
    EXPECT_EQ(motion, 95);
}

TEST_F(PlayerThrows, RandomThrowsStartAtTheDrawAndFallThroughToALearnedMoveWithRoom)
{
    WallAcrossAt(-15.0f); // no room behind: the small grunt's plain rear throw is out
    struct Case {
        int32_t size;
        bool behind;
        std::initializer_list<int> learned;
        uint32_t range;
        uint32_t draw;
        int32_t player;
    };
    const Case cases[] = {
        // Rear throws: move 2 needs room ahead, moves 1, 4 and 7 room behind.
        {0, true, {2}, 5, 1, 102}, {0, true, {2}, 5, 2, 102}, {0, true, {2}, 5, 3, 95}, {0, true, {2}, 5, 0, 95},
        {0, true, {1, 4, 7}, 5, 1, 95},
        // Front throws: the plain step back needs room behind; move 5 needs no room.
        {0, false, {5}, 5, 1, 105}, {0, false, {5}, 5, 3, 105}, {0, false, {5}, 5, 4, 93}, {0, false, {0}, 5, 2, 100},
        // Size 2 from the front: room behind is missing, so the draws fall to the moves ahead.
        {2, false, {3}, 4, 0, 103}, {2, false, {9}, 4, 2, 109}, {2, false, {8}, 4, 2, 94}, {2, false, {3, 9}, 4, 3, 109},
        // Size 3: a draw of 1 or 0 takes move 3; the wide throw needs room behind.
        {3, false, {3}, 3, 0, 103}, {3, false, {3}, 3, 2, 94}, {3, false, {8}, 3, 1, 94},
    };
    for (const Case& c : cases) {
        std::fill(std::begin(player.learnedThrows), std::begin(player.learnedThrows) + 10, uint8_t(0));
        Learn(c.learned);
        FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f, c.behind ? 0.0f : kPi);
        grunt->sizeClass = c.size;
        NextDraw(c.range, c.draw);
        int32_t motion = 0;
        player.ChooseThrow(grunt, &motion);
        EXPECT_EQ(motion, c.player) << "size " << c.size << " draw " << c.draw;
    }
    // With room all round, the wide throw of move 8 is taken by the size-3 grunt.
    collisions.clear();
    Learn({8});
    FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f, kPi);
    grunt->sizeClass = 3;
    NextDraw(3, 2);
    int32_t motion = 0;
    EXPECT_EQ(player.ChooseThrow(grunt, &motion), 92);
    EXPECT_EQ(motion, 108);
}

TEST_F(PlayerThrows, ABossThrowPlaysTheBosssOwnReactionAndTheMotionOfItsKind)
{
    struct Case {
        int32_t kind;
        int32_t player;
        int32_t enemy;
    };
    for (const Case& c : {Case{18, 100, 61}, Case{26, 102, 61}, Case{34, 107, 61}, Case{20, -1, 61},
                          Case{37, -1, 61}, Case{38, -1, -1}, Case{17, -1, -1}}) {
        FakeEnemy* boss = Enemy(c.kind, 0.0f, 15.0f, 0.0f);
        boss->grabReaction = 61;
        int32_t motion = 0;
        EXPECT_EQ(player.ChooseThrow(boss, &motion), c.enemy) << c.kind;
        EXPECT_EQ(motion, c.player) << c.kind;
    }
    // Kind 31: an odd draw takes its second form unless move 8 is learned; an even one takes throw 109 in the
    // second form only with move 9.
    struct Variant {
        std::initializer_list<int> learned;
        uint32_t draw;
        int32_t player;
        int32_t variant;
    };
    for (const Variant& v : {Variant{{}, 1, 109, 1}, Variant{{8}, 1, 108, 0}, Variant{{9}, 0, 109, 1},
                             Variant{{8}, 0, 108, 0}}) {
        std::fill(std::begin(player.learnedThrows), std::begin(player.learnedThrows) + 10, uint8_t(0));
        Learn(v.learned);
        FakeEnemy* boss = Enemy(31, 0.0f, 15.0f, 0.0f);
        boss->grabReaction = 70;
        NextDraw(2, v.draw);
        int32_t motion = 0;
        EXPECT_EQ(player.ChooseThrow(boss, &motion), 70);
        EXPECT_EQ(motion, v.player) << "draw " << v.draw;
        EXPECT_EQ(boss->throwVariant, v.variant) << "draw " << v.draw;
    }
}

TEST_F(PlayerThrows, TheCloseGrabThrowsASquareGruntAndShovesAnyOther)
{
    struct Case {
        float enemyYaw; // the player stands at the origin, the grunt at (0, 0, 10)
        uint8_t stance;
        int32_t size;
        bool throws;
        float relativeYaw;
    };
    // Yaw 0: the player stands straight behind the grunt; pi: straight in front of it.
    const Case cases[] = {
        {kPi, 0, 0, true, kPi},  {kPi - 0.7f, 0, 0, true, kPi}, {kPi, 1, 0, false, 0.0f},
        {0.0f, 1, 1, true, 0.0f}, {0.7f, 1, 0, true, 0.0f},      {0.0f, 0, 0, false, 0.0f},
        {kPi * 0.5f, 0, 0, false, 0.0f}, {kPi, 0, 3, false, 0.0f},
    };
    for (const Case& c : cases) {
        FakeEnemy* grunt = Enemy(5, 0.0f, 10.0f, c.enemyYaw);
        grunt->grabStance = c.stance;
        grunt->sizeClass = c.size;
        grunt->throwReaction = 42;
        grunt->flags |= kActorSolid;
        player.grabbedActor = player.counterTarget = nullptr;
        player.SetYaw(0.3f);
        ASSERT_TRUE(player.TryCloseGrab()) << c.enemyYaw;
        EXPECT_NEAR(player.rotation.y, 0.0f, 1e-5f) << "the player turns to the grunt";
        EXPECT_NE(grunt->flags & (1u << 20), 0u);
        if (c.throws) {
            EXPECT_EQ(player.motionId, 110) << c.enemyYaw;
            EXPECT_EQ(player.grabbedActor, grunt);
            ASSERT_EQ(grunt->hits.size(), 1u);
            EXPECT_EQ(grunt->hits[0].damage, 0.0f);
            EXPECT_EQ(grunt->hits[0].reaction, 42) << "its own reaction to the throw";
            EXPECT_EQ(grunt->hits[0].kind, 64u);
            EXPECT_NEAR(player.throwRelativeYaw, c.relativeYaw, 1e-6f);
            // Turned against the player's yaw as the move found it (0.3).
            EXPECT_NEAR(std::cos(grunt->rotation.y - 0.3f - c.relativeYaw), 1.0f, 1e-5f);
            EXPECT_EQ(grunt->flags & kActorSolid, 0u);
        } else {
            EXPECT_EQ(player.motionId, 118) << c.enemyYaw << " size " << c.size;
            EXPECT_EQ(player.counterTarget, grunt);
            EXPECT_EQ(player.grabbedActor, nullptr);
            EXPECT_TRUE(grunt->hits.empty());
        }
        actors.pop_back();
    }
}

TEST_F(PlayerThrows, TheCloseThrowCarriesTheGruntToTheEndOfItsMotion)
{
    Motion* carried = Load(6000, 10 * 16, 5 * 16);
    std::vector<Motion*> own = {carried};
    FakeEnemy* grunt = Enemy(5, 4.0f, 10.0f, kPi);
    grunt->motions = own.data();
    grunt->motionCount = 1;
    grunt->motionId = 0;
    player.position = {4.0f, 0.0f, 0.0f};
    ASSERT_TRUE(player.TryCloseGrab());
    EXPECT_EQ(player.throwEndOffset.x, 10.0f);
    EXPECT_EQ(player.throwEndOffset.z, 5.0f);
    EXPECT_EQ(player.throwStartPosition.x, 4.0f);
    // Facing +z, the end offset lies as it is around the player.
    EXPECT_NEAR(grunt->moveTween[0].target, 14.0f, 1e-3f);
    EXPECT_NEAR(grunt->moveTween[2].target, 5.0f, 1e-3f);
}

TEST_F(PlayerThrows, TheCloseGrabIsTheHerosAgainstTheNearestGruntInFront)
{
    FakeEnemy* grunt = Enemy(5, 0.0f, 10.0f, kPi);
    // Behind the player.
    player.SetYaw(kPi);
    EXPECT_FALSE(player.TryCloseGrab());
    player.SetYaw(0.0f);
    // Out of reach, or a grunt that may not be hit now.
    grunt->position.z = 19.0f;
    EXPECT_FALSE(player.TryCloseGrab());
    grunt->position.z = 10.0f;
    grunt->canBeHit = false;
    EXPECT_FALSE(player.TryCloseGrab());
    grunt->canBeHit = true;
    // A nearer boss takes the move away.
    FakeEnemy* boss = Enemy(20, 0.0f, 6.0f, kPi);
    EXPECT_FALSE(player.TryCloseGrab());
    boss->position.z = 30.0f;
    // Not for the other characters, in a bonus mode or a dodge.
    manager->playerCharacter = 1;
    EXPECT_FALSE(player.TryCloseGrab());
    manager->playerCharacter = 0;
    player.bonusModeTimer = 100;
    EXPECT_FALSE(player.TryCloseGrab());
    player.bonusModeTimer = 0;
    EXPECT_TRUE(player.TryCloseGrab());
}

TEST_F(PlayerThrows, APromptNeedsEachStickInItsDirection)
{
    player.PlayMotion(99, false, 0, true, 1.0f);
    player.grappleKind = 7; // left stick right, right stick left
    // Only the left stick answers: the prompt stays open however long it is held.
    Press(kGcPadLeftStickLeft + 1);
    for (int i = 0; i < 3; ++i)
        player.UpdateThrowPrompt();
    EXPECT_EQ(player.throwPromptDone[0], 1);
    EXPECT_EQ(player.throwPromptDone[1], 0);
    ReleaseAll();
    // The right stick the wrong way, then without control, is not an answer.
    Press(kGcPadRightStickLeft + 1);
    player.UpdateThrowPrompt();
    EXPECT_EQ(player.throwPromptDone[1], 0);
    ReleaseAll();
    Press(kGcPadRightStickLeft);
    player.controlOn = 0;
    player.UpdateThrowPrompt();
    EXPECT_EQ(player.throwPromptDone[1], 0);
    player.controlOn = 1;
    player.UpdateThrowPrompt();
    EXPECT_EQ(player.throwPromptDone[1], 1);
    ReleaseAll();

    // Kind 0 asks up on both sticks, kind 8 right and up; the other kinds are not throw prompts.
    struct Case {
        int32_t kind;
        int32_t left;
        int32_t right;
        bool answered;
    };
    for (const Case& c : {Case{0, 3, 3, true}, Case{8, 1, 3, true}, Case{8, 3, 3, false}, Case{1, 3, 3, false}}) {
        player.throwPromptDone[0] = player.throwPromptDone[1] = 0;
        player.grappleKind = c.kind;
        Press(kGcPadLeftStickLeft + c.left);
        Press(kGcPadRightStickLeft + c.right);
        player.UpdateThrowPrompt();
        EXPECT_EQ(player.throwPromptDone[0] != 0 && player.throwPromptDone[1] != 0, c.answered) << c.kind;
        ReleaseAll();
    }
}

TEST_F(PlayerThrows, ThrowsNinetySixAndNinetySevenCatchASecondTime)
{
    FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f, kPi);
    player.grabbedActor = grunt;
    struct Case {
        int32_t motion;
        float frame;
        bool caught;
    };
    for (const Case& c : {Case{96, 2700.0f, false}, Case{96, 2800.0f, true}, Case{97, 3900.0f, false},
                          Case{97, 4000.0f, true}, Case{95, 5000.0f, false}}) {
        player.grappleCatchFlag = 0;
        player.grappleKind = 7;
        player.grappleActive = 0;
        player.PlayMotion(c.motion, false, 0, true, 1.0f);
        MotionAt(c.frame);
        player.UpdateThrowPrompt();
        EXPECT_EQ(player.grappleCatchFlag, c.caught ? 1 : 0) << c.motion << " at " << c.frame;
        EXPECT_EQ(player.grappleKind, c.caught ? 0 : 7);
        EXPECT_EQ(player.grappleActive, c.caught ? 1 : 0) << "a second grapple";
    }
    // Caught once, the throw does not begin a third grapple.
    player.grappleCatchFlag = 1;
    player.grappleActive = 0;
    player.PlayMotion(97, false, 0, true, 1.0f);
    MotionAt(4000.0f);
    player.UpdateThrowPrompt();
    EXPECT_EQ(player.grappleActive, 0);
    player.grabbedActor = nullptr;
}

TEST_F(PlayerThrows, ReleasingTheHoldClearsTheThrowAndTheIcons)
{
    FakeBattleIcon lockIcon;
    FakeBattleIcon heldIcon;
    FakeEnemy* locked = Enemy(3, 10.0f, 15.0f, kPi);
    FakeEnemy* held = Enemy(3, 0.0f, 15.0f, kPi);
    locked->battleIcon = &lockIcon;
    held->battleIcon = &heldIcon;
    lockIcon.marks.state = 2;
    player.lockTarget = locked;
    player.grabbedActor = player.throwTarget = held;
    player.throwPromptDone[0] = player.throwPromptDone[1] = 1;
    player.grappleCatchFlag = 1;
    player.throwPromptTimer = 500;
    player.SetImmovable(true);
    player.SetBatteryFlag(-1, 1);
    player.PlayMotion(0, true, 0, true, 1.0f);
    player.ReleaseThrowHold();
    EXPECT_EQ(player.throwPromptDone[0] + player.throwPromptDone[1], 0);
    EXPECT_EQ(player.grappleCatchFlag, 0);
    EXPECT_EQ(player.throwPromptTimer, 0);
    EXPECT_EQ(player.grabbedActor, nullptr);
    EXPECT_EQ(player.throwTarget, nullptr);
    EXPECT_EQ(player.flags & kActorImmovable, 0u);
    ASSERT_FALSE(lockIcon.calls.empty());
    EXPECT_EQ(lockIcon.calls.back(), "fade-out forced") << "the lock target's icon ends";
    ASSERT_EQ(heldIcon.calls.size(), 1u);
    EXPECT_EQ(heldIcon.calls[0], "off 2") << "the held actor's icon resets";
    EXPECT_EQ(EquippedBattery().flag, 0) << "no throw plays: the hold's battery flag ends";
    // While a throw plays the flag stays.
    player.SetBatteryFlag(-1, 1);
    player.PlayMotion(95, false, 0, true, 1.0f);
    player.ReleaseThrowHold();
    EXPECT_EQ(EquippedBattery().flag, 1);

    // A dead held actor's icon, and a bound one's, are left alone.
    FakeBattleIcon boundIcon;
    held->battleIcon = &boundIcon;
    held->flags |= 1u << 10;
    player.grabbedActor = held;
    player.ReleaseThrowHold();
    EXPECT_TRUE(boundIcon.calls.empty());
    held->flags &= ~(1u << 10);
    held->life = 0.0f;
    held->lifeState = 3;
    player.grabbedActor = held;
    player.ReleaseThrowHold();
    EXPECT_TRUE(boundIcon.calls.empty());
    locked->battleIcon = nullptr;
    held->battleIcon = nullptr;
    player.lockTarget = nullptr;
}

} // namespace
