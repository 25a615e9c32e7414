// The soap-bubble mine: growth to its random size and the burst by age on the effect clock (longer in slow
// motion), the end of a burst bubble only on a stage, the owner's hit with its own sound in place of the
// pop, and a single burst for a bubble that stays in contact with the stage.
#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "ProjectileFixture.h"
#include "game2/chrfx/SoapBubble.h"

namespace {

const char* const kBubbleImageNames[] = {"Landmines-Bubble01.BIN", "bubble-light01.BIN", "bubble-spray01.BIN",
                                         "bubble-star01.BIN", "bubble-impact01.BIN"};

// A seed of the game generator whose second draw from now gives the bubble's size draw (0 to 80) index.
uint32_t BubbleSeedForSize(uint32_t index)
{
    for (uint32_t seed = 0;; ++seed) {
        const uint32_t x1 = seed * 1566083941u + 2531011u;
        const uint32_t x2 = x1 * 1566083941u + 2531011u;
        if (((x2 >> 16) * 81u) >> 16 == index)
            return seed;
    }
}

class SoapBubbles : public ProjectileFixture {
protected:
    // A stage whose effect table holds the bubble's images, and whose collision is the given spheres.
    static std::unique_ptr<ProjectileStage> BubbleStage(const std::vector<GclfWriter::Node>& spheres)
    {
        std::vector<ProjectileStage::Item> items;
        for (const char* name : kBubbleImageNames) {
            Gct0Writer image;
            image.width = 4;
            image.height = 4;
            items.push_back({name, image.Build()});
        }
        return std::make_unique<ProjectileStage>(std::vector<ProjectileStage::Table>{{"EFFECT", items}}, spheres);
    }
    // Updates until the bubble bursts; the update that burst it (0 when none within limit).
    static int UpdatesToBurst(SoapBubble* bubble, int limit)
    {
        for (int i = 1; i <= limit; ++i) {
            bubble->Update();
            if (bubble->burst != 0)
                return i;
        }
        return 0;
    }
};

TEST_F(SoapBubbles, ABubbleGrowsToItsRandomSizeAndBurstsByAgeOnTheEffectClock)
{
    FakeActor& player = UsePlayer({0, 0, 500});
    (void)player;
    const struct {
        uint32_t sizeIndex;
        float timeScale;
        float fullSize;
        int growUpdates;
        int burstUpdate;
    } cases[] = {{0, 1.0f, 1.0f, 6, 240}, {80, 1.0f, 5.0f, 33, 1200}, {0, 0.5f, 1.0f, 6, 480}};
    for (const auto& c : cases) {
        DaRidiziVude::gameTimeScale = c.timeScale;
        GameRandSeed = BubbleSeedForSize(c.sizeIndex);
        auto stage = BubbleStage({});
        SoapBubble* bubble = Active(SoapBubble::Create({0, 10, 0}, {4, 0, 0}));
        ASSERT_NE(bubble, nullptr);
        EXPECT_FLOAT_EQ(bubble->fullSize, c.fullSize);
        EXPECT_EQ(bubble->lifetime, uint32_t(c.fullSize * 240.0f + 0.5f));
        int grown = 0;
        for (int i = 1; i <= 40 && grown == 0; ++i) {
            bubble->Update();
            if (bubble->size >= bubble->fullSize)
                grown = i;
            else
                EXPECT_FLOAT_EQ(bubble->position.x, 0.0f) << "no drift while growing";
        }
        EXPECT_EQ(grown, c.growUpdates) << c.fullSize;
        EXPECT_FLOAT_EQ(bubble->position.x, 1.0f) << "from the update that grows it full, a quarter of the velocity";
        bubble->Update();
        EXPECT_FLOAT_EQ(bubble->position.x, 2.0f);
        EXPECT_EQ(UpdatesToBurst(bubble, 2000) + grown + 1, c.burstUpdate) << c.fullSize << " " << c.timeScale;
        const std::vector<std::string> pops = SoundCalls("play 1466");
        ASSERT_EQ(pops.size(), 1u);
        EXPECT_NE(pops[0].find(" at "), std::string::npos) << "a 3D pop at the bubble";
        EXPECT_FALSE(SoundCalls("play 1465").empty()) << "a bob sound once a turn of the bob";
        // On a stage the bubble asks for its kill once the spray has faded (60 frames of fade).
        int updates = 0;
        while (bubble->killRequest == 0 && updates < 200) {
            bubble->Update();
            ++updates;
        }
        EXPECT_EQ(bubble->killRequest, 1);
        EXPECT_GE(updates, 60) << "not before the 60-frame fade";
        bubble->Kill();
        sounds.calls.clear();
    }
}

TEST_F(SoapBubbles, WithoutAStageABurstBubbleFadesButIsNeverAskedToEnd)
{
    UseEffectImages({kBubbleImageNames[0], kBubbleImageNames[1], kBubbleImageNames[2], kBubbleImageNames[3],
                     kBubbleImageNames[4]});
    SoapBubble* bubble = Active(SoapBubble::Create({0, 0, 0}, {0, 0, 0}));
    bubble->Update();
    bubble->Draw();
    EXPECT_EQ(Begun().size(), 1u) << "only the bubble itself before a burst";
    bubble->Burst();
    Begun().clear();
    bubble->Draw();
    EXPECT_EQ(Begun().size(), 5u) << "the bubble, light, ring, stars and spray";
    for (int i = 0; i < 200; ++i)
        bubble->Update();
    EXPECT_FLOAT_EQ(bubble->spray.quads[0].GetAlpha(), 0.0f);
    EXPECT_EQ(bubble->killRequest, 0);
    EXPECT_GT(bubble->impact.quads[0].corners[2].x, 100.0f) << "the ring keeps growing by one an update";
    bubble->Kill();
}

TEST_F(SoapBubbles, TheOwnersHitPlaysTheHitSoundInsteadOfThePopAndABurstBubbleIgnoresIt)
{
    auto stage = BubbleStage({});
    SoapBubble* bubble = Active(SoapBubble::Create({0, 10, 0}, {0, 0, 0}));
    // Size 0.1: the reach is 0.04 plus the radius.
    EXPECT_EQ(bubble->HitTestSphere(1.0f, {0, 11.05f, 0}), 0);
    EXPECT_TRUE(sounds.calls.empty());
    EXPECT_EQ(bubble->HitTestSphere(1.0f, {0, 11.03f, 0}), 1);
    EXPECT_EQ(bubble->playerHit, 1);
    EXPECT_EQ(bubble->burst, 1);
    EXPECT_EQ(SoundCalls("play 1467").size(), 1u);
    EXPECT_TRUE(SoundCalls("play 1466").empty()) << "no pop for a player hit";
    EXPECT_EQ(bubble->HitTestSphere(5.0f, {0, 10, 0}), 0) << "burst already";
    EXPECT_EQ(SoundCalls("play 1467").size(), 1u);
    bubble->Kill();
}

TEST_F(SoapBubbles, ABubbleThatStaysInContactWithTheStageBurstsOnce)
{
    auto stage = BubbleStage({ScriptedStage::Sphere("WALL", {0, 10, 0}, 5.0f)});
    SoapBubble* bubble = Active(SoapBubble::Create({0, 10, 0}, {0, 0, 0}));
    EXPECT_EQ(UpdatesToBurst(bubble, 3), 1) << "inside the stage's sphere from the first update";
    const float ring = bubble->impact.quads[0].corners[2].x;
    for (int i = 0; i < 5; ++i)
        bubble->Update();
    EXPECT_EQ(SoundCalls("play 1466").size(), 1u) << "one pop, not one per update in contact";
    EXPECT_FLOAT_EQ(bubble->impact.quads[0].corners[2].x, ring + 5.0f) << "the ring is not restarted";
    bubble->Kill();
}

} // namespace
