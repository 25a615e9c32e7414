// The camera, effect and sound objects of a cut-scene on their own: the view and its smoothing, the
// emitters' switch and spawn timing, and the sound track's loading, starting and following of the task.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/sound/GameSoundSlots.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/ybdemo/Demo.h"
#include "game2/system/ybdemo/DemoCamera.h"
#include "game2/system/ybdemo/DemoEffect.h"
#include "game2/system/ybdemo/DemoSound.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/engine/ScopedGxState.h"
#include "support/game2/CameraMotionWriter.h"
#include "game2/system/ybdemo/DemoCaption.h"
#include "support/game2/FakeDemoCaptionSets.h"
#include "support/game2/FakeDemoHost.h"
#include "support/game2/FakeGameSoundSlots.h"

namespace {

// Gives each test one frame per update and a built sine table, and puts the global frame time and
// camera smoothing back afterwards. Objects a test holds on its stack are gone before TearDown
// runs, so the loop there meets just those left on the heap.
class DemoObjectKinds : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = GameFrame;
        Demo::SetFrameDelta(1);
        BuildSinTable();
    }
    void TearDown() override
    {
        // Destroying an object unlinks it, so First gives the next one on each pass and the loop
        // ends with an empty list.
        while (DemoObject* object = DemoObject::First())
            delete object;
        GameFrame = saved;
        Demo::cameraSmoothing = 0;
    }

    // Runs an object from construction to playing at time 0.
    static void StartPlaying(DemoObject& object)
    {
        // The limit of ten updates makes an object that never gets ready fail the assertion below
        // instead of hanging the test.
        for (int i = 0; i < 10 && object.state != kDemoObjectReady; ++i)
            object.Update();
        ASSERT_EQ(object.state, kDemoObjectReady);
        // Readying stops short of playing, so the start is requested by hand; the object's next
        // Update carries it out from time 0.
        object.state = kDemoObjectStart;
        object.startTime = 0.0f;
    }

    ScopedGxState gx;
    GameFrameTime saved{};
};

TEST_F(DemoObjectKinds, CameraSmoothingAveragesFourViewsOverTheLastSixteenThenReturnsToTheTrack)
{
    // The eye's x rises one unit per frame.
    Ga2Writer writer;
    writer.length = 6000;
    // Channel 256 moves the eye's x and 261 holds the target's z at 10, which are the two values
    // read back from the view at the end.
    writer.roots.push_back(KeyedTrack("CAMERA1_",
                                      {HeldChannel(256, 0, 6000, 1.0f), HeldChannel(257, 0, 6000),
                                       HeldChannel(258, 0, 6000), HeldChannel(259, 0, 6000),
                                       HeldChannel(260, 0, 6000), HeldChannel(261, 10, 6000)},
                                      6000));
    LoadedMotion motion(writer);
    DemoCamera camera(motion.motion);
    StartPlaying(camera);
    // Twenty updates give the camera more than the sixteen past values that the average needs.
    for (int i = 0; i < 20; ++i)
        camera.Update();
    const float raw = camera.eye.x;
    EXPECT_NEAR(raw, 20.0f, 0.01f);

    Demo::cameraSmoothing = 4;
    for (int view = 1; view <= 4; ++view) {
        // For the first view the raw values run from 6 to 21, whose mean is 13.5, or 20 + 1 - 7.5.
        camera.Update();
        // The mean of the last 16 raw values, which end at raw + view.
        EXPECT_NEAR(camera.eye.x, raw + float(view) - 7.5f, 0.01f) << view;
    }
    // The camera counts the smoothed views down itself, one per update, so the request of 4 is
    // used up here.
    EXPECT_EQ(Demo::cameraSmoothing, 0);
    camera.Update();
    EXPECT_NEAR(camera.eye.x, raw + 5.0f, 0.01f) << "the raw track again";
    Vec3 eye{}, target{};
    // Reads the view back from the renderer, to show that the camera passes its result on and does
    // not just keep it in its fields.
    GcGetCamera(&eye, &target, nullptr);
    EXPECT_NEAR(eye.x, raw + 5.0f, 0.01f) << "the view is set from it";
    EXPECT_NEAR(target.z, 10.0f, 0.01f);
}

TEST_F(DemoObjectKinds, CameraWithoutItsTrackKeepsTheViewUprightAndRollAndFieldOfViewFollowTheirChannels)
{
    // The motion has a track, but under another name, so the camera finds nothing to follow.
    Ga2Writer other;
    other.roots.push_back(HeldTrack("SOMETHING", {{256, 5}}, 6000));
    LoadedMotion noCamera(other);
    {
        DemoCamera camera(noCamera.motion);
        camera.eye = {1, 2, 3};
        // A tilted up vector, so that the reset to upright shows; the eye, in contrast, has to
        // keep its value.
        camera.up = {1, 0, 0};
        StartPlaying(camera);
        EXPECT_EQ(camera.eye.x, 1.0f) << "the previous eye stays";
        EXPECT_EQ(camera.up.y, 1.0f);
        EXPECT_EQ(camera.up.x, 0.0f);
    }

    // Read before the second camera exists, because that camera changes the field of view and
    // later restores the value it found.
    const float savedFov = GcRender.fieldOfView;
    Ga2Writer writer;
    // Channel 265 is the roll and 268 the field of view, both in radians: a third of pi reaches
    // the renderer as 60 degrees.
    writer.roots.push_back(CameraTake("CAMERA1_", {0, 0, 0}, {0, 0, 10}, 6000,
                                      {{265, 3.14159265f / 2.0f}, {268, 3.14159265f / 3.0f}}));
    LoadedMotion motion(writer);
    auto* camera = new DemoCamera(motion.motion);
    StartPlaying(*camera);
    EXPECT_NEAR(GcRender.fieldOfView, 60.0f, 0.01f);
    // A quarter turn of roll lays the up vector along the view's side axis.
    EXPECT_NEAR(std::fabs(camera->up.x), 1.0f, 0.01f);
    EXPECT_NEAR(camera->up.y, 0.0f, 0.01f);
    // Ending takes one more Update, and that is the step that puts the field of view back.
    camera->state = kDemoObjectEnding;
    camera->Update();
    EXPECT_EQ(camera->state, kDemoObjectFinished);
    EXPECT_EQ(GcRender.fieldOfView, savedFov) << "the field of view it found comes back";
    delete camera;
}

TEST_F(DemoObjectKinds, EmittersSpawnOnEvenFramesAtFullSpeedAndEndWhenTheirSwitchGoesOff)
{
    // Switch channel 9 falls from 1 to 0 over frames 0 to 5 and stays 0: on for frames 1 to 4. The emitter's
    // name is the code of a white fade.
    Ga2Writer writer;
    writer.length = 6000;
    Ga2Writer::List switchList{9, {KeyBlock(kKeyLinear, 0, 2, {1, 500, 0, 500})}};
    writer.roots.push_back(KeyedTrack("EFFECT", {}, 6000,
                                      {KeyedTrack("FAW00000", {switchList, HeldChannel(0, 17, 6000)}, 6000)}));
    LoadedMotion motion(writer);
    // The effect creates its fade as a task, so the task lists have to be set up before it runs.
    TaskManager::Init();
    DemoEffect effect(motion.motion, nullptr);
    StartPlaying(effect);
    effect.Update(); // the start: time 0, playing from the next update
    ASSERT_EQ(effect.emitterCount, 1);
    effect.Update(); // frame 1: on, but odd
    EXPECT_EQ(effect.spawnList->EntryCount(), 0);
    effect.Update(); // frame 2
    ASSERT_EQ(effect.spawnList->EntryCount(), 1);
    // Kept now because the list entry is gone by the time the kill request is checked; the task
    // itself is read before the Flush at the end.
    Task* fade = effect.spawnList->First()->created;
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(effect.emitters[0].translation.x, 17.0f) << "channel 0 copied into the record";
    EXPECT_EQ(effect.FindEntry("FAW00000"), &effect.emitters[0]);
    // These are frames 3 to 6. Frame 4 is even and the switch is still on, yet nothing more is
    // spawned because the emitter is already marked as spawned; at frame 5 the switch reaches 0
    // and its effects are ended.
    for (int i = 0; i < 4; ++i)
        effect.Update();
    EXPECT_EQ(effect.spawnList->EntryCount(), 0) << "its effects end when the switch goes off";
    EXPECT_EQ(fade->killRequest, 1) << "spawned once while on, then asked to end";
    EXPECT_EQ(effect.emitters[0].spawned, 0);
    TaskManager::Flush();
}

TEST_F(DemoObjectKinds, BelowFullSpeedAnEmitterSpawnsOnAnyFrame)
{
    Ga2Writer writer;
    writer.roots.push_back(KeyedTrack("EFFECT", {}, 6000, {HeldTrack("FAW00000", {{9, 1}, {0, 3}}, 6000)}));
    LoadedMotion motion(writer);
    FakeDemoHost host;
    Demo::SetServices(&host, {});
    auto* demo = new Demo();
    // The effect takes its speed from the running cut-scene task. Below 1 the even-frame rule is
    // dropped, so frame 1, skipped in the test above, already spawns.
    demo->speed = 0.5f;
    DemoEffect effect(motion.motion, nullptr);
    StartPlaying(effect);
    effect.Update();
    effect.Update(); // frame 1
    EXPECT_EQ(effect.spawnList->EntryCount(), 1);
    demo->Kill();
    Demo::SetServices(nullptr, {});
}

TEST_F(DemoObjectKinds, SoundWaitsForItsGroupFollowsTheTaskAndSetsTheBladesTracks)
{
    FakeGameSoundSlots sound;
    SetGameSoundSlots(&sound);
    FakeDemoHost host;
    Demo::SetServices(&host, {});
    auto* demo = new Demo();
    // Variant 8 turns music tracks 2 and 4 fully up and track 1 down, as the log shows after the
    // first playing update.
    demo->bladeVariant = 8;
    {
        // The inner block destroys the track before the final checks, since the release of group
        // 65 is expected from its destructor.
        DemoSound track(265, 65);
        sound.loadBusy = true;
        for (int i = 0; i < 3; ++i)
            track.Update();
        EXPECT_EQ(track.state, kDemoObjectLoading) << "waits while the loader is busy";
        sound.loadBusy = false;
        StartPlaying(track);
        EXPECT_EQ(sound.calls[0], "load 65");
        track.Update();
        EXPECT_TRUE(host.Logged("music track 2 100%"));
        EXPECT_TRUE(host.Logged("music track 4 100%"));
        EXPECT_TRUE(host.Logged("music track 1 0%"));
        // An override of -1 means none. The volume then follows the speed but is capped at 1 (1.5
        // gives 1.0) and drops to silence when very slow (0.05 gives 0). An override replaces it,
        // while the pitch stays equal to the speed in all four rows.
        const struct {
            float speed;
            float override;
            float volume;
        } cases[] = {{1.5f, -1, 1.0f}, {0.05f, -1, 0.0f}, {0.5f, -1, 0.5f}, {0.5f, 0.25f, 0.25f}};
        for (const auto& c : cases) {
            demo->speed = c.speed;
            demo->volumeOverride = c.override;
            track.Update();
            EXPECT_FLOAT_EQ(sound.slots.at(track.handle).volume, c.volume) << c.speed << " " << c.override;
            EXPECT_FLOAT_EQ(sound.slots.at(track.handle).pitch, c.speed);
        }
        // Simulates the sound running out on its own: the track moves to ending but commits no
        // release yet.
        sound.EndSound(track.handle);
        track.Update();
        EXPECT_EQ(track.state, kDemoObjectEnding);
        EXPECT_EQ(sound.releaseCommits, 0);
    }
    EXPECT_EQ(sound.calls.back(), "release 65") << "the group goes with the object";
    EXPECT_EQ(sound.releaseCommits, 1) << "and the layer carries the release out";
    demo->Kill();
    Demo::SetServices(nullptr, {});
    SetGameSoundSlots(nullptr);
}

TEST_F(DemoObjectKinds, ASoundThatNeverPreparesIsGivenUpAfterItsTries)
{
    FakeGameSoundSlots sound;
    // With no free slot the sound can never be prepared, so the object has to give up by itself.
    sound.full = true;
    SetGameSoundSlots(&sound);
    DemoSound track(171, -1);
    int updates = 0;
    // The bound of 1000 keeps a track that never gives up from hanging the test; the state check
    // afterwards reports it.
    while (updates < 1000 && track.state != kDemoObjectFinished) {
        track.Update();
        ++updates;
    }
    EXPECT_EQ(track.state, kDemoObjectFinished);
    EXPECT_GT(updates, DemoSound::kPrepareTries);
    SetGameSoundSlots(nullptr);
}

} // namespace

namespace {

TEST_F(DemoObjectKinds, CaptionsPlayTheDemoGroupPauseAndSeekAllSetsAndEndWithTheirSet)
{
    FakeDemoCaptionSets sets;
    int list = 0;
    {
        // The address is that of a plain int and not of a table, so the caption may hand it to the
        // fake sets but must not read through it.
        DemoCaption caption(reinterpret_cast<RslTable*>(&list));
        StartPlaying(caption);
        caption.Update();
        caption.Pause();
        caption.Resume();
        // The time is cut to a whole number, not rounded: 1234.9 arrives as 1234.
        caption.Seek(1234.9f);
        caption.Update();
        // Once the sets report that they have stopped, one update moves the caption to ending and
        // the next finishes it.
        sets.playing = false;
        caption.Update();
        EXPECT_EQ(caption.state, kDemoObjectEnding);
        caption.Update();
        EXPECT_EQ(caption.state, kDemoObjectFinished);
    }
    // Pause sends mode 2 and Resume mode 1. The caption's destructor has run by now, so a second
    // destroy would appear here.
    EXPECT_EQ(sets.log, (std::vector<std::string>{"build", "start DEMO", "mode 2", "mode 1", "seek 1234", "destroy"}))
        << "destroyed once, when it ends";

    sets.hasItem = false;
    DemoCaption none(reinterpret_cast<RslTable*>(&list));
    EXPECT_EQ(none.state, kDemoObjectFinished) << "a list without the language's item has no captions";
}

} // namespace
