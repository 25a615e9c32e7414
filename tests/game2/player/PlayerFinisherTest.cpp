// Finishing blows and the kill bonus: the finishing-blow type a draw gives and its motion, the boss life a
// finishing blow leaves, and which bonus kinds a crowd of grunts lets the kill bonus start.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game2/player/PlayerThinkFixture.h"
#include "game2/system/flow/GameProgress.h"
#include "game2/system/flow/MainTaskFixture.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/FakeInterfaceServices.h"
#include "support/game2/FakePlayerHitWorld.h"

namespace {

TEST(PlayerFinisherType, MotionSetThreeDrawsTheWideBlowInTwoOfSixAndOthersNever)
{
    const int32_t set3[6] = {0, 2, 1, 3, 6, 6};
    const int32_t others[4] = {0, 2, 1, 3};
    int32_t wide = 0;
    for (int32_t r = 0; r < 96; ++r) {
        EXPECT_EQ(Player::FinisherTypeForDraw(3, r), set3[r % 6]) << r;
        wide += Player::FinisherTypeForDraw(3, r) == 6 ? 1 : 0;
        for (int32_t set : {0, 1, 2, 4, 5})
            EXPECT_EQ(Player::FinisherTypeForDraw(set, r), others[r % 4]) << set << " " << r;
    }
    EXPECT_EQ(wide, 32) << "a third of the draws";
}

template <class Base>
class PlayerFinisherOn : public PlayerFixtureOn<Base> {
protected:
    PlayerFinisherOn() : world(this->trace), interface(this->trace) {}
    void SetUp() override
    {
        Base::SetUp();
        ProgressOptions::SetGameLevel(0);
        this->player.position = {0.0f, 0.0f, 0.0f};
        this->player.gauge = 1.0f;
        this->player.bonusModeTimer = 0;
    }
    // A grunt standing at (x, y, z).
    RecordingActor* Grunt(float x, float z, float y = 0.0f)
    {
        RecordingActor* grunt = this->Join("ZAK", 3);
        grunt->position = {x, y, z};
        grunt->lifeState = 0;
        grunt->flags2 = 0;
        return grunt;
    }
    // The reel results of one roll per seed, the kill total reset to total before each.
    std::set<int32_t> Rolls(int32_t total, int32_t count, int32_t seeds = 200)
    {
        std::set<int32_t> results;
        for (int32_t seed = 1; seed <= seeds; ++seed) {
            CrtSrand(uint32_t(seed));
            this->player.killTotal = total;
            this->trace.calls.clear();
            const bool started = this->player.RollKillBonus(count);
            const std::string call = this->trace.calls.empty() ? std::string() : this->trace.calls[0];
            const std::string reel = "reel " + std::to_string(count) + " ";
            EXPECT_EQ(call.rfind(reel, 0), 0u) << "the reel is told first: " << this->trace.Text();
            const int32_t result = std::stoi(call.substr(call.rfind(' ') + 1));
            EXPECT_EQ(started, result != -1) << call;
            // Only the rarest bonus takes away one that waits to be taken.
            const std::vector<std::string> expected =
                result == 55 ? std::vector<std::string>{call, "bonus-pending-clear"} : std::vector<std::string>{call};
            EXPECT_EQ(this->trace.calls, expected);
            results.insert(result);
        }
        CrtSrand(1);
        return results;
    }

    FakePlayerHitWorld world;
    FakeInterfaceServices interface;
};

using PlayerFinisher = PlayerFinisherOn<MainTaskFixtureOver<ActorModelFixture>>;

TEST_F(PlayerFinisher, ATypeGivesTheMotionOfTheSetAndTheCombinationsWithoutOneGiveNone)
{
    struct Case {
        int32_t blade; // the hero's blade picks sets 0 to 3
        int32_t type;
        int32_t motion;
    };
    for (const Case& c : {Case{0, 0, 239}, Case{0, 3, 242}, Case{1, 1, 361}, Case{2, 2, 485}, Case{3, 0, 623},
                          Case{3, 6, 627}, Case{0, 6, 0}, Case{3, 7, 0}, Case{1, -1, 0}}) {
        player.equipSlots[0].itemCode = c.blade;
        player.finisherType = c.type;
        EXPECT_EQ(player.GetFinisherMotion(), c.motion) << c.blade << " " << c.type;
    }
}

TEST_F(PlayerFinisher, ABossLeftAtExactlyNoLifeByAFinishingBlowKeepsATenth)
{
    struct Case {
        const char* name;
        int32_t kind;
        float life;
        int32_t motion;
        float after;
    };
    for (const Case& c : {Case{"boss at 0", 20, 0.0f, 239, 8.0f}, Case{"boss still alive", 20, 3.0f, 239, 3.0f},
                          Case{"boss below 0", 20, -1.0f, 239, -1.0f}, Case{"grunt at 0", 3, 0.0f, 239, 0.0f},
                          Case{"not a finishing blow", 20, 0.0f, 229, 0.0f}}) {
        RecordingActor* target = Join("TGT", c.kind);
        target->maxLife = 80.0f;
        target->life = c.life;
        player.finisherTarget = target;
        player.motionId = c.motion;
        player.RestoreFinishedBossLife();
        EXPECT_FLOAT_EQ(target->life, c.after) << c.name;
    }
    player.finisherTarget = nullptr;
}

TEST_F(PlayerFinisher, TwoGruntsAroundLetOnlyTheCommonBonusStartAndACrowdAllows)
{
    Grunt(10.0f, 0.0f);
    Grunt(-30.0f, 40.0f);
    // Not in the crowd: too far, too high, dead, destroyed.
    Grunt(120.0f, 0.0f);
    Grunt(0.0f, 20.0f, 16.0f);
    Grunt(5.0f, 5.0f)->lifeState = 3;
    Grunt(5.0f, -5.0f)->flags2 = kActor2Destroyed;
    const std::set<int32_t> pair = Rolls(30, 1);
    EXPECT_EQ(pair, (std::set<int32_t>{-1, 51}));

    Grunt(0.0f, -50.0f);
    const std::set<int32_t> crowd = Rolls(30, 1);
    EXPECT_TRUE(crowd.count(55) == 1 && crowd.count(54) == 1) << "three grunts allow the rarer kinds";
}

TEST_F(PlayerFinisher, ABlockedKindUsesTheKillsUpAndTheRollMovesOn)
{
    for (int32_t i = 0; i < 3; ++i)
        Grunt(10.0f * float(i), 10.0f);
    player.bonusKindBlocked[1] = player.bonusKindBlocked[2] = player.bonusKindBlocked[3] = 1;
    // At 95 kills kind 4 is always drawn: its block leaves the rest to a fresh count of 0.
    EXPECT_EQ(Rolls(95, 1), (std::set<int32_t>{-1, 51}));
    for (int32_t seed = 1; seed <= 50; ++seed) {
        CrtSrand(uint32_t(seed));
        player.killTotal = 95;
        player.RollKillBonus(1);
        EXPECT_EQ(player.killTotal, 0) << seed;
    }
    CrtSrand(1);
}

TEST_F(PlayerFinisher, KillsCountOnlyInACrowdAndBelowTheThreshold)
{
    Grunt(10.0f, 0.0f);
    player.killTotal = 4;
    EXPECT_EQ(Rolls(4, 3), (std::set<int32_t>{-1}));
    EXPECT_EQ(player.killTotal, 4) << "a lone grunt adds nothing";

    // The hardest level below 0.7 gauge needs at least 8.
    Grunt(-10.0f, 0.0f);
    ProgressOptions::SetGameLevel(2);
    player.gauge = 0.5f;
    EXPECT_EQ(Rolls(4, 3), (std::set<int32_t>{-1}));
    EXPECT_EQ(player.killTotal, 7);
}

TEST_F(PlayerFinisher, NoRollWhileABonusRunsOrTheGameHoldsDamage)
{
    Grunt(10.0f, 0.0f);
    Grunt(-10.0f, 0.0f);
    Grunt(0.0f, 10.0f);
    struct Case {
        const char* name;
        int32_t count;
        bool bonusMode, deathBlocked, damageOff, spinning;
        uint32_t activeKinds;
    };
    for (const Case& c : {Case{"no kills", 0, false, false, false, false, 0},
                          Case{"bonus mode", 1, true, false, false, false, 0},
                          Case{"no-death marker", 1, false, true, false, false, 0},
                          Case{"no damage", 1, false, false, true, false, 0},
                          Case{"reel spinning", 1, false, false, false, true, 0},
                          Case{"kind 3 running", 1, false, false, false, false, 1u << 3}}) {
        player.bonusModeTimer = c.bonusMode ? 100 : 0;
        world.deathBlocked = c.deathBlocked;
        world.damageOff = c.damageOff;
        interface.reelSpinning = c.spinning;
        interface.bonusFlags = c.activeKinds;
        player.killTotal = 90;
        trace.calls.clear();
        EXPECT_FALSE(player.RollKillBonus(c.count)) << c.name;
        EXPECT_EQ(player.killTotal, 90) << c.name;
        EXPECT_TRUE(trace.calls.empty()) << c.name << ": the reel is not even told the count";
    }
}

} // namespace
