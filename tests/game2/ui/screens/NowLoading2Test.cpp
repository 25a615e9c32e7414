// The second loading screen: one at a time, its active test, and the two styles' freeze frames and black
// plane from covering to the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/main/GameSystem.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskManager.h"
#include "game2/ui/screens/NowLoading2.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/FakeLoadingWorld.h"

namespace {

// Runs the loading screen by hand next to a real black plane that takes the place of the game
// system's own. The screen tells the plane to cover or uncover and waits for it, so a frame needs
// both updates. The time scale is pinned to 1 because the tests count frames. The destructor asks
// Instance() since a screen may have ended itself, and it flushes the tasks before Unload so that
// no screen outlives the loaded resources.
class SecondLoadingScreen : public testing::Test {
protected:
    SecondLoadingScreen()
    {
        TaskManager::Init();
        savedScale = DaRidiziVude::gameTimeScale;
        DaRidiziVude::gameTimeScale = 1.0f;
        plane = static_cast<BlackPlane*>(CreateBlackPlane());
        savedPlane = GameSystem.blackPlaneTask;
        GameSystem.blackPlaneTask = plane;
        EXPECT_TRUE(NowLoading2::LoadRequest());
    }
    ~SecondLoadingScreen() override
    {
        if (NowLoading2* loading = NowLoading2::Instance())
            loading->Kill();
        plane->Kill();
        TaskManager::Flush();
        GameSystem.blackPlaneTask = savedPlane;
        DaRidiziVude::gameTimeScale = savedScale;
        NowLoading2::Unload();
    }

    NowLoading2* Make(int32_t style, int32_t time1 = 18000, int32_t time2 = 18000)
    {
        NowLoading2* loading = NowLoading2::Create(style, time1, time2);
        TaskManager::Flush();
        return loading;
    }
    // The draw comes first and shows the level the previous update left. The plane follows the
    // screen, so an order given in this frame takes effect in it.
    void Frame(NowLoading2* loading)
    {
        loading->Draw();
        loading->Update();
        plane->Update();
    }
    // Frames until the screen leaves its state; -1 past limit.
    int32_t FramesIn(NowLoading2* loading, int32_t limit = 1000)
    {
        const int32_t state = loading->state;
        // The frame that leaves the state is counted as well.
        for (int32_t n = 1; n <= limit; ++n) {
            Frame(loading);
            if (loading->state != state)
                return n;
        }
        return -1;
    }
    // Alpha of the last freeze-frame draw, -1 without one.
    int32_t FrameAlpha() const
    {
        // Searched from the back for the latest draw of the capture. The lowest byte of the colour
        // is its alpha.
        for (auto sprite = draw.sprites.rbegin(); sprite != draw.sprites.rend(); ++sprite)
            if (sprite->texture == NowLoading2::Capture())
                return int32_t(sprite->colour & 0xFF);
        return -1;
    }

    FakeGameDraw2D draw;
    FakeLoadingWorld world;
    BlackPlane* plane = nullptr;
    Task* savedPlane = nullptr;
    float savedScale = 1.0f;
};

TEST_F(SecondLoadingScreen, OnlyOneLivesAndItIsActiveInEveryStateButTheCoveredOne)
{
    EXPECT_FALSE(NowLoading2::IsActive());
    NowLoading2* loading = Make(0);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(NowLoading2::Create(1, 100, 100), nullptr);
    EXPECT_EQ(loading->state, 1);
    EXPECT_EQ(loading->level, 1.0f);
    // The state is written directly and nothing is updated, so only the test in IsActive is at
    // work.
    for (int32_t state = 1; state <= 12; ++state) {
        loading->state = state;
        EXPECT_EQ(NowLoading2::IsActive(), state != NowLoading2::kCovered) << state;
    }
}

TEST_F(SecondLoadingScreen, StyleOneFreezesTheOldSceneFadesItInThenCoversAndOnlyUncoversAtTheEnd)
{
    NowLoading2* loading = Make(1);
    Frame(loading);
    EXPECT_EQ(loading->state, 2);
    // Emptied so that front() is the first operation of the next frame.
    draw.ops.clear();
    Frame(loading);
    EXPECT_EQ(draw.ops.front(), "copy target0 filter 100");
    EXPECT_EQ(loading->state, 3);
    EXPECT_EQ(loading->level, 0.0f);
    Frame(loading);
    EXPECT_EQ(loading->state, 4);
    EXPECT_TRUE(world.calls.empty()) << "style 1 covers only once the frame has faded in";

    // 18000 / 100 = 180 updates of 1/180 to full level.
    const int32_t fadeIn = FramesIn(loading);
    // Adding 1/180 again and again in floating point can reach full level a step early or late,
    // hence one frame of play on both sides.
    EXPECT_GE(fadeIn, 179);
    EXPECT_LE(fadeIn, 181);
    EXPECT_EQ(loading->state, 5);
    EXPECT_EQ(world.calls, std::vector<std::string>{"hum-stop"});
    // The plane has its order to cover but is not finished, so the screen waits in state 5.
    EXPECT_EQ(plane->IsDone(), 0);
    FramesIn(loading);
    EXPECT_EQ(loading->state, NowLoading2::kCovered);
    EXPECT_FALSE(NowLoading2::IsActive());
    draw.ClearRecords();
    Frame(loading);
    EXPECT_EQ(FrameAlpha(), 255) << "covered: the frame stays at full level";
    EXPECT_NE(std::find(draw.ops.begin(), draw.ops.end(), "colour-only 1"), draw.ops.end());
    // The mode is switched off again at the end of the draw, so it does not reach whatever is
    // drawn next.
    EXPECT_EQ(draw.ops.back(), "colour-only 0");

    ASSERT_TRUE(loading->Finish());
    EXPECT_EQ(loading->state, 8) << "no new capture for style 1";
    Frame(loading);
    EXPECT_EQ(loading->state, 10);
    EXPECT_EQ(loading->level, 0.0f);
    draw.ClearRecords();
    // The records were cleared just before, so the missing capture further down holds for all the
    // frames of this run.
    const int32_t uncover = FramesIn(loading);
    EXPECT_GE(uncover, 179);
    EXPECT_LE(uncover, 182);
    EXPECT_EQ(FrameAlpha(), -1) << "style 1 draws nothing while ending";
    // State 10 is left first, and the screen removes itself one frame later.
    Frame(loading);
    EXPECT_EQ(NowLoading2::Instance(), nullptr);
}

TEST_F(SecondLoadingScreen, StyleZeroCoversAtOnceThenFreezesTheNewSceneAndFadesItOut)
{
    NowLoading2* loading = Make(0);
    Frame(loading);
    EXPECT_EQ(loading->state, 3);
    Frame(loading);
    EXPECT_EQ(loading->state, 4);
    EXPECT_EQ(world.calls, std::vector<std::string>{"hum-stop"});
    FramesIn(loading);
    EXPECT_EQ(loading->state, NowLoading2::kCovered);
    // The old scene is never captured in this style; the only copy comes after Finish, when the
    // new scene is there.
    EXPECT_TRUE(draw.screenCopies.empty());

    loading->Finish();
    EXPECT_EQ(loading->state, 7);
    Frame(loading);
    EXPECT_EQ(draw.screenCopies.size(), 1u);
    EXPECT_EQ(loading->state, 8);
    Frame(loading);
    EXPECT_EQ(loading->state, 9);
    EXPECT_EQ(loading->level, 1.0f);
    FramesIn(loading);
    EXPECT_EQ(loading->state, 10);
    draw.ClearRecords();
    // The level is drawn before the update lowers it, so the first frame of the fade is still at
    // 255.
    Frame(loading);
    EXPECT_EQ(FrameAlpha(), 255);
    std::vector<int32_t> alphas;
    while (loading->state == 10) {
        draw.ClearRecords();
        Frame(loading);
        alphas.push_back(FrameAlpha());
    }
    // One of the roughly 180 frames was already spent above, which leaves 179, give or take one.
    EXPECT_GE(alphas.size(), 178u);
    EXPECT_LE(alphas.size(), 180u);
    // Sorted when read backwards means that the alpha never rises.
    EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
    Frame(loading);
    EXPECT_EQ(NowLoading2::Instance(), nullptr);
}

TEST_F(SecondLoadingScreen, AnEndingWithoutTimeUncoversAtOnce)
{
    NowLoading2* loading = Make(1, 0, 0);
    for (int32_t n = 0; n < 100 && loading->state != NowLoading2::kCovered; ++n)
        Frame(loading);
    ASSERT_EQ(loading->state, NowLoading2::kCovered) << "a time under a frame fades in at once";
    loading->Finish();
    // The plane itself is not updated here, so it can only be done because this one update of the
    // screen set it clear directly.
    loading->Update();
    EXPECT_EQ(plane->IsDone(), 1);
    EXPECT_EQ(plane->Level(), 0.0f);
}

} // namespace
