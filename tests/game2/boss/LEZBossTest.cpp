// The arena machine: its tuning and answers, its attack choice by range, the glide and its engine ramp, the
// arm slams on their clock marks, the floor zones read from the arena's surfaces, the quake's length, and a
// whole quake that carries a player on a floor section and hits it at the drop.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game2/boss/LEZBoss.h"
#include "game2/stage/StageManager.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/ByteImage.h"
#include "support/game2/BossHarness.h"
#include "support/ravav/GclfWriter.h"

namespace {

// A flat arena of square sections at y 0 (each 20 x 20, from x0 along +x), each in its own surface group.
Bytes ArenaFile(float x0, float z0, const std::vector<const char*>& surfaces)
{
    GclfWriter w;
    GclfWriter::Node mesh;
    mesh.name = "MESH";
    mesh.type = kGclfMesh;
    for (size_t i = 0; i < surfaces.size(); ++i) {
        w.groups.push_back({surfaces[i], true});
        const float a = x0 + 20.0f * float(i), b = a + 20.0f;
        const int g = int(i);
        mesh.mesh.triangles.push_back({{a, 0, z0}, {b, 0, z0}, {a, 0, z0 + 20}, g});
        mesh.mesh.triangles.push_back({{b, 0, z0}, {b, 0, z0 + 20}, {a, 0, z0 + 20}, g});
    }
    mesh.mesh.tree.resize(surfaces.size());
    for (size_t n = 0; n < surfaces.size(); ++n) {
        mesh.mesh.tree[n].triangles = {int(2 * n), int(2 * n + 1)};
        if (n + 1 < surfaces.size())
            mesh.mesh.tree[n].front = int(n + 1);
    }
    w.nodes = {mesh};
    return w.Build();
}

class ArenaMachine : public BossHarness {
protected:
    ~ArenaMachine() override
    {
        if (StageManager* stages = StageManager::Instance()) {
            stages->stage.stageModel = nullptr;
            if (!hadStage)
                stages->Teardown();
        }
        if (stageModel != nullptr)
            Model::Release(stageModel);
    }

    // How many times the sound has been prepared (the loops the boss keeps).
    int32_t Prepared(int32_t sound) const
    {
        int32_t n = 0;
        const std::string prefix = "prepare " + std::to_string(sound) + " ";
        for (const std::string& call : sounds.calls)
            n += call.rfind(prefix, 0) == 0 ? 1 : 0;
        return n;
    }

    // The boss with its four arms and eyes (its arm motion 240 frames long), held in the inert state so the
    // test drives it.
    LEZBoss& Boss()
    {
        DescribeMotion(43, {.frames = 240, .channels = {}});
        LEZBoss& boss = Load<LEZBoss>();
        made = &boss;
        Model::Release(boss.model);
        boss.model = MakeModel({{"A", {0.0f, 0.0f, 0.0f}},
                                {"ARMFRC", {-30.0f, 0.0f, 30.0f}},
                                {"ARMFLC", {30.0f, 0.0f, 30.0f}},
                                {"ARMBRC", {-30.0f, 0.0f, -30.0f}},
                                {"ARMBLC", {30.0f, 0.0f, -30.0f}},
                                {"EYEL", {-3.0f, 40.0f, 5.0f}},
                                {"EYER", {3.0f, 40.0f, 5.0f}}});
        boss.SetUpArms(nullptr, 0);
        boss.ChangeState(kEnemyRoleHold);
        return boss;
    }

    // A stage model with the floor sections' nodes, made the current stage's.
    void MakeStage(std::initializer_list<NodeAt> nodes)
    {
        hadStage = StageManager::Instance() != nullptr;
        stageModel = MakeModel(nodes);
        StageManager::GetInstance().stage.stageModel = stageModel;
    }

    // One frame of the fight with the stage model's motion stepped as the stage does.
    void ArenaFrame(LEZBoss& boss)
    {
        Frame(boss);
        if (stageModel != nullptr) {
            stageModel->UpdateMotion(-1.0f, nullptr);
            stageModel->UpdateMatrices(nullptr, false);
        }
    }

    Model* stageModel = nullptr;
    bool hadStage = false;
    LEZBoss* made = nullptr;
};

TEST_F(ArenaMachine, StartsWithItsTuningAndAnswers)
{
    LEZBoss& boss = Boss();
    EXPECT_EQ(boss.maxLife, 200.0f);
    EXPECT_EQ(boss.life, 200.0f);
    EXPECT_EQ(boss.defaultTurnRate, 0.05f);
    EXPECT_EQ(boss.closeRange, 100.0f);
    EXPECT_EQ(boss.pursuitDistance, 200.0f);
    EXPECT_EQ(boss.bladeLockTime, 24000);
    EXPECT_EQ(boss.attackChance, 40);
    EXPECT_EQ(boss.guardChance, 0);
    EXPECT_FLOAT_EQ(boss.damageGaugeLimit, 30.0f);
    EXPECT_FLOAT_EQ(boss.guardGaugeLimit, 10.0f);
    EXPECT_EQ(boss.flags2 & 0x101u, 0x1u);
    EXPECT_EQ(boss.GetDeathSoundId(), 383);
    EXPECT_FALSE(boss.IsStunned());
    // One attack row; the melee never names it.
    const float row[6] = {15.0f, 1.5708f, 0.0f, 3.0f, 1.0f, 0.0f};
    for (int32_t c = 0; c < 6; ++c)
        EXPECT_EQ(boss.GetTableValue(0, c), row[c]) << c;
    EXPECT_EQ(boss.GetTableValue(1, 0), 0.0f);
    EXPECT_EQ(boss.GetAttackIndex(43), -1);
    // Its reaction motion by the last hit's kind bits, a finishing blow first.
    const struct {
        bool finishing;
        uint32_t bits;
        int32_t motion;
    } reactions[] = {{true, 1, 31}, {false, 2, 27}, {false, 4, 27}, {false, 3, 27}, {false, 1, 23}, {false, 0, 31}};
    for (const auto& r : reactions) {
        hero.finishing = r.finishing;
        boss.lastHitFlags = r.bits;
        EXPECT_EQ(boss.SelectDamageMotion(), r.motion) << r.bits << " " << r.finishing;
    }
    hero.finishing = false;
}

TEST_F(ArenaMachine, OpensItsFlinchWindowByStateAndMotion)
{
    LEZBoss& boss = Boss();
    const struct {
        int32_t state, motion, clock, difficulty, window;
    } cases[] = {
        {1, 0, 0, 1, 20000},   {5, 23, 0, 1, 4000},  {11, 45, 0, 1, 0},      {12, 2, 0, 0, 8000},
        {12, 2, 0, 1, 8000},   {12, 2, 0, 2, 0},     {14, 43, 22900, 1, 12000}, {14, 43, 22800, 1, 0},
        {13, 49, 0, 1, 12000}, {13, 48, 0, 1, 0},
    };
    for (const auto& c : cases) {
        SetDifficulty(c.difficulty);
        boss.PlayOwn(c.motion);
        boss.model->SetMotionFrame(0, float(c.clock), false);
        boss.machine.currentIndex = c.state;
        EXPECT_EQ(boss.GetFlinchWindow(), c.window) << c.state << " " << c.motion << " " << c.clock;
    }
    boss.machine.currentIndex = kEnemyRoleHold;
}

TEST_F(ArenaMachine, SlamsNearAndQuakesOrBeamsFartherTwoInThreeAndFiveInSix)
{
    LEZBoss& boss = Boss();
    GameRandSeed = 12345;
    boss.distToPlayer = 99.0f;
    const uint32_t before = GameRandSeed;
    boss.StartAttack();
    EXPECT_EQ(boss.machine.currentIndex, LEZBoss::kArm);
    EXPECT_EQ(GameRandSeed, before) << "no draw for the arms";

    const auto quakeShare = [&](float distance) {
        int32_t quakes = 0;
        for (int32_t i = 0; i < 600; ++i) {
            boss.machine.currentIndex = kEnemyRoleHold;
            boss.distToPlayer = distance;
            boss.StartAttack();
            EXPECT_TRUE(boss.machine.currentIndex == LEZBoss::kQuake || boss.machine.currentIndex == LEZBoss::kBeam);
            quakes += boss.machine.currentIndex == LEZBoss::kQuake ? 1 : 0;
            boss.quakeState.Exit(&boss);
        }
        return float(quakes) / 600.0f;
    };
    EXPECT_NEAR(quakeShare(150.0f), 2.0f / 3.0f, 0.05f);
    EXPECT_NEAR(quakeShare(250.0f), 5.0f / 6.0f, 0.05f);
    boss.ChangeState(kEnemyRoleHold);
}

TEST_F(ArenaMachine, GlidesToABackPointFarFromThePlayerWithItsEngineRamp)
{
    const std::vector<Vec3> points = {{100.0f, 0.0f, 0.0f}, {450.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -300.0f}};
    EXPECT_EQ(LEZBoss::LEZMove::PickTarget(points, {0.0f, 0.0f, 0.0f}).x, 450.0f) << "the only one beyond 400";
    const Vec3 none = LEZBoss::LEZMove::PickTarget(points, {200.0f, 0.0f, 0.0f});
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.z, 0.0f);
    EXPECT_EQ(LEZBoss::LEZMove::PickTarget({}, {0.0f, 0.0f, 0.0f}).x, 0.0f);

    LEZBoss& boss = Boss();
    PutPlayer({0.0f, 0.0f, 0.0f});
    boss.SetPosition({500.0f, 0.0f, 200.0f}, 1, 0.0f);
    boss.backPoints = {{500.0f, 0.0f, 0.0f}};
    boss.ChangeState(LEZBoss::kMove);
    EXPECT_EQ(boss.rampState, 1);
    // The pitch rises by 0.05 a frame to its top, where the peak sound starts once.
    int32_t frames = 0;
    for (; frames < 20 && boss.rampState == 1; ++frames) {
        const float z = boss.position.z;
        Frame(boss);
        EXPECT_NEAR(z - boss.position.z, 10.0f, 0.01f) << "a step of 10 toward the point";
    }
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 11);
    EXPECT_EQ(boss.rampPitch, 1.5f);
    EXPECT_EQ(boss.rampState, 2);
    EXPECT_EQ(Prepared(1656), 1);
    EXPECT_NE(boss.rampSound, 0u);
    Frame(boss);
    EXPECT_FLOAT_EQ(boss.rampPitch, 1.5f - 0.025f);
    EXPECT_EQ(Prepared(1656), 1);
    FramesWhileIn(boss, LEZBoss::kMove, 30);
    EXPECT_NE(boss.machine.currentIndex, LEZBoss::kMove);
    EXPECT_NEAR(boss.position.x, 500.0f, 0.001f);
    EXPECT_NEAR(boss.position.z, 0.0f, 0.001f) << "stands on the point";
    // Leaving the glide: the ramp falls from the top, the peak stops and the end sound plays.
    EXPECT_EQ(boss.rampSound, 0u);
    EXPECT_EQ(Plays(1658), 1);
    EXPECT_EQ(boss.rampState, 3);
    EXPECT_EQ(boss.rampPitch, 1.5f);
    boss.ChangeState(kEnemyRoleHold);
}

TEST_F(ArenaMachine, SlamsEachArmWhenTheClockPassesItsMarksHittingWithinBothReaches)
{
    LEZBoss& boss = Boss();
    EXPECT_NE(boss.armNodes[1], nullptr);
    boss.ChangeState(LEZBoss::kArm);
    ASSERT_EQ(boss.motionId, 43);
    // The player stands at the front-left arm's near point: in both reaches of its slams.
    PutPlayer({30.0f, 23.0f, 30.0f});
    boss.playerPosition = {30.0f, 23.0f, 30.0f};
    const struct {
        int32_t from, to;
        size_t hits;
    } cases[] = {
        // A frame that jumps from 13700 to 14700 passes the marks of arms 1 and 3: arm 1's two hits.
        {13700, 14700, 2},
        // No mark passed.
        {14600, 15300, 0},
        // Arm 2 at 15400 (far from the player); arm 1 again at 17800.
        {15300, 17800, 2},
        // A clock that does not move passes nothing, even on a mark.
        {17800, 17800, 0},
    };
    for (const auto& c : cases) {
        hero.hits.clear();
        boss.lezArmState.lastClock = c.from;
        boss.model->SetMotionFrame(0, float(c.to), false);
        boss.lezArmState.Execute(&boss);
        EXPECT_EQ(hero.hits.size(), c.hits) << c.from << " -> " << c.to;
        for (const FakeEnemyPlayer::Hit& hit : hero.hits) {
            EXPECT_EQ(hit.damage, 2.0f);
            EXPECT_EQ(hit.knock, 150.0f);
            EXPECT_EQ(hit.flags, 132u);
        }
    }
    // Just outside the near reach but inside the wide one: one hit.
    boss.playerPosition = {30.0f, 23.0f, 48.5f};
    hero.hits.clear();
    boss.lezArmState.lastClock = 21000;
    boss.model->SetMotionFrame(0, 21800.0f, false);
    boss.lezArmState.Execute(&boss);
    EXPECT_EQ(hero.hits.size(), 1u);
    boss.ChangeState(kEnemyRoleHold);
}

TEST_F(ArenaMachine, ReadsTheZoneDigitOfASurfaceName)
{
    const struct {
        const char* name;
        int32_t length;
        int32_t zone;
    } cases[] = {{"ZH3", 8, 3}, {"H", 8, 0}, {"HXH4", 8, 4}, {"", 8, 0}, {"AH9B", 8, 9},
                 {"H0", 8, 0},  {"FLOOR", 8, 0}, {"ABCDEFGH7", 8, 0}, {"ABCDEFH5", 8, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(LEZBoss::ZoneOfSurface(c.name, c.length), c.zone) << c.name;
    EXPECT_EQ(LEZBoss::ZoneOfSurface(nullptr, 8), 0);
}

TEST_F(ArenaMachine, FindsTheFloorZoneThroughTheArenaCollisionAloneAndLeavesItOff)
{
    LEZBoss& boss = Boss();
    AlignedImage file(ArenaFile(3000.0f, 3000.0f, {"FLOOR", "QH3", "QH5"}));
    ASSERT_TRUE(boss.SetUpArena(file.data(), file.size));
    EXPECT_EQ(boss.FloorZoneAt({3010.0f, 0.0f, 3010.0f}), 0);
    EXPECT_EQ(boss.FloorZoneAt({3030.0f, 2.0f, 3010.0f}), 3);
    EXPECT_EQ(boss.FloorZoneAt({3050.0f, -10.0f, 3010.0f}), 5);
    EXPECT_EQ(boss.FloorZoneAt({3100.0f, 0.0f, 3010.0f}), 0) << "off the arena";
    // Between casts the arena is out of every other query.
    GcCollSegment ray;
    ray.centre = {3030.0f, 50.0f, 3010.0f};
    ray.direction = {0.0f, -1.0f, 0.0f};
    ray.halfLength = 0.0f;
    GcHitResult result;
    EXPECT_FALSE(g_GcCollWorld->CastRay(ray, ~LEZBoss::kArenaGroup, &result) && result.Count() > 0);
    boss.Unload();
}

TEST_F(ArenaMachine, QuakeLengthGrowsWithVariantAndLifeAndShrinksWithDifficulty)
{
    const struct {
        int32_t variant;
        float life, maxLife;
        int32_t difficulty, length;
    } cases[] = {{0, 200.0f, 200.0f, 2, 7000},   {2, 200.0f, 200.0f, 0, 24000}, {1, 100.0f, 200.0f, 1, 14000},
                 {0, 9.9f, 200.0f, 3, 5000},     {1, 199.0f, 200.0f, 1, 14900}, {2, 0.0f, 200.0f, 2, 15000}};
    for (const auto& c : cases)
        EXPECT_EQ(LEZBoss::Quake::StepLengthFor(c.variant, c.life, c.maxLife, c.difficulty), c.length)
            << c.variant << " " << c.life << " " << c.difficulty;
}

TEST_F(ArenaMachine, QuakeRumbleRisesOverItsScheduleRatherThanJumpingAtTheEnd)
{
    LEZBoss::Quake quake;
    quake.stepLength = 10000;
    quake.stepsLeft = 3;
    quake.stepTime = 0;
    EXPECT_EQ(quake.RumbleProgress(), 0.0f);
    quake.stepsLeft = 2;
    quake.stepTime = 4500;
    EXPECT_NEAR(quake.RumbleProgress(), 14500.0f / 29000.0f, 1e-6f) << "half way it is half";
    EXPECT_NEAR(quake.RiseProgress(), 0.5f, 1e-6f);
    quake.stepsLeft = 0;
    EXPECT_EQ(quake.RumbleProgress(), 1.0f);
    quake.stepTime = 9500;
    EXPECT_EQ(quake.RiseProgress(), 1.0f);
}

class ArenaQuake : public ArenaMachine {
protected:
    // The arena collision and the stage motions leave before the file and the harness's motions do.
    ~ArenaQuake() override
    {
        if (made != nullptr) {
            made->arenaCollision.Detach();
            made->arenaCollision.Unload();
            for (Motion*& motion : made->stageMotions)
                motion = nullptr;
        }
    }
    // A whole quake with the player standing at x (the sections: floor, zone 3, zone 5 along +x).
    LEZBoss& RunQuake(float playerX)
    {
        GameRandSeed = 7;
        MakeStage({{"QUAKE_A1", {0.0f, 2.0f, 0.0f}},
                   {"QUAKE_E1", {0.0f, 7.0f, 0.0f}},
                   {"QUAKE_C1", {0.0f, 4.0f, 0.0f}}});
        LEZBoss& boss = Boss();
        EXPECT_TRUE(boss.SetUpArena(file.data(), file.size));
        PutPlayer({playerX, 0.0f, 3010.0f});
        boss.ChangeState(LEZBoss::kQuake);
        return boss;
    }
    // Frames until the stage motion index becomes index (at most limit); whether it did.
    bool RunUntilStage(LEZBoss& boss, int32_t index, int32_t limit = 2000)
    {
        for (int32_t i = 0; i < limit && boss.stageMotionIndex != index; ++i) {
            ArenaFrame(boss);
            floors.push_back(hero.floorHeight);
        }
        return boss.stageMotionIndex == index;
    }
    AlignedImage file{ArenaFile(3000.0f, 3000.0f, {"FLOOR", "QH3", "QH5"})};
    std::vector<float> floors;
};

TEST_F(ArenaQuake, CarriesAPlayerOnASectionAndHitsItForTwoFifthsOfItsLifeAtTheDrop)
{
    LEZBoss& boss = RunQuake(3030.0f);
    for (int32_t i = 0; i < LEZBoss::kStageMotions; ++i)
        boss.stageMotions[i] = boss.GetMotion(90 + i);
    ASSERT_TRUE(RunUntilStage(boss, 0));
    EXPECT_EQ(boss.motionId, 45);
    EXPECT_GT(boss.quakeState.stepLength, 0);
    EXPECT_EQ(boss.quakeState.zone, 3);
    ASSERT_TRUE(RunUntilStage(boss, 1));
    EXPECT_FALSE(hero.inputEnabled) << "caught on the rising section";
    ASSERT_FALSE(hero.eventMotions.empty());
    EXPECT_EQ(hero.eventMotions.back().motion, boss.GetMotion(50));
    Frame(boss);
    EXPECT_FLOAT_EQ(hero.floorHeight, 7.0f) << "zone 3 rides the node QUAKE_E1";
    ASSERT_TRUE(RunUntilStage(boss, 2));
    EXPECT_EQ(hero.eventMotions.back().motion, boss.GetMotion(51));
    ASSERT_TRUE(RunUntilStage(boss, 3));
    EXPECT_TRUE(hero.hits.empty());
    ASSERT_TRUE(RunUntilStage(boss, -1));
    ASSERT_EQ(hero.hits.size(), 1u);
    EXPECT_FLOAT_EQ(hero.hits[0].damage, 40.0f);
    EXPECT_EQ(hero.hits[0].flags, 136u);
    EXPECT_EQ(hero.hits[0].enemyHitFlag, 1) << "dealt as an enemy's hit";
    EXPECT_EQ(hero.enemyHitFlag, 0);
    EXPECT_TRUE(hero.inputEnabled);
    EXPECT_EQ(Plays(1648), 1);
    EXPECT_EQ(hero.knockFlats, 1);
    EXPECT_EQ(hero.floorHeight, 0.0f);
    EXPECT_NE(boss.machine.currentIndex, LEZBoss::kQuake);
}

TEST_F(ArenaQuake, NeverLiftsAPlayerOnTheFloor)
{
    LEZBoss& boss = RunQuake(3010.0f);
    for (int32_t i = 0; i < LEZBoss::kStageMotions; ++i)
        boss.stageMotions[i] = boss.GetMotion(90 + i);
    ASSERT_TRUE(RunUntilStage(boss, 1));
    EXPECT_TRUE(hero.inputEnabled);
    EXPECT_TRUE(hero.eventMotions.empty());
    ASSERT_TRUE(RunUntilStage(boss, -1));
    EXPECT_TRUE(hero.hits.empty());
    EXPECT_EQ(hero.knockFlats, 0);
    for (const float floor : floors)
        EXPECT_EQ(floor, 0.0f);
}

} // namespace
