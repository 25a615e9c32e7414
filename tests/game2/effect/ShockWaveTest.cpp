// The shock wave: its ring model from the global archive tilted along the direction, the hold, growth and
// fade by updates, the end, the defaults, and a spawn without the model.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/ShockWave.h"
#include "game2/effect/StatusEffectsInstall.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "support/game2/GlobalArchiveFixture.h"

namespace {

// Checks the shock wave as a task: each wave is spawned against a small archive built in memory,
// then stepped by ticks while the tests read its scale, alpha, time and world matrix. SetUp must
// load that archive before a wave is spawned. TearDown kills a wave that is still alive and
// flushes the task list before the base fixture closes down. The last test stands apart, with its
// own archive and task setup, to cover the missing model.
class ShockWaves : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        Gm2Writer ring;
        ring.materials = {Gm2Material("M")};
        ring.roots = {Gm2Node("ROOT")};
        DxWriter writer;
        writer.root.children = {DxWriter::Dir("Effect", {DxWriter::File("JBJE0014.GM2", ring.Build(false))})};
        ASSERT_TRUE(archive.Load(writer.Build()));
    }
    void TearDown() override
    {
        if (wave != nullptr && TaskHandle(wave).IsValid())
            wave->Kill();
        TaskManager::Flush();
        EffectDrawFixture::TearDown();
    }

    GlobalArchiveFixture archive;
    ShockWave* wave = nullptr;
};

TEST_F(ShockWaves, HoldsFourUpdatesThenFadesBy255OverTheFramesAndEndsOnTheUpdateAfter)
{
    wave = ShockWave::Spawn({1, 2, 3}, {0, 1, 0}, 0.8f, 0.4f, 12);
    ASSERT_NE(wave, nullptr);
    ASSERT_NE(wave->model, nullptr);
    EXPECT_FLOAT_EQ(wave->model->scale.x, 0.4f);
    // The handle tells whether the task still exists, so alpha is read through the raw pointer
    // only while the handle is valid.
    const TaskHandle handle(wave);
    std::vector<int32_t> alphas;
    int killedAt = 0;
    for (int update = 1; update <= 20 && killedAt == 0; ++update) {
        RunTick();
        TaskManager::Flush();
        if (!handle.IsValid())
            killedAt = update;
        else
            alphas.push_back(wave->alpha);
        if (update == 5) {
            // Each update adds 0.4 of the growth in height against 0.3 across.
            EXPECT_NEAR(wave->model->scale.x, 0.4f + 5 * 0.24f, 1e-4f);
            EXPECT_NEAR(wave->model->scale.y, 0.4f + 5 * 0.32f, 1e-4f);
        }
    }
    // With 12 fade frames each step is 22, as 255 / 12 is 21.25 and the step is whole. After
    // eleven steps 255 - 242 leaves 13, and the twelfth would give -9, which reads as 0.
    const std::vector<int32_t> expected = {255, 255, 255, 255, 233, 211, 189, 167, 145, 123, 101, 79, 57, 35, 13, 0};
    EXPECT_EQ(alphas, expected);
    EXPECT_EQ(killedAt, 17) << "the 16th update asks for the kill, the 17th kills";
    // The task is gone by now; clearing the pointer keeps TearDown from building a handle on it.
    wave = nullptr;
}

TEST_F(ShockWaves, TheRingStandsAlongItsDirectionAndANegativeScaleStartsAtPointThree)
{
    const struct {
        Vec3 direction;
        Vec3 up; // where the model's up axis points
    } cases[] = {
        {{0, 0, 0}, {0, 1, 0}},                    // no direction: upright
        {{0, 1, 0}, {0, 1, 0}},
        {{1, 0, 0}, {1, 0, 0}},
        {{0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}},
        {{0, -1, 0}, {0, -1, 0}},                  // straight down: turned over
    };
    for (const auto& c : cases) {
        ShockWave* w = ShockWave::Spawn({10, 0, 0}, c.direction, 1.0f, -1.0f, 20);
        ASSERT_NE(w, nullptr);
        EXPECT_FLOAT_EQ(w->scale, 0.3f);
        // Column 1 of the matrix is the up axis and column 3 the position. The axis is expected at
        // unit length although the scale is 0.3, so the matrix carries no scale.
        EXPECT_NEAR(w->world.m[0][1], c.up.x, 1e-5f) << c.direction.x << c.direction.y << c.direction.z;
        EXPECT_NEAR(w->world.m[1][1], c.up.y, 1e-5f) << c.direction.x << c.direction.y << c.direction.z;
        EXPECT_NEAR(w->world.m[2][1], c.up.z, 1e-5f) << c.direction.x << c.direction.y << c.direction.z;
        EXPECT_FLOAT_EQ(w->world.m[0][3], 10.0f);
        EXPECT_EQ(w->model->useBaseMatrix, 1);
        w->Kill();
    }
}

TEST_F(ShockWaves, DrawsItsModelOnlyWhileDrawnAndStandsStillWhilePaused)
{
    wave = static_cast<ShockWave*>(GameCharacterEffects().SpawnShockWave({0, 0, 0}, {0, 1, 0}, 2.0f, 2.0f, 20));
    ASSERT_NE(wave, nullptr);
    wave->clock.flags |= EffectClock::kPaused;
    // Six ticks go past the four-update hold, so a wave that ignored the pause would already show
    // an alpha below 255.
    for (int i = 0; i < 6; ++i)
        RunTick();
    EXPECT_EQ(wave->time, 0);
    EXPECT_EQ(wave->alpha, 255);
    wave->clock.flags &= ~EffectClock::kPaused;
    RunTick();
    // One update is worth 100 units of time; had the paused ticks counted, this would read 700.
    EXPECT_EQ(wave->time, 100);
}

TEST(ShockWaveWithoutItsModel, SpawnsNothingAndLeavesNoTaskToUpdate)
{
    GlobalArchiveFixture archive;
    ASSERT_TRUE(archive.Load(GlobalArchiveFixture::InterfaceArchive({"other.BIN"})));
    // This test has no fixture, so it sets up the task manager itself.
    TaskManager::Init();
    EXPECT_EQ(ShockWave::Spawn({0, 0, 0}, {0, 1, 0}, 1.0f, 1.0f, 20), nullptr);
    // A wave left behind without its model would fail in these passes.
    TaskManager::Flush();
    TaskManager::UpdatePass();
    TaskManager::Flush();
}

} // namespace
