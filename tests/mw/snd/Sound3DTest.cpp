// The 3D sound: distance decay of volume and priority, stereo and surround pan, Doppler pitch, what the
// engine computes for one, two or no listeners, the listener's velocity from its matrices, and the
// manager's parameter pool.
#include <gtest/gtest.h>

#include <vector>

#include "mw/snd/AxManager.h"
#include "mw/snd/Sound3DCalculator.h"
#include "mw/snd/Sound3DEngine.h"
#include "mw/snd/Sound3DManager.h"
#include "support/mw/PanicCapture.h"
#include "support/mw/SoundArchiveFixture.h"

namespace {

using mw::snd::Sound3DCalculator;
using mw::snd::Sound3DEngine;
using mw::snd::Sound3DListener;
using mw::snd::Sound3DManager;
using mw::snd::Sound3DParam;
using mw::snd::SoundAmbientParam;

// A view matrix without rotation: it is added to world positions, so the listener it describes
// stands at (-x, -y, -z).
Mtx34 Translation(float x, float y, float z)
{
    return {{{1, 0, 0, x}, {0, 1, 0, y}, {0, 0, 1, z}}};
}

// The other fields keep their defaults; the decay figures below rely on a decayRatio of 128, which
// halves the volume for each unit distance.
Sound3DParam At(float x, float y, float z)
{
    Sound3DParam param;
    param.position = {x, y, z};
    return param;
}

// A listener at the origin looking along -z.
struct Scene {
    Scene()
    {
        listener.SetMatrix(Translation(0, 0, 0));
        manager.AddListener(&listener);
    }
    // The manager holds the listener by address, so it is taken out before either member is
    // destroyed.
    ~Scene() { manager.RemoveListener(&listener); }

    Sound3DManager manager;
    Sound3DListener listener;
};

// Decay starts at the max volume distance and counts in unit distances. At 30 that is (30 - 10) /
// 10 = 2 units: 0.5 squared gives 0.25 on the exponential curve, 1 - 2 * 0.5 gives 0 on the linear
// one. The priority drops by 32 times the lost volume, so 0.25 gives -24.
TEST(Sound3DCalculator, VolumeAndPriorityDecayWithDistanceByTheSoundsCurve)
{
    Scene scene;
    scene.listener.SetMaxVolumeDistance(10.0f);
    scene.listener.SetUnitDistance(10.0f);
    struct Case {
        float distance;
        uint8_t curve;
        float volume;
        int32_t priority;
    };
    // The row at 25 shows the rounding: 1.5 units leave 0.3536, and -32 * 0.6464 = -20.69 is cut
    // towards zero to -20. Curve 0 does not decay at all.
    for (const Case& c : {Case{30, Sound3DParam::kDecayCurveExponential, 0.25f, -24},
             Case{30, Sound3DParam::kDecayCurveLinear, 0.0f, -32}, Case{20, Sound3DParam::kDecayCurveLinear, 0.5f, -16},
             Case{30, 0, 1.0f, 0}, Case{10, Sound3DParam::kDecayCurveExponential, 1.0f, 0},
             Case{25, Sound3DParam::kDecayCurveExponential, 0.35355339f, -20}}) {
        SCOPED_TRACE(c.distance);
        Sound3DParam param = At(0, 0, -c.distance);
        param.decayCurve = c.curve;
        // Start values that no row expects, so an output left unwritten fails the checks.
        float volume = -1.0f;
        int32_t priority = 1;
        Sound3DCalculator::CalcVolumeAndPriority(scene.manager, scene.listener, param, &volume, &priority);
        EXPECT_NEAR(volume, c.volume, 1e-5f);
        EXPECT_EQ(priority, c.priority);
    }
}

TEST(Sound3DCalculator, StereoPanFollowsTheAngleAndSurroundCentresOnTheListener)
{
    Scene scene;
    // In radians: 45, 30 and 120 degrees. In stereo the pan is already at its full 0.9 for a
    // source 45 degrees off the front, as the row (5, 0, -5) shows.
    const Sound3DCalculator::SpeakerAngles angles{0.7853982f, 0.5235988f, 2.0943952f, 0.0f};
    struct Case {
        Sound3DParam param;
        float pan;
    };
    // Interior size 1: beyond it the spread is whole, within it the pan shrinks with the distance; height
    // turns no angle but shortens the horizontal share (5 of sqrt(34)).
    for (const Case& c : {Case{At(0, 0, -5), 0.0f}, Case{At(5, 0, 0), 0.9f}, Case{At(-5, 3, 0), -0.77174366f},
             Case{At(0, 0, 5), 0.0f}, Case{At(0.5f, 0, 0), 0.45f}, Case{At(5, 0, -5), 0.9f}}) {
        SCOPED_TRACE(testing::Message() << c.param.position.x << "," << c.param.position.z);
        float pan = 2.0f;
        float surroundPan = 2.0f;
        Sound3DCalculator::CalcPan(
            scene.manager, scene.listener, c.param, angles, mw::snd::kOutputStereo, &pan, &surroundPan);
        EXPECT_NEAR(pan, c.pan, 1e-5f);
        EXPECT_EQ(surroundPan, 0.0f);
    }

    float pan = 2.0f;
    float surroundPan = 0.0f;
    Sound3DCalculator::CalcPan(
        scene.manager, scene.listener, At(0, 0, 0), angles, mw::snd::kOutputSurround, &pan, &surroundPan);
    EXPECT_EQ(pan, 0.0f);
    // On the scale from 0 to 2, the listener's place between the front speakers at cos 30 = 0.866
    // and the rear ones at cos 120 = -0.5: 0.866 / 1.366 * 2 = 1.268. The centre is therefore not
    // 1.
    EXPECT_NEAR(surroundPan, 1.2679492f, 1e-5f);
    Sound3DCalculator::CalcPan(
        scene.manager, scene.listener, At(0, 0, 5), angles, mw::snd::kOutputDpl2, &pan, &surroundPan);
    EXPECT_NEAR(surroundPan, 1.0f + 0.9f, 1e-5f); // straight behind: fully rear
    // Mono must overwrite both values; surroundPan still holds 1.9 from the call before.
    Sound3DCalculator::CalcPan(
        scene.manager, scene.listener, At(5, 0, 0), angles, mw::snd::kOutputMono, &pan, &surroundPan);
    EXPECT_EQ(pan, 0.0f);
    EXPECT_EQ(surroundPan, 0.0f);

    // From here on failed checks are recorded, so the test can go on and look for their messages.
    PanicCapture capture;
    Sound3DCalculator::CalcPanStereo(0.0f, 1.0f, 0.9f, 2.0f, &pan, &surroundPan);
    EXPECT_TRUE(capture.Saw("speakerAngleStereo is out of bounds"));
    Sound3DCalculator::CalcPanStereo(0.0f, 1.0f, 0.9f, 0.5f, nullptr, &surroundPan);
    EXPECT_TRUE(capture.Saw("MW:Pointer must not be NULL (panPtr)"));
}

TEST(Sound3DCalculator, DopplerPitchNeedsASonicVelocity)
{
    Scene scene;
    Sound3DParam param = At(0, 0, -10);
    param.dopplerFactor = 32;
    param.velocity = {0, 0, 10}; // towards the listener
    float pitch = 0.0f;
    // With the manager's default sonic velocity the pitch stays 1, although the source moves and
    // has a Doppler factor.
    Sound3DCalculator::CalcPitch(scene.manager, scene.listener, param, &pitch);
    EXPECT_EQ(pitch, 1.0f);

    scene.manager.sonicVelocity = 340.0f;
    Sound3DCalculator::CalcPitch(scene.manager, scene.listener, param, &pitch);
    // The source closes in at 10, so the pitch is 340 / (340 - 10), about 1.03.
    EXPECT_NEAR(pitch, 340.0f / 330.0f, 1e-5f);
    // Faster than sound the divisor 340 - 400 would be negative; the pitch goes to 65535 instead.
    param.velocity = {0, 0, 400};
    Sound3DCalculator::CalcPitch(scene.manager, scene.listener, param, &pitch);
    EXPECT_EQ(pitch, 65535.0f);
}

// One source at (30, 0, 0) is heard by one listener, by two, and by none. Each step takes a fresh
// SoundAmbientParam, so a value the engine leaves alone shows its default.
TEST(Sound3DEngine, PanAndPitchNeedExactlyOneListenerAndNoListenerIsSilent)
{
    Scene scene;
    scene.manager.sonicVelocity = 340.0f;
    scene.listener.SetMaxVolumeDistance(10.0f);
    scene.listener.SetUnitDistance(10.0f);
    Sound3DParam param = At(30, 0, 0);
    param.dopplerFactor = 32;
    param.velocity = {-10, 0, 0};
    Sound3DEngine& engine = Sound3DEngine::GetDefault();

    SoundAmbientParam one;
    engine.UpdateAmbientParam(&scene.manager, &param, 0, 1, &one);
    // Same distances as in the decay test: 2 units past the max volume distance, hence 0.25 and
    // -24.
    EXPECT_FLOAT_EQ(one.volume, 0.25f);
    EXPECT_EQ(one.priority, -24);
    EXPECT_NEAR(one.pan, 0.9f, 1e-5f);
    EXPECT_NEAR(one.pitch, 340.0f / 330.0f, 1e-5f);
    EXPECT_EQ(engine.GetAmbientPriority(&scene.manager, &param, 0), -24);

    // A second listener right at the source: the best volume and priority, pan and pitch left alone.
    Sound3DListener near;
    // The view moves the source at x = 30 to this listener's origin, so its distance is 0 and
    // nothing decays.
    near.SetMatrix(Translation(-30, 0, 0));
    scene.manager.AddListener(&near);
    SoundAmbientParam two;
    engine.UpdateAmbientParam(&scene.manager, &param, 0, 1, &two);
    EXPECT_FLOAT_EQ(two.volume, 1.0f);
    EXPECT_EQ(two.priority, 0);
    EXPECT_EQ(two.pan, 0.0f);
    EXPECT_EQ(two.pitch, 1.0f);
    // Restores the single listener for the next step, and the manager must not keep the address of
    // a local that ends before the scene does.
    scene.manager.RemoveListener(&near);

    // Control flags keep volume and priority as they were.
    param.ctrlFlag = Sound3DParam::kCtrlVolume | Sound3DParam::kCtrlPriority;
    SoundAmbientParam kept;
    engine.UpdateAmbientParam(&scene.manager, &param, 0, 1, &kept);
    EXPECT_EQ(kept.volume, 1.0f);
    EXPECT_EQ(kept.priority, 0);
    EXPECT_EQ(engine.GetAmbientPriority(&scene.manager, &param, 0), 0);

    scene.manager.RemoveListener(&scene.listener);
    // Cleared so that volume and priority are computed again; with the flags still set, the
    // silence below could not show.
    param.ctrlFlag = 0;
    SoundAmbientParam none;
    engine.UpdateAmbientParam(&scene.manager, &param, 0, 1, &none);
    EXPECT_EQ(none.volume, 0.0f);
    EXPECT_EQ(none.priority, -32);
    EXPECT_EQ(none.pan, 0.0f);
    // The destructor of Scene removes this listener again, so it has to be back in the manager's
    // list by then.
    scene.manager.AddListener(&scene.listener);
}

// The view matrix is inverted to find the camera's place in the world, and the velocity is the
// difference between two such places. The first matrix has no predecessor and gives zero.
TEST(Sound3DListener, VelocityIsTheMoveSinceThePreviousMatrixAndDistancesAreStoredAfterTheirCheck)
{
    Sound3DListener listener;
    listener.SetMatrix(Translation(0, 0, 0));
    EXPECT_EQ(listener.GetVelocity().x, 0.0f);
    // The camera moves by (1, 0, 0) in the world: the view translation moves by (-1, 0, 0).
    listener.SetMatrix(Translation(-1, 0, 0));
    EXPECT_FLOAT_EQ(listener.GetVelocity().x, 1.0f);
    EXPECT_FLOAT_EQ(listener.GetVelocity().y, 0.0f);
    EXPECT_FLOAT_EQ(listener.GetVelocity().z, 0.0f);
    // Turned half way round and moved on by (0, 0, 2): the world move is read through the rotation.
    listener.SetMatrix({{{-1, 0, 0, 1}, {0, 1, 0, 0}, {0, 0, -1, 2}}});
    // The camera stands at minus the transposed rotation times the translation: (1, 0, 2). It
    // stood at (1, 0, 0) before, so only z moves, by 2, although the translation's x went from -1
    // to 1.
    EXPECT_FLOAT_EQ(listener.GetVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(listener.GetVelocity().z, 2.0f);

    PanicCapture capture;
    listener.SetInteriorSize(0.0f);
    listener.SetUnitDistance(-1.0f);
    listener.SetMaxVolumeDistance(-2.0f);
    EXPECT_TRUE(capture.Saw("MW:Failed assertion interiorSize > 0.0f"));
    EXPECT_TRUE(capture.Saw("MW:Failed assertion unitDistance > 0.0f"));
    EXPECT_TRUE(capture.Saw("MW:Failed assertion maxVolumeDistance >= 0.0f"));
    // A failed check only reports; the setter stores the value all the same.
    EXPECT_EQ(listener.GetInteriorSize(), 0.0f);
    EXPECT_EQ(listener.GetMaxVolumeDistance(), -2.0f);
}

TEST(Sound3DManager, ThePoolHoldsARecordPerSoundInstanceAndGivesOnlyFortyByteRecords)
{
    RsarWriter writer;
    writer.settings->seqSounds = 2;
    writer.settings->strmSounds = 1;
    writer.settings->waveSounds = 3;
    LoadedSoundArchive loaded(writer);
    ASSERT_TRUE(loaded.Setup());
    // 2 + 1 + 3 sound instances at 40 bytes each.
    EXPECT_EQ(Sound3DManager::GetRequiredMemSize(&loaded.archive), 240u);
    EXPECT_EQ(Sound3DManager::GetRequiredMemSize(nullptr), 0u);

    Sound3DManager manager;
    // 60 words are the 240 bytes required, and the word type keeps the records aligned.
    std::vector<uint32_t> memory(60);
    ASSERT_TRUE(manager.Setup(&loaded.archive, memory.data(), 240));
    EXPECT_EQ(manager.GetFreeParamCount(), 6u);
    EXPECT_EQ(manager.AllocAmbientArg(36), nullptr);
    std::vector<void*> taken;
    for (int i = 0; i < 6; ++i) {
        auto* record = static_cast<Sound3DParam*>(manager.AllocAmbientArg(40));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->decayRatio, 128); // fresh defaults
        // Spoils the record, so that the last check can tell a newly initialised one from one
        // merely handed out again.
        record->decayRatio = 7;
        taken.push_back(record);
    }
    EXPECT_EQ(manager.AllocAmbientArg(40), nullptr);
    manager.FreeAmbientArg(taken[2], nullptr);
    // With the pool used up, the record just freed is the only one to be had; its 7 must be gone.
    EXPECT_EQ(static_cast<Sound3DParam*>(manager.AllocAmbientArg(40))->decayRatio, 128);
}

} // namespace
