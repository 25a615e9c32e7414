// Money drops: the staggered wait of a burst, the pickup made one update after the wait, retries, the end
// of a request with its pickup, and the deletion of all of them.
#include <gtest/gtest.h>

#include <memory>

#include "game2/enemy/EnemyServices.h"
#include "game2/enemy/MoneyDropRequest.h"
#include "support/game2/FakeZako.h"
#include "EnemyAttackFixture.h"

namespace {

// The requests live in one static list shared by the whole program, so each test must start and
// end with it empty. Pickup calls are checked through effectTrace, where a call reads as the word
// money and the three numbers given to the request.
class MoneyDrops : public EnemyAttackFixture {
protected:
    // Runs before the base fixture's members are destroyed, so requests a test left behind go
    // while that fixture still exists, and none count towards the next test's delays.
    ~MoneyDrops() override { MoneyDropRequest::DeleteAll(); }

    std::vector<int32_t> Delays() const
    {
        std::vector<int32_t> delays;
        // The cast is unchecked and relies on this list holding nothing but money drop requests.
        for (GcNode* node = MoneyDropRequest::First(); node != nullptr; node = node->Next())
            delays.push_back(static_cast<MoneyDropRequest*>(node)->delay);
        return delays;
    }
};

TEST_F(MoneyDrops, FiveDropsAtOnceComeOutTwoASecond)
{
    // Each drop gets its own amount (100 to 500) and z (0 to 4), so the trace and moneyAt tell
    // which one came out.
    for (int i = 0; i < 5; ++i)
        new MoneyDropRequest({0, 0, float(i)}, 100 * (i + 1), 150, 1);
    EXPECT_EQ(MoneyDropRequest::LiveCount(), 5);
    EXPECT_EQ(Delays(), (std::vector<int32_t>{12000, 6000, 6000, 0, 0})) << "newest first";
    EXPECT_EQ(MoneyDropRequest::GetNextDelay(), 12000);
    MoneyDropRequest::UpdateAll();
    EXPECT_EQ(effectTrace.Text(), "money 200 150 1 money 100 150 1") << "the two due ones, in list order";
    effectTrace.calls.clear();
    // Starts at 1 because the update above was the first of the sixty. Each update takes 100 off a
    // delay, so 12000 - 60 * 100 leaves 6000 and the 6000 waits reach 0.
    for (int frame = 1; frame < 60; ++frame)
        MoneyDropRequest::UpdateAll();
    EXPECT_EQ(Delays(), (std::vector<int32_t>{6000, 0, 0, 0, 0}));
    EXPECT_EQ(effectTrace.Text(), "") << "sixty frames run one second out; the pickup comes on the next update";
    MoneyDropRequest::UpdateAll();
    EXPECT_EQ(effectTrace.Text(), "money 400 150 1 money 300 150 1");
    effectTrace.calls.clear();
    // The update that paid out 400 and 300 also took 100 off the last wait; these 59 bring it from
    // 5900 to 0.
    for (int frame = 1; frame < 60; ++frame)
        MoneyDropRequest::UpdateAll();
    EXPECT_EQ(effectTrace.Text(), "");
    MoneyDropRequest::UpdateAll();
    EXPECT_EQ(effectTrace.Text(), "money 500 150 1");
    EXPECT_EQ(effects.moneyAt.z, 4.0f);
}

TEST_F(MoneyDrops, ARequestLivesUntilItsPickupEndsAndKeepsLaterDropsWaiting)
{
    new MoneyDropRequest({0, 0, 0}, 10, 150, 1);
    new MoneyDropRequest({0, 0, 0}, 20, 150, 1);
    MoneyDropRequest::UpdateAll();
    ASSERT_EQ(effects.money.size(), 2u);
    EXPECT_EQ(MoneyDropRequest::GetNextDelay(), 6000) << "both still count while their pickups live";
    // A request notices the end of its pickup only in an update, so the count is read after the
    // next one.
    effects.money[0]->Kill();
    MoneyDropRequest::UpdateAll();
    EXPECT_EQ(MoneyDropRequest::LiveCount(), 1);
    EXPECT_EQ(MoneyDropRequest::GetNextDelay(), 0);

    // A request due after one frame of its delay.
    auto* request = new MoneyDropRequest({0, 0, 0}, 30, 400, 0);
    // Replaces the delay set on creation: one update takes 100 down to 0 without a pickup, and the
    // following one makes it.
    request->delay = 100;
    effectTrace.calls.clear();
    MoneyDropRequest::UpdateAll();
    EXPECT_EQ(request->delay, 0);
    EXPECT_EQ(effectTrace.Text(), "");
    MoneyDropRequest::UpdateAll();
    EXPECT_EQ(effectTrace.Text(), "money 30 400 0");
}

TEST_F(MoneyDrops, AFailedPickupIsTriedAgainAndDeletingAllEndsThePickupsAndTheWaits)
{
    // The effects now return no pickup but still trace the call, so two updates give two identical
    // entries while spawned stays 0.
    effects.makesMoney = false;
    auto* request = new MoneyDropRequest({0, 0, 0}, 10, 150, 1);
    MoneyDropRequest::UpdateAll();
    MoneyDropRequest::UpdateAll();
    EXPECT_EQ(effectTrace.Count("money 10 150 1"), 2);
    EXPECT_EQ(request->spawned, 0);
    effects.makesMoney = true;
    MoneyDropRequest::UpdateAll();
    ASSERT_EQ(request->spawned, 1);
    // A handle rather than the raw pointer, because the pickup is gone by the time it is asked
    // about.
    const TaskHandle pickup(effects.money.back());
    for (int i = 0; i < 3; ++i)
        new MoneyDropRequest({0, 0, 0}, 5, 150, 1);
    MoneyDropRequest::SetAllVisible(0);
    EXPECT_EQ(request->visible, 0);
    effectTrace.calls.clear();
    MoneyDropRequest::DeleteAll();
    EXPECT_EQ(MoneyDropRequest::LiveCount(), 0);
    EXPECT_EQ(MoneyDropRequest::First(), nullptr);
    EXPECT_FALSE(pickup.IsValid()) << "its pickup goes with it";
    // A 6000 wait takes 60 updates, so 200 would bring out any request that survived.
    for (int frame = 0; frame < 200; ++frame)
        MoneyDropRequest::UpdateAll();
    EXPECT_EQ(effectTrace.Text(), "") << "no coins from the deleted waits";
}

TEST_F(MoneyDrops, TheEnemyServicesQueueStepAndDeleteTheDrops)
{
    InstallEnemyServices();
    EnemyServices& services = GetEnemyServices();
    services.RequestMoneyDrop({1, 2, 3}, 250, 150, true);
    EXPECT_EQ(MoneyDropRequest::LiveCount(), 1);
    services.UpdateMoneyDrops();
    EXPECT_EQ(effectTrace.Text(), "money 250 150 1");
    EXPECT_EQ(effects.moneyAt.y, 2.0f);
    services.DeleteMoneyDrops();
    EXPECT_EQ(MoneyDropRequest::LiveCount(), 0);

    // The unload of a grunt takes it off the coordinator's list.
    auto grunt = std::make_unique<FakeZako>();
    grunt->stateIndex = 3;
    Attackers.Scan();
    ASSERT_TRUE(Attackers.Contains(grunt.get()));
    services.ForgetAttacker(grunt.get());
    EXPECT_FALSE(Attackers.Contains(grunt.get()));
    // The services are a global, taken out here so that later tests do not find them installed.
    SetEnemyServices(nullptr);
}

} // namespace
