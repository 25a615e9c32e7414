// The hit step of the player's attacks: the damage a swing deals by its row, the target and the modes, the
// bounce of an empty blade, the clash before the damage frame, the reach of a swing, the battery a slash
// costs, the finishing blows and the throw a grab swing starts; and the searches the combat code shares.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "game2/actor/ActorStageFixture.h"
#include "game2/model/GameUtility.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/main/GameSystem.h"
#include "support/game2/FakeBattleIcon.h"
#include "support/game2/FakeEnemy.h"
#include "support/game2/FakePlayerHitParts.h"
#include "support/game2/FakePlayerPinEffect.h"

namespace {

class PlayerAttackHits : public PlayerFixtureOn<ActorStageFixture> {
protected:
    PlayerAttackHits() : hitParts(trace), pinEffect(trace)
    {
        GameSystem.gameLanguage = 0;
        // Motion set 0: the set motions keep their own numbers.
        player.equipSlots[0].itemCode = 0;
        player.SetBatteryCharge(500, -1);
        player.bladeDrawn = 1;
    }
    ~PlayerAttackHits() override
    {
        GameSystem.gameLanguage = savedLanguage;
    }

    // An enemy at (x, 0, z), facing the player at the origin.
    FakeEnemy* Enemy(int32_t kind, float x = 0.0f, float z = 15.0f)
    {
        actors.push_back(std::make_unique<FakeEnemy>("ENM", kind, trace));
        FakeEnemy* enemy = static_cast<FakeEnemy*>(actors.back().get());
        enemy->model = BuildModel();
        enemy->motions = table.data();
        enemy->motionCount = int16_t(table.size());
        enemy->position = {x, 0.0f, z};
        enemy->SetYaw(kPi);
        return enemy;
    }
    // The player in motion at a frame of its row's table (1/30 s).
    void Swing(int32_t motion, float frame)
    {
        player.SetYaw(0.0f);
        player.attackTarget = nullptr;
        player.PlayMotion(motion, false, 0, true, 1.0f);
        MotionAt(frame * 200.0f);
        trace.calls.clear();
    }
    // A row's damage grows by 0.005 for each frame (at 60 a second) its motion runs past the active end.
    float Tail(float activeEnd) const
    {
        return (player.model->GetMotionEndFrame(0) / 100.0f - activeEnd * 2.0f) * 0.005f;
    }

    FakePlayerHitParts hitParts;
    FakePlayerPinEffect pinEffect;
    int32_t savedLanguage = GameSystem.gameLanguage;
};

TEST_F(PlayerAttackHits, TheDifficultyScalesEveryHitAndALocalisedGameHitsSofter)
{
    struct Case {
        int32_t level;
        bool localised;
        float factor;
    };
    for (const Case& c : {Case{0, false, 1.7f}, Case{1, false, 1.15f}, Case{2, false, 0.8f}, Case{0, true, 1.55f},
                          Case{1, true, 1.1f}, Case{2, true, 0.75f}, Case{3, false, 1.0f}})
        EXPECT_FLOAT_EQ(Player::DifficultyDamageFactor(c.level, c.localised), c.factor) << c.level;

    // Without a progress record the game plays at difficulty 0. Slash 229: damage 0.7, active end 5.
    for (int32_t language : {0, 1, 2}) {
        GameSystem.gameLanguage = language;
        FakeEnemy* grunt = Enemy(3);
        Swing(229, 3.0f);
        EXPECT_TRUE(player.UpdateAttackHits());
        ASSERT_EQ(grunt->hits.size(), 1u) << language;
        EXPECT_NEAR(grunt->hits[0].damage, (0.7f + Tail(5.0f)) * (language != 0 ? 1.55f : 1.7f), 1e-4f) << language;
        actors.pop_back();
    }
}

TEST_F(PlayerAttackHits, TheDamageFollowsTheRowTheTargetAndTheModes)
{
    struct Case {
        const char* name;
        int32_t kind;
        int32_t motion;
        float frame;
        std::function<void(Player&)> setUp;
        float rowDamage;  // the row's damage as the target counts it
        float activeEnd;  // the row's active end; -1: no tail (special attacks)
        float factor;     // what the swing, the target and the modes multiply by
        uint32_t bits;    // the kind bits handed to the target
        float knock;
    };
    // 229: damage 0.7, active end 5, knock 8, kind 1. 223: 0.7, 6, 25, 257. 239: 999, 32, 10, 32.
    // 85: 0.8, knock 3, kind 2.
    auto none = [](Player&) {};
    const Case cases[] = {
        {"slash", 3, 229, 3.0f, none, 0.7f, 5.0f, 1.0f, 1, 8.0f},
        // The swing's combo has no further step in the short table: a slash of the upper height.
        {"the short table's last step", 3, 229, 3.0f, [](Player& p) { p.gauge = 0.0f; }, 0.7f, 5.0f, 1.0f, 2, 8.0f},
        {"a boss takes 999 as 999 / 200", 20, 239, 29.5f, [](Player& p) { p.finisherArmed = 1; }, 4.995f, 32.0f, 1.0f,
         32, 10.0f},
        {"a grunt takes 999 as it is", 3, 239, 29.5f,
         [](Player& p) {
             p.finisherArmed = 1;
             p.finisherAnswered = 1;
         },
         999.0f, 32.0f, 1.0f, 32, 10.0f},
        {"special attacks have no tail", 3, 85, 6.0f, none, 0.8f, -1.0f, 1.0f, 2, 3.0f},
        {"full charge on a grunt", 3, 223, 3.0f, [](Player& p) { p.chargeTimer = 0; }, 0.7f, 6.0f, 7.5f, 257, 25.0f},
        {"full charge on a boss", 20, 223, 3.0f, [](Player& p) { p.chargeTimer = 0; }, 0.7f, 6.0f, 3.0f, 257, 25.0f},
        {"charging", 3, 223, 3.0f, none, 0.7f, 6.0f, 1.0f, 257, 25.0f},
        {"counter charge", 3, 223, 3.0f, [](Player& p) { p.counterCharge = 6000; }, 0.7f, 6.0f, 1.0f, 132, 25.0f},
        {"fast swing", 3, 229, 3.0f, [](Player& p) { p.hitSpeedFactor = 1.5f; }, 0.7f, 5.0f, 1.75f, 1, 8.0f},
        {"attack bonus", 3, 229, 3.0f, [](Player& p) { p.attackBonus = 0.5f; }, 0.7f, 5.0f, 1.5f, 1, 8.0f},
        {"quick draw", 3, 229, 3.0f, [](Player& p) { p.quickDraw = 1; }, 0.7f, 5.0f, 1.0f, 1, 3.0f},
        {"bonus mode", 3, 229, 3.0f, [](Player& p) { p.bonusModeTimer = 100; }, 0.7f, 5.0f, 1.0f, 0x81, 8.0f},
        {"quick combo on a boss", 20, 229, 3.0f,
         [](Player& p) {
             p.bonusModeTimer = 100;
             p.quickComboMode = 1;
         },
         0.7f, 5.0f, 0.5f, 0x81, 0.0f},
        {"instant finish", 3, 229, 3.0f,
         [](Player& p) {
             p.bonusModeTimer = 100;
             p.instantFinishMode = 1;
         },
         0.7f, 5.0f, 1.0f, 129, 8.0f},
    };
    for (const Case& c : cases) {
        FakeEnemy* target = Enemy(c.kind);
        target->life = 100.0f;
        player.finisherArmed = player.finisherAnswered = player.quickDraw = player.quickComboMode = 0;
        player.instantFinishMode = 0;
        player.bonusModeTimer = player.counterCharge = 0;
        player.chargeTimer = 100;
        player.hitSpeedFactor = 1.0f;
        player.attackBonus = 0.0f;
        // The long table, where the combo goes on.
        player.gauge = 1.0f;
        Swing(c.motion, c.frame);
        c.setUp(player);
        player.UpdateAttackHits();
        ASSERT_EQ(target->hits.size(), 1u) << c.name;
        const float tail = c.activeEnd < 0.0f ? 0.0f : Tail(c.activeEnd);
        EXPECT_NEAR(target->hits[0].damage, (c.rowDamage + tail) * c.factor * 1.7f, 1e-3f) << c.name;
        EXPECT_EQ(target->hits[0].kind, c.bits) << c.name;
        EXPECT_EQ(target->hits[0].knock, c.knock) << c.name;
        EXPECT_EQ(target->hits[0].attacker, &player);
        actors.pop_back();
    }
}

TEST_F(PlayerAttackHits, AnEmptyBladeBouncesOffWithoutDamage)
{
    FakeEnemy* grunt = Enemy(3);
    grunt->flags |= 1u << 20;
    player.SetBatteryCharge(0, -1);
    Swing(229, 3.0f);
    EXPECT_FALSE(player.UpdateAttackHits());
    EXPECT_TRUE(grunt->hits.empty());
    EXPECT_EQ(player.motionId, Set(155)) << "the player staggers";
    EXPECT_EQ(player.guardLockTimer, 6000);
    EXPECT_EQ(trace.Count("sound 862"), 1);
    EXPECT_EQ(trace.Count("PlayHitEffect 0"), 1);
    EXPECT_EQ(grunt->flags & (1u << 20), 0u);
    EXPECT_EQ(player.attackTarget, grunt);

    // The bounce flag bounces a charged blade too; a special attack never bounces.
    player.SetBatteryCharge(500, -1);
    player.bounceFlag = 1;
    Swing(229, 3.0f);
    EXPECT_FALSE(player.UpdateAttackHits());
    EXPECT_TRUE(grunt->hits.empty());
    Swing(85, 6.0f);
    EXPECT_TRUE(player.UpdateAttackHits());
    EXPECT_EQ(grunt->hits.size(), 1u);
    player.bounceFlag = 0;

    // The soft props are cut by an empty blade.
    actors.pop_back();
    FakeEnemy* prop = Enemy(Actor::kKindCommonObject);
    prop->typeId = 37;
    prop->bodyRadius = 0.0f;
    player.SetBatteryCharge(0, -1);
    Swing(229, 3.0f);
    player.UpdateAttackHits();
    EXPECT_EQ(prop->hits.size(), 1u);
}

TEST_F(PlayerAttackHits, BeforeItsDamageFrameASwingOnlyMeetsAnAttackingBlade)
{
    // Slash 237: active from 6, damage from 10.
    FakeEnemy* grunt = Enemy(3);
    Swing(237, 8.0f);
    EXPECT_FALSE(player.UpdateAttackHits());
    EXPECT_TRUE(grunt->hits.empty());
    EXPECT_EQ(player.boundPartner, nullptr) << "it does not attack";

    grunt->queryB = true;
    EXPECT_FALSE(player.UpdateAttackHits());
    EXPECT_EQ(player.boundPartner, grunt) << "the blades lock";
    EXPECT_EQ(player.attackTarget, grunt);
    EXPECT_TRUE(grunt->hits.empty());

    // No clash with an empty blade, in a bonus mode, while one runs or blocked, or from another height.
    FakeEnemy* other = Enemy(3);
    other->queryB = true;
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const Case cases[] = {
        {"empty blade", [&] { player.SetBatteryCharge(0, -1); }},
        {"bonus mode", [&] { player.bonusModeTimer = 100; }},
        {"clash running", [&] { player.boundPartner = grunt; }},
        {"clash blocked", [&] { player.clashBlock = 1; }},
        {"alternate stance", [&] { player.altStance = 1; }},
        {"higher", [&] { other->position.y = 2.0f; }},
    };
    grunt->queryB = false;
    grunt->position.z = 40.0f;
    for (const Case& c : cases) {
        player.SetBatteryCharge(500, -1);
        player.bonusModeTimer = 0;
        player.altStance = player.clashBlock = 0;
        player.boundPartner = nullptr;
        other->position.y = 0.0f;
        Swing(237, 8.0f);
        c.setUp();
        EXPECT_FALSE(player.UpdateAttackHits()) << c.name;
        EXPECT_NE(player.boundPartner, other) << c.name;
        EXPECT_TRUE(other->hits.empty()) << c.name;
    }

    // The target's hit delay holds its damage frame back.
    player.bonusModeTimer = 0;
    player.boundPartner = nullptr;
    other->queryB = false;
    other->position.y = 0.0f;
    Swing(237, 11.0f);
    other->hitDelay = 2.0f;
    player.UpdateAttackHits();
    EXPECT_TRUE(other->hits.empty());
    other->hitDelay = 0.0f;
    player.UpdateAttackHits();
    EXPECT_EQ(other->hits.size(), 1u);
}

TEST_F(PlayerAttackHits, ASwingReachesWithinItsRangeAndArcWithNoWallBetween)
{
    // Slash 229: reach 20, arc 90 degrees.
    struct Case {
        float x;
        float z;
        float hitRadius;
        bool hit;
    };
    for (const Case& c : {Case{0.0f, 19.0f, 0.0f, true}, Case{0.0f, 21.0f, 0.0f, false}, Case{0.0f, 21.0f, 2.0f, true},
                          Case{10.0f, 11.0f, 0.0f, true}, Case{12.0f, 10.0f, 0.0f, false},
                          Case{0.0f, -10.0f, 0.0f, false}}) {
        FakeEnemy* grunt = Enemy(3, c.x, c.z);
        grunt->hitRadius = c.hitRadius;
        Swing(229, 3.0f);
        EXPECT_EQ(player.UpdateAttackHits(), c.hit) << c.x << " " << c.z;
        EXPECT_EQ(grunt->hits.size(), c.hit ? 1u : 0u) << c.x << " " << c.z;
        actors.pop_back();
    }
    // A wall between them stops the swing at a grunt, not at a prop.
    BuildStage({{Quad{{50.0f, 0.0f, 10.0f}, {0.0f, 20.0f, 0.0f}, {-100.0f, 0.0f, 0.0f}, "WALL"}}});
    collisions.back()->model.SetGroupMask(1u << 5);
    FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f);
    FakeEnemy* prop = Enemy(Actor::kKindCommonObject, 0.0f, 15.0f);
    prop->bodyRadius = 0.0f;
    Swing(229, 3.0f);
    player.UpdateAttackHits();
    EXPECT_TRUE(grunt->hits.empty());
    EXPECT_EQ(prop->hits.size(), 1u);
}

TEST_F(PlayerAttackHits, AChargeSlashDrainsATenthOncePerSwingAndASpecialSlash100)
{
    FakeEnemy* first = Enemy(3, -3.0f, 15.0f);
    FakeEnemy* second = Enemy(3, 3.0f, 15.0f);
    player.SetBatteryMax(1000, -1);
    player.SetBatteryCharge(1000, -1);
    player.chargeTimer = 100;
    Swing(223, 3.0f);
    player.UpdateAttackHits();
    ASSERT_EQ(first->hits.size() + second->hits.size(), 2u) << "both in the one frame";
    const int32_t afterOne = player.GetBatteryCharge(-1);
    EXPECT_LT(afterOne, 1000);
    player.SetYaw(0.0f);
    player.UpdateAttackHits();
    EXPECT_EQ(player.GetBatteryCharge(-1), afterOne) << "the next frame of the same swing";
    player.slashDrained = 0; // a new swing
    player.SetYaw(0.0f);
    player.UpdateAttackHits();
    EXPECT_EQ(player.GetBatteryCharge(-1), afterOne - (1000 - afterOne));

    // A counter slash costs nothing here; a special slash costs 100 (before the drain's own scaling).
    player.slashDrained = 0;
    player.counterSlash = 1;
    const int32_t before = player.GetBatteryCharge(-1);
    player.UpdateAttackHits();
    EXPECT_EQ(player.GetBatteryCharge(-1), before);
    player.counterSlash = 0;
    Swing(243, 10.0f);
    player.UpdateAttackHits();
    player.UpdateAttackHits();
    EXPECT_EQ(player.GetBatteryCharge(-1), before - 70) << "100 at difficulty 0 drains 70";
}

TEST_F(PlayerAttackHits, ABeatenEnemyGetsItsFinishingBlow)
{
    struct Case {
        const char* name;
        int32_t kind;
        float life;
        uint32_t beatenFlag;
        bool instant;
        bool finished;
    };
    for (const Case& c : {Case{"beaten grunt", 3, 0.0f, 0, false, true},
                          Case{"beaten boss", 20, 50.0f, 1u << 3, false, true},
                          Case{"instant finish", 3, 0.0f, 0, true, true},
                          Case{"standing grunt", 3, 5.0f, 0, false, false}}) {
        FakeEnemy* enemy = Enemy(c.kind);
        enemy->life = c.life;
        enemy->flags2 |= c.beatenFlag;
        player.instantFinishMode = c.instant ? 1 : 0;
        player.bonusModeTimer = c.instant ? 100 : 0;
        player.finisherArmed = 0;
        player.finisherTarget = nullptr;
        manager->EndFinisher();
        Swing(229, 3.0f);
        EXPECT_TRUE(player.UpdateAttackHits()) << c.name;
        EXPECT_EQ(player.IsFinishAttackMotion(), c.finished) << c.name;
        EXPECT_EQ(player.finisherTarget, c.finished ? enemy : nullptr) << c.name;
        // The prompt waits only when the blow was not given at once.
        EXPECT_EQ(Player::IsFinisherTimerRunning(), c.finished && !c.instant) << c.name;
        EXPECT_EQ(player.finisherArmed, c.instant ? 1 : 0) << c.name;
        actors.pop_back();
    }
}

TEST_F(PlayerAttackHits, AGrabSwingReachingItsStunnedGruntStartsTheThrow)
{
    FakeEnemy* grunt = Enemy(3, 0.0f, 15.0f);
    grunt->SetYaw(0.0f); // the player stands behind it
    grunt->sizeClass = 2;
    grunt->stunned = true;
    grunt->grabbableNow = true;
    player.attackLow = 1;
    ASSERT_TRUE(player.TryGrab(grunt));
    ASSERT_EQ(player.throwTarget, grunt);
    MotionAt(13.0f * 200.0f); // the grab row hits from 12
    trace.calls.clear();
    EXPECT_TRUE(player.UpdateAttackHits());
    EXPECT_EQ(player.grabbedActor, grunt);
    EXPECT_EQ(player.throwTarget, nullptr);
    EXPECT_EQ(player.motionId, 99) << "the throw from behind of a size-2 grunt";
    EXPECT_EQ(player.grappleKind, 7);
    EXPECT_NEAR(player.throwRelativeYaw, 0.0f, 1e-6f);
    EXPECT_EQ(player.grappleActive, 1) << "the grapple begins";
    EXPECT_EQ(player.attackTarget, grunt);
    EXPECT_NEAR(grunt->rotation.y, player.rotation.y, 1e-5f);
}

TEST_F(PlayerAttackHits, TheStepRunsOnlyInTheActivePartOfAControlledAttack)
{
    FakeEnemy* grunt = Enemy(3);
    Swing(229, 0.5f); // before its active start (1)
    EXPECT_FALSE(player.UpdateAttackHits());
    Swing(229, 5.5f); // past its active end (5)
    EXPECT_FALSE(player.UpdateAttackHits());
    Swing(229, 3.0f);
    player.controlOn = 0;
    EXPECT_FALSE(player.UpdateAttackHits());
    player.controlOn = 1;
    Swing(Set(162), 3.0f); // a charge pose
    EXPECT_FALSE(player.UpdateAttackHits());
    EXPECT_TRUE(grunt->hits.empty());
}

TEST_F(PlayerAttackHits, TheRisingAttackOffTheGroundStrikesFromTheHitState)
{
    // 119: active from frame 14, reach 30 all round.
    FakeEnemy* grunt = Enemy(3);
    player.mainState = 7;
    Swing(119, 16.0f);
    EXPECT_FALSE(player.UpdateReactionMotions()) << "the hit state still ends the motion itself";
    EXPECT_EQ(grunt->hits.size(), 1u);
}

TEST_F(PlayerAttackHits, TheNearestEnemyAndTheNearestFreeGrunt)
{
    FakeEnemy* far = Enemy(3, 0.0f, 30.0f);
    FakeEnemy* near = Enemy(20, 10.0f, 0.0f);
    FakeEnemy* dying = Enemy(4, 0.0f, 5.0f);
    dying->lifeState = 2;
    FakeEnemy* high = Enemy(5, 0.0f, 6.0f);
    high->position.y = 20.0f;
    EXPECT_EQ(player.FaceNearestEnemy(100.0f), near);
    EXPECT_NEAR(player.rotation.y, kPi * 0.5f, 1e-5f) << "turned to it";
    EXPECT_EQ(player.FaceNearestEnemy(9.0f), nullptr);
    // Locked on, only the lock target or a lockable actor counts.
    for (FakeEnemy* enemy : {far, near, dying, high})
        enemy->flags &= ~kActorLockable;
    player.lockTarget = far;
    EXPECT_EQ(player.FaceNearestEnemy(100.0f), far);
    near->flags |= kActorLockable;
    EXPECT_EQ(player.FaceNearestEnemy(100.0f), near);
    player.lockTarget = nullptr;

    EXPECT_EQ(player.FindNearestFreeGrunt(), dying) << "a grunt, whatever its state";
    player.pinnedActors[3] = dying;
    EXPECT_EQ(player.FindNearestFreeGrunt(), far);
    player.pinnedActors[3] = nullptr;
}

TEST_F(PlayerAttackHits, PinnedActorsAreLetGoAndTheWarpStopsShortOfItsActor)
{
    FakeEnemy* pinned = Enemy(3);
    pinned->flags &= ~kActorSolid;
    pinned->motionSpeedFactor = 0.1f;
    player.pinnedActors[2] = pinned;
    player.pinFlags[0] = player.pinFlags[1] = 1;
    player.ReleasePinnedActors();
    EXPECT_NE(pinned->flags & kActorSolid, 0u);
    EXPECT_EQ(pinned->motionSpeedFactor, 1.0f);
    EXPECT_EQ(player.pinnedActors[2], nullptr);
    EXPECT_EQ(player.pinFlags[0] + player.pinFlags[1], 0);
    EXPECT_EQ(trace.Count("ReleasePinEffect"), 1);

    FakeEnemy* target = Enemy(3, 40.0f, 0.0f);
    player.lockTarget = target;
    player.WarpToActor(target, 0);
    EXPECT_NEAR(player.position.x, 25.0f, 1e-3f);
    EXPECT_NEAR(player.rotation.y, kPi * 0.5f, 1e-5f);
    EXPECT_EQ(player.lockTarget, nullptr);
    player.WarpToActor(target, 3000);
    EXPECT_NEAR(player.moveTween[0].target, 25.0f, 1e-3f) << "already 15 short";
}

} // namespace
