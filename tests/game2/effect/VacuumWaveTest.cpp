// The vacuum wave: its flight and lifetime in scaled time, the rings it sheds and their fades, the sparkles
// it gathers, its end on a collision hit, the contact test, and its release of the sphere; the wave flown
// for the player's blade through the program's character effects.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectServices.h"
#include "game2/effect/StatusEffectsInstall.h"
#include "game2/effect/VacuumWave.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "game2/system/util/GameRandom.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

class VacuumWaves : public EffectDrawFixture {
protected:
    uint32_t savedSeed = 0;
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        SetGameSoundSlots(&sounds);
        // The sparkles' offsets are drawn from the game's generator: the expectations hold for the sequence
        // from the process's first seed, whatever tests ran before in the same process.
        savedSeed = GameRandSeed;
        GameRandSeed = 0;
    }
    void TearDown() override
    {
        GameRandSeed = savedSeed;
        if (wave != nullptr && TaskHandle(wave).IsValid())
            wave->Kill();
        SetGameSoundSlots(nullptr);
        EffectDrawFixture::TearDown();
    }

    // Updates the wave once; whether the update made a task (the explosion).
    bool UpdateMade()
    {
        const uint32_t before = TaskManager::NextSerial();
        wave->Update();
        return TaskManager::NextSerial() != before;
    }

    FakeGameSoundSlots sounds;
    VacuumWave* wave = nullptr;
};

TEST_F(VacuumWaves, FliesAlongItsAngleAndExplodesOnTheTickItsWholeAgeReachesTheLifetime)
{
    wave = VacuumWave::Spawn({0, 10, 0}, 600, 1.5707964f, 4.0f);
    EXPECT_EQ(wave->flags, 0x3A);
    EXPECT_FLOAT_EQ(wave->coreQuads[0].GetAlpha(), 10.0f);
    std::vector<int> madeAt;
    for (int tick = 1; tick <= 600; ++tick)
        if (UpdateMade())
            madeAt.push_back(tick);
    EXPECT_EQ(madeAt, (std::vector<int>{600})) << "nothing else makes a task";
    EXPECT_EQ(wave->killRequest, 1);
    EXPECT_NEAR(wave->position.x, 2400.0f, 0.5f) << "4 units a tick along +x";
    EXPECT_NEAR(wave->position.z, 0.0f, 1e-3f);
    EXPECT_FLOAT_EQ(wave->coreQuads[2].rotation.z, 1800.0f) << "the third core turns 3 degrees a tick";
    const TaskHandle handle(wave);
    wave->Update();
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid()) << "killed on the next update";
    wave = nullptr;
}

TEST_F(VacuumWaves, ShedsARingEveryFourthWholeFrameWhichFadesInThenOutAndIsFreed)
{
    wave = VacuumWave::Spawn({0, 0, 0}, 600, 0.0f, 1.0f);
    const EffectQuad& first = wave->rings[0];
    std::vector<int> enabledAt;
    int fadeOutAt = 0, clearAt = 0;
    float alphaAfterClear = -1.0f;
    for (int tick = 1; tick <= 44; ++tick) {
        const float targetBefore = first.targets.a;
        wave->Update();
        if ((first.flags & EffectPrim::kEnabled) != 0 && enabledAt.empty())
            enabledAt.push_back(tick);
        if (targetBefore == 255.0f && first.targets.a == 0.0f)
            fadeOutAt = tick;
        if (first.GetAlpha() == 0.0f && clearAt == 0)
            clearAt = tick;
        if (tick == 44)
            alphaAfterClear = first.GetAlpha();
    }
    ASSERT_EQ(enabledAt.size(), 1u);
    EXPECT_EQ(enabledAt[0], 4) << "whole ages 1, 2, 3, 4: the first ring on the fourth tick";
    // Faded in over 10 frames by tick 13 (alpha exactly 255), so the fade-out starts on tick 14 and ends on
    // tick 43; tick 44 finds it clear, frees the ring and, a multiple of 4, takes it again.
    EXPECT_EQ(fadeOutAt, 14);
    EXPECT_EQ(clearAt, 43);
    EXPECT_NEAR(alphaAfterClear, 1.0f + 25.4f, 1e-3f) << "started afresh";
    for (int r = 1; r <= 9; ++r)
        EXPECT_NE(wave->rings[r * 12].flags & EffectPrim::kEnabled, 0u) << "ring " << r << " from tick " << 4 * (r + 1);
    EXPECT_EQ(wave->rings[10 * 12].flags & EffectPrim::kEnabled, 0u);
    EXPECT_FLOAT_EQ(wave->rings[12 + 5].uv[2].u, 0.5f) << "quad 5 of a ring shows the sixth twelfth";
    const float s = wave->rings[12].corners[1].z;
    EXPECT_GE(s, 1.75f - 1e-4f) << "radius of the band at angle 0";
    EXPECT_LE(s, 2.75f + 1e-4f);
    EXPECT_FLOAT_EQ(wave->rings[12].corners[1].y, 0.75f);
}

TEST_F(VacuumWaves, SparklesStartOneATickAroundTheCoreAndFlyIntoIt)
{
    wave = VacuumWave::Spawn({5, 5, 5}, 600, 0.0f, 0.0f);
    wave->Update();
    const Vec3 start = wave->sparkles[0].position;
    const Vec3 v = wave->sparkleVelocities[0];
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 0.075f, 1e-5f);
    const float along = (start.x - 5) * v.x + (start.y - 5) * v.y + (start.z - 5) * v.z;
    EXPECT_LT(along, 0.0f) << "heads for the core";
    EXPECT_GT(along, -0.075f * 3.75f * std::sqrt(3.0f) - 1e-4f);
    wave->Update();
    EXPECT_NEAR(wave->sparkles[0].corners[2].x, 0.1f * std::sqrt(1.085f), 1e-6f) << "grows 4.2 % a tick";
    for (int tick = 3; tick <= 10; ++tick)
        wave->Update();
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ((wave->sparkles[i].flags & EffectPrim::kEnabled) != 0, i < 10) << "one a tick: " << i;
    // The first sparkle reaches the core and starts again further out.
    auto distance = [&] {
        const Vec3 p = wave->sparkles[0].position;
        return std::sqrt((p.x - 5) * (p.x - 5) + (p.y - 5) * (p.y - 5) + (p.z - 5) * (p.z - 5));
    };
    bool reborn = false;
    for (int tick = 0; tick < 100 && !reborn; ++tick) {
        const float before = distance();
        wave->Update();
        reborn = distance() > before;
    }
    EXPECT_TRUE(reborn);
}

class VacuumWaveHits : public VacuumWaves {
protected:
    void SetUp() override
    {
        VacuumWaves::SetUp();
        StartGcCollWorld();
        wall.sphere = {{21, 0, 0}, 3.0f};
        wall.groupMask = 2; // a stage wall
        ASSERT_TRUE(g_GcCollWorld->tree.Insert(&wall));
    }
    void TearDown() override
    {
        g_GcCollWorld->Remove(&wall);
        VacuumWaves::TearDown();
    }

    FakeStageManager stage;
    GcCollSphere wall;
    int collisionModel = 0;
};

TEST_F(VacuumWaveHits, AHitLeavesAnExplosionAndTheEndSoundAndTheWaveEndsOnTheNextUpdate)
{
    wave = VacuumWave::Spawn({0, 0, 0}, 600, 1.5707964f, 4.0f);
    EXPECT_NE(wave->sphere.cell, nullptr) << "placed in the world at set-up";
    // Without the stage's collision model no test is made: the wave flies through.
    for (int tick = 0; tick < 4; ++tick)
        EXPECT_FALSE(UpdateMade());
    EXPECT_EQ(wave->killRequest, 0);

    // Active, so that its block stays until the next flush.
    TaskManager::Flush();
    wave->Kill();
    EXPECT_EQ(wave->sphere.cell, nullptr) << "taken out of the world when it dies";
    TaskManager::Flush();
    stage.collision = reinterpret_cast<GcCollModel*>(&collisionModel);
    wave = VacuumWave::Spawn({0, 0, 0}, 600, 1.5707964f, 4.0f);
    int hitAt = 0;
    for (int tick = 1; tick <= 6 && hitAt == 0; ++tick)
        if (UpdateMade())
            hitAt = tick;
    // The sphere (radius 5) is swept along its move, from its centre on: after the third move (x 12) the
    // sweep reaches x 21, into the wall (radius 3 at x 21).
    EXPECT_EQ(hitAt, 3);
    EXPECT_EQ(wave->killRequest, 1);
    EXPECT_EQ(sounds.calls.back().rfind("play 480 at 12,0,", 0), 0u) << sounds.calls.back();
    stage.collision = nullptr;
}

TEST_F(VacuumWaves, TheContactTestReachesFiveBeyondTheGivenRadiusAndPlaysItsSound)
{
    wave = VacuumWave::Spawn({0, 0, 0}, 600, 0.0f, 0.0f);
    EXPECT_FALSE(wave->TestContact({7.5f, 0, 0}, 2.5f)) << "exactly at the reach is outside";
    EXPECT_TRUE(wave->TestContact({7.4f, 0, 0}, 2.5f));
    ASSERT_EQ(sounds.calls.size(), 1u);
    EXPECT_EQ(sounds.calls[0].rfind("play 479", 0), 0u) << sounds.calls[0];
}

TEST_F(VacuumWaves, ThePlayersBladeWaveEndsWithItsTask)
{
    GameCharacterEffects characters;
    BladeWaveEffect* blade = characters.CreateBladeWave({0, 10, 0}, 0.0f, 4.0f, 3);
    ASSERT_NE(blade, nullptr);
    EXPECT_FLOAT_EQ(blade->Yaw(), 0.0f);
    RunTick();
    EXPECT_FLOAT_EQ(blade->Position().z, 4.0f);
    EXPECT_FALSE(blade->Ended());
    for (int tick = 0; tick < 4; ++tick) {
        RunTick();
        TaskManager::Flush();
    }
    EXPECT_TRUE(blade->Ended()) << "its lifetime of 3 ran out and the task was killed";
    blade->Release();
}

class VacuumWaveWithPlayer : public ActorManagerFixture {
protected:
    VacuumWaveWithPlayer() { TaskManager::Init(); }
    ~VacuumWaveWithPlayer() override
    {
        DaRidiziVude::gameTimeScale = 1.0f;
        TaskManager::Flush();
    }
};

TEST_F(VacuumWaveWithPlayer, InSlowMotionItMovesByTheScaleAndStartsARingAtOnceUnlessTheSpecialModeRuns)
{
    FakeActor* player = BuildPlayer();
    DaRidiziVude::gameTimeScale = 0.25f;
    VacuumWave* wave = VacuumWave::Spawn({0, 0, 0}, 600, 0.0f, 4.0f);
    wave->Update();
    EXPECT_FLOAT_EQ(wave->position.z, 1.0f);
    EXPECT_EQ(wave->wholeAge, 0);
    EXPECT_NE(wave->rings[0].flags & EffectPrim::kEnabled, 0u) << "whole age 0 on the first tick";
    wave->Update();
    EXPECT_NE(wave->rings[12].flags & EffectPrim::kEnabled, 0u) << "whole age still 0: another ring";
    player->specialMode = 100;
    wave->Update();
    EXPECT_FLOAT_EQ(wave->position.z, 6.0f) << "a full step while the special mode runs";
    wave->Kill();
}

} // namespace
