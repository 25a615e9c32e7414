// The bike's table, its placement by stage, its motions and its release, and the player that makes it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/DeferredCallQueue.h"
#include "game2/model/GameUtility.h"
#include "game2/model/Model.h"
#include "game2/player/Bike.h"
#include "game2/player/Player.h"
#include "game2/system/actors/ActorManagerFixture.h"
#include "libsrc2/ravav/data/RslTable.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/BikeTableWriter.h"
#include "support/game2/FakeBikeParts.h"
#include "support/game2/PlayerLoaded.h"

namespace {

// Builds a stage's resource list in memory from a description of a bike table, lets a Bike load
// itself from it, and checks what the load, the motion calls, the release and the player make of
// it. UseStage has to run before LoadResources, because the bike takes its table and its placement
// from the current stage. The four suites share this one fixture under different names. Sounds go
// through a fake that writes to the trace and hands out live handles, so a test can tell which
// sound was stopped and with what fade.
class BikeFixture : public ActorManagerFixture {
protected:
    // gtest runs this once for each suite, so with four suites on this class the table is built
    // again for each of them.
    static void SetUpTestSuite() { BuildSinTable(); }

    // The stage's list holds the given bike table; the stage is stage.
    void UseStage(int32_t id, const BikeTableDesc& desc)
    {
        // The bytes are kept in the fixture, so the pointer given to Open still points at them
        // after this function has returned.
        listBytes = BikeStageList(desc);
        stage.stageList = RslTable::Open(listBytes.data(), uint32_t(listBytes.size()));
        stage.stageId = id;
    }
    std::unique_ptr<Bike> LoadBike(int32_t id, const BikeTableDesc& desc)
    {
        UseStage(id, desc);
        // The bike starts with all zeros, so a place or heading found after the load was set by
        // the load itself.
        auto bike = std::make_unique<Bike>(0.0f, 0.0f, 0.0f, 0.0f);
        // The bike is returned even when the load fails. Tests that need a whole bike must assert
        // loaded first; the defective-data test reads the failed bike's null model instead.
        loaded = bike->LoadResources();
        return bike;
    }
    static BikeTableDesc Full() { return {FullBikeMotionNames()}; }

    FakeBikeParts sounds{trace};
    Bytes listBytes;
    bool loaded = false;
    DeferredCallQueue deferred;
};

using BikeLoad = BikeFixture;

TEST_F(BikeLoad, BuildsTheModelAndAllMotionsOfTheStagesTable)
{
    auto bike = LoadBike(72, Full());
    ASSERT_TRUE(loaded);
    ASSERT_NE(bike->model, nullptr);
    EXPECT_EQ(bike->motionCount, 35);
    for (int32_t i = 0; i < Bike::kMotionSlots; ++i)
        EXPECT_NE(bike->GetMotion(i), nullptr) << i;
    EXPECT_NE(bike->model->FindNodeByName("MARK_L"), nullptr);
    // The town's bike stands parked where it was made.
    EXPECT_EQ(bike->state, 0);
    // Loading also starts a motion: entry 31 for a parked bike, against entry 5 for the chase
    // stage, which starts on the move.
    EXPECT_EQ(bike->motionIndex, 31);
    EXPECT_TRUE(bike->model->IsMotionPlaying(0));
}

TEST_F(BikeLoad, DefectiveDataBuildsNoBikeOrLeavesTheBadMotionOut)
{
    struct Case {
        const char* what;
        BikeTableDesc desc;
        bool loads;
    };
    std::vector<std::string> names = FullBikeMotionNames();
    names[3] = "a.g";                       // shorter than its extension allows
    // Sixteen letters and the four of ".ga2" make 20 characters, which is refused; the next name
    // has 19 and is accepted.
    names[4] = "ABCDEFGHIJKLMNOP.ga2";      // one past the longest motion name
    names[5] = "ABCDEFGHIJKLMNO.ga2";       // the longest that fits
    names[6] = "";                          // unnamed: a bare motion
    names[7] = "!";                         // unnamed bytes that are no motion
    names[8] = "!JUNK.ga2";                 // named bytes that are no motion
    // The two flags after the names stand for the model item and the table itself. Losing either
    // one fails the load, while bad or absent motions only leave empty slots.
    const Case cases[] = {
        {"no BIKE table", {FullBikeMotionNames(), true, false}, false},
        {"no MODEL item", {FullBikeMotionNames(), false, true}, false},
        {"bad motion items", {names}, true},
        {"no motions at all", {{}}, true},
    };
    for (const Case& c : cases) {
        auto bike = LoadBike(72, c.desc);
        EXPECT_EQ(loaded, c.loads) << c.what;
        EXPECT_EQ(bike->model != nullptr, c.loads) << c.what;
    }
    // The loop's bikes are gone, so the same bad list is loaded once more to look at single slots.
    // Slot 9 shows that a refused entry leaves a gap and does not end the loading of those after
    // it.
    auto bike = LoadBike(72, {names});
    EXPECT_EQ(bike->GetMotion(3), nullptr);
    EXPECT_EQ(bike->GetMotion(4), nullptr);
    EXPECT_NE(bike->GetMotion(5), nullptr);
    EXPECT_NE(bike->GetMotion(6), nullptr);
    EXPECT_EQ(bike->GetMotion(7), nullptr);
    EXPECT_EQ(bike->GetMotion(8), nullptr);
    EXPECT_NE(bike->GetMotion(9), nullptr);
}

TEST_F(BikeLoad, TheStageNotYetReadyGivesNoBike)
{
    UseStage(72, Full());
    // The list is complete and the id is a bike stage, so the stage's state alone is what makes
    // the load fail.
    stage.stateValue = 16;
    Bike bike(0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(bike.LoadResources());
    EXPECT_EQ(bike.model, nullptr);
}

TEST_F(BikeLoad, EachRideStagePlacesItsBike)
{
    auto chase = LoadBike(46, Full());
    ASSERT_TRUE(loaded);
    // The chase starts riding at full throttle, held to its start heading for 5 s.
    EXPECT_EQ(chase->state, 3);
    EXPECT_EQ(chase->motionIndex, 5);
    EXPECT_FLOAT_EQ(chase->throttle, 1.0f);
    // Game time runs at 6000 units a second, so 5 s are 30000.
    EXPECT_EQ(chase->forceYawTimer, 30000);
    EXPECT_EQ(chase->hudShown, 1);
    EXPECT_EQ(chase->engine3SoundId, 2785);
    EXPECT_FLOAT_EQ(chase->rotation.y, kPi);
    EXPECT_FLOAT_EQ(chase->position.x, 30.0f);
    EXPECT_EQ(chase->reseat, 1);

    auto roof = LoadBike(41, Full());
    ASSERT_TRUE(loaded);
    EXPECT_EQ(roof->engine3SoundId, 2783);
    EXPECT_FLOAT_EQ(roof->rotation.y, -1.3f);
    EXPECT_FLOAT_EQ(roof->position.x, 100.4f);
    EXPECT_FLOAT_EQ(roof->position.y, 150.0f);
    EXPECT_FLOAT_EQ(roof->frontGroundY, 150.0f);
    EXPECT_FLOAT_EQ(roof->position.z, -73.6f);
    // The probes follow the new place: 21 ahead at the ground + 23, the rear 11 behind.
    EXPECT_NEAR(roof->frontProbe.sphere.centre.y, 173.0f, 1e-4f);
    // With a heading of -1.3 the front probe lies at about 100.4 - 20.23 = 80.17 in x, and the
    // rear one at about -73.6 - 2.94 = -76.54 in z. The tolerance of 0.05 leaves room for a small
    // difference from std::sin and std::cos.
    EXPECT_NEAR(roof->frontProbe.sphere.centre.x, 100.4f + 21.0f * std::sin(-1.3f), 0.05f);
    EXPECT_NEAR(roof->rearProbe.sphere.centre.z, -73.6f - 11.0f * std::cos(-1.3f), 0.05f);
}

using BikeMotion = BikeFixture;

TEST_F(BikeMotion, PlaysOnlyEntriesItHasAndReplaysTheCurrentOneOnlyWhenForced)
{
    BikeTableDesc desc = Full();
    // Entries 0 to 11 remain, and entry 10 holds junk. The cases can then ask for a bad entry, for
    // entries past the end of this table (12, 31) and for indexes outside a full one (-1, 35).
    desc.motionNames.resize(12);
    desc.motionNames[10] = "!JUNK.ga2";
    auto bike = LoadBike(72, desc);
    ASSERT_TRUE(loaded);
    struct Case {
        int32_t index;
        bool force;
        bool plays;
    };
    // The rows depend on their order: the first starts entry 4, the second finds it already
    // current and is refused, and the third restarts it by force. Force does not help an entry
    // that is missing.
    const Case cases[] = {{4, false, true}, {4, false, false}, {4, true, true}, {10, true, false},
                          {12, true, false}, {31, true, false}, {-1, true, false}, {35, true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(bike->PlayBikeMotion(c.index, true, 3, c.force, false), c.plays) << c.index;
        // A refused call must leave the current motion as it was, so the index stays 4 through
        // every row.
        EXPECT_EQ(bike->motionIndex, 4) << c.index;
    }
    EXPECT_FLOAT_EQ(bike->model->GetMotionFrame(0), 600.0f) << "frame 3 starts at 600 units";

    // The lean runs as three motions at once in slots 0 to 2, with motionIndex naming entry 7. A
    // second call must not restart them.
    EXPECT_TRUE(bike->PlayLeanLayers());
    EXPECT_EQ(bike->motionIndex, 7);
    EXPECT_EQ(bike->layerCount, 3);
    EXPECT_FALSE(bike->PlayLeanLayers()) << "the layers already run";
    for (int32_t slot = 0; slot < 3; ++slot)
        EXPECT_TRUE(bike->model->IsMotionPlaying(slot)) << slot;
    // Playing a single motion ends the layers: the count returns to 0 and the extra slots stop, or
    // the lean would go on over the new motion.
    EXPECT_TRUE(bike->PlayBikeMotion(6, false, 0, true, false));
    EXPECT_EQ(bike->layerCount, 0);
    EXPECT_FALSE(bike->model->IsMotionPlaying(1));
}

TEST_F(BikeMotion, AShortTableHasNoLeanLayers)
{
    BikeTableDesc desc = Full();
    desc.motionNames.resize(9);
    auto bike = LoadBike(72, desc);
    // Nine entries end at index 8, so entry 7 is there but the set is not complete. The layers
    // start together or not at all, and the count stays 0.
    EXPECT_FALSE(bike->PlayLeanLayers());
    EXPECT_EQ(bike->layerCount, 0);
}

using BikeRelease = BikeFixture;

TEST_F(BikeRelease, DestroyingTheBikeStopsItsLiveSounds)
{
    auto bike = LoadBike(72, Full());
    // The fake numbers its handles from 1, so sounds[0] holds handle 1 and sounds[1] holds handle
    // 2, the numbers looked for in the trace below.
    for (int32_t i = 0; i < Bike::kSoundCount; ++i)
        bike->sounds[i] = sounds.PlaySound(2736 + i, bike->position);
    bike->engine3Handle = sounds.PlaySound(2785, bike->position);
    bike->hitSoundHandle = sounds.PlaySound(2789, bike->position);
    bike->boosting = 1;
    bike->Release();
    EXPECT_EQ(bike->model, nullptr);
    EXPECT_EQ(bike->GetMotion(4), nullptr);
    // The destructor runs on a bike that Release has already emptied, so it must cope with a null
    // model. The counts of 1 below also show that neither sound is stopped twice.
    bike.reset();
    EXPECT_TRUE(sounds.live.empty());
    // The start-up jingle fades out; everything else stops at once.
    EXPECT_EQ(trace.Count("stop 1 3000"), 1);
    EXPECT_EQ(trace.Count("stop 2 0"), 1);
}

TEST_F(BikeRelease, StoppingClearsTheRideButOnlyAFullStopEndsTheEngine)
{
    // Nothing is loaded here, so StopAndClear has to work on a bike without a model.
    Bike bike(0.0f, 0.0f, 0.0f, 0.0f);
    bike.sounds[Bike::kEngineLoop] = sounds.PlaySound(2736, bike.position);
    bike.sounds[Bike::kBrakeSound] = sounds.PlaySound(2739, bike.position);
    bike.yawRate = 1.0f;
    bike.lateral = 0.3f;
    bike.driftActive = 1;
    bike.boosting = 1;
    bike.hudShown = 1;
    bike.cameraDistance.SetTarget(30.0f, 0);
    // The partial stop clears the motion values and ends the brake sound, handle 2, but leaves the
    // engine loop, handle 1, and the HUD alone. Only the call with true ends those two.
    bike.StopAndClear(false);
    EXPECT_EQ(bike.yawRate, 0.0f);
    EXPECT_EQ(bike.lateral, 0.0f);
    EXPECT_EQ(bike.driftActive, 0);
    EXPECT_EQ(bike.boosting, 0);
    EXPECT_EQ(bike.cameraDistance.value, 0.0f);
    EXPECT_FALSE(sounds.IsSoundLive(2));
    EXPECT_TRUE(sounds.IsSoundLive(1)) << "the engine keeps running";
    EXPECT_EQ(bike.hudShown, 1);
    bike.StopAndClear(true);
    EXPECT_FALSE(sounds.IsSoundLive(1));
    EXPECT_EQ(bike.hudShown, 0);
}

TEST_F(BikeMotion, TheCallPutsTheBikeDownStillAndReseated)
{
    auto bike = LoadBike(72, Full());
    bike->yawRate = 1.5f;
    // Cleared first, so the 1 found at the end can only come from Place.
    bike->reseat = 0;
    CameraBike& called = *bike;
    called.Place({5.0f, 2.0f, -7.0f}, 0.75f);
    EXPECT_FLOAT_EQ(bike->yawRate, 0.0f);
    EXPECT_FLOAT_EQ(called.Yaw(), 0.75f);
    EXPECT_FLOAT_EQ(called.DirectionYaw(), 0.75f);
    // The earlier positions move along with the current one. If one stayed behind, the jump to the
    // new place would look like a ride across the ground between.
    for (const Vec3& at : {bike->position, bike->prevPosition, bike->sweepFrom, bike->frontWheelPos})
        EXPECT_FLOAT_EQ(at.z, -7.0f);
    EXPECT_FLOAT_EQ(bike->rearGroundY, 2.0f);
    EXPECT_EQ(bike->reseat, 1);
    EXPECT_EQ(called.MountMotion(), bike->GetMotion(0));
}

using PlayerBike = BikeFixture;

TEST_F(PlayerBike, OnlyABikeStageGivesThePlayerABikeAndLeavingTheTownRemembersWhereItStood)
{
    Player player;
    MarkPlayerLoaded(player);
    manager->setUpState = 2;
    player.homeTownPosition = {1551.4f, 1.4f, 838.1f};
    player.homeTownYaw = -1.5f;
    // The table is complete, so the stage's id is what refuses the bike.
    UseStage(30, Full());
    player.OnStageStart();
    EXPECT_EQ(player.bike, nullptr) << "not a bike stage";

    UseStage(72, Full());
    // The new bike is put at the home town position and yaw set above, not at the origin.
    player.OnStageStart();
    ASSERT_NE(player.bike, nullptr);
    EXPECT_EQ(player.Bike(), player.bike) << "the camera's bike view reads the same bike";
    EXPECT_EQ(player.BikeModelToDraw(), player.bike->model);
    EXPECT_FLOAT_EQ(player.bike->position.x, 1551.4f);
    EXPECT_FLOAT_EQ(player.bike->rotation.y, -1.5f);
    Bike* first = player.bike;
    player.OnStageStart();
    EXPECT_EQ(player.bike, first) << "a stage start with a bike changes nothing";

    player.bike->position = {1600.0f, 1.4f, 900.0f};
    player.bike->rotation.y = 0.25f;
    // The bike's place must be copied into the home town values before the bike is dropped; the
    // next visit to the town starts from them.
    player.ResetForStageChange();
    EXPECT_EQ(player.bike, nullptr);
    EXPECT_FLOAT_EQ(player.homeTownPosition.x, 1600.0f);
    EXPECT_FLOAT_EQ(player.homeTownYaw, 0.25f);

    // A stage whose data holds no bike leaves the player without one.
    UseStage(46, {FullBikeMotionNames(), false, true});
    // The player must not keep a bike whose load failed, so its pointer stays null.
    player.OnStageStart();
    EXPECT_EQ(player.bike, nullptr);
}

} // namespace
