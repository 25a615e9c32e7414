// The screen flash: its fade in from alpha 1, hold and fade out by frame counts of twice its arguments, the
// two early ends (no lengths at all, and a fade-in toward alpha 0), the untextured 2D quad over the whole
// wide screen, and its indifference to a held world.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/Flash.h"
#include "game2/system/actors/ActorManagerFixture.h"

namespace {

class FlashTest : public EffectDrawFixture {};

// Updates until the task is gone (the kill request is honoured by the update after it); the number of
// updates that ran, at most limit.
int32_t FlashUpdatesUntilGone(Flash* flash, int32_t limit)
{
    const TaskHandle handle(flash);
    int32_t updates = 0;
    while (handle.IsValid() && handle.task->state != kTaskDying && updates < limit) {
        flash->Update();
        ++updates;
    }
    return updates;
}

TEST_F(FlashTest, ItFadesInFromOneHoldsFadesOutAndEndsOneUpdateAfterItsAlphaReachesZero)
{
    const uint8_t white[4] = {255, 255, 255, 200};
    Flash* flash = Flash::Spawn(2, 1, white, 2);
    EXPECT_EQ(flash->flags, 0x3B);
    EXPECT_EQ(flash->fadeInFrames, 4);
    EXPECT_EQ(flash->holdFrames, 2);
    EXPECT_EQ(flash->fadeOutFrames, 4);
    EXPECT_EQ(flash->quad.GetAlpha(), 1.0f);
    EXPECT_FALSE(flash->Start(white, 1, 1, 1)) << "a running flash is not restarted";

    std::vector<float> alphas;
    for (int i = 0; i < 10; ++i) {
        flash->Update();
        alphas.push_back(flash->quad.GetAlpha());
    }
    // In over 4 frames, held for 2 (updates 5 and 6), out over 4 from the 7th.
    const std::vector<float> expected = {50.75f, 100.5f, 150.25f, 200.0f, 200.0f, 200.0f, 150.0f, 100.0f, 50.0f, 0.0f};
    EXPECT_EQ(alphas, expected);
    EXPECT_EQ(flash->killRequest, 0);
    flash->Update();
    EXPECT_EQ(flash->killRequest, 1) << "the update that sees alpha 0 asks for the end";
    const TaskHandle handle(flash);
    flash->Update();
    EXPECT_FALSE(handle.IsValid()) << "killed while still pending: freed at once";
}

TEST_F(FlashTest, AFlashWithoutLengthsEndsOnItsSecondUpdateAndOneFadingInToZeroEndsAfterItsFadeIn)
{
    struct Case {
        int32_t fadeIn, hold, fadeOut;
        uint8_t alpha;
        int32_t updates;
    };
    for (const Case c : {Case{0, 0, 0, 0, 2}, Case{3, 5, 5, 0, 8}, Case{0, 1, 0, 255, 4}}) {
        const uint8_t colour[4] = {10, 20, 30, c.alpha};
        Flash* flash = Flash::Spawn(c.fadeIn, c.hold, colour, c.fadeOut);
        EXPECT_EQ(FlashUpdatesUntilGone(flash, 100), c.updates) << c.fadeIn << " " << int(c.alpha);
    }
}

TEST_F(FlashTest, ItDrawsOneUntexturedQuadOverTheWholeWideScreenInItsColour)
{
    const uint8_t colour[4] = {255, 128, 0, 64};
    Flash* flash = Flash::Spawn(0, 5, colour, 0);
    // Active, so that its kill leaves it dying (readable) until the next flush frees it.
    TaskManager::Flush();
    Begun().clear();
    flash->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    const GcBegun& quad = Begun()[0];
    EXPECT_EQ(quad.format, 0u) << "2D";
    ASSERT_EQ(quad.count, 4u);
    const float corners[4][2] = {{0, 0}, {854, 0}, {854, 480}, {0, 480}};
    for (uint32_t i = 0; i < 4; ++i) {
        const GcVertex v = VertexOf(quad, i, false);
        EXPECT_EQ(v.x, corners[i][0]);
        EXPECT_EQ(v.y, corners[i][1]);
        EXPECT_EQ(v.colour, 0xFF800040u);
    }
    EXPECT_EQ(GcRender.blendPreset, 3);
    flash->flags &= uint8_t(~0x20);
    Begun().clear();
    flash->Draw();
    EXPECT_TRUE(Begun().empty()) << "not drawable";
    flash->Kill();
    EXPECT_EQ(flash->batch.flags & EffectPrimBatch::kSetUp, 0u);
    TaskManager::Flush();
}

class FlashWithPlayer : public ActorManagerFixture {
protected:
    FlashWithPlayer() { TaskManager::Init(); }
    ~FlashWithPlayer() override { TaskManager::Flush(); }
};

TEST_F(FlashWithPlayer, AHeldWorldDoesNotHoldTheFlash)
{
    FakeActor* player = BuildPlayer();
    player->worldFrozen = true;
    const uint8_t colour[4] = {0, 0, 0, 0};
    Flash* flash = Flash::Spawn(0, 0, colour, 0);
    EXPECT_EQ(FlashUpdatesUntilGone(flash, 100), 2);
}

} // namespace
