// The enemies: how many shots each kind fires on each difficulty over a fixed window, hits and scoring
// with the difficulty multiplier, the shot that hits overlapping enemies, the bounds, and the flower
// turret that stops firing once its flower breaks.
#include "BerryFixture.h"

namespace {

struct ShotWindow {
    int32_t kind;
    float x, z;
    int32_t parameter;
    int frames;
    int shots[4]; // EASY, NORMAL, HARD, SPECIAL
};

// Every shot stays inside the recording world's view, and the ship is out of play, so the enemy shots on
// the list after the window are all the kind fired.
const ShotWindow kShotWindows[] = {
    {0, 0.0f, -80.0f, 0, 160, {3, 4, 10, 10}}, // its side shots on frames 0, 60 and 120
    {1, 0.0f, -80.0f, 0, 160, {2, 3, 4, 24}},
    {2, -90.0f, 0.0f, 90, 121, {0, 2, 4, 17}},
    {3, 0.0f, -80.0f, 0, 160, {2, 3, 8, 20}},
    {4, 0.0f, -80.0f, 0, 200, {4, 6, 18, 30}},
    {5, 0.0f, -80.0f, 0, 100, {1, 6, 12, 20}},
    {6, 0.0f, -80.0f, 0, 160, {9, 16, 20, 28}},
    {9, 0.0f, -80.0f, 0, 100, {0, 0, 1, 5}},
    {10, 0.0f, -80.0f, 0, 160, {0, 3, 3, 6}},
    {11, 0.0f, -80.0f, 30, 160, {0, 0, 1, 2}},
};

} // namespace

TEST_F(BerryPlay, EachKindFiresItsShotCountPerDifficultyOverAFixedWindow)
{
    for (const ShotWindow& w : kShotWindows) {
        for (int32_t difficulty = 0; difficulty < 4; ++difficulty) {
            BerryStage& s = Watch(difficulty);
            ASSERT_NE(s.SpawnKind(w.kind, w.x, w.z, w.parameter), nullptr);
            Frames(w.frames);
            EXPECT_EQ(EnemyShots(), w.shots[difficulty]) << "kind " << w.kind << " difficulty " << difficulty;
        }
    }
}

TEST_F(BerryPlay, AKillScoresTheEnemysValueTimesTheDifficultyMultiplier)
{
    for (int32_t difficulty = 0; difficulty < 4; ++difficulty) {
        BerryStage& s = Watch(difficulty);
        ship.score = 0;
        // Kind 1: 30 hit points, worth 200. Six shots of damage 5, one a frame.
        BerryActor* bomber = s.SpawnKind(1, 0.0f, -60.0f, 0);
        static_cast<BerryEnemy*>(bomber)->speed = 0.0f;
        for (int i = 0; i < 5; ++i) {
            ShipShotAt(0.0f, -60.0f);
            Frame();
        }
        EXPECT_EQ(ship.score, 0);
        EXPECT_EQ(bomber->hitPoints, 5);
        ShipShotAt(0.0f, -60.0f);
        Frame();
        EXPECT_EQ(ship.score, 200 * (difficulty + 1)) << "difficulty " << difficulty;
        EXPECT_EQ(Count(BerryActor::kEnemy), 0);
        EXPECT_EQ(world.blasts.back().size, 50.0f);
        EXPECT_EQ(Played(BerryEnemy::kSoundKill), difficulty + 1);
    }
}

TEST_F(BerryPlay, OneShotDamagesEveryOverlappingEnemyAndLargeKindsExplodeBigger)
{
    BerryStage& s = Watch(BerryStage::kEasy);
    auto* a = static_cast<BerryEnemy*>(s.SpawnKind(6, 0.0f, -50.0f, 0));
    auto* b = static_cast<BerryEnemy*>(s.SpawnKind(4, 0.0f, -50.0f, 0));
    a->hitPoints = 5;
    b->hitPoints = 5;
    b->speed = 0.0f;
    // The weaver swings 30 to the side of its centre: put the shot where both are after their move.
    ShipShotAt(30.0f, -49.9f);
    b->position.x = 30.0f;
    b->centreX = 30.0f;
    Frame();
    EXPECT_EQ(Count(BerryActor::kEnemy), 0);
    EXPECT_EQ(ship.score, 1500 + 1000);
    ASSERT_EQ(world.blasts.size(), 2u);
    EXPECT_EQ(world.blasts[0].size, 100.0f);
    EXPECT_EQ(Played(BerryEnemy::kSoundBigKill), 2);
    EXPECT_EQ(Played(BerryEnemy::kSoundHit), 2);
}

TEST_F(BerryPlay, EnemiesLeaveAtTheFieldsEdgeAndKindZeroAndOneAtTheirOwnLimits)
{
    BerryStage& s = Watch(BerryStage::kEasy);
    s.SpawnKind(10, 0.0f, 99.0f, 0); // drifts down past 100
    s.SpawnKind(1, 0.0f, 69.0f, 0);  // bomber below 70
    Frames(5);
    EXPECT_EQ(Count(BerryActor::kEnemy), 0);
}

TEST_F(BerryPlay, TheFlowerTurretBreaksBelow15HitPointsAndStopsFiringButStays)
{
    models.nodesByModel[3] = {{"flower", {0.0f, 1.0f, 0.0f}}, {"Shot", {0.0f, 1.0f, 2.0f}}};
    BerryStage& s = Watch(BerryStage::kNormal);
    auto* turret = static_cast<BerryEnemy*>(s.SpawnKind(3, 0.0f, -80.0f, 0));
    auto* model = static_cast<FakeBerryModel*>(turret->model.get());
    Frame();
    EXPECT_EQ(EnemyShots(), 1);
    turret->hitPoints = 14;
    Frame();
    EXPECT_FALSE(model->NodeShown(0));
    ASSERT_EQ(world.blasts.size(), 1u);
    EXPECT_NEAR(world.blasts[0].at.y, 3.5f, 1e-5f);
    Frames(200);
    EXPECT_EQ(EnemyShots(), 1);
    EXPECT_EQ(Count(BerryActor::kEnemy), 1);
}
