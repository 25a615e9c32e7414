// The third playable character: its one-handed draw and sheathe, the motions that keep it busy, its plasma
// orbs (made at the weapon's tip, fired at the nearest visible enemy or straight ahead, bursting on what they
// reach) and its chained dodges in the pressed screen direction.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include "game2/model/GameUtility.h"
#include "game2/model/ModelNode.h"
#include "game2/player/PlayerThinkFixture.h"
#include "game2/player/ThirdPlayer.h"
#include "support/game2/FakeEffectMaker.h"
#include "support/game2/FakeEnemy.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakePlasma.h"

namespace {

// Fixture for the third character, with a weapon whose tip node gives the orbs their starting
// point and a fake plasma that records each sphere. The player keeps its own record per orb,
// holding the sphere's index, and the tests compare those records with the plasma's spheres. Most
// tests move a motion to a time and run one UpdateAfterMove, which makes, fires and checks the
// orbs.
class ThirdPlayerTest : public PlayerFixtureOn<ActorModelFixture, ThirdPlayer> {
protected:
    // Room for 12 spheres is more than the player's nine records, so the player's own limit is met
    // before the plasma's.
    ThirdPlayerTest() : plasma(trace, 12)
    {
        SetGameSoundSlots(&sound);
        manager->playerCharacter = 2;
        player.model = BuildModel({Gm2Node("A"), Gm2Node("B"), Gm2Node("HOLD"), Gm2Node("WPN_R")});
        // The tip sits 10 up, which is why the orbs are expected at height 10.
        weapon = BuildModel({NodeAt("LASERT", 0, 10, 0)});
        player.equipSlots[0].model = weapon;
        // The fixture's player was made before any effect maker: it takes this plasma instead.
        player.plasma = &plasma;
        player.PlayMotion(0, true, 0, true, 1.0f);
        // Setting up leaves its own calls in the trace, and the tests count from zero.
        trace.calls.clear();
    }
    ~ThirdPlayerTest() override
    {
        // The plasma goes before the player does.
        player.ReleaseOrbs();
        // The plasma and the weapon pointer are taken away while the player still exists. The
        // plasma is a member of this class and is gone before the player's destructor runs, and
        // that destructor ends whatever plasma it still holds.
        player.plasma = nullptr;
        player.equipSlots[0].model = nullptr;
        SetGameSoundSlots(nullptr);
    }

    Model* HungOn(const char* node) const { return player.model->FindNodeByName(node)->attachedModel; }
    // Motion m at time t (1/6000 s), then one post-move step.
    void StepIn(int32_t m, float t)
    {
        // The motion starts only when the number changes, so repeated calls with the same motion
        // walk on through one playing of it. The tests that expect an orb only once depend on
        // this.
        if (player.motionId != m)
            player.PlayMotion(m, false, 0, true, 1.0f);
        MotionAt(t);
        player.UpdateAfterMove();
    }
    int32_t Made() const { return trace.Count("sphere 8") + trace.Count("sphere 10"); }
    FakeEnemy* Enemy(int32_t kind, const Vec3& navel)
    {
        enemies.push_back(std::make_unique<FakeEnemy>("ENM", kind, trace));
        FakeEnemy* enemy = enemies.back().get();
        // The feet are on the ground and the navel is set apart from them, because the navel is
        // the point the orbs aim at and reach for.
        enemy->position = {navel.x, 0.0f, navel.z};
        enemy->navelPosition = navel;
        return enemy;
    }
    int32_t Plays(int32_t id) const { return sound.CountOf(id); }

    FakePlasma plasma;
    FakeGameSoundSlots sound;
    Model* weapon = nullptr;
    std::vector<std::unique_ptr<FakeEnemy>> enemies;
};

TEST_F(ThirdPlayerTest, TheWeaponMovesBetweenHipAndHandWithTheStance)
{
    player.DrawWeaponNow(0);
    EXPECT_EQ(player.bladeDrawn, 1);
    EXPECT_EQ(player.bladeLit, 1);
    EXPECT_EQ(HungOn("WPN_R"), weapon);
    EXPECT_EQ(HungOn("HOLD"), nullptr);
    EXPECT_EQ(player.mainState, 4);
    EXPECT_EQ(player.previousMainState, 4);
    EXPECT_EQ(player.savedMainState, 4);
    EXPECT_EQ(player.motionId, Set(127));
    EXPECT_EQ(player.motionLayers, 3) << "the battle idle's three layers";

    // State 3 is only a marker: a draw that ran again would overwrite it with 4.
    player.mainState = 3;
    player.DrawWeaponNow(0);
    EXPECT_EQ(player.mainState, 3) << "already out: nothing happens";

    player.SheatheWeaponNow(0);
    EXPECT_EQ(player.bladeDrawn, 0);
    EXPECT_EQ(player.bladeLit, 0);
    EXPECT_EQ(HungOn("HOLD"), weapon);
    EXPECT_EQ(HungOn("WPN_R"), nullptr);
    EXPECT_EQ(player.mainState, 0);
    EXPECT_EQ(player.savedMainState, 0);
    EXPECT_EQ(player.motionId, 0);
    EXPECT_EQ(trace.Count("StopCombatBladeEffects"), 1);

    player.altStance = 1;
    player.DrawWeaponNow(0);
    EXPECT_EQ(player.motionId, 21) << "the alternate stance keeps its own idle";
}

TEST_F(ThirdPlayerTest, ARebuiltWeaponFindsItsPlaceWithoutChangingTheStance)
{
    // The equipment loader asks for the keep form after a new weapon model is built.
    Model* rebuilt = BuildModel({NodeAt("LASERT", 0, 10, 0)});
    // Nothing hangs the new model on a node here, so finding it at the hip shows that the call
    // itself attaches it.
    player.equipSlots[0].model = rebuilt;
    player.SheatheWeaponNow(1);
    EXPECT_EQ(HungOn("HOLD"), rebuilt) << "put away, it hangs at the hip";
    EXPECT_EQ(player.mainState, 0);

    player.bladeDrawn = 1;
    // State 7 is a marker here, as the normal form of the draw would set 4 and start the battle
    // idle.
    player.mainState = 7;
    player.DrawWeaponNow(1);
    EXPECT_EQ(HungOn("WPN_R"), rebuilt);
    EXPECT_EQ(HungOn("HOLD"), nullptr);
    EXPECT_EQ(player.mainState, 7);
    EXPECT_EQ(player.bladeLit, 0) << "the keep form lights nothing";
}

TEST_F(ThirdPlayerTest, ItsOwnMotionsKeepItBusyAndNotTheHerosSetRanges)
{
    struct Case {
        int32_t motion;
        bool busy;
    };
    // The pairs mark both edges of each busy range: 828 to 831, 887 to 891, 893 alone, and 900 to
    // 912. The dodge 895 is not busy, which leaves it open to being chained.
    const Case cases[] = {{77, true},   {119, true},  {828, true},  {831, true},  {832, false}, {886, false},
                          {887, true},  {891, true},  {892, false}, {893, true},  {894, false}, {899, false},
                          {900, true},  {912, true},  {913, false}, {162, false}, {243, false}, {895, false}};
    for (const Case& c : cases) {
        player.motionId = c.motion;
        EXPECT_EQ(player.IsBusyMotion(), c.busy) << c.motion;
    }
}

TEST_F(ThirdPlayerTest, BuiltWithItsPlasmaAndThePlayersTurnRateAndGoesWithBoth)
{
    // This has to exist before the player is built, because the constructor asks the effect maker
    // for its plasma.
    FakeEffectMaker effects(trace);
    auto third = std::make_unique<ThirdPlayer>();
    EXPECT_EQ(trace.Count("plasma 9"), 1);
    ASSERT_NE(effects.plasma, nullptr);
    EXPECT_EQ(third->plasma, effects.plasma);
    EXPECT_FLOAT_EQ(third->GetDefaultTurnRate(), 0.3f);
    EXPECT_FLOAT_EQ(third->steeringRate, 0.3f);

    // The spheres are put into the records by hand, so that the destructor finds one live orb and
    // one that has already expired.
    third->orbs[0].sphere = effects.plasma->CreateSphere({0, 0, 0}, 8.0f, 0.6f);
    third->orbs[1].sphere = effects.plasma->CreateSphere({0, 0, 0}, 8.0f, 0.6f);
    effects.plasma->spheres[1].active = 0; // expired on its own
    trace.calls.clear();
    third.reset();
    // The order matters: the orb is removed through the plasma, so the plasma has to be ended
    // last. The expired orb gets no second removal.
    EXPECT_EQ(trace.Text(), "remove 0 plasma-kill") << "only the live orb bursts, then the plasma ends";
}

TEST_F(ThirdPlayerTest, OrbsAreMadeAtTheWeaponsTipOnTheirFramesOnce)
{
    StepIn(828, 2500.0f);
    EXPECT_EQ(Made(), 0) << "before frame 2600";
    StepIn(828, 2600.0f);
    StepIn(828, 3000.0f);
    ASSERT_EQ(Made(), 1);
    EXPECT_EQ(player.orbs[0].sphere, 0);
    // Motion 828 plus 500. The charged pair further down breaks this pattern: both orbs come from
    // motion 829 but carry 1330 and 1331.
    EXPECT_EQ(player.orbs[0].damageId, 1328);
    EXPECT_FLOAT_EQ(player.orbs[0].size, 8.0f);
    EXPECT_FLOAT_EQ(plasma.spheres[0].position.y, 10.0f) << "at \"LASERT\"";
    EXPECT_FLOAT_EQ(plasma.lastSpeed, 0.6f);
    EXPECT_EQ(player.orbsPending, 1);
    EXPECT_EQ(plasma.spheres[0].state, 0) << "held until the motion has ended";

    // A hold far from its end: only the test fills the charge.
    player.chargeTimer = 600000;
    // One short of the full charge of 6000, so this step makes nothing and the count stays at the
    // one orb from before.
    player.counterCharge = 5999;
    StepIn(829, 100.0f);
    EXPECT_EQ(Made(), 1);
    player.counterCharge = 6000;
    StepIn(829, 200.0f);
    // The charge is still full on this step, so only the memory of having made the pair in this
    // motion prevents two more.
    StepIn(829, 300.0f);
    ASSERT_EQ(trace.Count("sphere 10"), 2) << "two orbs once the charge is full, only once";
    EXPECT_EQ(player.orbs[1].damageId, 1330);
    EXPECT_EQ(player.orbs[2].damageId, 1331);
}

TEST_F(ThirdPlayerTest, NoOrbWithoutTheTipControlOrAFreeRecord)
{
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case refused[] = {
        {"no \"LASERT\"", [this] { player.equipSlots[0].model = BuildModel({Gm2Node("LASERB")}); }},
        {"no weapon", [this] { player.equipSlots[0].model = nullptr; }},
        {"out of control", [this] { player.controlOn = 0; }},
        {"dying", [this] { player.mainState = 13; }},
    };
    for (const Case& c : refused) {
        c.set();
        // Called directly, so the timing of the motion plays no part and the condition just set is
        // the only thing that can refuse the orb.
        player.SpawnOrb(8.0f, 0);
        EXPECT_EQ(Made(), 0) << c.what;
        // Everything a case may have changed is put back, so that each refusal has a single cause.
        player.equipSlots[0].model = weapon;
        player.controlOn = 1;
        player.mainState = 0;
    }

    for (int i = 0; i < ThirdPlayer::kOrbCount + 1; ++i)
        player.SpawnOrb(8.0f, 0);
    EXPECT_EQ(Made(), 9) << "the tenth orb is dropped while the plasma still has room";
    // Index 9 would be the tenth sphere. It was never asked for, so the dropped orb takes no room
    // in the plasma either.
    EXPECT_EQ(plasma.spheres[9].active, 0);
}

TEST_F(ThirdPlayerTest, OrbsWaitForFrame2800OfTheReleaseMotionThenFlyStraightAheadWithoutATarget)
{
    player.position = {10.0f, 0.0f, 20.0f};
    // Facing +x from x 10, the point 150 ahead is (160, 0, 20). The orbs start at the tip, so they
    // fly slightly downward toward it.
    player.SetYaw(kPi / 2.0f);
    player.SpawnOrb(8.0f, 0);
    player.SpawnOrb(8.0f, 1);
    const Vec3 tip = plasma.spheres[0].position;

    StepIn(889, 2700.0f);
    EXPECT_EQ(plasma.spheres[0].state, 0);
    StepIn(889, 2800.0f);
    // One step fires both waiting orbs together, and none is left pending.
    EXPECT_EQ(player.orbsPending, 0);
    for (int i = 0; i < 2; ++i) {
        const PlasmaSphere& s = plasma.spheres[size_t(i)];
        EXPECT_EQ(s.state, 3) << i;
        EXPECT_EQ(player.orbs[i].launched, 1);
        EXPECT_EQ(s.damageId, player.orbs[i].damageId);
        // Toward the point 150 ahead at the player's height.
        const Vec3 to = {160.0f - tip.x, 0.0f - tip.y, 20.0f - tip.z};
        const float length = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
        EXPECT_NEAR(s.direction.x, to.x / length, 1e-4f);
        EXPECT_NEAR(s.direction.y, to.y / length, 1e-4f);
        EXPECT_NEAR(s.direction.z, to.z / length, 1e-4f);
    }

    // A launched orb keeps its course when the next ones fire.
    player.SpawnOrb(8.0f, 0);
    const Vec3 before = plasma.spheres[0].direction;
    Enemy(3, {0.0f, 10.0f, 40.0f});
    // Motion 0 is not an orb motion, so the waiting orb goes at once and needs no release time.
    StepIn(0, 0.0f);
    EXPECT_FLOAT_EQ(plasma.spheres[0].direction.x, before.x);
    // Seen from the player at (10, 0, 20) the enemy lies off to one side. A direction of pure +z
    // shows that the aim is taken from the orb's own position.
    EXPECT_NEAR(plasma.spheres[2].direction.z, 1.0f, 1e-4f) << "the new one flies at the enemy";
}

TEST_F(ThirdPlayerTest, OrbsAimAtTheNearestEnemyThatStillStandsFree)
{
    // The dead, the held and the non-enemy stand at 30, 35 and 38 along +z, none farther than the
    // boss at 40, and the free grunt stands at 30 along +x. A shot along +x therefore means that
    // all three were skipped and the boss lost on distance.
    FakeEnemy* dead = Enemy(4, {0.0f, 10.0f, 30.0f});
    dead->life = 0.0f;
    FakeEnemy* held = Enemy(3, {0.0f, 10.0f, 35.0f});
    player.grabbedActor = held;
    Enemy(1000, {0.0f, 10.0f, 38.0f}); // not an enemy
    Enemy(20, {-40.0f, 10.0f, 0.0f});  // a boss, farther
    Enemy(5, {30.0f, 10.0f, 0.0f});
    player.SpawnOrb(8.0f, 0);
    player.FireOrbs();
    EXPECT_NEAR(plasma.spheres[0].direction.x, 1.0f, 1e-4f);
    EXPECT_NEAR(plasma.spheres[0].direction.z, 0.0f, 1e-4f);
    // The held enemy is owned by the fixture and destroyed before the player, so the player must
    // let go of it first.
    player.grabbedActor = nullptr;
}

TEST_F(ThirdPlayerTest, AnOrbBurstsOnTheFirstActorItReachesAndItsRecordIsFreed)
{
    struct Case {
        const char* what;
        int32_t kind;
        int32_t type;
        float distance;
        bool hitable;
        bool hits;
    };
    // The first and the sixth case bracket the reach for a grunt: 19 is hit and 20 is not. Objects
    // are hit as well, except types 37 and 38, although these stand only 5 away.
    const Case cases[] = {
        {"grunt", 3, 0, 19.0f, true, true},         {"boss", 30, 0, 10.0f, true, true},
        {"object", 1000, 5, 5.0f, true, true},      {"object type 37", 1000, 37, 5.0f, true, false},
        {"object type 38", 1000, 38, 5.0f, true, false}, {"out of reach", 3, 0, 20.0f, true, false},
        {"may not be hit", 3, 0, 5.0f, false, false}, {"the player", 1, 0, 5.0f, true, false},
    };
    for (const Case& c : cases) {
        enemies.clear();
        trace.calls.clear();
        // While motion 828 plays the orb is held at the tip, so its position can be read and the
        // target placed at an exact distance from it.
        player.PlayMotion(828, false, 0, true, 1.0f);
        player.SpawnOrb(8.0f, 0);
        const int32_t index = player.orbs[0].sphere;
        const Vec3 at = plasma.spheres[size_t(index)].position;
        FakeEnemy* target = Enemy(c.kind, {at.x + c.distance, at.y, at.z});
        target->typeId = c.type;
        target->canBeHit = c.hitable;
        StepIn(0, 0.0f);
        EXPECT_EQ(target->hits.size(), c.hits ? 1u : 0u) << c.what;
        EXPECT_EQ(trace.Count("remove " + std::to_string(index)), c.hits ? 1 : 0) << c.what;
        if (c.hits) {
            EXPECT_EQ(player.orbs[0].sphere, -1) << c.what;
            EXPECT_EQ(target->hits[0].motion, 1328) << c.what;
            EXPECT_FLOAT_EQ(target->hits[0].damage, 1.0f) << "the small orb stings";
            EXPECT_EQ(target->hits[0].kind, 130u);
            EXPECT_EQ(target->hits[0].attacker, &player);
        }
        // A missed orb would keep its record, and the next case expects to find its own orb in
        // record 0.
        player.ReleaseOrbs();
    }
    // One sound for each case that hits: the grunt, the boss and the plain object.
    EXPECT_EQ(Plays(767), 3);

    // The bigger orbs hit harder; an orb the plasma ended by itself frees its record.
    player.SpawnOrb(10.0f, 2);
    player.SpawnOrb(10.0f, 3);
    const Vec3 at = plasma.spheres[size_t(player.orbs[0].sphere)].position;
    FakeEnemy* grunt = Enemy(3, {at.x, at.y, at.z + 30.0f});
    plasma.spheres[size_t(player.orbs[1].sphere)].active = 0;
    // The grunt stands 30 from where the orb was made; moving the orb 25 closer leaves 5, well
    // within reach. The other orb was switched off above and must give up its record without
    // hitting.
    plasma.spheres[size_t(player.orbs[0].sphere)].position.z += 25.0f;
    StepIn(0, 0.0f);
    ASSERT_EQ(grunt->hits.size(), 1u);
    EXPECT_FLOAT_EQ(grunt->hits[0].damage, 5.0f);
    EXPECT_EQ(player.orbs[1].sphere, -1);
}

TEST_F(ThirdPlayerTest, TheDodgeGoesTheWayThePressedScreenDirectionPoints)
{
    // The camera looks along +z from behind the origin.
    struct Case {
        float yaw;
        int32_t button;
        int32_t motion;
    };
    // The four motions are relative to the player: 895 forward, 896 back, 897 left, 898 right. The
    // stick is relative to the screen, so the yaw decides. Up on the stick means +z; a player at
    // yaw pi faces -z, so +z is behind it and the dodge is 896. With nothing pressed the dodge
    // goes forward.
    const Case cases[] = {
        {0.0f, -1, 895},
        {0.0f, kGcPadLeftStickUp, 895},      {0.0f, kGcPadLeftStickDown, 896},
        {0.0f, kGcPadLeftStickLeft, 897},    {0.0f, kGcPadLeftStickRight, 898},
        {kPi, kGcPadLeftStickUp, 896},       {kPi, kGcPadLeftStickLeft, 898},
        // Facing +x: screen left, as the stick's right turns toward -x.
        {kPi / 2.0f, kGcPadLeftStickLeft, 895}, {kPi / 2.0f, kGcPadLeftStickUp, 898},
        {-kPi / 2.0f, kGcPadLeftStickUp, 897},  {-kPi / 2.0f, kGcPadLeftStickDown, 898},
    };
    for (const Case& c : cases) {
        ReleaseAll();
        if (c.button >= 0)
            Hold(c.button);
        // Motion 0 ends the previous dodge. Without it each case would chain onto the one before,
        // and the fourth would be refused.
        player.PlayMotion(0, true, 0, true, 1.0f);
        player.SetYaw(c.yaw);
        player.ChooseDodge();
        EXPECT_EQ(player.motionId, c.motion) << c.yaw << " " << c.button;
    }
    ReleaseAll();
}

TEST_F(ThirdPlayerTest, AFourthChainedDodgeIsRefusedAndTheChainEndsWithTheMotion)
{
    player.ChooseDodge();
    ASSERT_EQ(player.motionId, 895);
    Hold(kGcPadLeftStickDown);
    player.ChooseDodge();
    EXPECT_EQ(player.motionId, 896);
    ReleaseAll();
    Hold(kGcPadLeftStickLeft);
    player.ChooseDodge();
    EXPECT_EQ(player.motionId, 897) << "the third dodge";
    ReleaseAll();
    Hold(kGcPadLeftStickRight);
    player.ChooseDodge();
    EXPECT_EQ(player.motionId, 897) << "the fourth is refused";
    // The count is 0 after the first dodge and goes up with each one chained to it, so the third
    // leaves it at 2 and the refused fourth is counted as well.
    EXPECT_GE(player.dodgeCount, 3);

    MotionAt(100.0f);
    EXPECT_TRUE(player.StepDodge()) << "while it plays";
    EndMotion();
    EXPECT_FALSE(player.StepDodge());
    EXPECT_EQ(player.dodgeCount, 0);
    player.ChooseDodge();
    // The right stick is still held from the refused dodge, so the same input that was turned down
    // now starts a new chain.
    EXPECT_EQ(player.motionId, 898) << "a fresh chain";
    ReleaseAll();

    // A chain cut short by a hit leaves its count behind; the next chain still has its three dodges.
    player.ChooseDodge();
    player.ChooseDodge();
    player.PlayMotion(45, false, 0, true, 1.0f);
    // Motion 45 broke the dodge off without StepDodge seeing its end, so nothing has reset the
    // count. The next dodge, started from a motion that is no dodge, has to do it.
    player.PlayMotion(0, true, 0, true, 1.0f);
    player.ChooseDodge();
    ASSERT_EQ(player.motionId, 895);
    player.ChooseDodge();
    player.ChooseDodge();
    EXPECT_EQ(player.dodgeCount, 2) << "three dodges, none refused";
}

TEST_F(ThirdPlayerTest, InTheDodgeStateASlashAfterItsOpeningEndsInTheFinisherAndAMeleeInputChains)
{
    player.bladeDrawn = 1;
    player.mainState = 10;
    player.ChooseDodge();
    // At 700 the slash is still ignored, and at 900 the same input ends the dodge in motion 912.
    MotionAt(700.0f);
    pad.press[21].flag = 1;
    Think();
    EXPECT_EQ(player.motionId, 895) << "too early for the slash";
    EXPECT_EQ(player.mainState, 10);

    pad.press[21].flag = 0;
    Press(19);
    MotionAt(900.0f);
    // The melee input restarts motion 895, so the number alone would not show a second dodge; the
    // count of 1 does.
    player.StepDodge();
    EXPECT_EQ(player.motionId, 895) << "a second dodge the same way";
    EXPECT_EQ(player.dodgeCount, 1);
    ReleaseAll();

    // The chained dodge began again from its start, so the time has to be moved past the opening
    // once more.
    MotionAt(900.0f);
    pad.press[21].flag = 1;
    Think();
    EXPECT_EQ(player.motionId, 912);
    EXPECT_EQ(player.mainState, 4) << "the state machine hands the finisher to the stance";
    pad.press[21].flag = 0;
}

} // namespace
