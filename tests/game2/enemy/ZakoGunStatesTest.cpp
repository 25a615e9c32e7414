// The shooting grunts: the shot decision, the handgun's three-shot visits and its magazine, the muzzle
// that a wall or a missing node keeps from firing, the near misses of a grunt off-screen, the eleven-shot
// stream and the harmless spray of a dying submachine gunner.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/enemy/BulletMotion.h"
#include "game2/model/ViewFrustum.h"
#include "support/game2/StageCollisionModel.h"
#include "ZakoKindsFixture.h"

namespace {

// Plays shooting grunts through state 54 by hand and counts what leaves the gun. A visit starts
// with TryAttack or StartSpecialAttack, and each update moves it on once a motion is reported as
// ended or a frame count runs out. Made counts projectiles by their trails and Registered counts
// those able to hurt the player, so a refused shot, a real one and a harmless one can be told
// apart. Tests of a single rule call FireWeapon directly and skip the state machine. The angle
// below is pi/4 radians, 45 degrees.
constexpr float kQuarterTurn = 0.7853982f;

class ZakoGuns : public ZakoKindsFixture {
protected:
    // A loaded gun grunt of the kind facing the player from 20 along +z, its gun's muzzle 5 up and 5 ahead.
    template <class Kind>
    std::unique_ptr<ScriptedZakoKind<Kind>> Gunner()
    {
        // The model built below belongs to the fixture, which releases it; the grunt only points
        // at it.
        auto grunt = Loaded<Kind>();
        Face(*grunt);
        grunt->prevPosition = grunt->position;
        grunt->weaponModel1 = BuildModel({NodeAt("MZL", 0.0f, 5.0f, 15.0f)});
        return grunt;
    }

    // Runs the machine until the grunt leaves its shooting state, every motion ending as soon as it is
    // asked whether it has; false when it does not leave within the frames.
    template <class Kind>
    bool RunVisit(ScriptedZakoKind<Kind>& grunt, int32_t frames = 400)
    {
        // The frame limit keeps a machine that is stuck in state 54 from hanging the test.
        for (int32_t frame = 0; frame < frames && grunt.stateIndex == 54; ++frame) {
            // Set again on each pass, so that every motion of the visit is reported as ended and
            // not just the first.
            grunt.over = true;
            grunt.fsm->Update();
        }
        // Judged by the state and not by the frame count, so a visit that ends on the very last
        // frame still counts.
        return grunt.stateIndex != 54;
    }

    int Count(int32_t sound) const
    {
        int n = 0;
        for (const int32_t id : Played())
            n += id == sound ? 1 : 0;
        return n;
    }
};

TEST_F(ZakoGuns, AShotIsRefusedWhileGruntsMayNotAttackThePlayerIsSpareOrAnotherHoldsItFromAside)
{
    struct Case {
        const char* name;
        float operate;
        bool attackable;
        uint8_t grab;
        float viewAngle;
        bool shoots;
    };
    // Each refused row breaks one condition. The free row shoots at an angle of 2.0, which shows
    // that the angle matters only while the player is held; the two refusals without a hold use
    // angle 0 so that it cannot be the cause.
    const Case cases[] = {
        {"free", 1.0f, true, 0, 2.0f, true},
        {"grunts held back", 0.0f, true, 0, 0.0f, false},
        {"player spared", 1.0f, false, 0, 0.0f, false},
        {"held, from aside", 1.0f, true, 1, kQuarterTurn + 0.01f, false},
        {"held, in front", 1.0f, true, 1, kQuarterTurn - 0.01f, true},
    };
    for (const Case& c : cases) {
        auto gun = Gunner<ZakoSubMachineGun>();
        manager->enemyActionFlag = c.operate;
        hero.attackable = c.attackable;
        Attackers.grabFlag = c.grab;
        gun->viewAngle = c.viewAngle;
        EXPECT_EQ(gun->TryAttack(1), c.shoots) << c.name;
        // A refusal must also leave the grunt idle, not just return false.
        EXPECT_EQ(gun->stateIndex, c.shoots ? 54 : kZakoStateIdle) << c.name;
    }
    Attackers.grabFlag = 0;
    hero.attackable = true;
}

TEST_F(ZakoGuns, HandgunVisitsFireThreeShotsAndEveryFourthReloadsBeforeLoweringTheGun)
{
    auto gun = Gunner<ZakoHandGun>();
    // 116 is listed once for each shot, since the handgun plays it anew every time. The reload
    // visit adds 117 and another 118 at the end.
    const std::vector<int32_t> plain = {114, 115, 116, 116, 116, 118};
    const std::vector<int32_t> reload = {114, 115, 116, 116, 116, 118, 117, 118};
    for (int32_t visit = 1; visit <= 5; ++visit) {
        gun->plays.clear();
        // Both counts run on over all five visits, so each visit is measured from its own start.
        const int madeBefore = Made(), registeredBefore = Registered();
        ASSERT_TRUE(gun->StartSpecialAttack());
        ASSERT_TRUE(RunVisit(*gun)) << "visit " << visit;
        EXPECT_EQ(gun->Motions(), visit == 4 ? reload : plain) << "visit " << visit;
        EXPECT_EQ(Made() - madeBefore, 3) << "visit " << visit;
        EXPECT_EQ(Registered() - registeredBefore, 3) << "visit " << visit;
        // The magazine goes 12, 9, 6, 3; the fourth visit fires the last three and refills to 12,
        // and the fifth leaves 9.
        EXPECT_EQ(gun->roundsLeft, visit < 4 ? 12 - 3 * visit : visit == 4 ? 12 : 9) << "visit " << visit;
        EXPECT_EQ(gun->stateIndex, kZakoStateDefence) << "visit " << visit;
    }
    EXPECT_EQ(Count(1150), 5) << "the draw sound once a visit";
    // The aimed shot waits for 40 frames of aiming.
    gun->plays.clear();
    gun->StartSpecialAttack();
    // Ends the opening motion 114, so the count of aiming frames starts from 115. Updates 1 to 40
    // stay there and the 41st moves on to 116.
    gun->over = true;
    gun->fsm->Update();
    for (int32_t frame = 1; frame <= 40; ++frame)
        gun->fsm->Update();
    EXPECT_EQ(gun->motionId, 115);
    gun->fsm->Update();
    EXPECT_EQ(gun->motionId, 116);
}

TEST_F(ZakoGuns, AVisitStartedEmptyFiresItsAimedShotThenReloads)
{
    auto gun = Gunner<ZakoHandGun>();
    // An empty magazine does not stop the first shot: one projectile is made, the other two shots
    // are dropped, and the reload brings the count to 12 and not 11.
    gun->roundsLeft = 0;
    gun->StartSpecialAttack();
    ASSERT_TRUE(RunVisit(*gun));
    EXPECT_EQ(gun->Motions(), (std::vector<int32_t>{114, 115, 116, 117, 118}));
    EXPECT_EQ(Made(), 1);
    EXPECT_EQ(gun->roundsLeft, 12);
}

TEST_F(ZakoGuns, AVisitEndsOnTheLeadRouteAtTheFixedPostOrInTheStance)
{
    struct Case {
        uint8_t lead, turret;
        int32_t state;
    };
    // The first row sets both flags to show that the lead route wins over the fixed post.
    for (const Case& c : {Case{1, 1, kZakoStateLeadWayPointMove}, Case{0, 1, kZakoStateFixTurret},
                          Case{0, 0, kZakoStateDefence}}) {
        auto gun = Gunner<ZakoSubMachineGun>();
        gun->leadFlag = c.lead;
        gun->turretFlag = c.turret;
        gun->StartSpecialAttack();
        ASSERT_TRUE(RunVisit(*gun));
        EXPECT_EQ(gun->stateIndex, c.state);
    }
}

TEST_F(ZakoGuns, AMuzzleBehindAWallOrMissingSpendsTheRoundButFiresNothing)
{
    auto gun = Gunner<ZakoHandGun>();
    // The muzzle is 10 to the side of the grunt, which leaves room for a wall between the two.
    gun->weaponModel1 = BuildModel({NodeAt("MZL", 10.0f, 5.0f, 20.0f)});
    {
        // The wall stands only inside this block; the same shot is repeated after it as the
        // control.
        StageWall wall(5.0f, 0.0f, 40.0f);
        gun->FireWeapon(0, 0);
        EXPECT_EQ(gun->roundsLeft, 11);
        EXPECT_EQ(Made(), 0);
    }
    gun->FireWeapon(0, 0);
    EXPECT_EQ(gun->roundsLeft, 10);
    EXPECT_EQ(Made(), 1) << "without the wall the same muzzle fires";
    gun->weaponModel1 = BuildModel({NodeAt("GRIP", 0.0f, 5.0f, 15.0f)});
    gun->FireWeapon(0, 0);
    // Three calls took the magazine from 12 to 9, yet only the second made a projectile.
    EXPECT_EQ(gun->roundsLeft, 9);
    EXPECT_EQ(Made(), 1);
    EXPECT_EQ(Registered(), 1);
}

TEST_F(ZakoGuns, AGruntOffScreenTurnsItsFirstNineShotsIntoNearMissesWithAWarning)
{
    // Sets the shared view that decides whether a grunt counts as off-screen, so it has to be
    // reset before the part that needs the grunt in view.
    ViewFrustum::Build(ViewFrustum::Current(), 1.5707964f, 1.0f, kMatrix44Identity, 1.0f, 1000.0f);
    auto gun = Gunner<ZakoSubMachineGun>();
    // Behind the camera, which looks along +z from the origin where the player stands.
    gun->position = gun->prevPosition = {0.0f, 0.0f, -100.0f};
    gun->model = BuildModel({NodeAt("BODY", 0.0f, 0.0f, 0.0f)});
    gun->model->SetPosition(0.0f, 0.0f, -100.0f);
    gun->model->UpdateMatrices(nullptr, true);
    gun->weaponModel1 = BuildModel({NodeAt("MZL", 0.0f, 5.0f, -95.0f)});
    for (int32_t shot = 1; shot <= 12; ++shot) {
        gun->FireWeapon(0, 0);
        // No shot is taken off the list here, so shot n sits in entry n - 1.
        const BulletMotion* flight = shots.entries[shot - 1].motion;
        ASSERT_NE(flight, nullptr) << shot;
        // Where the flight crosses the player's plane across the grunt's line.
        const float t = -flight->start.z / flight->direction.z;
        // Solves start.z + t * direction.z = 0. From the muzzle at z -95 with a direction of z 1,
        // t is 95, and a flight with no sideways part crosses at x 0.
        const float across = flight->start.x + t * flight->direction.x;
        // A near miss may pass on either side, hence the absolute value, but stays between 12 and
        // 15 from the player's line.
        if (shot <= 9) {
            EXPECT_GE(std::fabs(across), 12.0f) << shot;
            EXPECT_LE(std::fabs(across), 15.0001f) << shot;
        } else {
            EXPECT_NEAR(across, 0.0f, 1e-3f) << shot << ": along the muzzle again";
        }
    }
    // Shots 10 to 12 were off-screen too but no longer counted.
    EXPECT_EQ(gun->offScreenShots, 9);
    EXPECT_EQ(Count(1034), 9);
    ViewFrustum::Reset();
    // In view the shots fly along the muzzle with no warning.
    gun->model->SetPosition(0.0f, 0.0f, 100.0f);
    gun->model->UpdateMatrices(nullptr, true);
    // Back at 0, the next shot would be a near miss if the grunt still counted as off-screen, so a
    // count that stays 0 shows the view made the difference.
    gun->offScreenShots = 0;
    gun->FireWeapon(0, 0);
    EXPECT_EQ(gun->offScreenShots, 0);
    EXPECT_EQ(Count(1034), 9);
}

TEST_F(ZakoGuns, TheSubmachineGunAimsThenFiresElevenShotsOneALoop)
{
    auto gun = Gunner<ZakoSubMachineGun>();
    gun->StartSpecialAttack();
    int32_t frames = 0;
    while (gun->motionId != 116 && frames++ < 100) {
        // Reporting the motion as ended does not shorten the aim, which goes by its own frame
        // count.
        gun->over = true;
        gun->fsm->Update();
    }
    ASSERT_EQ(gun->motionId, 116);
    EXPECT_GT(frames, 40) << "it aims for 40 frames first";
    // Frame 0 of each loop fires once; other frames do not.
    for (int32_t loop = 0; loop < 11; ++loop) {
        gun->frame = 0.0f;
        gun->fsm->Update();
        // Once the last shot has moved the motion on, a further update could disturb the 118
        // checked below.
        if (gun->motionId == 116) {
            gun->frame = 12.5f;
            gun->fsm->Update();
        }
    }
    EXPECT_EQ(Made(), 11);
    EXPECT_EQ(Registered(), 11);
    EXPECT_EQ(gun->motionId, 118);
    gun->over = true;
    gun->fsm->Update();
    EXPECT_EQ(gun->motionId, 119);
    gun->over = true;
    gun->fsm->Update();
    EXPECT_EQ(gun->stateIndex, kZakoStateDefence);
    // 116 is played once for all eleven shots because it loops, unlike the handgun's.
    EXPECT_EQ(gun->Motions(), (std::vector<int32_t>{114, 115, 116, 118, 119}));
}

TEST_F(ZakoGuns, ADyingSubmachineGunnerSpraysEverySixthFrameWithoutHurting)
{
    auto gun = Gunner<ZakoSubMachineGun>();
    gun->ChangeState(kZakoStateDying);
    EXPECT_EQ(gun->lifeState, 2);
    // Set directly, so the spray does not depend on the motion picked on entering the state.
    gun->motionId = 121;
    gun->moveSpeed = 3.0f;
    for (int32_t frame = 1; frame <= 18; ++frame)
        gun->fsm->currentState->Execute(gun.get());
    // Frames 6, 12 and 18 of a six-frame rhythm give three projectiles.
    EXPECT_EQ(Made(), 3);
    EXPECT_EQ(Registered(), 0) << "the spray is never registered";
    EXPECT_EQ(gun->moveSpeed, 0.0f);
    // A hidden gun sprays nothing.
    ModelNode::SetVisible(gun->weaponModel1->firstRoot, false, true, true);
    for (int32_t frame = 1; frame <= 12; ++frame)
        gun->fsm->currentState->Execute(gun.get());
    // Twelve more frames would have added two if the gun were visible.
    EXPECT_EQ(Made(), 3);
}

} // namespace
