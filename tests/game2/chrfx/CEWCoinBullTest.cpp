// The coin shot: refused (null, no sound) without a planned path of at least one leg or with a blocked
// leg; before its launch it keeps its history but neither moves nor draws; launched it flies leg by leg,
// turning with a sound at each planned point and flying straight after the last; its golden line has
// min(n - 1, 29) pieces after n updates; the owner's sphere test ends it.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/CEWCoinBull.h"
#include "game2/enemy/NavGraphs.h"
#include "support/game2/NavGraphImageWriter.h"
#include "support/game2/StageCollisionModel.h"

namespace {

// The boss stands at kCoinFrom and aims at kCoinTo; the wall at x = 30 over z -20..20 stands between them,
// and graph 1's one node lies out past the wall's end.
constexpr Vec3 kCoinFrom = {-10, 1, 0};
constexpr Vec3 kCoinTo = {70, 1, 0};
constexpr Vec3 kCoinAround = {31, 1, 45};

class CoinBullets : public ProjectileFixture {
protected:
    void TearDown() override
    {
        FreeNavGraphs();
        ProjectileFixture::TearDown();
    }
    // Graph 0 empty of use, graph 1 holding the one node past the wall.
    void LoadGraphs()
    {
        NavGraphImageWriter unused;
        unused.Node({500, 1, 500});
        NavGraphImageWriter around;
        around.Node(kCoinAround);
        RslWriter table;
        table.Item("G0", unused.Build());
        table.Item("G1", around.Build());
        graphList = std::make_unique<AlignedImage>(table.Build(true));
        RslTable* opened = RslTable::Open(graphList->data(), graphList->size);
        ASSERT_NE(opened, nullptr);
        LoadNavGraphs(opened, "TEST");
    }
    static CEWCoinBull* Coin(const Vec3& target = kCoinTo)
    {
        CEWCoinBull* coin = CEWCoinBull::Create(kCoinFrom, target, 45, 7, 10.0f, 0.0f, 12.0f);
        TaskManager::Flush();
        return coin;
    }

    StageWall wall{30, -20, 20};
    std::unique_ptr<AlignedImage> graphList;
};

TEST_F(CoinBullets, WithoutALegOfPathTheCreationIsRefusedWithNoSound)
{
    LoadGraphs();
    const struct {
        const char* name;
        Vec3 target;
    } cases[] = {
        {"a target in sight plans no leg", {-10, 1, 30}},
        {"a target no node sees", {70, 1, 500}},
    };
    for (const auto& c : cases) {
        sounds.calls.clear();
        EXPECT_EQ(Coin(c.target), nullptr) << c.name;
        EXPECT_TRUE(sounds.calls.empty()) << c.name;
    }
}

TEST_F(CoinBullets, SetPathTakesOnlyPointsWhoseEveryLegIsClear)
{
    LoadGraphs();
    CEWCoinBull* coin = Coin();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->HasPath(), 1);
    ASSERT_EQ(coin->path.size(), 3u);
    const struct {
        const char* name;
        std::vector<Vec3> points;
        bool taken;
    } cases[] = {
        {"the first leg through the wall", {kCoinTo}, false},
        {"a later leg through the wall", {{-10, 1, 40}, {60, 1, 0}}, false},
        {"around the wall", {{-10, 1, 40}, {60, 1, 40}, kCoinTo}, true},
    };
    for (const auto& c : cases) {
        const size_t before = coin->path.size();
        EXPECT_EQ(coin->SetPath(c.points.data(), int32_t(c.points.size())), c.taken) << c.name;
        EXPECT_EQ(coin->path.size(), c.taken ? c.points.size() + 1 : before) << c.name;
    }
    coin->Kill();
}

TEST_F(CoinBullets, UnlaunchedItStandsLaunchedItTurnsAtEachPlannedPointAndFliesOnStraightAfterTheLast)
{
    LoadGraphs();
    CEWCoinBull* coin = Coin();
    ASSERT_NE(coin, nullptr);
    UpdateTimes(coin, 5);
    EXPECT_FLOAT_EQ(coin->position.x, kCoinFrom.x);
    EXPECT_EQ(coin->historyCount, 4);
    const size_t drawn = Begun().size();
    coin->Draw();
    EXPECT_EQ(Begun().size(), drawn) << "nothing drawn before the launch";

    coin->Launch(kCoinFrom);
    int turnedAt = 0, lastAt = 0;
    for (int i = 1; i <= 40 && lastAt == 0; ++i) {
        coin->Update();
        if (turnedAt == 0 && coin->waypoint == 1)
            turnedAt = i;
        if (coin->lastLegPassed == 1)
            lastAt = i;
    }
    ASSERT_GT(turnedAt, 0);
    ASSERT_GT(lastAt, turnedAt);
    ASSERT_EQ(SoundCalls("play 1707").size(), 1u);
    EXPECT_EQ(SoundCalls("play 1707")[0].find("play 1707 at"), 0u);
    const Vec3 velocity = coin->velocity;
    EXPECT_GT(velocity.x, 0.0f);
    EXPECT_LT(velocity.z, 0.0f) << "the last leg heads from past the wall toward the target";
    coin->Update();
    EXPECT_FLOAT_EQ(coin->velocity.x, velocity.x) << "straight on after the last turn";
    EXPECT_EQ(SoundCalls("play 1707").size(), 1u);
    coin->Kill();
}

TEST_F(CoinBullets, ItsGoldenLineHasOnePieceLessThanItsUpdatesUpToTwentyNine)
{
    LoadGraphs();
    for (const int updates : {1, 2, 10, 31, 40}) {
        CEWCoinBull* coin = Coin();
        ASSERT_NE(coin, nullptr);
        coin->Launch(kCoinFrom);
        UpdateTimes(coin, updates);
        const size_t before = Begun().size();
        coin->Draw();
        const int expected = updates - 1 < 29 ? updates - 1 : 29;
        EXPECT_EQ(int(Begun().size() - before), expected) << updates;
        coin->Kill();
        TaskManager::Flush();
    }
}

TEST_F(CoinBullets, TheOwnersSphereTestMeetsOnlyALaunchedCoinAndEndsIt)
{
    LoadGraphs();
    CEWCoinBull* coin = Coin();
    ASSERT_NE(coin, nullptr);
    Vec3 hit{};
    EXPECT_FALSE(coin->HitTestSphere(5.0f, kCoinFrom, &hit)) << "not launched";
    coin->Launch(kCoinFrom);
    coin->Update();
    EXPECT_TRUE(coin->IsNear(coin->position));
    EXPECT_TRUE(coin->HitTestSphere(2.0f, coin->position, &hit));
    EXPECT_EQ(SoundCalls("play 1722").size(), 1u);
    EXPECT_FALSE(coin->HitTestSphere(2.0f, coin->position, &hit)) << "once asked to end";
    coin->Update();
    EXPECT_EQ(coin->state, kTaskDying);
}

} // namespace
