// The two-mode boss: its tuning and tables, the gadgets it unlocks by life and the order it starts them in,
// its mode changes by distance and by damage, its missiles (the volley's launch points, the cut by the
// player's swing, the hit and the guarded hit), the volley pause, the gadget scenes' abort and its release.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "game2/boss/GYNBoss.h"
#include "game2/camera/GameCamera.h"
#include "game2/chrfx/GYNMissile.h"
#include "game2/demo/MiniDemo.h"
#include "game2/effect/SlhTrack.h"
#include "game2/enemy/simple/ExplosiveObject.h"
#include "game2/motion/Motion.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/BossHarness.h"
#include "support/game2/FakeArenaGadgets.h"

namespace {

class GynFight : public BossHarness {
protected:
    // The boss with a second weapon model carrying its two launchers, held in the hold state unless a test
    // lets it run. The scene stands inside the arena box, away from the origin where other suites leave
    // things.
    GYNBoss& Boss()
    {
        GYNBoss& boss = Load<GYNBoss>(nullptr, MakeModel({{"RCT_L", {-5.0f, 20.0f, 0.0f}}, {"RCT_R", {5.0f, 20.0f, 0.0f}}}));
        boss.SetPosition(kHome, 1, 0.0f);
        boss.position = kHome;
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }

    int LiveMissiles(GYNBoss& boss)
    {
        int live = 0;
        for (TaskSlot<GYNMissile>& slot : boss.missiles)
            live += slot.Live() != nullptr && slot.task->killRequest == 0 ? 1 : 0;
        return live;
    }

    // A missile held by the boss at the point, flying along yaw.
    GYNMissile* MissileAt(GYNBoss& boss, const Vec3& at, float yaw = 0.0f)
    {
        GYNMissile* missile = GYNMissile::Create(at, nullptr, yaw);
        boss.missiles[0].Hold(missile);
        return missile;
    }

    static constexpr Vec3 kHome = {40.0f, 0.0f, 80.0f};
    FakeArenaGadgets gadgets;
};

TEST_F(GynFight, LoadsInBoomboxModeWithItsTuningTablesAndRunAwayPoints)
{
    const struct {
        int32_t level;
        int32_t strength;
        float damageLimit, damageDecay, specialLimit, specialDecay;
    } cases[] = {{0, 4, 25.0f, 0.02f, 10.0f, 0.01f},
                 {1, 5, 27.0f, 0.02f, 10.0f, 0.01f},
                 {2, 6, 30.0f, 0.025f, 12.0f, 0.01f},
                 {3, 5, 40.0f, 0.0f, 10.0f, 0.01f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        SetDifficulty(c.level);
        GYNBoss& boss = Load<GYNBoss>();
        EXPECT_EQ(boss.life, 200.0f);
        EXPECT_EQ(boss.idealDistance, 35.0f);
        EXPECT_EQ(boss.closeRange, 15.000001f);
        EXPECT_EQ(boss.farDistance, 50.0f);
        EXPECT_EQ(boss.bladeLockStrength, c.strength);
        EXPECT_FLOAT_EQ(boss.damageGaugeLimit, c.damageLimit);
        EXPECT_FLOAT_EQ(boss.damageGaugeDecay, c.damageDecay);
        EXPECT_FLOAT_EQ(boss.guardGaugeLimit, c.specialLimit);
        EXPECT_FLOAT_EQ(boss.guardGaugeDecay, c.specialDecay);
        EXPECT_EQ(boss.attackChance, 100);
        EXPECT_EQ(boss.guardChance, 50);
        EXPECT_EQ(boss.mode, GYNBoss::kBoomboxMode);
        EXPECT_STREQ(boss.machine.states[boss.machine.globalIndex]->GetName(), "GYNGlobalState");
        ASSERT_EQ(boss.runAwayPoints.count, 4);
        EXPECT_EQ(boss.runAwayPoints[1].x, 73.0f);
    }
    GYNBoss& boss = Boss();
    // Motions 58 to 61 map to rows 0 to 3; rows 4 and 5 have no motion.
    EXPECT_EQ(boss.GetAttackIndex(58), 0);
    EXPECT_EQ(boss.GetAttackIndex(61), 3);
    EXPECT_EQ(boss.GetAttackIndex(62), -1);
    EXPECT_EQ(boss.GetTableValue(2, 3), 60.0f);
    EXPECT_EQ(boss.GetTableValue(3, 4), 260.0f);
    EXPECT_EQ(boss.GetTableValue(6, 0), 0.0f);
    // Boombox mode maps the generic motions onto its own; hand mode keeps them.
    const struct {
        int32_t logical, boombox;
    } maps[] = {{0, 43}, {6, 44}, {2, 44}, {41, 56}, {42, 57}, {8, -1}, {20, -1}, {5, 5}, {36, 36}};
    for (const auto& m : maps) {
        boss.mode = GYNBoss::kBoomboxMode;
        EXPECT_EQ(boss.MapMotion(m.logical), m.boombox) << m.logical;
        boss.mode = GYNBoss::kHandMode;
        EXPECT_EQ(boss.MapMotion(m.logical), m.logical) << m.logical;
    }
    EXPECT_EQ(boss.GetVoiceSoundId(6), 2114);
    EXPECT_EQ(boss.GetVoiceSoundId(1), -1);
    // The hit does not interrupt the transformations nor its attacks and gadget starts.
    boss.motionId = 60;
    EXPECT_EQ(boss.GetFlinchWindow(), 0);
    boss.motionId = 66;
    EXPECT_EQ(boss.GetFlinchWindow(), 12000);
}

TEST_F(GynFight, GadgetsUnlockByLifeAndStartInTheirOrderInBoomboxMode)
{
    // Unlocks at 0.86, 0.66, 0.5 and 0.3 of full life; a hit that crosses 0.3 at once unlocks all four.
    const struct {
        float life;
        int32_t chan, gun, bomb, conveyor;
    } unlocks[] = {{172.0f, 0, 0, 0, 0}, {171.9f, 1, 0, 0, 0}, {131.9f, 1, 1, 0, 0},
                   {99.9f, 1, 1, 1, 0},  {59.9f, 1, 1, 1, 1}};
    for (const auto& c : unlocks) {
        GYNBoss& boss = Boss();
        boss.life = c.life;
        boss.UnlockGadgets();
        EXPECT_EQ(boss.gadgetChan, c.chan) << c.life;
        EXPECT_EQ(boss.gadgetGun, c.gun) << c.life;
        EXPECT_EQ(boss.gadgetBomb, c.bomb) << c.life;
        EXPECT_EQ(boss.gadgetConveyor, c.conveyor) << c.life;
    }

    GYNBoss& boss = Boss();
    boss.life = 50.0f;
    boss.UnlockGadgets();
    // The toy first, but only when the boss stands 28 or more from it (its height not counted).
    gadgets.toy = {kHome.x + 27.0f, 100.0f, kHome.z};
    ASSERT_TRUE(boss.ChooseGadget());
    EXPECT_EQ(boss.machine.currentIndex, GYNBoss::kGunScene) << "the toy is too near";
    boss.ChangeState(kEnemyRoleHold);
    boss.gadgetGun = GYNBoss::kGadgetAvailable;
    gadgets.toy = {kHome.x + 28.0f, 100.0f, kHome.z};
    ASSERT_TRUE(boss.ChooseGadget());
    EXPECT_EQ(boss.machine.currentIndex, GYNBoss::kToyScene);
    boss.ChangeState(kEnemyRoleHold);
    // Without a bomb object near the player the bomb is passed over for the conveyor.
    boss.gadgetChan = boss.gadgetGun = GYNBoss::kGadgetUsed;
    ASSERT_TRUE(boss.ChooseGadget());
    EXPECT_EQ(boss.machine.currentIndex, GYNBoss::kConveyorScene);
    boss.ChangeState(kEnemyRoleHold);
    boss.gadgetConveyor = GYNBoss::kGadgetUsed;
    EXPECT_FALSE(boss.ChooseGadget());
    // Hand mode starts none.
    boss.gadgetGun = GYNBoss::kGadgetAvailable;
    boss.mode = GYNBoss::kHandMode;
    EXPECT_FALSE(boss.ChooseGadget());
}

TEST_F(GynFight, TheGunSceneEnablesAndArmsTheGunsInItsHitWindowAndTheGlobalStateHoldsTheToy)
{
    DescribeMotion(67, {30, {{0, {{1, 5}, {2, 5}, {3, 20}}}}});
    GYNBoss& boss = Boss();
    boss.gadgetGun = GYNBoss::kGadgetAvailable;
    GameCamera& camera = GameCamera::Instance();
    camera.motionCollision = 1;
    // The player stands in its second battery-charge motion.
    hero.body.motionId = 159 + hero.motionSetOffset;
    boss.ChangeState(GYNBoss::kGunScene);
    EXPECT_FALSE(hero.inputEnabled) << "the scene takes the player out of play";
    EXPECT_EQ(hero.chargesEnded, 1);
    EXPECT_EQ(hero.specialModesEnded, 1);
    EXPECT_EQ(camera.motionCollision, 0) << "the camera's wall avoidance is off for the scene";
    Frame(boss, 8);
    EXPECT_EQ(boss.gadgetGun, GYNBoss::kGadgetUsed);
    EXPECT_EQ(boss.demoKind, 1);
    std::string seen;
    for (const std::string& call : gadgets.calls)
        seen += call + ";";
    EXPECT_NE(seen.find("enable 0;arm;"), std::string::npos) << seen;
    EXPECT_NE(seen.find("hold 1 2;"), std::string::npos) << seen;
    boss.ChangeState(kEnemyRoleHold);
    EXPECT_TRUE(hero.inputEnabled);
    EXPECT_EQ(camera.motionCollision, 1) << "and on again when it ends";
}

TEST_F(GynFight, ChangesModeByDistanceAndAfterTheFourthDamageInBoomboxMode)
{
    const struct {
        int32_t mode;
        float distance;
        int32_t expected;
    } cases[] = {{GYNBoss::kHandMode, 80.5f, GYNBoss::kToBoombox},
                 {GYNBoss::kHandMode, 79.5f, kEnemyRoleMeasureDistance},
                 {GYNBoss::kBoomboxMode, 64.5f, GYNBoss::kToHand},
                 {GYNBoss::kBoomboxMode, 65.5f, kEnemyRoleMeasureDistance}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        GYNBoss& boss = Boss();
        boss.mode = c.mode;
        boss.machine.currentIndex = kEnemyRoleMeasureDistance;
        boss.distToPlayer = c.distance;
        boss.gynGlobalState.Execute(&boss);
        EXPECT_EQ(boss.machine.currentIndex, c.expected);
    }

    GYNBoss& boss = Boss();
    for (int n = 1; n <= 4; ++n) {
        boss.ChangeState(kEnemyRoleHold);
        boss.ChangeState(kEnemyRoleDamage);
        if (n < 4) {
            EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleDamage) << n;
        }
    }
    EXPECT_EQ(boss.machine.currentIndex, GYNBoss::kToHand) << "the fourth reaction changes the mode";
    EXPECT_EQ(boss.gynDamageState.damageCount, 0);
}

TEST_F(GynFight, TheVolleyFiresEachLauncherOnceWhenItsFrameIsCrossedWhateverTheStep)
{
    GYNBoss& boss = Boss();
    boss.launchers[0] = {kHome.x - 5.0f, 20.0f, kHome.z};
    boss.launchers[1] = {kHome.x + 5.0f, 20.0f, kHome.z};
    boss.ChangeState(GYNBoss::kVolley);
    GYNBoss::GYNAtkState_MissileRadiCase& volley = boss.gynAtkState_MissileRadiCaseState;
    // Steps that never land on 7200 or 11400 exactly.
    const struct {
        int32_t frame;
        int expected;
    } steps[] = {{0, 0}, {7150, 0}, {7350, 1}, {7500, 1}, {11300, 1}, {11650, 2}, {11700, 2}, {30000, 2}};
    for (const auto& s : steps) {
        boss.motionFrame = s.frame;
        volley.Execute(&boss);
        EXPECT_EQ(LiveMissiles(boss), s.expected) << s.frame;
    }
    // Neither launcher fires while the player is out of play.
    boss.ChangeState(GYNBoss::kVolley);
    hero.inputEnabled = false;
    boss.motionFrame = 12000;
    volley.Execute(&boss);
    EXPECT_EQ(LiveMissiles(boss), 2);
    // Leaving the volley starts the pause, which runs down by 1/60 each frame even in slow motion.
    boss.ChangeState(kEnemyRoleHold);
    EXPECT_EQ(boss.missileCooldown, 0.5f);
    DaRidiziVude::gameTimeScale = 0.03f;
    for (int i = 0; i < 15; ++i)
        boss.UpdateCollisionAndTransform();
    EXPECT_NEAR(boss.missileCooldown, 0.25f, 1e-5f);
    for (TaskSlot<GYNMissile>& slot : boss.missiles)
        slot.Kill();
}

TEST_F(GynFight, ThePlayersSwingCutsAMissileOnlyWithBatteryFacingItCloseAndInTheCuttingPhase)
{
    DescribeMotion(90, {40, {{0, {{1, 10}, {2, 10}, {3, 10}, {0, 10}}}}});
    GYNBoss& boss = Boss();
    hero.body.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}}});
    ASSERT_TRUE(hero.body.model->PlayMotion(0.0f, boss.GetMotion(90), 0, true));
    const Vec3 player = {kHome.x, 0.0f, kHome.z + 40.0f};
    const struct {
        float charge;
        bool busy;
        int32_t height;
        int32_t phaseFrame; // 5 wind-up, 15 hit window, 25 recovery, 35 none
        float ahead, side;
        bool cut;
    } cases[] = {
        {1.0f, true, 0, 15, 15.0f, 0.0f, true},   // high slash in its hit window
        {1.0f, true, 0, 5, 15.0f, 0.0f, false},   // high slash winding up
        {1.0f, true, 1, 5, 15.0f, 0.0f, true},    // low slash: wind-up to recovery
        {1.0f, true, 2, 25, 15.0f, 0.0f, true},   // another busy motion
        {1.0f, true, 1, 35, 15.0f, 0.0f, false},  // past its phases
        {0.0f, true, 0, 15, 15.0f, 0.0f, false},  // empty battery
        {1.0f, false, 0, 15, 15.0f, 0.0f, false}, // no swing
        {1.0f, true, 0, 15, 20.0f, 0.0f, false},  // 20 away
        {1.0f, true, 0, 15, 10.0f, 13.0f, false}, // 52 degrees off its facing
        {1.0f, true, 0, 15, 10.0f, 11.0f, true},  // 48 degrees off
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " at frame " + std::to_string(c.phaseFrame) + " ahead " +
                     std::to_string(c.ahead) + " side " + std::to_string(c.side));
        PutPlayer(player);
        hero.equipmentCharge = c.charge;
        hero.busy = c.busy;
        hero.attackClass = c.height;
        hero.hittable = false;
        hero.body.model->SetMotionFrame(0, float(c.phaseFrame) * 100.0f, false);
        GYNMissile* missile = MissileAt(boss, {player.x + c.side, player.y, player.z + c.ahead});
        boss.AfterStateUpdate();
        EXPECT_EQ(missile->killRequest != 0, c.cut);
        boss.missiles[0].Kill();
    }
    Model::Release(hero.body.model);
    hero.body.model = nullptr;
}

TEST_F(GynFight, AMissileThatMeetsThePlayerHitsForThreeAndAGuardedOneDrainsAndPushes)
{
    GYNBoss& boss = Boss();
    const Vec3 player = {kHome.x, 0.0f, kHome.z + 40.0f};
    hero.busy = false;
    hero.batteryCapacity = 1000;
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        PutPlayer(player);
        hero.takesHits = taken;
        const size_t hitsBefore = hero.hits.size();
        const int soundsBefore = Plays(GYNBoss::kMissileHitSound);
        // One step short of the sphere of 13 around the player, then into it.
        GYNMissile* missile = MissileAt(boss, {player.x, player.y, player.z - 14.0f}, 0.0f);
        boss.AfterStateUpdate();
        EXPECT_EQ(hero.hits.size(), hitsBefore);
        missile->previous = missile->position;
        missile->position.z += 2.0f;
        boss.AfterStateUpdate();
        ASSERT_EQ(hero.hits.size(), hitsBefore + 1);
        EXPECT_EQ(hero.hits.back().damage, 3.0f);
        EXPECT_EQ(hero.hits.back().knock, 16.0f);
        EXPECT_EQ(hero.hits.back().flags, 4u);
        EXPECT_EQ(hero.hits.back().attacker, &boss);
        EXPECT_NE(missile->killRequest, 0);
        EXPECT_EQ(Plays(GYNBoss::kMissileHitSound), soundsBefore + 1) << "the sound plays taken or not";
        EXPECT_EQ(hero.drains.size(), taken ? 0u : 1u);
        if (!taken) {
            EXPECT_EQ(hero.drains.back(), 250) << "a quarter of the battery";
            EXPECT_GT(hero.body.knockback.kbSpeed, 0.0f) << "the guarded hit pushes the player";
        }
        hero.drains.clear();
        boss.missiles[0].Kill();
        hero.body.ResetKnockback();
    }
}

TEST_F(GynFight, AGadgetSceneAbortsToIdleWithThePlayerCameraWhenThePlayerCannotBeReached)
{
    GYNBoss& boss = Boss();
    GameCamera& camera = GameCamera::Instance();
    const int32_t savedMode = camera.mode;
    camera.mode = 3;
    boss.ChangeState(GYNBoss::kConveyorScene);
    hero.attackable = false;
    boss.gynAtkState_RadCtrl_ConveyorState.Execute(&boss);
    EXPECT_EQ(boss.machine.currentIndex, kEnemyRoleIdle);
    EXPECT_EQ(camera.mode, 1);
    EXPECT_TRUE(hero.inputEnabled) << "leaving the scene gives the player back";
    EXPECT_EQ(boss.gadgetConveyor, GYNBoss::kGadgetLocked) << "the aborted scene started nothing";
    camera.mode = savedMode;
}

TEST_F(GynFight, TheReleaseTakesExactlyThreeCalls)
{
    GYNBoss& boss = Boss();
    // The models go first, as the harness's own release does, so the base's unload has none to free.
    boss.motions = nullptr;
    boss.motionCount = 0;
    for (Model** held : {&boss.model, &boss.weaponModel1, &boss.weaponModel2}) {
        if (*held != nullptr)
            Model::Release(*held);
        *held = nullptr;
    }
    boss.finished = 1;
    EXPECT_FALSE(boss.Unload());
    EXPECT_TRUE(GYNBoss::ReleaseFlag());
    EXPECT_FALSE(boss.Unload());
    EXPECT_TRUE(boss.Unload());
    EXPECT_TRUE(boss.Unload());
}

TEST_F(GynFight, DestroyingTheBossKillsItsLiveMissiles)
{
    auto boss = std::make_unique<GYNBoss>();
    GYNMissile* missile = GYNMissile::Create({0.0f, 0.0f, 0.0f}, nullptr, 0.0f);
    boss->missiles[3].Hold(missile);
    const TaskHandle handle(missile);
    boss.reset();
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid());
}

TEST_F(GynFight, TheBindCounterPlaysItsSceneAndItsBlowLandsWhenTheSceneIsOver)
{
    scene.nodes = {{"POS000", {kHome.x, 0.0f, kHome.z + 45.0f}}};
    GYNBoss& boss = Boss();
    GameCamera& camera = GameCamera::Instance();
    camera.motionCollision = 1;
    boss.HookB();
    EXPECT_EQ(boss.motionId, GYNBoss::kBindCounterMotion);
    EXPECT_EQ(boss.demoKind, 4);
    EXPECT_EQ(camera.motionCollision, 0);
    EXPECT_NE(boss.flags & kActorNoGroundSnap, 0u);
    EXPECT_NE(hero.body.flags & kActorNoGroundSnap, 0u);
    MiniDemo* demo = MiniDemo::Current();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->motionIndex, 4);
    EXPECT_EQ(demo->soundBase, 366);
    Frame(boss, 4);
    EXPECT_TRUE(hero.hits.empty()) << "the scene still runs";
    demo->state = 10;
    Frame(boss);
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_EQ(hero.hits.front().damage, 2.0f);
    EXPECT_EQ(hero.hits.front().attacker, &boss);
    EXPECT_EQ(hero.knockFlats, 1);
    EXPECT_EQ(boss.demoKind, -1);
    EXPECT_EQ(hero.body.flags & kActorNoGroundSnap, 0u) << "the player walks on the stage again";
    EXPECT_EQ(boss.flags & kActorNoGroundSnap, 0u);
    EXPECT_EQ(camera.motionCollision, 1);
    Frame(boss, 3);
    EXPECT_EQ(hero.hits.size(), 1u) << "one blow";
}

TEST_F(GynFight, ItsHitSoundsLyingDownBladePointAndMotionRecord)
{
    GYNBoss& boss = Boss();
    // The hit sounds at the boss: the wave's for motion 60, the slaps' and the kick's for 58, 59 and 61.
    const struct {
        int32_t motion, sound;
    } hits[] = {{60, GYNBoss::kWaveHitSound}, {58, GYNBoss::kSlapHitSound}, {61, GYNBoss::kSlapHitSound},
                {62, -1}};
    for (const auto& h : hits) {
        const int wave = Plays(GYNBoss::kWaveHitSound), slap = Plays(GYNBoss::kSlapHitSound);
        boss.motionId = h.motion;
        boss.OnAttackHitPlayer();
        EXPECT_EQ(Plays(GYNBoss::kWaveHitSound) - wave, h.sound == GYNBoss::kWaveHitSound ? 1 : 0) << h.motion;
        EXPECT_EQ(Plays(GYNBoss::kSlapHitSound) - slap, h.sound == GYNBoss::kSlapHitSound ? 1 : 0) << h.motion;
    }

    // Lying down turns it about, the yaw kept within -pi..pi.
    boss.rotation.y = 3.0f;
    ASSERT_TRUE(boss.StartLyingDown());
    EXPECT_NEAR(boss.rotation.y, 3.0f + 3.14159265f - 6.2831853f, 1e-5f);
    EXPECT_EQ(boss.motionId, GYNBoss::kLyingMotion);
    EXPECT_EQ(boss.downTimer, 12000);

    // On a blade of the third set the point lies 0.35 of the way from the beam's base to its tip.
    hero.bladeModel = MakeModel({{"LASERB", {0.0f, 10.0f, 0.0f}}, {"LASERT", {0.0f, 30.0f, 0.0f}}});
    Vec3 tip{-1.0f, -1.0f, -1.0f};
    hero.motionSet = 3;
    boss.GetBladeTipPosition(&tip);
    EXPECT_NEAR(tip.y, 17.0f, 1e-4f);
    hero.motionSet = 1;
    boss.GetBladeTipPosition(&tip);
    EXPECT_NE(tip.y, 17.0f) << "another set takes the actor's own point";
    Model::Release(hero.bladeModel);
    hero.bladeModel = nullptr;

    // The first record of the boss motion table holds its two slaps; the rest stays unset.
    int32_t first[3];
    std::memcpy(first, boss.bossRecords[0], sizeof first);
    EXPECT_EQ(first[0], 58);
    EXPECT_EQ(first[1], 59);
    EXPECT_EQ(first[2], -1);
}

TEST_F(GynFight, TheLimbTrailsFollowTheSlappingHandsAndTheKickingShin)
{
    DescribeMotion(58, {40, {{0, {{1, 40}}}}});
    DescribeMotion(59, {40, {{0, {{2, 40}}}}});
    DescribeMotion(61, {40, {{0, {{3, 40}}}}});
    GYNBoss& boss = Boss();
    Model::Release(boss.model);
    boss.model = MakeModel({{"WristR", {0.0f, 20.0f, 4.0f}},  {"CollarR", {0.0f, 20.0f, 0.0f}},
                            {"WristL", {0.0f, 20.0f, -4.0f}}, {"CollarL", {0.0f, 20.0f, 0.0f}},
                            {"AnkleR", {0.0f, 0.0f, 0.0f}},   {"KneeR", {0.0f, 6.0f, 0.0f}}});
    const struct {
        int32_t motion, trail;
        Vec3 tip; // the tip node carried 8 further from its base
        bool fades;
    } cases[] = {{58, 1, {0.0f, 20.0f, 12.0f}, true},
                 {59, 0, {0.0f, 20.0f, -12.0f}, true},
                 {61, 1, {0.0f, -8.0f, 0.0f}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.motion);
        for (SlhTrack* trail : boss.bossBladeTrails)
            trail->Reset();
        boss.PlayOwn(c.motion);
        boss.model->UpdateMotion(-1.0f, nullptr);
        for (int i = 0; i < 4; ++i)
            boss.UpdateArmTrails();
        SlhTrack& fed = *boss.bossBladeTrails[c.trail];
        ASSERT_EQ(fed.count, 4u);
        EXPECT_EQ(boss.bossBladeTrails[1 - c.trail]->count, 0u);
        EXPECT_NEAR(fed.tipHistory[3].x, c.tip.x, 1e-4f);
        EXPECT_NEAR(fed.tipHistory[3].y, c.tip.y, 1e-4f);
        EXPECT_NEAR(fed.tipHistory[3].z, c.tip.z, 1e-4f);
        // The slaps ask the fade after each pair, the kick does not.
        EXPECT_EQ(fed.State() == SlhTrack::kStateFading, c.fades);
    }
    // Any other motion feeds neither.
    for (SlhTrack* trail : boss.bossBladeTrails)
        trail->Reset();
    boss.PlayOwn(60);
    boss.UpdateArmTrails();
    EXPECT_EQ(boss.bossBladeTrails[0]->count + boss.bossBladeTrails[1]->count, 0u);
}

TEST_F(GynFight, TheGrabPutsThePlayerAtItsMotionsOffsetInTheGrabbedMotionUnderItsName)
{
    BuildSinTable();
    DescribeMotion(GYNBoss::kGrabHitMotion, {30, {}});
    GYNBoss& boss = Boss();
    Motion* grab = boss.GetMotion(GYNBoss::kGrabHitMotion);
    ASSERT_NE(grab, nullptr);
    // 10 to the boss's right (x), 2 up and 4 ahead, in 1/16 units.
    grab->Data()->endOffset[0] = 160;
    grab->Data()->endOffset[1] = 32;
    grab->Data()->endOffset[2] = 64;
    boss.mode = GYNBoss::kHandMode;
    boss.rotation.y = 1.5707963f; // facing +x
    PutPlayer({kHome.x + 20.0f, 0.0f, kHome.z});
    boss.distToPlayer = 20.0f;
    boss.ChangeState(GYNBoss::kCatch);
    ASSERT_EQ(boss.motionId, GYNBoss::kGrabHitMotion);
    EXPECT_FALSE(hero.inputEnabled);
    ASSERT_EQ(hero.namedMotions.size(), 1u);
    EXPECT_EQ(hero.namedMotions[0].name, "KELA45020.GA2");
    EXPECT_EQ(hero.namedMotions[0].motion, boss.GetMotion(69));
    // Turned to face +x the boss's right (+x) lies toward -z and its ahead toward +x.
    EXPECT_NEAR(hero.body.position.x, kHome.x + 4.0f, 0.05f);
    EXPECT_NEAR(hero.body.position.y, 2.0f, 0.05f);
    EXPECT_NEAR(hero.body.position.z, kHome.z - 10.0f, 0.05f);
    EXPECT_EQ(boss.grabActive, 1);

    // Out of reach it misses.
    GYNBoss& other = Boss();
    other.mode = GYNBoss::kHandMode;
    other.distToPlayer = 25.0f;
    other.ChangeState(GYNBoss::kCatch);
    EXPECT_EQ(other.motionId, 62);
    EXPECT_EQ(hero.namedMotions.size(), 1u);
}

TEST_F(GynFight, TheBombSceneLightsTheFuseThenDetonatesSparingThePlayerOnlyInTheFirstScene)
{
    DescribeMotion(66, {30, {{0, {{1, 10}, {2, 5}, {3, 15}}}}});
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first ? "first scene" : "a later scene");
        hero.hits.clear();
        GYNBoss& boss = Boss();
        PutPlayer({kHome.x, 0.0f, kHome.z + 40.0f});
        ExplosiveObject bomb;
        bomb.kind = Actor::kKindCommonObject;
        bomb.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}}});
        bomb.life = bomb.maxLife = 6.0f;
        bomb.position = {kHome.x, 0.0f, kHome.z + 30.0f};
        boss.gynAtkState_RadCtrl_BombState.sceneDone = first ? 0 : 1;
        boss.ChangeState(GYNBoss::kBombScene);
        boss.bombTarget = &bomb;
        const int fuses = Plays(ExplosiveObject::kFuseSound);
        Frame(boss, 5);
        EXPECT_EQ(bomb.fuseOn, 1) << "the fuse burns before the blow";
        EXPECT_EQ(Plays(ExplosiveObject::kFuseSound), fuses + 1) << "one ticking loop";
        EXPECT_EQ(bomb.blownUp, 0);
        Frame(boss, 8);
        EXPECT_EQ(bomb.blownUp, 1);
        EXPECT_EQ(boss.bombTarget, nullptr);
        EXPECT_EQ(hero.hits.size(), first ? 0u : 1u) << "only a later scene hurts the player within 50";
        boss.ChangeState(kEnemyRoleHold);
        EXPECT_EQ(boss.bombDone, 1);
        if (first) {
            EXPECT_NEAR(boss.position.x, kHome.x, 1e-4f) << "the first scene puts the boss back";
            EXPECT_EQ(boss.gynAtkState_RadCtrl_BombState.sceneDone, 1);
        }
        Model::Release(bomb.model);
        bomb.model = nullptr;
    }
}

} // namespace
