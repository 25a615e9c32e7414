/*
 * Runs GameMovie against a fake movie port that logs its calls and a simulated pad. Open turns the
 * game's .thp name into the engine's .webm name and creates the skip prompt. Each Update then
 * polls the port and the pad, and the update that finds the movie no longer playing frees the
 * prompt. The prompt is a static that outlives a test, so the fixture has to clear it.
 */
#include <gtest/gtest.h>

#include "game2/system/flow/GameMovie.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/ui/SkipPrompt.h"
#include "libsrc2/ravav/pad/GcPad.h"
#include "support/game2/FakeGameSoundSlots.h"
#include "support/game2/FakeMainPorts.h"

namespace {

class GameMovieTest : public testing::Test {
protected:
    GameMovieTest()
    {
        TaskManager::Init();
        GcPad::State() = GcPadState();
        SetGameSoundSlots(&sounds);
        MainPortSet.movie = &movie;
    }
    ~GameMovieTest() override
    {
        // A test that stops with a movie still playing leaves its prompt; the next update frees it.
        MainPortSet.movie = nullptr;
        GameMovie::Update();
        SetGameSoundSlots(nullptr);
        GcPad::State() = GcPadState();
        TaskManager::Init();
    }
    bool UpdatePressing(int32_t button)
    {
        // The trigger is raised for exactly one update, so two calls in a row count as two
        // separate presses.
        GcPad::State().buttons[button].trigger = 1;
        const bool playing = GameMovie::Update();
        GcPad::State().buttons[button].trigger = 0;
        return playing;
    }

    FakeGameSoundSlots sounds;
    // Declared before the movie, which binds to it on construction; members initialise in
    // declaration order.
    CallTrace trace;
    FakeMainMovie movie{trace};
};

TEST_F(GameMovieTest, TheGameNameOpensTheEngineFileAndThePromptLivesWhileTheMoviePlays)
{
    movie.length = 3;
    EXPECT_TRUE(GameMovie::Open("movie/mv01.thp"));
    EXPECT_EQ(trace.calls, std::vector<std::string>{"movie-open movie/mv01.webm"});
    ASSERT_NE(GameMovie::skipPrompt, nullptr);
    int frames = 0;
    while (GameMovie::Update())
        ++frames;
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(GameMovie::skipPrompt, nullptr) << "released by the update that found the movie ended";
    EXPECT_EQ(trace.Count("movie-stop"), 0);
}

TEST_F(GameMovieTest, AConfirmedSkipAsksForTheStopAndTheMovieStillPlaysUntilTheStopIsHandled)
{
    // Long enough that the movie cannot end by itself during the handful of updates below.
    movie.length = 100;
    ASSERT_TRUE(GameMovie::Open("movie/mv02.thp"));
    EXPECT_TRUE(GameMovie::Update());
    EXPECT_TRUE(UpdatePressing(kGcPadA)) << "the first press only shows the prompt";
    EXPECT_EQ(trace.Count("movie-stop"), 0);
    EXPECT_TRUE(UpdatePressing(kGcPadStartAgain)) << "the stop is only requested";
    EXPECT_EQ(trace.Count("movie-stop"), 1);
    EXPECT_TRUE(GameMovie::Update()) << "the movie's own state still says playing";
    ASSERT_NE(GameMovie::skipPrompt, nullptr);

    movie.playing = false; // the engine has handled the stop
    EXPECT_FALSE(GameMovie::Update());
    EXPECT_EQ(GameMovie::skipPrompt, nullptr);
}

TEST_F(GameMovieTest, AMovieThatCannotBeOpenedAnswersFalseAndTheNextUpdateFreesThePrompt)
{
    movie.canOpen = false;
    EXPECT_FALSE(GameMovie::Open("movie/missing.thp"));
    // Open creates the prompt even when it answers false, so a caller still needs one more Update
    // to release it.
    EXPECT_NE(GameMovie::skipPrompt, nullptr);
    EXPECT_FALSE(GameMovie::Update());
    EXPECT_EQ(GameMovie::skipPrompt, nullptr);

    MainPortSet.movie = nullptr;
    EXPECT_FALSE(GameMovie::Open("movie/mv01.thp")) << "no movie port installed";
    EXPECT_FALSE(GameMovie::Update());
    EXPECT_EQ(GameMovie::skipPrompt, nullptr);
}

} // namespace
