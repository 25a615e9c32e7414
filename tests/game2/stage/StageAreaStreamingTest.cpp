// Streaming the high-detail areas in and out around the viewer.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "game2/stage/Stage.h"
#include "libsrc2/ravav/coll/GcCollModel.h"
#include "libsrc2/ravav/coll/GcCollSphere.h"
#include "support/game2/StageAreaFixture.h"

namespace {

// Areas that are not defined are left out, so one that failed to load does not count even if its
// request flag is still set.
int32_t Requested(const Stage& stage)
{
    int32_t n = 0;
    for (const StageArea& a : stage.areas)
        n += a.defined && a.requested ? 1 : 0;
    return n;
}

} // namespace

// The areas are 100 wide and lie side by side along x. From x = 50 the near side of area 3, at
// 300, is 250 away, and the area holding the eye has distance 0. The limit is on the number of
// areas, so numbers 40 to 43 are left out for being the farthest.
TEST(StageAreaStreaming, TheFirstFrameRequestsTheFortyNearestOfFortyFour)
{
    StageAreaFixture f;
    f.AddRow(44);
    f.Setup();
    f.Look(50, 50, 50, 500);
    f.Frames(1);
    EXPECT_EQ(Requested(f.stage), 40);
    for (int32_t i = 0; i < 44; ++i)
        EXPECT_EQ(f.stage.areas[i].requested, i < 40 ? 1 : 0) << i;
    EXPECT_EQ(f.stage.areas[0].distance, 0);
    EXPECT_EQ(f.stage.areas[3].distance, 250);
}

TEST(StageAreaStreaming, DistancesCountTheGapAlongEachAxis)
{
    StageAreaFixture f;
    f.AddArea(0, 0, 100, 0, 100);
    f.Setup();
    const struct {
        float x, z;
        int32_t distance;
    } cases[] = {
        {0, 0, 0},      {99.9f, 99.9f, 0}, {100, 50, 0},   {150, 50, 50},
        {50, -30, 30},  {-40, 50, 40},     {130, 140, 50}, {-3.9f, 50, 3},
    };
    for (const auto& c : cases) {
        f.Look(c.x, c.z, c.x, c.z + 10);
        f.Frames(1);
        EXPECT_EQ(f.stage.areas[0].distance, c.distance) << c.x << "," << c.z;
    }
}

// The wedge ends in a straight line, not an arc. The area at 1380 and 34 degrees is centred near x
// = 772, z = 1144 and is reached, while the one at 1200 straight ahead begins at z = 1190, beyond
// the end at 1147.
TEST(StageAreaStreaming, AnAreaIsInViewWhenTheWedgeAheadReachesIt)
{
    // 20 x 20 areas around points at a distance and angle from the eye at the origin looking along +z. The
    // wedge's sides are 1400 long at 35 degrees, so straight ahead it ends at 1400 cos 35 (about 1147).
    const struct {
        float distance, degrees;
        bool inView;
    } cases[] = {
        {1000, 0, true},   {1130, 0, true},    {1200, 0, false},   {1380, 34, true},  {1380, -34, true},
        {1000, 42, false}, {1000, -42, false}, {1500, 35, false}, {600, 180, false},
    };
    StageAreaFixture f;
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i) {
        const float a = cases[i].degrees * 3.14159265f / 180.0f;
        const float x = cases[i].distance * sinf(a), z = cases[i].distance * cosf(a);
        f.AddArea(i, x - 10, x + 10, z - 10, z + 10);
    }
    f.Setup();
    f.Look(0, 0, 0, 300);
    f.Frames(1);
    for (int32_t i = 0; i < int32_t(std::size(cases)); ++i)
        EXPECT_EQ(f.stage.areas[i].outOfView, cases[i].inView ? 0 : 1)
            << cases[i].distance << " at " << cases[i].degrees;
}

// Starting the reads, building the model and loading the collision each end the frame's work, so
// area 1 stands still until area 0 has done all three.
TEST(StageAreaStreaming, AnAreaLoadsThroughItsStatesWithOneExpensiveStepPerFrame)
{
    StageAreaFixture f;
    f.AddRow(2);
    f.Setup();
    // Models stay queued in the store until BuildModels is called, which keeps both areas in
    // kAreaWaitingForModel for as long as the test wants.
    f.store.queueModels = true;
    f.Look(50, 50, 50, 500);

    // Frame 1: both requested and both go to reading; frame 2: area 0 starts its reads (a stop), so area 1
    // waits for the next frame.
    f.Frames(1);
    EXPECT_EQ(f.CountInState(kAreaReading), 2);
    f.Frames(1);
    EXPECT_EQ(f.stage.areas[0].loadState, kAreaBuildingModel);
    EXPECT_EQ(f.stage.areas[1].loadState, kAreaReading);
    EXPECT_EQ(f.stage.areas[0].slot, 0);
    ASSERT_NE(f.stage.slotBlocks[0], nullptr);
    EXPECT_EQ(f.stage.areas[0].block, f.stage.slotBlocks[0]);
    EXPECT_EQ(f.store.registered.count(f.stage.slotBlocks[0]), 1u);
    EXPECT_EQ(CountSlotBlocks(f.stage), 1) << "area 1 has not taken its slot yet";
    EXPECT_EQ(f.stage.areas[0].modelSize, 64);
    EXPECT_EQ(f.stage.areas[0].collisionSize, 32);

    // These are frames 3 to 8. Area 0 finishes its last expensive step in frame 4, area 1 starts
    // its reads in frame 5 and catches up in frame 7. The last row shows that nothing moves while
    // the models are queued.
    const int32_t expected[][2] = {
        {kAreaLoadingCollision, kAreaReading},        {kAreaWaitingForModel, kAreaReading},
        {kAreaWaitingForModel, kAreaBuildingModel},   {kAreaWaitingForModel, kAreaLoadingCollision},
        {kAreaWaitingForModel, kAreaWaitingForModel}, {kAreaWaitingForModel, kAreaWaitingForModel},
    };
    for (const auto& states : expected) {
        f.Frames(1);
        EXPECT_EQ(f.stage.areas[0].loadState, states[0]);
        EXPECT_EQ(f.stage.areas[1].loadState, states[1]);
    }
    EXPECT_EQ(f.stage.areas[1].block, f.stage.slotBlocks[1]);
    EXPECT_NE(f.stage.slotBlocks[1], f.stage.slotBlocks[0]);
    EXPECT_EQ(f.store.lastCollisionSize, 32u);
    EXPECT_EQ(f.stage.CountLoadedAreas(), 0);

    // The area is drawn only once the loader has built its model.
    f.store.BuildModels();
    // Being loaded and being shown are a frame apart, and CountLoadedAreas counts only the shown
    // ones. The area appears at full fade at once.
    f.Frames(1);
    EXPECT_EQ(f.CountInState(kAreaLoaded), 2);
    EXPECT_EQ(f.stage.CountLoadedAreas(), 0);
    f.Frames(1);
    EXPECT_EQ(f.CountInState(kAreaShown), 2);
    EXPECT_EQ(f.stage.CountLoadedAreas(), 2);
    EXPECT_EQ(f.stage.areas[0].fade, 255);
}

// The store keeps held reads in its `reading` set, and emptying it stands for their completion.
// Five frames would be enough to pass this state if the reads were not waited for.
TEST(StageAreaStreaming, ReadsInFlightHoldTheAreaUntilTheyFinish)
{
    StageAreaFixture f;
    f.AddRow(1);
    f.Setup();
    f.store.holdReads = true;
    f.Look(50, 50, 50, 500);
    f.Frames(5);
    EXPECT_EQ(f.stage.areas[0].loadState, kAreaBuildingModel);
    f.store.reading.clear();
    f.Frames(1);
    EXPECT_EQ(f.stage.areas[0].loadState, kAreaLoadingCollision);
}

TEST(StageAreaStreaming, LaterRequestsWaitForAFreeLoadSlot)
{
    StageAreaFixture f;
    f.AddRow(44);
    f.Setup();
    f.Look(50, 50, 50, 500);
    // An area needs three expensive steps at one a frame, so forty areas take about 120 frames;
    // 200 leaves room for the steps that follow.
    f.Frames(200);
    EXPECT_EQ(f.CountInState(kAreaShown), 40);
    // Looking from the far end requests the last four too; every slot is taken, so they wait for one.
    f.Look(4350, 50, 4350, 500);
    f.Frames(10);
    // The forty areas already in keep their requests when the eye moves away, so the new four add
    // to them. Without a slot they stay in kAreaReading with slot -1 and read nothing.
    EXPECT_EQ(Requested(f.stage), 44);
    for (int32_t i = 40; i < 44; ++i) {
        EXPECT_EQ(f.stage.areas[i].loadState, kAreaReading) << i;
        EXPECT_EQ(f.stage.areas[i].slot, -1) << i;
    }
    EXPECT_EQ(f.store.modelReads.size(), 40u);
    EXPECT_EQ(CountSlotBlocks(f.stage), 40);
}

// A missing model is noticed before a read is made. The area becomes undefined and leaves
// areaCount, so it is not asked for again, whereas a missing collision leaves a null pointer and
// size 0 on an area that is shown.
TEST(StageAreaStreaming, AMissingModelFailsTheAreaForGoodAndAMissingCollisionIsNoError)
{
    StageAreaFixture f;
    f.AddRow(3);
    f.Setup();
    f.store.missingModels = {1};
    f.store.missingCollisions = {2};
    f.Look(50, 50, 50, 500);
    f.Frames(30);
    EXPECT_TRUE(f.stage.areas[1].failed);
    EXPECT_FALSE(f.stage.areas[1].defined);
    EXPECT_EQ(f.stage.areas[1].slot, -1);
    EXPECT_EQ(f.stage.areaCount, 2);
    EXPECT_EQ(f.store.modelReads.count(1), 0u);
    EXPECT_EQ(f.stage.areas[2].loadState, kAreaShown);
    EXPECT_EQ(f.stage.areas[2].collision, nullptr);
    EXPECT_EQ(f.stage.areas[2].collisionSize, 0);
    EXPECT_NE(f.stage.areas[0].collision, nullptr);
    EXPECT_EQ(f.stage.CountLoadedAreas(), 2);
    EXPECT_TRUE(f.stage.WaitAreasLoaded());
    // A failed slot went back to the free ones: the two loaded areas hold the first two, area 2 in the
    // block area 1 had, so no third block was made.
    EXPECT_EQ(f.stage.areas[0].slot, 0);
    EXPECT_EQ(f.stage.areas[2].slot, 1);
    EXPECT_EQ(f.stage.areas[2].block, f.stage.slotBlocks[1]);
    EXPECT_EQ(CountSlotBlocks(f.stage), 2);
}

// In contrast to a missing model, a load that fails gives back its slot, block registration and
// model state and leaves the area defined. The frames after it request the area again without
// further help.
TEST(StageAreaStreaming, FailedModelsOrCollisionsReturnTheAreaToIdleToBeRequestedAgain)
{
    for (const bool collisionFails : {false, true}) {
        StageAreaFixture f;
        f.AddRow(1);
        f.Setup();
        f.store.failModels = !collisionFails;
        f.store.failCollisions = collisionFails;
        f.Look(50, 50, 50, 500);
        // Frame 1 requests, frame 2 starts the reads and frame 3 meets the model failure. The
        // collision is loaded one step later, so its failure needs a fourth frame.
        f.Frames(3 + (collisionFails ? 1 : 0));
        EXPECT_EQ(f.stage.areas[0].loadState, kAreaIdle) << collisionFails;
        EXPECT_EQ(f.stage.areas[0].slot, -1) << collisionFails;
        EXPECT_TRUE(f.store.registered.empty()) << collisionFails;
        EXPECT_TRUE(f.store.modelStates.empty()) << collisionFails;
        f.store.failModels = f.store.failCollisions = false;
        f.Frames(10);
        EXPECT_EQ(f.stage.areas[0].loadState, kAreaShown) << collisionFails;
    }
}

TEST(StageAreaStreaming, ARebuildUnloadsEveryAreaBeforeRequestingAgain)
{
    StageAreaFixture f;
    f.AddRow(3);
    f.Setup();
    f.Look(50, 50, 50, 500);
    f.Frames(30);
    ASSERT_EQ(f.CountInState(kAreaShown), 3);

    f.stage.RequestRebuild();
    // The areas stop counting as loaded at once, although they are still being faded out.
    EXPECT_EQ(f.stage.CountLoadedAreas(), 0);
    // The fade falls by 16 a frame from 255 while above 16: 15 frames, then the frame that unloads.
    for (int32_t frame = 1; frame <= 15; ++frame) {
        f.Frames(1);
        EXPECT_EQ(f.stage.areas[0].fade, 255 - 16 * frame);
        EXPECT_EQ(Requested(f.stage), 0);
    }
    // The unload ends only once the engine's frame number has moved on.
    f.stage.UpdateAreaLoading();
    EXPECT_EQ(f.CountInState(kAreaUnloading), 3);
    EXPECT_EQ(f.stage.areas[0].loaded, 0);
    f.stage.UpdateAreaLoading();
    EXPECT_EQ(f.CountInState(kAreaUnloading), 3);
    ++StageAreaFixture::Frame();
    f.stage.UpdateAreaLoading();
    EXPECT_EQ(f.CountInState(kAreaIdle), 3);
    EXPECT_TRUE(f.store.modelStates.empty());
    EXPECT_TRUE(f.store.collisions.empty());
    EXPECT_TRUE(f.stage.rebuilding);

    // With every area idle the rebuild ends and the areas come back.
    f.Frames(1);
    EXPECT_FALSE(f.stage.rebuilding);
    EXPECT_EQ(Requested(f.stage), 3);
    f.Frames(30);
    EXPECT_EQ(f.CountInState(kAreaShown), 3);
}

// An area waiting for its model is not dropped halfway. The rebuild stays pending until the model
// is built and released, and only the frame after that ends it and requests again.
TEST(StageAreaStreaming, ARebuildWhileAreasLoadWaitsForThemToSettle)
{
    StageAreaFixture f;
    f.AddRow(2);
    f.Setup();
    f.store.queueModels = true;
    f.Look(50, 50, 50, 500);
    f.Frames(8);
    ASSERT_EQ(f.CountInState(kAreaWaitingForModel), 2);
    f.stage.RequestRebuild();
    f.Frames(3);
    EXPECT_EQ(Requested(f.stage), 0);
    EXPECT_EQ(f.CountInState(kAreaWaitingForModel), 2);
    EXPECT_TRUE(f.stage.rebuilding);
    // Built while no longer wanted: released.
    f.store.BuildModels();
    f.Frames(1);
    EXPECT_EQ(f.CountInState(kAreaIdle), 2);
    EXPECT_TRUE(f.store.modelStates.empty());
    f.Frames(1);
    EXPECT_FALSE(f.stage.rebuilding);
    EXPECT_EQ(Requested(f.stage), 2);
}

TEST(StageAreaStreaming, WaitAreasLoadedHoldsOffFor120CallsAfterAFinishedSet)
{
    StageAreaFixture f;
    f.AddRow(2);
    f.Setup();
    f.Look(50, 50, 50, 500);
    // Nothing loaded and no set finished before: true at once.
    EXPECT_TRUE(f.stage.WaitAreasLoaded());
    f.Frames(30);
    ASSERT_EQ(f.stage.CountLoadedAreas(), 2);
    // A frame with 6 ticks due is not settled.
    StageAreaFixture::TicksDue() = 6;
    EXPECT_TRUE(f.stage.WaitAreasLoaded());
    EXPECT_EQ(Stage::WaitCounter(), 0);
    StageAreaFixture::TicksDue() = 5;
    EXPECT_TRUE(f.stage.WaitAreasLoaded());
    EXPECT_EQ(Stage::WaitCounter(), 120);

    f.stage.RequestRebuild();
    // No frame runs in this loop, so the areas stay uncounted throughout. Each refusal uses up one
    // of the 120, and the next call returns true even though nothing has been loaded again.
    for (int32_t call = 0; call < 120; ++call)
        ASSERT_FALSE(f.stage.WaitAreasLoaded()) << call;
    EXPECT_TRUE(f.stage.WaitAreasLoaded());
}

// With the skip on, the eye in area 3 leaves areas 0 to 2 without a request, because they come
// before it in the scan. Order decides, not distance: area 5 is farther from the eye than area 2
// and is still requested.
TEST(StageAreaStreaming, LowAreaHidePassesOverAreasScannedBeforeTheOneHoldingTheEye)
{
    for (const bool skip : {false, true}) {
        StageAreaFixture f;
        f.AddRow(6);
        f.Setup();
        StageDraw().lowAreaSkip = skip ? 1 : 0;
        f.Look(350, 50, 350, 500); // inside area 3
        f.Frames(1);
        for (int32_t i = 0; i < 6; ++i)
            EXPECT_EQ(f.stage.areas[i].requested, !skip || i >= 3 ? 1 : 0) << skip << " area " << i;
    }
    // No area holds the eye: none is passed over.
    StageAreaFixture f;
    f.AddRow(6);
    f.Setup();
    StageDraw().lowAreaSkip = 1;
    f.Look(350, 500, 350, 900);
    f.Frames(1);
    EXPECT_EQ(Requested(f.stage), 6);
}

TEST(StageAreaStreaming, TheStageCollisionNodeGivesWayWhileTheAreaCollisionIsIn)
{
    StageAreaFixture f;
    f.AddRow(1);
    f.Setup();
    GcCollNode node;
    auto* object = new GcCollSphere(); // the node's own
    node.object = object;
    // The extra bit 0x10 shows that only the enabled flag is taken away and given back and that
    // the node's other flags are left alone.
    node.flags = kGclfEnabled | 0x10;
    f.stage.areas[0].stageCollisionNode = &node;
    f.stage.SetWallsEnabled(true); // no wall collision: not remembered
    f.Look(50, 50, 50, 500);
    // Four frames are just enough for a single area: the collision comes in with the fourth. From
    // then on both the node and its object are disabled, until ReleaseArea enables them again.
    f.Frames(4);
    ASSERT_NE(f.stage.areas[0].collision, nullptr);
    EXPECT_EQ(node.flags, 0x10u);
    EXPECT_EQ(object->flags & GcCollObject::kEnabled, 0u);
    EXPECT_FALSE(f.store.collisions.at(f.stage.areas[0].collision)); // walls off
    f.stage.ReleaseArea(f.stage.areas[0]);
    EXPECT_EQ(node.flags, kGclfEnabled | 0x10u);
    EXPECT_NE(object->flags & GcCollObject::kEnabled, 0u);
}
