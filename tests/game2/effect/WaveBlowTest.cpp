// The wave blow: its model from a resource list, the growing speed of its flight, its end at whole frame
// 600, the burst when its sphere hits, a list without its model, and the projectile the second playable
// character throws through the program's character effects.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/StatusEffectsInstall.h"
#include "game2/effect/WaveBlow.h"
#include "game2/model/Gm2Fixture.h"
#include "game2/model/Model.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "support/game2/FakeGameLinks.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/ravav/RslWriter.h"

namespace {

// Keeps the list's bytes in a member beside the table opened on them, so both last as long as the
// wave a test spawns from them. A test puts its wave in the member as well, which lets the
// teardown end it even when an assertion leaves the test early.
class WaveBlows : public EffectDrawFixture {
protected:
    void SetUp() override
    {
        EffectDrawFixture::SetUp();
        SetGameSoundSlots(&sounds);
        Gm2Writer model;
        model.materials = {Gm2Material("M")};
        model.roots = {Gm2Node("ROOT")};
        RslWriter writer;
        writer.Item("sj_ef01.GM2", model.Build(false));
        listBytes = writer.Build(false);
        list = RslTable::Open(listBytes.data(), uint32_t(listBytes.size()));
        ASSERT_NE(list, nullptr);
    }
    void TearDown() override
    {
        // A test that has already flushed its wave away sets the pointer to null, so no handle is
        // built from a released task. A wave that is still valid is killed here, and the flush
        // that follows clears it out before the sound slots are taken away.
        if (wave != nullptr && TaskHandle(wave).IsValid())
            wave->Kill();
        TaskManager::Flush();
        SetGameSoundSlots(nullptr);
        EffectDrawFixture::TearDown();
    }

    // Updates the wave once; whether the update made a task (the burst).
    bool UpdateMade()
    {
        // The next serial moves on whenever a task is made, so comparing it around the update
        // detects a burst without needing a pointer to the new task. Nothing else may create tasks
        // between the two reads.
        const uint32_t before = TaskManager::NextSerial();
        wave->Update();
        return TaskManager::NextSerial() != before;
    }

    FakeGameSoundSlots sounds;
    Bytes listBytes;
    RslTable* list = nullptr;
    WaveBlow* wave = nullptr;
};

TEST_F(WaveBlows, SpeedsUpByHalfItsAccelerationEveryUpdateBeforeItMoves)
{
    wave = WaveBlow::Spawn(list, 0, 0, 0.0f, {0, 15, 0}, 0.255f);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->flags, 0x3A);
    float z = 0.0f;
    for (int k = 1; k <= 5; ++k) {
        wave->Update();
        const float moved = wave->model->position.z - z;
        z = wave->model->position.z;
        // The speed starts at 0.2 and gains half of 0.255, which is 0.1275, before each move; the
        // move then covers half the speed. Update 1 moves 0.5 * (0.2 + 0.1275) = 0.16375 and
        // update 2 moves 0.5 * (0.2 + 0.255) = 0.2275.
        EXPECT_NEAR(moved, 0.5f * (0.2f + 0.1275f * float(k)), 1e-5f) << "update " << k;
    }
    EXPECT_NEAR(wave->model->position.y, 15.0f, 1e-6f);
    EXPECT_FLOAT_EQ(wave->SphereCentre().z, z) << "the sphere goes with the model";
}

TEST_F(WaveBlows, WithoutCollisionItLivesSixHundredWholeFramesAndEndsItself)
{
    FakeStageManager stage;
    int collisionModel = 0;
    // The int lends only its address, which gives the stage a collision model pointer that is not
    // null.
    stage.collision = reinterpret_cast<GcCollModel*>(&collisionModel);
    wave = WaveBlow::Spawn(list, 0, 0, 1.0f, {0, 0, 0}, 0.15f);
    ASSERT_NE(wave, nullptr);
    int requestAt = 0;
    for (int tick = 1; tick <= 600 && requestAt == 0; ++tick) {
        EXPECT_FALSE(UpdateMade()) << tick;
        if (wave->killRequest != 0)
            requestAt = tick;
    }
    EXPECT_EQ(requestAt, 600) << "whole frames 0 to 599 first, then 600";
    // The request alone does not remove the task: update 600 sets it, the next update acts on it,
    // and the handle is checked after the flush. The pointer is then cleared so that the teardown
    // leaves the dead wave alone.
    const TaskHandle handle(wave);
    wave->Update();
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid());
    wave = nullptr;
}

TEST_F(WaveBlows, ItsSphereTouchingSomethingBurstsWithTheSoundAndEndsTheWave)
{
    FakeStageManager stage;
    int collisionModel = 0;
    stage.collision = reinterpret_cast<GcCollModel*>(&collisionModel);
    StartGcCollWorld();
    GcCollSphere wall;
    // The near side of the wall lies at z 2, straight ahead of a wave that starts at z -10 and
    // flies along +z.
    wall.sphere = {{0, 0, 3}, 1.0f};
    wall.groupMask = 2;
    ASSERT_TRUE(g_GcCollWorld->tree.Insert(&wall));
    wave = WaveBlow::Spawn(list, 1, 0, 0.0f, {0, 0, -10}, 0.255f);
    ASSERT_NE(wave, nullptr);
    EXPECT_NE(wave->sphere.cell, nullptr);
    int burstAt = 0;
    for (int tick = 1; tick <= 40 && burstAt == 0; ++tick)
        if (UpdateMade())
            burstAt = tick;
    // The sphere (radius 5) is swept along its move from its centre: after the 12th move (centre at z
    // -3.8275) the sweep of 0.9275 reaches the wall (radius 1 at z 3).
    EXPECT_EQ(burstAt, 12);
    // Twelve moves add up to 0.5 * (12 * 0.2 + 78 * 0.1275) = 6.1725, where 78 is the sum of 1 to
    // 12; from -10 that gives -3.8275.
    EXPECT_NEAR(wave->model->position.z, -3.8275f, 1e-4f);
    EXPECT_EQ(wave->killRequest, 1);
    ASSERT_FALSE(sounds.calls.empty());
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and leaves the rest of the recorded call open.
    EXPECT_EQ(sounds.calls.back().rfind("play 679", 0), 0u) << sounds.calls.back();
    // Active, so that its block stays until the next flush.
    TaskManager::Flush();
    wave->Kill();
    EXPECT_EQ(wave->sphere.cell, nullptr) << "taken out of the world when it dies";
    TaskManager::Flush();
    wave = nullptr;
    // The wall is a local object that the world's tree still points to, so it has to be taken out
    // before the test returns.
    g_GcCollWorld->Remove(&wall);
}

TEST_F(WaveBlows, AListWithoutTheModelMakesNoWaveAndAHitPointNearTheModelBursts)
{
    RslWriter other;
    other.Item("other.BIN", Bytes(16, 1));
    Bytes bytes = other.Build(false);
    RslTable* empty = RslTable::Open(bytes.data(), uint32_t(bytes.size()));
    // The list itself is valid but has no entry with the model's name. Both the direct spawn and
    // the character effects report that with null, so callers have to check the result.
    EXPECT_EQ(WaveBlow::Spawn(empty, 1, 0, 0.0f, {0, 0, 0}, 0.255f), nullptr);
    EXPECT_EQ(GameCharacterEffects().CreateWaveShot(empty, 1, 40), nullptr);

    wave = WaveBlow::Spawn(list, 0, 0, 0.0f, {0, 0, 0}, 0.255f);
    // The sphere's radius of 5 and the given 2 add up to 7. A point 7.5 away misses and leaves the
    // wave flying, while one exactly 7 away counts as a hit and requests the end.
    EXPECT_FALSE(wave->HitPoint(2.0f, {0, 0, 7.5f}));
    EXPECT_TRUE(wave->HitPoint(2.0f, {0, 0, 7.0f}));
    EXPECT_EQ(wave->killRequest, 1);
}

TEST_F(WaveBlows, TheSecondCharactersShotIsTheWaveStartedAtItsYawWithItsAcceleration)
{
    ShotEffect* shot = GameCharacterEffects().CreateWaveShot(list, 1, 40);
    ASSERT_NE(shot, nullptr);
    // The shot is created first and placed later by Start. Keeping its task in the fixture's
    // member lets the test step it directly and lets the teardown kill it; the cast relies on this
    // shot's task being a wave blow.
    wave = static_cast<WaveBlow*>(shot->ShotTask());
    shot->Start({1, 2, 3}, 1.5707964f, 0.255f);
    wave->Update();
    // A quarter turn of yaw points the flight along +x, and the first update covers 0.5 * (0.2 +
    // 0.1275) = 0.16375 from the start at x 1.
    EXPECT_NEAR(wave->model->position.x, 1.0f + 0.16375f, 1e-5f);
    EXPECT_FALSE(shot->Spent());
    shot->MarkSpent();
    EXPECT_TRUE(shot->Spent());
    EXPECT_NEAR(shot->SphereCentre().x, 1.16375f, 1e-5f);
}

} // namespace
