// The monochrome filter: its fade in and out around the settle draws, the state it reports, the overlay's
// alpha, the colour redraw of queued effects and models (also on a skipped overlay), the bounded lists and
// the registry loader pair.
#include <gtest/gtest.h>

#include <vector>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Monokuro.h"

namespace {

// A task that counts the draws it gets.
class MonokuroProbeTask final : public Task {
public:
    MonokuroProbeTask() : Task(Monokuro::kClassIndex) {}
    void Draw() override { ++draws; }
    int32_t draws = 0;
};

class MonokuroTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        Monokuro::ForgetAll();
    }
    void TearDown() override
    {
        for (Task* t : made)
            t->Kill();
        Monokuro::ForgetAll();
        EffectDrawFixture::TearDown();
    }

    Monokuro* MakeFilter()
    {
        Monokuro* filter = Monokuro::Create();
        if (filter != nullptr)
            made.push_back(filter);
        return filter;
    }
    MonokuroProbeTask* MakeProbe()
    {
        auto* probe = new MonokuroProbeTask();
        probe->drawEnabled = 1;
        made.push_back(probe);
        return probe;
    }
    // The 2D quads the overlay drew since the last clear.
    static std::vector<GcBegun> Overlays()
    {
        std::vector<GcBegun> out;
        for (const GcBegun& b : Begun())
            if (b.format == 0)
                out.push_back(b);
        return out;
    }

    std::vector<Task*> made;
};

TEST_F(MonokuroTest, TheLevelRisesAfterTwoSettleDrawsReachesOneOnThe121stUpdateAndFallsBackTheSameWay)
{
    Monokuro* filter = MakeFilter();
    ASSERT_NE(filter, nullptr);
    filter->SetActive(1);
    // The target is made on the first update; the two draws after it skip, and the level waits for them.
    filter->Update();
    ASSERT_EQ(filter->captured, 1);
    EXPECT_EQ(filter->GetState(), 1);
    // The first settle draw, then an update that still waits; the second settle draw lets the next rise.
    filter->Draw();
    filter->Update();
    EXPECT_EQ(filter->level, 0.0f);
    filter->Draw();
    int updates = 0;
    while (filter->level < 1.0f && updates < 200) {
        filter->Update();
        filter->Draw();
        ++updates;
        EXPECT_EQ(filter->GetState(), filter->level == 1.0f ? 2 : 1);
    }
    // The update before the last leaves the level a hair below 1; the clamp then makes it exact.
    EXPECT_EQ(updates, 121);

    filter->SetActive(0);
    int falls = 0;
    while (filter->level > 0.0f && falls < 200) {
        filter->Update();
        ++falls;
        EXPECT_EQ(filter->GetState(), 3);
    }
    EXPECT_EQ(falls, 121);
    EXPECT_EQ(filter->releaseDelay, 2);
    // The capture is released at the first update after two further draws, and only then.
    filter->Update();
    filter->Draw();
    filter->Update();
    EXPECT_EQ(filter->captured, 1);
    filter->Draw();
    filter->Update();
    EXPECT_EQ(filter->captured, 0);
    EXPECT_EQ(filter->GetState(), 0);
    EXPECT_FALSE(Monokuro::IsFilterActive());
    EXPECT_TRUE(Monokuro::IsAny());
}

TEST_F(MonokuroTest, StateReadsTheOnValueTheCaptureAndWhetherTheLevelIsExactlyOne)
{
    Monokuro* filter = MakeFilter();
    const struct {
        uint8_t on;
        uint8_t captured;
        float level;
        int32_t state;
    } cases[] = {{0, 0, 0.0f, 0}, {0, 1, 0.5f, 3}, {0, 1, 0.0f, 3}, {1, 0, 0.0f, 1}, {1, 1, 0.9999999f, 1},
                 {1, 1, 1.0f, 2},  {2, 1, 1.0f, 0},  {7, 0, 0.0f, 0}};
    for (const auto& c : cases) {
        filter->on = c.on;
        filter->captured = c.captured;
        filter->level = c.level;
        EXPECT_EQ(filter->GetState(), c.state) << int(c.on) << " " << int(c.captured) << " " << c.level;
    }
    filter->captured = 0;
}

TEST_F(MonokuroTest, TheOverlayDrawsTheCaptureAtTheLevelsAlphaOnlyOnDrawsThatDoNotSettle)
{
    Monokuro* filter = MakeFilter();
    filter->SetActive(1);
    filter->Update();
    filter->level = 0.5f;
    Begun().clear();
    filter->Draw(); // a settle draw
    EXPECT_TRUE(Overlays().empty());
    filter->fadeInDelay = 0;
    filter->Draw();
    const std::vector<GcBegun> drawn = Overlays();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(VertexOf(drawn[0], 0, true).colour, 0xFFFFFF7Fu);
    // A level too small for one step of alpha draws nothing.
    filter->level = 0.003f;
    Begun().clear();
    filter->Draw();
    EXPECT_TRUE(Overlays().empty());
}

TEST_F(MonokuroTest, QueuedEffectsAndModelsAreDrawnByTheFilterEvenOnASkippedOverlayAndThenDrainAway)
{
    Monokuro* filter = MakeFilter();
    filter->SetActive(1);
    filter->Update();
    ASSERT_GT(filter->fadeInDelay, 0);
    MonokuroProbeTask* probe = MakeProbe();
    EXPECT_TRUE(Monokuro::QueueEffect(probe));
    EXPECT_TRUE(Monokuro::QueueEffect(probe)); // already there: not added twice
    EXPECT_EQ(Monokuro::QueuedEffects(), 1);
    EXPECT_EQ(probe->drawEnabled, 0);
    filter->Draw();
    EXPECT_EQ(probe->draws, 1);
    EXPECT_EQ(probe->drawEnabled, 1);
    EXPECT_EQ(Monokuro::QueuedEffects(), 0);
    // Nothing queued anew: nothing drawn again.
    filter->Draw();
    EXPECT_EQ(probe->draws, 1);
}

TEST_F(MonokuroTest, FullListsRefuseNewcomersWhichKeepTheirOwnDrawingAndRemovalKeepsOrder)
{
    for (int32_t i = 0; i < Monokuro::kMostFilters; ++i)
        ASSERT_NE(MakeFilter(), nullptr) << i;
    EXPECT_EQ(MakeFilter(), nullptr);
    EXPECT_EQ(Monokuro::Filters(), Monokuro::kMostFilters);
    made.back()->Kill();
    made.pop_back();
    EXPECT_NE(MakeFilter(), nullptr) << "a killed filter leaves room";

    std::vector<MonokuroProbeTask*> probes;
    for (int32_t i = 0; i <= Monokuro::kMostQueued; ++i)
        probes.push_back(MakeProbe());
    for (int32_t i = 0; i < Monokuro::kMostQueued; ++i)
        ASSERT_TRUE(Monokuro::QueueEffect(probes[size_t(i)]));
    MonokuroProbeTask* late = probes.back();
    EXPECT_FALSE(Monokuro::QueueEffect(late));
    EXPECT_EQ(late->drawEnabled, 1);
    Monokuro::UnqueueEffect(probes[1]);
    EXPECT_EQ(Monokuro::QueuedEffects(), Monokuro::kMostQueued - 1);
    EXPECT_TRUE(Monokuro::IsEffectQueued(probes[0]));
    EXPECT_FALSE(Monokuro::IsEffectQueued(probes[1]));
    EXPECT_TRUE(Monokuro::QueueEffect(late));
    for (MonokuroProbeTask* p : probes)
        p->drawEnabled = 1;

    for (uintptr_t i = 1; i <= uintptr_t(Monokuro::kMostQueued); ++i)
        ASSERT_TRUE(Monokuro::QueueModel(reinterpret_cast<Model*>(i * 16)));
    EXPECT_FALSE(Monokuro::QueueModel(reinterpret_cast<Model*>(uintptr_t(0x100000))));
    EXPECT_TRUE(Monokuro::QueueModel(reinterpret_cast<Model*>(uintptr_t(16)))) << "already queued";
    Monokuro::UnqueueModel(reinterpret_cast<Model*>(uintptr_t(32)));
    EXPECT_EQ(Monokuro::QueuedModels(), Monokuro::kMostQueued - 1);
    Monokuro::ForgetAll();
}

TEST_F(MonokuroTest, TheLoaderStepsTwiceThenStaysLoadedAndRefusesAnotherRequest)
{
    EXPECT_FALSE(Monokuro::LoadPoll()) << "nothing requested";
    MonokuroProbeTask* probe = MakeProbe();
    Monokuro::QueueEffect(probe);
    EXPECT_TRUE(Monokuro::LoadRequest());
    EXPECT_EQ(Monokuro::QueuedEffects(), 0) << "the request empties the lists";
    EXPECT_FALSE(Monokuro::LoadRequest()) << "a load runs";
    EXPECT_FALSE(Monokuro::LoadPoll());
    EXPECT_TRUE(Monokuro::LoadPoll());
    EXPECT_TRUE(Monokuro::LoadPoll());
    EXPECT_FALSE(Monokuro::LoadRequest()) << "loaded";
}

} // namespace
