/*
 * Runs a small in-memory movie through the player, with fakes for sound, planes, counter and
 * renderer, and checks the quad that one Draw call records. The test itself runs the decoder's
 * open and start steps and then the frame command, in that order, so the picture is there by the
 * second Draw without any waiting. The first Draw comes before all of this and must record
 * nothing.
 */
#include <gtest/gtest.h>

#include "engine/movie/EngineMoviePlayer.h"
#include "engine/render/MovieCommands.h"
#include "support/WebmWriter.h"
#include "support/engine/FakeMovieCounter.h"
#include "support/engine/FakeMoviePlanes.h"
#include "support/engine/FakeMovieSoundOutput.h"
#include "support/engine/FakeRenderDevice.h"

#include "MovieTestFiles.h"

TEST(EngineMoviePlayer, DrawsTheCurrentPictureAsOneQuadWithTheSourceInPictureUnits)
{
    FakeMovieCounter counter;
    RefPtr<RecordingQuadRenderer> quads(new RecordingQuadRenderer());
    RefPtr<EngineMoviePlayer> player(new EngineMoviePlayer(std::make_unique<FakeMovieSoundOutput>(),
                                                           std::make_unique<FakeMoviePlaneFactory>(), counter,
                                                           quads.Get()));
    // Both rectangles run left, top, right, bottom; the source is in pixels of the 32 by 16
    // picture opened below. The quad carries it as fractions: u is 8/32 = 0.25 and 24/32 = 0.75, v
    // is 4/16 = 0.25 and 12/16 = 0.75.
    const PresenterRect source = {8, 4, 24, 12};
    const PresenterRect destination = {100, 50, 300, 150};
    player->Draw(source, destination, 0xFF00FF00);
    EXPECT_TRUE(quads->Draws().empty()) << "no picture yet: nothing to draw";

    RefPtr<File> file = MovieStream(WriteTestMovie(32, 16, {40, 80}, 30.0));
    player->Decoder().RunOpen(file.Get(), 1);
    player->Decoder().RunStart(2);
    MovieFrameCommand(&player->Record()).Execute();
    const PresenterRect whole = player->VideoRect();
    EXPECT_EQ(whole.right, 32.0f);
    EXPECT_EQ(whole.bottom, 16.0f);

    player->Draw(source, destination, 0xFF00FF00);
    const auto draws = quads->Draws();
    ASSERT_EQ(draws.size(), 1u);
    const std::vector<QuadVertex>& v = draws[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    // Left-top, left-bottom, right-bottom, right-top of the destination.
    const float expected[4][4] = {{100, 50, 0.25f, 0.25f}, {100, 150, 0.25f, 0.75f}, {300, 150, 0.75f, 0.75f},
                                  {300, 50, 0.75f, 0.25f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_EQ(v[i].y, expected[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expected[i][2]) << i;
        EXPECT_FLOAT_EQ(v[i].v, expected[i][3]) << i;
        EXPECT_EQ(v[i].colour, 0xFF00FF00u) << i;
    }
}
