// Camera shakes: five slots over the shake motions, amplitudes drawn around the one asked for or following
// the distance to a source, and the jolt they give the handed-out view, never through a wall.
#include <gtest/gtest.h>

#include <memory>

#include "engine/app/DeferredCallQueue.h"
#include "game2/camera/CameraMotionSet.h"
#include "game2/camera/GameCamera.h"
#include "game2/model/GameUtility.h"
#include "game2/motion/AnimInstance.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "libsrc2/ravav/coll/GcCollWorld.h"
#include "platform/crt/CrtRand.h"
#include "support/game2/CameraMotionWriter.h"
#include "support/game2/FakeGameCameraScene.h"
#include "support/game2/GlobalArchiveFixture.h"

namespace {

constexpr uint32_t kShakeLength = 1000; // 10 frames

class CameraShakes : public ::testing::Test {
protected:
    ~CameraShakes() override { set.StopAll(); }

    // Shake motion number n whose channels hold the given values.
    void Give(int32_t n, std::vector<ConstantChannel> channels)
    {
        Ga2Writer w;
        w.length = kShakeLength;
        w.roots = {HeldTrack("VIB", channels, kShakeLength)};
        loaded.push_back(std::make_unique<LoadedMotion>(w));
        set.motions[n] = loaded.back()->motion;
    }
    // A view at the origin looking along +z (right +x, up +y) at distance 10.
    static CameraLookAt View()
    {
        CameraLookAt view = {};
        view.Set({0, 0, 0, 1}, {0, 0, 10, 1}, {0, 1, 0, 0});
        return view;
    }

    CameraMotionSet set;
    std::vector<std::unique_ptr<LoadedMotion>> loaded;
};

TEST_F(CameraShakes, StartsDrawTheAmplitudeAroundTheOneAskedAndRunOutOfSlots)
{
    Give(0, {{0, 1}});
    for (uint32_t seed : {1u, 7u, 12345u, 99999u}) {
        CrtSrand(seed);
        const float u = float(CrtRand()) / 32768.0f;
        CrtSrand(seed);
        const int32_t slot = set.Start(0, false, 2.0f);
        ASSERT_GE(slot, 0);
        const float a = set.slots[slot].amplitude;
        EXPECT_FLOAT_EQ(a, 2.0f * 0.85f + 2.0f * 0.3f * u);
        EXPECT_TRUE(a >= 1.7f && a < 2.3f) << a;
        set.Stop(slot);
    }
    for (int32_t i = 0; i < CameraMotionSet::kSlots; ++i)
        EXPECT_EQ(set.Start(0, true, 1.0f), i);
    EXPECT_EQ(set.Start(0, true, 1.0f), -1) << "a sixth shake is dropped";
    EXPECT_TRUE(set.Stop(3));
    EXPECT_FALSE(set.Stop(3));
    EXPECT_FALSE(set.Stop(5));
    EXPECT_FALSE(set.Stop(-1));
    // A shake whose motion is missing answers -1 and leaves the free slot free.
    EXPECT_EQ(set.Start(4, false, 1.0f), -1);
    EXPECT_EQ(set.Start(14, false, 1.0f), -1);
    EXPECT_EQ(set.slots[3].instance, nullptr);
    EXPECT_EQ(set.Start(0, false, 1.0f), 3);
}

TEST_F(CameraShakes, ShakesAddTheirOffsetsAndAnglesAndEndWithTheirMotion)
{
    Give(0, {{0, 1}, {2, 2}, {3, 0.1f}});
    Give(2, {{0, 3}, {4, 0.2f}});
    CrtSrand(1);
    ASSERT_EQ(set.Start(0, false, 1.0f), 0);
    ASSERT_EQ(set.Start(2, true, 1.0f), 1);
    set.slots[0].amplitude = set.slots[1].amplitude = 1.0f;
    CameraLookAt view = View();
    set.Apply(view);
    EXPECT_NEAR(view.eye.x, 4, 1e-5f);
    EXPECT_NEAR(view.eye.z, 2, 1e-5f);
    EXPECT_EQ(view.eye.w, 1);
    // Channel 4 turns about y (yaw), channel 3 about x (pitch).
    EXPECT_NEAR(view.yaw, 0.2f, 1e-4f);
    EXPECT_NEAR(view.pitch, 0.1f, 1e-4f);
    EXPECT_NEAR(view.target.x - view.eye.x, 10 * std::sin(0.2f) * std::cos(0.1f), 1e-3f);
    EXPECT_NEAR(Vec3Length(view.direction), 1, 1e-5f);

    for (int i = 0; i < 10; ++i) {
        view = View();
        set.Apply(view);
    }
    EXPECT_EQ(set.slots[0].instance, nullptr) << "ended with its motion";
    EXPECT_NE(set.slots[1].instance, nullptr) << "a looping shake runs on";
    set.StopAll();
    view = View();
    set.Apply(view);
    EXPECT_EQ(view.eye.x, 0) << "no shake, no change";
}

TEST_F(CameraShakes, AnAttenuatedShakeFollowsTheDistanceToItsSource)
{
    Give(CameraMotionSet::kDistanceShake, {{1, 1}});
    const int32_t slot = set.StartAt(4.0f, 2.0f, 10.0f, 30.0f, {0, 0, 20, 1});
    ASSERT_GE(slot, 0);
    CameraShake& shake = set.slots[slot];
    EXPECT_EQ(shake.attenuated, 1);
    EXPECT_EQ(shake.instance->loop, 0);
    EXPECT_TRUE(shake.nearAmplitude >= 3.4f && shake.nearAmplitude < 4.6f);
    EXPECT_TRUE(shake.farAmplitude >= 1.7f && shake.farAmplitude < 2.3f);
    struct Case {
        float z;    // the eye's distance to the source is |20 - z|
        float mix;  // of the far amplitude
    };
    for (const Case c : {Case{0, 0.5f}, Case{15, 0}, Case{-15, 1}, Case{-5, 0.75f}, Case{5, 0.25f}}) {
        CameraLookAt view = View();
        view.eye.z = c.z;
        set.Apply(view);
        EXPECT_FLOAT_EQ(shake.amplitude, shake.nearAmplitude + (shake.farAmplitude - shake.nearAmplitude) * c.mix)
            << c.z;
        EXPECT_NEAR(view.eye.y, shake.amplitude, 1e-5f) << "the offset scales with it";
    }
}

TEST_F(CameraShakes, AShakeStopsHalfAUnitShortOfAWall)
{
    FakeGameCameraScene scene;
    scene.stageCollision = true;
    StartGcCollWorld();
    // The view is in the player camera's negated coordinates: its +x is the world's -x.
    GcCollSphere wall;
    wall.sphere = {{-5, 0, 0}, 1};
    ASSERT_TRUE(g_GcCollWorld->tree.Insert(&wall));
    Give(0, {{0, 10}});
    ASSERT_EQ(set.Start(0, true, 1.0f), 0);
    set.slots[0].amplitude = 1.0f;
    CameraLookAt view = View();
    set.Apply(view);
    EXPECT_NEAR(view.eye.x, 3.5f, 1e-4f);
    g_GcCollWorld->Remove(&wall);
}

TEST_F(CameraShakes, TheShakeMotionsLoadFromTheGlobalArchiveAndGoBackDelayed)
{
    GlobalArchiveFixture archive;
    Ga2Writer w;
    w.length = kShakeLength;
    w.roots = {HeldTrack("VIB", {{0, 1}}, kShakeLength)};
    const Bytes motion = w.Build(true);
    DxWriter dx;
    dx.root.children = {DxWriter::File("VIBA00000.GA2", motion), DxWriter::File("VIBA00013.GA2", motion),
                        DxWriter::File("VIBA00005.GA2", Bytes(16, 0))};
    ASSERT_TRUE(archive.Load(dx.Build()));
    EXPECT_EQ(set.Load(), 2);
    EXPECT_NE(set.motions[0], nullptr);
    EXPECT_NE(set.motions[13], nullptr);
    EXPECT_EQ(set.motions[5], nullptr) << "a motion that does not convert stays missing";
    EXPECT_EQ(set.Start(13, false, 1.0f), 0);
    DeferredCallQueue queue;
    set.Release();
    EXPECT_EQ(set.slots[0].instance, nullptr);
    EXPECT_EQ(set.motions[0], nullptr);
    EXPECT_EQ(queue.Count(), 2u) << "deleted 30 frames later";
    queue.RunAll();
}

} // namespace
