// The job mini-games' figures: their shared list, hit sequence, walking, overlap tests and cell draws.
#include <gtest/gtest.h>

#include <memory>

#include "game2/jobmission/JobSprite.h"
#include "game2/system/minigame/MiniGameScreen.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "support/game2/FakeGameDraw2D.h"

namespace {

// Figures enter themselves into one list shared by the whole program, and the screen is a shared
// instance too. A test therefore has to leave both as it found them.
class JobSpriteTest : public testing::Test {
protected:
    JobSpriteTest()
    {
        BuildSinTable();
        // At 64 by 32 the sheet holds 4 columns and 2 rows of 16 by 16 cells, which the cell tests
        // count on.
        sheet.width = 64;
        sheet.height = 32;
        screen.spriteTexture = nullptr;
        screen.sizeFactor = 1.0f;
    }
    // The screen outlives the test, so no texture pointer may stay behind in it.
    ~JobSpriteTest() override { screen.spriteTexture = nullptr; }

    FakeGameDraw2D draw;
    GameTexture sheet;
    MiniGameScreen& screen = MiniGameScreen::Instance();
};

TEST_F(JobSpriteTest, NewestFigureStandsFirstAndFinalizeGivesTheTextureBack)
{
    GcNode* head = JobSprite::List();
    ASSERT_EQ(head->Next(), nullptr) << "an earlier test left figures behind";
    auto first = std::make_unique<JobSprite>();
    auto second = std::make_unique<JobSprite>();
    EXPECT_EQ(head->Next(), second.get());
    EXPECT_EQ(second->Next(), first.get());
    EXPECT_EQ(first->Priority(), 256);
    EXPECT_EQ(first->direction, JobSprite::kDown);
    EXPECT_EQ(first->hitPoints, 10.0f);
    EXPECT_EQ(first->state, 0);

    second->texture = &sheet;
    second->textureState = JobSprite::kTextureNew;
    // The first Update moves a new texture on to ready. Finalize then hands it to the draw layer,
    // clears the pointer and marks it released, and a second call still answers true.
    second->Update();
    EXPECT_EQ(second->textureState, JobSprite::kTextureReady);
    EXPECT_TRUE(second->Finalize());
    EXPECT_EQ(second->textureState, JobSprite::kTextureReleased);
    EXPECT_EQ(second->texture, nullptr);
    ASSERT_EQ(draw.released.size(), 1u);
    EXPECT_EQ(draw.released[0], &sheet);
    EXPECT_TRUE(second->Finalize());
    EXPECT_EQ(draw.released.size(), 1u) << "released once";

    // Constructed and finalized at once: released mark, no texture, nothing to give back.
    first->Finalize();
    EXPECT_EQ(first->textureState, JobSprite::kTextureReleased);
    EXPECT_EQ(first->texture, nullptr);
    EXPECT_EQ(draw.released.size(), 1u);

    // The newer figure goes first, so the list has to be relinked from its head to the older one.
    second.reset();
    EXPECT_EQ(head->Next(), first.get()) << "a deleted figure leaves the list";
    first.reset();
    EXPECT_EQ(head->Next(), nullptr);
}

TEST_F(JobSpriteTest, DamageTakesThreeCallsAndKillsAtNoPointsLeft)
{
    JobSprite sprite;
    sprite.state = 2;
    // One hit spreads over three calls: the first takes a point, the second only advances the
    // step, and the third resets the step and returns the state to normal.
    sprite.Damage();
    EXPECT_EQ(sprite.hitPoints, 9.0f);
    EXPECT_EQ(sprite.damageStep, 1);
    EXPECT_EQ(sprite.state, 2);
    sprite.Damage();
    EXPECT_EQ(sprite.damageStep, 2);
    EXPECT_EQ(sprite.hitPoints, 9.0f);
    sprite.Damage();
    EXPECT_EQ(sprite.damageStep, 0);
    EXPECT_EQ(sprite.state, JobSprite::kStateNormal);

    sprite.hitPoints = 1.0f;
    // With one point left the first call already kills; the remaining steps are not needed.
    sprite.Damage();
    EXPECT_EQ(sprite.state, JobSprite::kStateDead);
    EXPECT_EQ(sprite.hitPoints, 0.0f);
}

TEST_F(JobSpriteTest, MoveWalksHalfTheSpeedAndStepsTheWalkingFrames)
{
    struct Case {
        int32_t direction;
        float dx, dy;
    };
    // At speed 4 a call moves the figure 2 units along one axis. Direction 0 is none of the four
    // and leaves it in place.
    for (const Case c : {Case{JobSprite::kUp, 0, -2}, Case{JobSprite::kRight, 2, 0}, Case{JobSprite::kDown, 0, 2},
                         Case{JobSprite::kLeft, -2, 0}, Case{0, 0, 0}}) {
        SCOPED_TRACE(c.direction);
        JobSprite sprite;
        sprite.x = 100.0f;
        sprite.y = 50.0f;
        sprite.speed = 4.0f;
        sprite.direction = c.direction;
        sprite.Move();
        EXPECT_EQ(sprite.x, 100.0f + c.dx);
        EXPECT_EQ(sprite.y, 50.0f + c.dy);
    }

    // Animation speed 1.5: the frame steps once the counter exceeds 3, and wraps past the last frame.
    JobSprite sprite;
    sprite.animationSpeed = 1.5f;
    sprite.lastFrame = 1;
    // Frame 0 holds for three calls, the fourth shows frame 1, and the eighth wraps back to 0, so
    // the steps come four calls apart.
    const float frames[] = {0, 0, 0, 1, 1, 1, 1, 0};
    for (float expected : frames) {
        sprite.Move();
        EXPECT_EQ(sprite.frame, expected);
    }

    // The general counter: past limit b a looping animation restarts, a single one answers false.
    JobSprite counter;
    int32_t steps = 0;
    while (counter.StepFrameCounter(0, 2, false))
        ++steps;
    // Frames 1 and 2 answer true; the third call would pass the limit of 2 and answers false,
    // which ends the loop.
    EXPECT_EQ(steps, 2);
    counter.frame = 2.0f;
    counter.stepCounter = 0.0f;
    EXPECT_TRUE(counter.StepFrameCounter(0, 2, true));
    EXPECT_EQ(counter.frame, 0.0f);
}

TEST_F(JobSpriteTest, OverlapNeedsMoreThanAOneUnitBorderAndLiveStates)
{
    JobSprite a, b;
    a.width = a.height = b.width = b.height = 10.0f;
    struct Case {
        float bx, by;
        bool overlaps;
    };
    // Boxes 10 wide must share more than one unit on both axes. At 8.5 apart they share 1.5 and
    // overlap; at 9 they share exactly 1 and do not.
    const Case cases[] = {
        {0, 0, true}, {8.5f, 0, true}, {9, 0, false}, {0, 9, false}, {-8.5f, -8.5f, true}, {-9, 0, false},
        {30, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bx << "," << c.by);
        b.x = c.bx;
        b.y = c.by;
        EXPECT_EQ(JobSprite::Overlaps(a, b), c.overlaps);
        EXPECT_EQ(JobSprite::Overlaps(b, a), c.overlaps);
    }

    // The boxes now coincide, so the answers below depend on the states alone.
    b.x = b.y = 0.0f;
    struct States {
        int32_t first, second;
        bool live;
    };
    // The two sides are judged differently: state 0 passes for the first figure but not for the
    // second, while state 7 fails on either side.
    for (const States s : {States{0, 1, true}, States{13, 5, true}, States{2, 2, true}, States{7, 1, false},
                           States{1, 0, false}, States{1, 7, false}}) {
        SCOPED_TRACE(testing::Message() << s.first << " against " << s.second);
        a.state = s.first;
        b.state = s.second;
        EXPECT_EQ(JobSprite::OverlapsLive(a, b), s.live);
    }
}

TEST_F(JobSpriteTest, CellDrawsPlaceSheetCellsInJobCoordinates)
{
    JobSprite::DrawCell(10.0f, 20.0f, 2, 1, &sheet, 16.0f, 16.0f, 0xFF0000FFu, 0.0f);
    JobSprite::DrawFrame(0.0f, 0.0f, 5, &sheet, 16.0f, 16.0f, 0xFFFFFFFFu, 0.0f); // 4 per row: cell (1, 1)
    // A cell of 128 is wider than the sheet of 64, giving 0 cells per row. Nothing is drawn, which
    // is why two quads are expected from three calls.
    JobSprite::DrawFrame(0.0f, 0.0f, 5, &sheet, 128.0f, 16.0f, 0xFFFFFFFFu, 0.0f); // no whole cell per row
    ASSERT_EQ(draw.quads.size(), 2u);
    // Job coordinates are shifted by 32 across and 8 down on the way to the screen: (10, 20)
    // becomes (42, 28).
    EXPECT_FLOAT_EQ(draw.quads[0].corners[0][0], 42.0f);
    EXPECT_FLOAT_EQ(draw.quads[0].corners[0][1], 28.0f);
    // Multiplying by the sheet's size turns the texture coordinates back into texels; cell (2, 1)
    // starts at (32, 16).
    EXPECT_FLOAT_EQ(draw.quads[0].uv[0] * 64.0f, 32.0f);
    EXPECT_FLOAT_EQ(draw.quads[0].uv[1] * 32.0f, 16.0f);
    EXPECT_EQ(draw.quads[0].colour, 0xFF0000FFu);
    EXPECT_FLOAT_EQ(draw.quads[1].uv[0] * 64.0f, 16.0f);
    EXPECT_FLOAT_EQ(draw.quads[1].uv[1] * 32.0f, 16.0f);

    struct Clip {
        float x, y;
        bool drawn;
    };
    // The pairs straddle the right, top and bottom limits: a position on the limit is still drawn,
    // one unit further is not.
    for (const Clip c : {Clip{256, 0, true}, Clip{257, 0, false}, Clip{0, -8, true}, Clip{0, -9, false},
                         Clip{0, 224, true}, Clip{0, 225, false}}) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        draw.ClearRecords();
        JobSprite::DrawClipped(c.x, c.y, 16.0f, 16.0f, 0.0f, 0.0f, &sheet, 0xFFFFFFFFu, 0.0f);
        EXPECT_EQ(draw.quads.size(), c.drawn ? 1u : 0u);
    }
}

} // namespace
