// The sky map and its destination list: which destinations are listed, the flight up through the clouds
// into sky mode, the held-input repeat of the list, choosing the destination already shown, and the descent
// that waits for the landing area before it comes down and puts the stage back.
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "game2/system/main/GameSystem.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/screens/SkyMap.h"
#include "game2/ui/screens/SkyMapMenu.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeMessageWindowWorld.h"
#include "support/game2/FakeSkyMapWorld.h"

namespace {

// Drives a sky map and its menu one frame at a time against a fake world, then checks what that
// world recorded: sounds, fog, and the visibility and colour of nodes. The fixture places the
// nodes before it initialises the map, and its helpers step the map first and the menu after it.
// Pad buttons, frame time and the task manager are globals, so set-up puts them into a known state
// for each test. The seven values here are the fog expected in sky mode; the stage's own fog reads
// 1 to 7.
constexpr int32_t kSkyFogValues[7] = {40, 40, 0, 0, 215, 245, 255};

class SkyMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TaskManager::Init();
        GcPad::ClearButtons();
        // With one frame per update, the frame numbers expected by the tests equal the number of
        // updates run.
        GameFrame.frames = 1;
        GameFrame.framesAsFloat = 1.0f;
        world.AddNode("STG7000", {0, 0, 0});
        world.AddNode("SP_LOW", {0, 0, 0});
        for (int n = 1; n <= SkyMap::kDestinations; ++n) {
            char camera[9], marker[9];
            SkyMap::NodeNames(n, camera, marker);
            // A camera name that is already registered is not added a second time, so its first
            // position stands; markers are added without that check. Destination 16 gets its
            // camera at (1600, 0, 800).
            if (world.Named(camera) == nullptr)
                world.AddNode(camera, {float(n) * 100.0f, 0.0f, float(n) * 50.0f});
            world.AddNode(marker, {float(n) * 100.0f, 10.0f, float(n) * 50.0f});
        }
        FakeSkyMapWorld::Node* sixteen = world.Named("SKYC16");
        sixteen->hasCamera = true;
        sixteen->camera = {0.0f, 0.0f, -300.0f};
        world.cameraEye = {100.0f, 50.0f, 200.0f};
        world.cameraTarget = {100.0f, 40.0f, 300.0f};
        // Comes after the nodes and the camera are in place, so that what the map looks up in the
        // world is there to be found.
        skyMap.Init(nullptr);
        TaskManager::Flush();
    }
    void TearDown() override
    {
        skyMap.Release();
        TaskManager::Flush();
        TaskManager::Init();
        GcPad::ClearButtons();
    }

    // The sky map and its menu for one frame, as the stage and the task pass run them.
    void Frame()
    {
        // The map goes first, so a choice the menu makes in this frame is met by the map's own
        // update in the next one.
        skyMap.Update();
        if (skyMap.menu != nullptr)
            skyMap.menu->Update();
    }
    // Frames until the sky map reaches state (at most limit); the frames it took, -1 when it never did.
    int UntilState(int32_t state, int limit)
    {
        // The frame runs before the check, so the smallest answer is 1, even for a state that was
        // already held. Callers therefore test for more than 0.
        for (int i = 1; i <= limit; ++i) {
            Frame();
            if (skyMap.state == state)
                return i;
        }
        return -1;
    }
    std::vector<int32_t> Listed() const
    {
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < skyMap.menu->entryCount; ++i)
            numbers.push_back(skyMap.menu->entries[i].number);
        return numbers;
    }

    // Members are destroyed in reverse order, so the sky map goes before the two fakes it runs
    // against.
    FakeMessageWindowWorld messages;
    FakeSkyMapWorld world;
    SkyMap skyMap;
};

TEST_F(SkyMapTest, TheListHoldsDestinationSixteenAlwaysAndTheOthersByTheirUnlockBits)
{
    ASSERT_NE(skyMap.menu, nullptr);
    struct ListCase {
        std::vector<int32_t> bits;
        std::vector<int32_t> listed;
    };
    // Five bits list five destinations and four bits list four, with 16 added each time without a
    // bit of its own. The bits are not in the order of the numbers, yet the list comes out
    // ascending.
    const ListCase cases[] = {
        {{}, {16}},
        {{868, 858, 857, 887, 922}, {1, 11, 15, 16, 27, 37}},
        {{856, 995, 992, 931}, {12, 16, 17, 19, 28}},
    };
    for (const ListCase& c : cases) {
        world.bits.clear();
        for (int32_t bit : c.bits)
            world.bits[bit] = true;
        skyMap.destination = 16;
        // Entering the slide-in state rebuilds the list from the current bits and puts the cursor
        // on the map's destination, so both are set beforehand.
        skyMap.menu->SetState(rSkyMapMenu::kSlidingIn);
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(skyMap.menu->SelectedNumber(), 16);
        EXPECT_EQ(skyMap.menu->visibleRows, int32_t(c.listed.size()));
    }
    world.allBits = true;
    skyMap.destination = 16;
    skyMap.menu->SetState(rSkyMapMenu::kSlidingIn);
    EXPECT_EQ(skyMap.menu->entryCount, 37);
    EXPECT_TRUE(world.Named("SKYM37")->visible) << "listed markers show";
    // The cursor on the sixteenth entry: the list scrolls so that it sits on the last row.
    EXPECT_EQ(skyMap.menu->scrollOffset, 6);
    // With all 37 listed, destination 16 has index 15: offset 6 plus row 9. Row 9 is the last of
    // ten visible rows.
    EXPECT_EQ(skyMap.menu->cursorRow, 9);
}

TEST_F(SkyMapTest, OpeningFliesUpIntoSkyModeAndTheDescentWaitsForTheLandingArea)
{
    // Valid numbers run from 1 to 37, so these two lie just outside either end. Being refused must
    // leave the map idle, or the next call would fail.
    EXPECT_FALSE(skyMap.Open(0));
    EXPECT_FALSE(skyMap.Open(38));
    ASSERT_TRUE(skyMap.Open(16));
    EXPECT_FALSE(skyMap.Open(16)) << "only while idle or done";
    EXPECT_EQ(skyMap.state, SkyMap::kRising);
    // One close after four calls to Open: the three refused ones left the display alone.
    EXPECT_EQ(world.displayCloses, 1);
    EXPECT_TRUE(world.fixedMode);
    EXPECT_EQ(world.Named("SKYC16")->colour, SkyMap::kTint);
    EXPECT_TRUE(world.Named("SKYM16")->visible);
    EXPECT_EQ(world.Played(493), 1);
    // Summing the three counts accepts whichever of the sounds was picked, but not two of them.
    EXPECT_EQ(world.Played(51) + world.Played(52) + world.Played(53), 1) << "one ambient sound";
    EXPECT_EQ(world.blurStarts, std::vector<float>{4.0f});

    ASSERT_GT(UntilState(SkyMap::kChoosing, 2000), 0);
    EXPECT_TRUE(world.skyMode);
    EXPECT_EQ(world.hitClears, 1);
    EXPECT_FALSE(world.Named("STG7000")->visible);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(world.fog[i], kSkyFogValues[i]) << i;
    EXPECT_FLOAT_EQ(skyMap.eye.y, SkyMap::kSkyHeight);
    EXPECT_EQ(world.Named("SP_LOW")->alpha, 255);
    EXPECT_EQ(skyMap.menu->openState, rSkyMapMenu::kSlidingIn);
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(skyMap.menu->openState, rSkyMapMenu::kActive);
    EXPECT_EQ(skyMap.menu->slide, 0.0f);

    // The descent: the camera comes down to the clouds and waits there while the area loads.
    skyMap.StartDescent({1600.0f, 100.0f, 800.0f}, {1600.0f, 90.0f, 900.0f});
    EXPECT_TRUE(world.areaRequested);
    EXPECT_EQ(skyMap.state, SkyMap::kDescending);
    // Far more frames than the flight needs, so the state and height checked next show a camera
    // that is held, not one still on its way.
    for (int i = 0; i < 3000; ++i)
        Frame();
    EXPECT_EQ(skyMap.state, SkyMap::kDescending);
    EXPECT_NEAR(skyMap.eye.y, SkyMap::kCloudHeight, 0.01f);
    EXPECT_TRUE(world.skyMode);
    EXPECT_EQ(world.Played(492), 0);
    // Three is the boundary value: the landing must still wait here and begin with the fourth
    // area.
    world.loadedAreas = 3;
    Frame();
    EXPECT_EQ(world.Played(492), 0) << "more than three areas are wanted";
    world.loadedAreas = 4;
    const int landed = UntilState(SkyMap::kDone, 2000);
    ASSERT_GT(landed, 0);
    EXPECT_EQ(world.Played(492), 1);
    EXPECT_FALSE(world.skyMode);
    EXPECT_TRUE(world.Named("STG7000")->visible);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(world.fog[i], i + 1) << "the stage's own fog is back";
    EXPECT_FALSE(world.Named("SKYM16")->visible);
    EXPECT_EQ(world.Named("SKYC16")->colour, 0xFFFFFFFFu);
    EXPECT_FALSE(world.areaRequested);
    EXPECT_FLOAT_EQ(skyMap.eye.y, 100.0f);
    EXPECT_TRUE(skyMap.Open(16)) << "a finished sky map opens again";
}

TEST_F(SkyMapTest, HoldingDownMovesOneRowPerTenFramesThenOnePerFourAfterThirtyFrames)
{
    world.allBits = true;
    // Starting at the first entry leaves room for the whole run, since eleven moves do not reach
    // the end of 37 entries.
    skyMap.destination = 1;
    rSkyMapMenu& menu = *skyMap.menu;
    menu.SetState(rSkyMapMenu::kSlidingIn);
    for (int i = 0; i < 20; ++i)
        menu.Update();
    ASSERT_EQ(menu.openState, rSkyMapMenu::kActive);
    // Set by hand and left alone, the hold flag stays on for all sixty updates without a trigger.
    GcPad::State().buttons[kGcPadAnyDown].hold = 1;
    std::vector<int> moves;
    int32_t selection = menu.selection;
    for (int frame = 1; frame <= 60; ++frame) {
        menu.Update();
        if (menu.selection != selection)
            moves.push_back(frame);
        selection = menu.selection;
    }
    // The gaps are ten frames up to frame 31 and four from there on. Row 9 and offset 1 account
    // for ten of the eleven moves; the last fell on frame 59 and does not show in the offset at
    // frame 60.
    EXPECT_EQ(moves, (std::vector<int>{1, 11, 21, 31, 35, 39, 43, 47, 51, 55, 59}));
    EXPECT_EQ(menu.cursorRow, 9);
    EXPECT_EQ(menu.scrollOffset, 1) << "the tenth move scrolled the list by one row over four frames";
    GcPad::State().buttons[kGcPadAnyDown].hold = 0;
    for (int i = 0; i < 10; ++i)
        menu.Update();
    // Letting go puts the interval back from 4 to 10, so the next hold starts slowly again.
    EXPECT_EQ(menu.repeatInterval, 10);
}

TEST_F(SkyMapTest, ChoosingTheDestinationShownReportsItAtOnceAndAnotherAfterTheGlide)
{
    ASSERT_TRUE(skyMap.Open(16));
    ASSERT_GT(UntilState(SkyMap::kChoosing, 2000), 0);
    for (int i = 0; i < 20; ++i)
        Frame();
    GcPad::State().buttons[kGcPadConfirm].trigger = 1;
    Frame();
    // The trigger must last a single frame, or later frames would confirm again.
    GcPad::ClearButtons();
    EXPECT_EQ(skyMap.state, SkyMap::kChosen);
    EXPECT_EQ(world.Played(491), 1);
    EXPECT_EQ(world.Played(395), 1);
    EXPECT_EQ(world.Played(494), 0) << "no new flight";
    EXPECT_TRUE(skyMap.IsDestinationReached());
    EXPECT_EQ(skyMap.menu->openState, rSkyMapMenu::kSlidingOut);

    // Another destination: the camera glides to it and is reported once within 10 units of its end.
    world.bits[867] = true;
    // Puts the map back by hand for a second choice. The bit set above lists destination 2 ahead
    // of 16, which makes it row 0.
    skyMap.state = SkyMap::kChoosing;
    skyMap.menu->SetState(rSkyMapMenu::kSlidingIn);
    for (int i = 0; i < 20; ++i)
        skyMap.menu->Update();
    skyMap.menu->ChooseRow(0);
    EXPECT_EQ(skyMap.destination, 2);
    EXPECT_EQ(world.Played(494), 1);
    EXPECT_FALSE(skyMap.IsDestinationReached());
    EXPECT_TRUE(world.Named("SKYM02")->visible);
    EXPECT_FALSE(world.Named("SKYM16")->visible);
    // The state already reads chosen after one frame while the camera is still gliding, so arrival
    // has to be asked of IsDestinationReached.
    const int settled = UntilState(SkyMap::kChosen, 1);
    EXPECT_EQ(settled, 1);
    int frames = 0;
    while (!skyMap.IsDestinationReached() && frames < 500) {
        Frame();
        ++frames;
    }
    EXPECT_TRUE(skyMap.IsDestinationReached());
    // More than ten frames shows a real glide instead of a jump, and the blend below must not run
    // noticeably past 1.
    EXPECT_GT(frames, 10);
    EXPECT_LT(skyMap.blend, 1.01f);
}

} // namespace
