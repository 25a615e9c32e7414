// The film noise: its fade in to 204 and out to the end, the veil's alpha from the tint, the specks and
// scratches paced by the clock's frame mark, the scroll, the aspect correction given back after the draw,
// and its indifference to a held world.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/FilmNoise.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/geom/SinTable.h"

namespace {

// Saves the random seed and kills a noise the test left running. A test whose noise has already
// been freed sets the pointer to null so that TearDown passes over it.
class FilmNoiseTest : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        BuildSinTable();
        savedSeed = GameRandSeed;
    }
    void TearDown() override
    {
        if (noise != nullptr && TaskHandle(noise).IsValid())
            noise->Kill();
        GameRandSeed = savedSeed;
        EffectDrawFixture::TearDown();
    }

    FilmNoise* Make(uint8_t tintAlpha)
    {
        const uint8_t tint[4] = {30, 40, 50, tintAlpha};
        noise = FilmNoise::Create(tint);
        return noise;
    }
    // The veil: the last primitive of a draw.
    GcVertex DrawnVeil()
    {
        // Cleared first so that the last recorded primitive belongs to this draw. If nothing was
        // drawn the caller gets a zeroed vertex, which fails its checks instead of reading an
        // empty list.
        Begun().clear();
        noise->Draw();
        return Begun().empty() ? GcVertex{} : VertexOf(Begun().back(), 2, false);
    }

    uint32_t savedSeed = 0;
    FilmNoise* noise = nullptr;
};

TEST_F(FilmNoiseTest, ItFadesInByTenToTheClampedFullAlphaOnThe21stUpdateAndItsVeilTakesTheTintsShare)
{
    Make(40);
    EXPECT_EQ(noise->shakeSlot, -1) << "no shake motions loaded: no slot";
    std::vector<int32_t> alphas;
    // 20 updates of 10 reach 200; the 21st would make 210 and is cut to 204, and that same update
    // moves the state on to holding.
    for (int i = 0; i < 21; ++i) {
        noise->Update();
        alphas.push_back(noise->fadeAlpha);
        if (i < 20) {
            EXPECT_EQ(noise->fadeState, FilmNoise::kFadingIn) << i;
        }
    }
    EXPECT_EQ(alphas.front(), 10);
    EXPECT_EQ(alphas[19], 200);
    EXPECT_EQ(alphas.back(), 204);
    EXPECT_EQ(noise->fadeState, FilmNoise::kHolding);
    const GcVertex veil = DrawnVeil();
    // The bytes are red, green, blue and alpha: 30, 40 and 50 are 1E, 28 and 32, and the alpha of
    // 32 is 20. Only the alpha follows the fade; the colour stays the tint's own.
    EXPECT_EQ(veil.colour, 0x1E283220u) << "tint alpha 40 x 204 / 255 = 32";
    EXPECT_EQ(veil.x, 640.0f);
    EXPECT_EQ(veil.y, 480.0f);
}

TEST_F(FilmNoiseTest, AfterStopItFadesOutAndTheUpdateBelowZeroAsksForTheEnd)
{
    Make(55);
    // Brings the noise to its full 204 first, so that the fade out is counted from a known height.
    for (int i = 0; i < 21; ++i)
        noise->Update();
    noise->Stop();
    int32_t updates = 0;
    // The limit of 100 keeps a noise that never asks for its end from hanging the test. After 20
    // steps 4 is left; the 21st gives -6, which is stored as 0 and raises the request.
    while (noise->killRequest == 0 && updates < 100) {
        noise->Update();
        ++updates;
    }
    EXPECT_EQ(updates, 21) << "204 down by 10: below 0 on the 21st";
    EXPECT_EQ(noise->fadeAlpha, 0);
    const TaskHandle handle(noise);
    noise->Update();
    EXPECT_FALSE(handle.IsValid()) << "killed while still pending: freed at once";
    noise = nullptr;
}

TEST_F(FilmNoiseTest, SpecksChangeOnMarkedEvenFramesScratchesStartEverySixthAndTheScrollComesRound)
{
    Make(0);
    // Fixes the seed so that the specks and scratches come out the same in each run.
    GameRandSeed = 99;
    int32_t speckChanges = 0, scratchStarts = 0;
    float angle = noise->specks[0].angle;
    for (int tick = 1; tick <= 40; ++tick) {
        // A speck change counts only if the update drew random numbers and the first speck's angle
        // moved. A redraw that lands on the same angle goes unseen, hence a range below 20 rather
        // than an exact count.
        const uint32_t seed = GameRandSeed;
        noise->Update();
        if (GameRandSeed != seed && noise->specks[0].angle != angle)
            ++speckChanges;
        angle = noise->specks[0].angle;
        for (const FilmNoiseScratch& s : noise->scratches) {
            if (s.active == 0)
                continue;
            EXPECT_GE(s.offset, 0.0f) << "it drifts to the right only";
            EXPECT_LE(s.phase, 2.24f + 0.0001f);
            EXPECT_LE(s.age, FilmNoise::kScratchLife);
            // A scratch has age 1 only in the update that starts it, so each is counted once
            // however long it lives.
            scratchStarts += s.age == 1 ? 1 : 0;
        }
    }
    // The frame mark falls on every second tick at normal speed: whole frames 2, 4, ... 40.
    EXPECT_GE(speckChanges, 18);
    EXPECT_LE(speckChanges, 20);
    EXPECT_EQ(scratchStarts, 6) << "whole frames 6, 12, ... 36";
    EXPECT_NEAR(noise->scroll, 0.0f, 0.0001f) << "40 steps of 0.025 make one turn";
}

TEST_F(FilmNoiseTest, TheDrawGivesTheAspectCorrectionBackAsItFoundIt)
{
    Make(40);
    // Both values are tried because a draw that simply left a constant behind would pass with one
    // of them.
    for (const uint8_t before : {uint8_t(0), uint8_t(1)}) {
        GcRender.aspectCorrection = before;
        noise->Draw();
        EXPECT_EQ(GcRender.aspectCorrection, before);
    }
    // Leaves the shared render state at 0 for the tests that follow.
    GcRender.aspectCorrection = 0;
}

// This fixture needs a player, so it builds on the actor fixture and starts the task manager
// itself. Its destructor body runs before the base's, so killed tasks are flushed while the actor
// set-up still exists.
class FilmNoiseWithPlayer : public ActorManagerFixture {
protected:
    FilmNoiseWithPlayer() { TaskManager::Init(); }
    ~FilmNoiseWithPlayer() override { TaskManager::Flush(); }
};

TEST_F(FilmNoiseWithPlayer, AHeldWorldDoesNotHoldTheNoiseButTheKillRequestEndsItAtOnce)
{
    FakeActor* player = BuildPlayer();
    player->worldFrozen = true;
    // The word holds the tint with its first byte lowest: 55 x 16777216 + 30 x 65536 + 30 x 256 +
    // 30, giving 30, 30, 30 and alpha 55.
    FilmNoise* noise = FilmNoise::CreateFromWord(924720670u);
    EXPECT_EQ(noise->tint[0], 30);
    EXPECT_EQ(noise->tint[3], 55);
    noise->Update();
    // One normal step of the fade although the player's world is frozen.
    EXPECT_EQ(noise->fadeAlpha, 10);
    noise->killRequest = 1;
    const TaskHandle handle(noise);
    noise->Update();
    EXPECT_FALSE(handle.IsValid());
}

} // namespace
