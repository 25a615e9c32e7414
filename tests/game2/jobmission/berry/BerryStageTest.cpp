// The play stage: the schedule's timing and the kinds that stop it, the boss marker, the clear, the pause,
// the scroll and the second boss asked for by the ship.
#include "BerryFixture.h"

namespace {

int StageEnemies(const BerryStage& s)
{
    int n = 0;
    for (BerryActor* a = s.actors.First(); a != nullptr; a = a->next)
        n += a->type == BerryActor::kEnemy || a->type == BerryActor::kBoss ? 1 : 0;
    return n;
}

} // namespace

TEST_F(BerryPlay, TheFirstRecordSpawnsOnUpdate21WithAFollowingRecordOfWait0InTheSameFrame)
{
    BerryStage& s = Play({BerryRecord(10, 0, -20.0f, -80.0f), BerryRecord(0, 0, 20.0f, -80.0f),
                          BerryRecord(1, 1, 0.0f, -80.0f)});
    Frames(20);
    EXPECT_EQ(StageEnemies(s), 0);
    EXPECT_EQ(s.waitCounter, 20);
    Frame();
    EXPECT_EQ(StageEnemies(s), 2);
    EXPECT_EQ(s.nextRecord, 2);
    EXPECT_EQ(s.waitCounter, 0);
    // The third record waits 2 frames from that spawn.
    Frames(2);
    EXPECT_EQ(StageEnemies(s), 2);
    Frame();
    EXPECT_EQ(StageEnemies(s), 3);
    ASSERT_EQ(models.made.size(), 3u);
    EXPECT_EQ(models.made[2].index, 1); // the bomber's model
}

TEST_F(BerryPlay, AWaitWrittenNegativeIsALongWaitThatStillEnds)
{
    BerryStage& s = Play({BerryRecord(-1, 0, 0.0f, -80.0f)});
    Frames(3);
    EXPECT_EQ(s.waitCounter, 3);
    EXPECT_EQ(StageEnemies(s), 0);
    // 0xFFFF read unsigned: the record spawns once the counter reaches twice that.
    s.waitCounter = 2 * 65535 - 1;
    Frame();
    EXPECT_EQ(StageEnemies(s), 0);
    Frame();
    EXPECT_EQ(StageEnemies(s), 1);
    EXPECT_EQ(s.nextRecord, 1);
}

TEST_F(BerryPlay, KindsWithoutAnActorStopTheScheduleForGood)
{
    for (int kind : {12, 50, 97, 100, 200, -1, -32768}) {
        BerryStage& s = Play({BerryRecord(0, kind), BerryRecord(0, 0), BerryRecord(5, 0)}, BerryStage::kEasy);
        Frames(200);
        EXPECT_EQ(StageEnemies(s), 0) << "kind " << kind;
        EXPECT_EQ(s.nextRecord, 0) << "kind " << kind;
        EXPECT_EQ(s.bossMarker, 0) << "kind " << kind;
    }
}

TEST_F(BerryPlay, TheBossMarkerMovesOnButSpawnsTheFollowingRecordOnlyOnTheNextFrame)
{
    BerryStage& s = Play({BerryRecord(0, kBerryKindBossMarker), BerryRecord(0, 1), BerryRecord(0, 1)});
    Frame();
    EXPECT_EQ(s.bossMarker, 1);
    EXPECT_EQ(s.nextRecord, 1);
    EXPECT_EQ(StageEnemies(s), 0);
    Frame();
    EXPECT_EQ(StageEnemies(s), 2);
    EXPECT_EQ(s.nextRecord, 3);
    // Past the last record nothing more happens.
    Frames(10);
    EXPECT_EQ(s.nextRecord, 3);
}

TEST_F(BerryPlay, AClearRecordSendsTheShipOutEvenFromTheCountdown)
{
    Play({BerryRecord(30, kBerryKindClear)});
    ship.state = BerryShip::kCountdown;
    Frames(60);
    EXPECT_EQ(ship.state, BerryShip::kCountdown);
    Frame();
    EXPECT_EQ(ship.state, BerryShip::kLeaving);
    // The clear repeats every frame; the ship flies up to z -70 and is cleared there.
    Frames(400);
    EXPECT_EQ(ship.state, BerryShip::kCleared);
    EXPECT_LE(ship.position.z, -70.0f);
}

TEST_F(BerryPlay, PauseFreezesScheduleScrollAndActorsAndIsRefusedDuringTheCountdownAndGameOver)
{
    BerryStage& s = Play({BerryRecord(20, 1)});
    Frames(5);
    const float scroll = s.scroll;
    const int counter = s.waitCounter;
    const int frame = s.frame;
    Frame({BerryStage::kPauseButton});
    EXPECT_EQ(s.paused, 1);
    Frames(100);
    EXPECT_EQ(s.scroll, scroll);
    EXPECT_EQ(s.waitCounter, counter);
    EXPECT_EQ(s.frame, frame);
    s.Draw();
    ASSERT_FALSE(world.captions.empty());
    EXPECT_EQ(world.captions.back(), "PAUSE@240");
    Frame({BerryStage::kPauseButton});
    EXPECT_EQ(s.paused, 0);
    EXPECT_EQ(s.scroll, scroll + 0.5f);

    for (int32_t state : {BerryShip::kCountdown, BerryShip::kGameOver, BerryShip::kGameOverDone}) {
        ship.state = state;
        Frame({BerryStage::kPauseButton});
        EXPECT_EQ(s.paused, 0) << "state " << state;
    }
}

TEST_F(BerryPlay, TheScrollStopsAt3400AndPlacesTheBackdrop)
{
    BerryStage& s = Play({});
    Frames(1);
    EXPECT_EQ(s.scroll, -999.5f);
    ASSERT_NE(models.backdrop, nullptr);
    EXPECT_EQ(models.backdrop->position.y, -7000.0f);
    EXPECT_EQ(models.backdrop->position.z, -999.5f);
    s.scroll = 3399.5f;
    Frames(3);
    EXPECT_EQ(s.scroll, 3400.0f);
}

TEST_F(BerryPlay, TheShipsRequestSpawnsTheSecondBossAtTheTopAndMovesTheScheduleOn)
{
    BerryStage& s = Play({BerryRecord(100, 1), BerryRecord(0, 1), BerryRecord(50, 1)});
    ship.bossTwoRequest = 1;
    Frame();
    EXPECT_EQ(ship.bossTwoRequest, 0);
    BerryEnemy* boss = FirstOf(BerryActor::kBoss);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->kind, BerryEnemy::kBossTwo);
    // Spawned at (0, -100) and updated once in the same frame: swaying 4 to the side, barely moved down.
    EXPECT_NEAR(boss->position.x, 4.0f, 1e-4f);
    EXPECT_NEAR(boss->position.z, -99.9f, 1e-4f);
    // Moved past the first record and spawned the second (wait 0) with it.
    EXPECT_EQ(s.nextRecord, 2);
    EXPECT_EQ(StageEnemies(s), 2);
}
