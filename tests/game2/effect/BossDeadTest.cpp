// The boss defeat display: its images by kind and language, what it takes off the picture and gives back,
// the one achievement it unlocks (none in death-match), its timeline and the cut-scene's pause and resume.
#include <gtest/gtest.h>

#include "engine/app/StoreClient.h"
#include "game2/effect/BossDead.h"
#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/FilmFilter.h"
#include "game2/system/flow/YbGameTask.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoObject.h"
#include "game2/ui/hud/DeadString.h"
#include "support/FakeStoreStats.h"
#include "support/TempFolder.h"
#include "support/game2/FakeDemoHost.h"

namespace {

// The same id is given to the store's start and to the fake's answer, so that the client sees its
// own game answered.
constexpr StoreProduct kBossDeadProduct = {0x00B055DE, nullptr, 0, nullptr, 0};

// Each test starts with a store client that talks to a fake, with every boss achievement still
// locked. The fake is a member, so it is still there when TearDown shuts the client down. The film
// filter's switch is shared by the whole program and is put back afterwards.
class BossDeadTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        ASSERT_TRUE(StoreAPI_Init(&kBossDeadProduct, folder.WinPath().c_str()));
        store.answerGameId = kBossDeadProduct.appId;
        for (int32_t kind = BossDead::kFirstKind; kind <= BossDead::kLastBossKind; ++kind)
            store.achievements.push_back({BossDead::AchievementKey(kind), false});
        // Only the statistics interface is replaced by the fake; the rest of the context is kept
        // as the store's start set it up.
        StoreContext context = StoreAPI_Context();
        context.userStats = &store;
        ASSERT_NE(StoreClient::Create(context, "KVZ2"), nullptr);
        StoreClient::RunCallbacks();
        savedFilter = FilmFilter::Enabled();
    }
    void TearDown() override
    {
        // Deleting an object takes it off the list, so the first one is fetched anew each time
        // until none is left. The tests can therefore create objects without deleting them.
        while (DemoObject* object = DemoObject::First())
            delete object;
        StoreClient::Shutdown();
        FilmFilter::SetEnabled(savedFilter);
        EffectDrawFixture::TearDown();
    }

    TempFolder folder;
    FakeStoreStats store;
    bool savedFilter = false;
};

// These lookups need neither a store nor a display, so the test runs without the fixture.
TEST(BossDeadImages, StampAndPlateImagesFollowTheKindAndTheLanguage)
{
    struct Case {
        int32_t kind, language;
        const char* stamp;
    };
    // Kinds 6 and 12 have a stamp of their own in languages 3 and 4, while kind 6 uses the common
    // one in language 2. Kind 4 has a stamp without a language in its name, and language 9, which
    // has no images, falls back to "EN".
    const Case cases[] = {
        {4, 3, "2x_K.O.BIN"},         {6, 3, "2x_Dead_fimale_FR.BIN"},   {12, 4, "2x_Dead_fimale_SP.BIN"},
        {6, 2, "2x_Dead_GE.BIN"},     {1, 0, "2x_Dead_EN.BIN"},          {14, 1, "2x_Dead_EN.BIN"},
        {11, 5, "2x_Disintegrated_IT.BIN"}, {11, 9, "2x_Disintegrated_EN.BIN"}, {16, 7, "2x_Dead_CT.BIN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BossDead::StampImage(c.kind, c.language), c.stamp) << c.kind << " " << c.language;
    // Only the plate of kind 15 is shown to differ by the second argument.
    EXPECT_EQ(BossDead::NamePlateImage(15, 1), "2x_JBJ_name.BIN");
    EXPECT_EQ(BossDead::NamePlateImage(15, 0), "2x_JBJ_name_EU.BIN");
    EXPECT_EQ(BossDead::NamePlateImage(3, 0), "2x_AMA_name.BIN");
    EXPECT_EQ(BossDead::NamePlateImage(16, 1), "");
    EXPECT_STREQ(BossDead::BossCode(9), "DS") << "the twins share two letters";
    EXPECT_STREQ(BossDead::BossCode(16), "");
}

TEST_F(BossDeadTest, ADefeatLeavesTheBossAloneUnlocksOnceAndGivesEverythingBackAsItFoundIt)
{
    auto* boss = new DemoObject("SKE10", kDemoModel);
    auto* hero = new DemoObject("KEL10", kDemoModel);
    auto* effects = new DemoObject("FX", kDemoEffect);
    // The name equals the boss code exactly, where "SKE10" only begins with it. The two are
    // treated differently when the display ends.
    auto* exact = new DemoObject("SKE", kDemoSound);
    FilmFilter::SetEnabled(false);

    BossDead* display = BossDead::Create(1, nullptr);
    EXPECT_EQ(boss->visible, 1);
    EXPECT_EQ(hero->visible, 0) << "not of the boss";
    EXPECT_EQ(effects->visible, 1) << "effect objects stay";
    EXPECT_EQ(exact->visible, 1);
    EXPECT_FALSE(FilmFilter::Enabled());
    ASSERT_NE(display->overlay, nullptr);
    EXPECT_EQ(display->overlay->classIndex, DeadString::kRegistryEntry);
    EXPECT_EQ(store.setAchievementCalls, std::vector<std::string>{"ACH_BOSS_SKE"});

    // The first display is still alive, so this also shows that two defeats of one kind can
    // overlap.
    BossDead::Create(1, nullptr)->Kill();
    EXPECT_EQ(store.setAchievementCalls.size(), 1u) << "an unlocked achievement is not sent again";

    // It is hidden by hand after the display has begun. The display gives back visibility by name
    // and not from a saved state, so this object stays hidden.
    exact->visible = 0;
    display->Kill();
    EXPECT_EQ(hero->visible, 1);
    EXPECT_EQ(exact->visible, 0) << "only names that differ from the code are shown again";
    EXPECT_FALSE(FilmFilter::Enabled()) << "the filter stays off as the defeat found it";

    FilmFilter::SetEnabled(true);
    // Kind 16 has an empty boss code, so there is no name to compare the objects with and no
    // achievement to look up.
    BossDead::Create(16, nullptr)->Kill();
    EXPECT_TRUE(FilmFilter::Enabled()) << "and on when it was on";
    EXPECT_EQ(hero->visible, 1) << "the kind without a boss hides nothing";
    EXPECT_EQ(store.setAchievementCalls.size(), 1u) << "nor unlocks anything";
}

TEST_F(BossDeadTest, DeathMatchDefeatsUnlockNothing)
{
    auto* main = static_cast<YbGameTask*>(CreateYbGameTask());
    main->deathMatchMode = 1;
    BossDead::Create(2, nullptr)->Kill();
    EXPECT_TRUE(store.setAchievementCalls.empty());
    main->deathMatchMode = 0;
    // The direct call outside death-match sends the achievement, so the mode alone held it back
    // above and not a missing or unlocked entry.
    BossDead::UnlockAchievement(2);
    EXPECT_EQ(store.setAchievementCalls, std::vector<std::string>{"ACH_BOSS_GYN"});
    // The pointer is cleared before the task is killed, so later tests do not find a main task
    // that is gone.
    MainTask::current = nullptr;
    main->Kill();
}

TEST_F(BossDeadTest, TheNameWipesInTheStampTurnsThreeTimesInFortyFramesAndTheCutSceneGoesOnAtFrameFourHundredEighty)
{
    FakeDemoHost host;
    Demo::SetServices(&host, {});
    auto* demo = new Demo();
    // The cut-scene has to be playing when the display is created, as that is what the display
    // puts on hold.
    demo->context->state = kDemoPlaying;
    BossDead* display = BossDead::Create(4, nullptr);
    EXPECT_EQ(demo->State(), kDemoHolding);

    int32_t frames = 0;
    // The argument is the total number of frames since the start, not a number to add: run(120)
    // after run(90) makes 30 updates.
    const auto run = [&](int32_t until) {
        for (; frames < until; ++frames)
            display->Update();
    };
    run(90);
    EXPECT_EQ(display->nameShown, 1) << "from 90 frames";
    // Frame 90 already counts as the first of 30 steps, so the name is complete just before the
    // stamp begins at frame 120.
    EXPECT_EQ(display->nameProgress, 1.0f / 30.0f);
    EXPECT_EQ(display->stampShown, 0);
    EXPECT_EQ(demo->volumeOverride, 0.0f) << "the cut-scene is silent meanwhile";
    run(120);
    EXPECT_EQ(display->nameProgress, 1.0f);
    EXPECT_EQ(display->stampShown, 1);
    run(158);
    // Frame 158 is the 39th of the stamp: 39 * 3 / 40 = 2.925, so two turns are complete.
    EXPECT_EQ(display->stampTurns, 2);
    run(159); // forty frames of the stamp
    // The progress is a sum of 40 float steps and may miss 1 by a rounding error.
    EXPECT_NEAR(display->stampProgress, 1.0f, 1e-5f);
    EXPECT_EQ(display->stampTurns, 3) << "three turns by the time it is full size";
    EXPECT_EQ(display->stampAngle, 0.0f) << "then it rests";
    run(479);
    EXPECT_EQ(demo->State(), kDemoHolding);
    // The counter grows by 100 a frame: 479 frames give 47900, and the 480th gives 48000, the
    // first value past 47999.
    run(480);
    EXPECT_EQ(demo->State(), kDemoPlaying) << "resumed once the counter is past 47999";

    display->Kill();
    // The sound override is taken back when the display is killed.
    EXPECT_EQ(demo->volumeOverride, -1.0f);
    demo->Kill();
    // The host is a local of this test, so the services must let go of it before it goes out of
    // scope.
    Demo::SetServices(nullptr, {});
}

} // namespace
