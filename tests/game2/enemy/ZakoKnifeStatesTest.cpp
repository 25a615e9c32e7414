// The knife grunt: its attack choice, the throw and the knife it lets go, its evasion that looks for walls,
// its damage motions and the ambush from hiding.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "game2/enemy/BulletMotion.h"
#include "game2/enemy/LocomotionMotion.h"
#include "support/game2/StageCollisionModel.h"
#include "ZakoKindsFixture.h"

namespace {

constexpr float kKnifePi = 3.14159265f;

// A wall 40 wide and 40 high across the z axis at z = at, or across the x axis at x = at, that stops the
// line tests from either side.
std::vector<GclfWriter::MeshTriangle> KnifeWall(bool acrossZ, float at)
{
    if (acrossZ)
        return {{{-20, -20, at}, {20, -20, at}, {-20, 20, at}}, {{20, -20, at}, {20, 20, at}, {-20, 20, at}}};
    return {{{at, -20, -20}, {at, 20, -20}, {at, -20, 20}}, {{at, 20, -20}, {at, 20, 20}, {at, -20, 20}}};
}

class ZakoKnives : public ZakoKindsFixture {
protected:
    // A loaded knife grunt at the origin facing +z, the player 60 ahead facing it.
    std::unique_ptr<ScriptedZakoKind<ZakoKnife>> Knife()
    {
        auto grunt = Loaded<ZakoKnife>();
        grunt->position = grunt->prevPosition = {0.0f, 0.0f, 0.0f};
        grunt->rotation.y = 0.0f;
        grunt->playerDirection = {0.0f, 0.0f, 1.0f};
        grunt->playerDistance = 60.0f;
        grunt->temperament = 1;
        hero.body.position = {0.0f, 0.0f, 60.0f};
        return grunt;
    }
};

TEST_F(ZakoKnives, ChoiceZeroThrowsOnlyAtAPlayerWhoFacesItFromBeyondItsCloseRange)
{
    struct Case {
        const char* name;
        float operate;
        int32_t choice;
        float distance, viewAngle;
        bool taken;
        int32_t state;
    };
    const Case cases[] = {
        {"far and faced", 1, 0, 60, 0.2f, true, 54},
        {"near", 1, 0, 10, 0.2f, true, kZakoStateCloseBeforeAttack},
        {"behind the player's view", 1, 0, 60, 1.6f, true, kZakoStateCloseBeforeAttack},
        {"combo", 1, 1, 60, 0.2f, true, kZakoStateComboAttack},
        {"step in is a combo too", 1, 2, 10, 0.2f, true, kZakoStateComboAttack},
        {"unknown choice", 1, 3, 60, 0.2f, false, kZakoStateIdle},
        {"grunts held back", 0, 0, 60, 0.2f, false, kZakoStateIdle},
    };
    for (const Case& c : cases) {
        auto knife = Knife();
        manager->enemyActionFlag = c.operate;
        knife->playerDistance = c.distance;
        knife->viewAngle = c.viewAngle;
        EXPECT_EQ(knife->TryAttack(c.choice), c.taken) << c.name;
        EXPECT_EQ(knife->stateIndex, c.state) << c.name;
        EXPECT_TRUE(knife->IsInAttackState() == (c.state == 54 || c.state == 5 || c.state == 8)) << c.name;
    }
}

TEST_F(ZakoKnives, TheThrowLetsTheKnifeGoPastFrame68AndTheHandIsEmptyUntilFrame112)
{
    auto knife = Knife();
    knife->model = BuildModel({NodeAt("WPN_R", 2.0f, 10.0f, 0.0f)});
    knife->ChangeState(54);
    ASSERT_EQ(knife->motionId, 123);
    const auto weaponShown = [&] { return (knife->flags & kActorWeaponsVisible) != 0; };
    knife->SetWeaponVisible(true);
    knife->frame = 68.0f;
    knife->fsm->currentState->Execute(knife.get());
    EXPECT_EQ(Made(), 0);
    knife->frame = 68.5f;
    knife->fsm->currentState->Execute(knife.get());
    knife->frame = 90.0f;
    knife->fsm->currentState->Execute(knife.get());
    EXPECT_EQ(Made(), 1) << "one knife a throw";
    EXPECT_EQ(Registered(), 1);
    EXPECT_FLOAT_EQ(shots.damage, 0.3f);
    EXPECT_FLOAT_EQ(shots.knockbackPower, 6.0f);
    EXPECT_EQ(shots.hitFlags, 130);
    EXPECT_EQ(shots.hitSound, 932);
    EXPECT_EQ(shots.entries[0].motion->start.x, 2.0f) << "from the right hand";
    EXPECT_FALSE(weaponShown());
    knife->frame = 112.5f;
    knife->fsm->currentState->Execute(knife.get());
    EXPECT_TRUE(weaponShown());
    knife->over = true;
    knife->fsm->currentState->Execute(knife.get());
    EXPECT_EQ(knife->stateIndex, kZakoStateDefence);
    // A body without the right-hand node throws nothing.
    auto empty = Knife();
    empty->model = BuildModel({NodeAt("WPN_L", 2.0f, 10.0f, 0.0f)});
    empty->FireWeapon(0, 0);
    EXPECT_EQ(Made(), 1);
}

TEST_F(ZakoKnives, EvasionBacksOffUnlessAWallIsBehindThenStepsToAFreeSide)
{
    struct Case {
        const char* name;
        bool behind, left, right; // walls 10 away: behind (-z), at +x (yaw + pi/2), at -x (yaw - pi/2)
        int32_t motion;           // -1: refused
    };
    const Case cases[] = {
        {"open", false, false, false, 2},
        {"open behind, walled aside", false, true, true, 2},
        {"wall behind", true, false, false, 1},
        {"wall behind and at yaw + pi/2", true, true, false, 0},
        {"walled in", true, true, true, -1},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<TwoSidedSurface>> walls;
        if (c.behind)
            walls.push_back(std::make_unique<TwoSidedSurface>(KnifeWall(true, -10.0f)));
        if (c.left)
            walls.push_back(std::make_unique<TwoSidedSurface>(KnifeWall(false, 10.0f)));
        if (c.right)
            walls.push_back(std::make_unique<TwoSidedSurface>(KnifeWall(false, -10.0f)));
        auto knife = Knife();
        knife->ChangeState(kZakoStateDefence);
        EXPECT_EQ(knife->StartEvade(2), c.motion >= 0) << c.name;
        if (c.motion < 0) {
            EXPECT_TRUE(knife->plays.empty()) << c.name;
            EXPECT_EQ(knife->stateIndex, kZakoStateDefence) << c.name;
            continue;
        }
        ASSERT_EQ(knife->plays.size(), 1u) << c.name;
        EXPECT_EQ(knife->plays[0].motion, c.motion) << c.name;
        EXPECT_TRUE(knife->plays[0].restart) << c.name;
        EXPECT_EQ(knife->locomotion->mode, kLocoEvade) << c.name;
        EXPECT_EQ(knife->stateIndex, kZakoStateEvacuate) << c.name;
    }
}

TEST_F(ZakoKnives, AHitWithBitFourPlaysTheFrontOrBackReaction)
{
    auto knife = Knife();
    knife->facingAngle = 0.5f;
    EXPECT_EQ(knife->GetDamageMotion(20, 0, 4, nullptr), 109);
    knife->facingAngle = 2.0f;
    EXPECT_EQ(knife->GetDamageMotion(20, 0, 4 | 1, nullptr), 108);
    EXPECT_EQ(knife->GetDamageMotion(20, 0, 1, nullptr), ZakoPipe().GetDamageMotion(20, 0, 1, nullptr));
}

TEST_F(ZakoKnives, AnAmbushWaitsUnseenUntilThePlayerNearsTheSpawnPointThenStrikesFromItsSide)
{
    auto knife = Knife();
    knife->noticeDistance = 100.0f; // compared with the squared distance: 10 units
    knife->appearanceVariant = 1;
    knife->ChangeState(kZakoStateAmbush);
    EXPECT_EQ(knife->motionId, knife->GetKindMotion(0));
    knife->fsm->currentState->Execute(knife.get());
    // Turned a quarter to the left and moved 40 back along the new facing, hidden.
    EXPECT_NEAR(knife->rotation.y, -kKnifePi / 2.0f, 1e-5f);
    EXPECT_NEAR(knife->position.x, 40.0f, 1e-3f);
    EXPECT_NEAR(knife->position.z, 0.0f, 1e-3f);
    EXPECT_EQ(knife->flags & kActorVisible, 0u);
    // Near where it waits but far from where it was placed: it stays hidden.
    hero.body.position = {45.0f, 0.0f, 0.0f};
    knife->fsm->currentState->Execute(knife.get());
    hero.body.position = {0.0f, 0.0f, 10.5f};
    knife->fsm->currentState->Execute(knife.get());
    EXPECT_EQ(knife->ambush.step, 1);
    // Held back, it does not move however near the player comes.
    hero.body.position = {0.0f, 0.0f, 9.5f};
    manager->enemyActionFlag = 0.0f;
    knife->fsm->currentState->Execute(knife.get());
    EXPECT_EQ(knife->ambush.step, 1);
    manager->enemyActionFlag = 1.0f;
    knife->fsm->currentState->Execute(knife.get());
    EXPECT_EQ(knife->ambush.step, 2);
    EXPECT_EQ(knife->motionId, 125);
    EXPECT_NE(knife->flags & kActorVisible, 0u);
    // The strike ends in an evasion.
    knife->over = true;
    knife->fsm->currentState->Execute(knife.get());
    EXPECT_EQ(knife->stateIndex, kZakoStateEvacuate);
}

} // namespace
