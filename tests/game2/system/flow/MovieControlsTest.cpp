/*
 * Runs the movie controls against a fake movie installed as the shared movie port, checking how
 * they poll for its end and set its volume, and what they answer with no movie installed.
 */
#include <gtest/gtest.h>

#include "game2/system/flow/MovieControls.h"
#include "support/game2/FakeMainPorts.h"

namespace {

class MovieControls : public testing::Test {
protected:
    MovieControls() { MainPortSet.movie = &movie; }
    // The port is a plain pointer to a member of this fixture, so it is cleared before that member
    // is destroyed.
    ~MovieControls() override { MainPortSet.movie = nullptr; }

    CallTrace trace;
    FakeMainMovie movie{trace};
};

TEST_F(MovieControls, TheEndIsReportedOnTheFrameTheMovieFinishesAndOnTheNextPollOnly)
{
    movie.length = 1;
    movie.Open("m");
    movie.Update();
    EXPECT_FALSE(PollMovieEnd()) << "playing";
    EXPECT_EQ(IsMovieFinished(), -1);
    movie.Update();
    EXPECT_EQ(IsMovieFinished(), 0);
    EXPECT_TRUE(PollMovieEnd());
    EXPECT_EQ(trace.Count("movie-finish"), 1);
    // The first true poll finished the display, which sends the status back to -1. One more poll
    // still answers true, and the one after that answers false.
    EXPECT_EQ(IsMovieFinished(), -1) << "its display finished";
    EXPECT_TRUE(PollMovieEnd());
    EXPECT_FALSE(PollMovieEnd());
    EXPECT_EQ(trace.Count("movie-finish"), 1);
}

TEST_F(MovieControls, VolumeIsTheHundredAndTwentySeventhsAndStopIsAskedFor)
{
    SetMovieVolume(127);
    SetMovieVolume(64);
    SetMovieVolume(0);
    EXPECT_TRUE(StopMovie());
    EXPECT_EQ(trace.Text(), "movie-volume 127 movie-volume 64 movie-volume 0 movie-stop");
}

TEST(MovieControlsWithoutAMovie, NothingEndsAndStopStillAnswersTrue)
{
    EXPECT_FALSE(PollMovieEnd());
    EXPECT_EQ(IsMovieFinished(), -1);
    EXPECT_TRUE(StopMovie());
    SetMovieVolume(100);
}

} // namespace
