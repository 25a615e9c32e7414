// The sword trail: its strip size, the curve through its points, the full history with and without rolling
// (and the tail's alphas moving with the points), fading out, colours and gradient, and the distortion mode.
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/FilmFilter.h"
#include "game2/effect/SlhTrack.h"
#include "libsrc2/ravav/render/GcProjection.h"

namespace {

// Checks the sword trail, which keeps a short history of tip and base points and turns it into a
// triangle strip. AddPoints stores a pair, Update rebuilds the curve and advances fades and colour
// sweeps, and Draw sends as many vertices as the held points need. Each segment between two points
// takes 17 vertex pairs, and one closing pair ends the strip, so point k sits at pair 17k. Most
// expected indices below follow from that layout.
constexpr uint32_t kGxTriangleStrip = 0x98;

class SlhTrackTest : public EffectDrawFixture {
protected:
    // Points i = 0 .. n-1 of the parabola: tip (i, i^2, 0), base (i, i^2, 1).
    static void AddParabola(SlhTrack* trail, int from, int n)
    {
        for (int i = from; i < from + n; ++i)
            trail->AddPoints({float(i), float(i * i), 0}, {float(i), float(i * i), 1});
    }

    // Tips are at even vertex indices and bases at the odd index right after, so pair p starts at
    // 2p.
    static const EffectTrailVertex& TipOfPair(const SlhTrack* trail, uint32_t pair) { return trail->vertices[2 * pair]; }
};

TEST_F(SlhTrackTest, AHistoryOfTenHas308VerticesDrawnOnceThreePointsAreHeld)
{
    SlhTrack* trail = SlhTrack::Create(10);
    // Ten points make nine segments of 34 vertices plus the closing pair: 9 * 34 + 2 = 308. Three
    // points make 2 * 34 + 2 = 70.
    EXPECT_EQ(trail->vertexCount, 308u);
    EXPECT_EQ(trail->State(), SlhTrack::kStateEmpty | 0);
    EXPECT_NE(trail->flags & SlhTrack::kReady, 0);

    AddParabola(trail, 0, 2);
    trail->Update();
    trail->Draw();
    EXPECT_TRUE(Begun().empty()) << "two points draw nothing";

    const struct {
        int points;
        uint32_t vertices;
    } cases[] = {{3, 70}, {10, 308}};
    for (const auto& c : cases) {
        // Without the reset the ten points would be added to the three already held, and the last
        // ones refused.
        trail->Reset();
        AddParabola(trail, 0, c.points);
        EXPECT_EQ(trail->State(), SlhTrack::kStatePoints);
        trail->Update();
        Begun().clear();
        trail->Draw();
        ASSERT_EQ(Begun().size(), 1u) << c.points;
        EXPECT_EQ(Begun()[0].primitive, kGxTriangleStrip);
        EXPECT_EQ(Begun()[0].count, c.vertices) << c.points;
    }
    trail->Kill();
}

TEST_F(SlhTrackTest, ThreePointsFollowTheTwoQuadraticsAndFourPointsUseCatmullRomInTheMiddle)
{
    SlhTrack* trail = SlhTrack::Create(10);
    AddParabola(trail, 0, 3);
    trail->Update();
    // On a parabola both quadratics are exact: segment 0 runs over t, segment 1 over 1 + t.
    for (uint32_t i = 1; i <= 16; ++i) {
        // One pair is a step of 1 / 17 along a segment. Pairs 0, 17 and 34 are the stored points
        // themselves and are checked separately below.
        const float t = float(i) * 0.05882353f;
        EXPECT_NEAR(TipOfPair(trail, i).position.y, t * t, 1e-5f) << i;
        EXPECT_NEAR(TipOfPair(trail, 17 + i).position.y, (1 + t) * (1 + t), 1e-4f) << i;
        EXPECT_NEAR(trail->vertices[2 * i + 1].position.z, 1.0f, 1e-6f) << "the base edge";
    }
    EXPECT_EQ(TipOfPair(trail, 0).position.y, 0.0f);
    EXPECT_EQ(TipOfPair(trail, 17).position.y, 1.0f);
    EXPECT_EQ(TipOfPair(trail, 34).position.y, 4.0f);

    // Heights 0, 0, 1, 0: the middle segment's curve is the third Catmull-Rom weight alone.
    trail->Reset();
    for (float y : {0.0f, 0.0f, 1.0f, 0.0f})
        trail->AddPoints({0, y, 0}, {0, y, 1});
    trail->Update();
    for (uint32_t i = 1; i <= 16; ++i) {
        const float t = float(i) * 0.05882353f;
        // Only the third of the four points is above zero, so its weight is the whole height. At t
        // = 0.5 the formula gives (-0.375 + 1 + 0.5) / 2 = 0.5625.
        EXPECT_NEAR(TipOfPair(trail, 17 + i).position.y, (-3 * t * t * t + 4 * t * t + t) / 2, 1e-5f) << i;
    }
    trail->Kill();
}

TEST_F(SlhTrackTest, AFullTrailRefusesTheEleventhPointUnlessItRollsAndTheTailsAlphasMoveWithThePoints)
{
    SlhTrack* trail = SlhTrack::Create(10);
    AddParabola(trail, 0, 10);
    EXPECT_FALSE(trail->AddPoints({99, 0, 0}, {99, 0, 1}));
    EXPECT_EQ(trail->tipHistory[9].x, 9.0f);

    trail->flags |= SlhTrack::kRolling | SlhTrack::kTailErase;
    // Vertices 34 and 35 are the pair shared by segments 0 and 1, so the range from 36 to 69 is
    // the rest of segment 1.
    trail->Update();
    // The segment-wise erase: segment 1 holds a partly faded alpha that segment 0 must take over.
    for (uint32_t v = 36; v < 70; ++v)
        trail->vertices[v].color.a = 17.6f;
    EXPECT_TRUE(trail->AddPoints({10, 100, 0}, {10, 100, 1}));
    EXPECT_EQ(trail->tipHistory[0].x, 1.0f) << "the oldest point is dropped";
    EXPECT_EQ(trail->tipHistory[9].x, 10.0f);
    EXPECT_EQ(trail->vertices[0].color.a, 17.0f) << "taken as a byte";
    EXPECT_EQ(trail->vertices[35].color.a, 17.0f);
    // Nothing follows the newest segment that it could take its alpha from, so it gets a fixed
    // 128.
    EXPECT_EQ(trail->vertices[SlhTrack::VertexCountFor(10) - 1].color.a, 128.0f) << "the newest segment";

    // Pair-wise erase: each vertex reads the one 34 places on; a fading source starts a fresh fade.
    trail->tailMode = 0;
    trail->vertices[36].FadeOut(10);
    // Set after FadeOut, so that the vertex is marked as fading and yet has a known alpha to pass
    // on.
    trail->vertices[36].color.a = 200.0f;
    trail->vertices[38].color.a = 60.0f;
    EXPECT_TRUE(trail->AddPoints({11, 121, 0}, {11, 121, 1}));
    EXPECT_EQ(trail->vertices[0].color.a, 200.0f);
    EXPECT_EQ(trail->vertices[2].color.a, 200.0f) << "segment 0's first two pairs both read segment 1's first";
    EXPECT_NE(trail->vertices[2].flags & EffectPrim::kFading, 0u);
    // The receiving vertex fades over 4 frames of its own and does not inherit the 10 of its
    // source.
    EXPECT_EQ(trail->vertices[2].fadeDuration, 4);
    // Vertex 4 reads 4 + 34 = 38, which was not fading, so only its alpha is taken over.
    EXPECT_EQ(trail->vertices[4].color.a, 60.0f);
    EXPECT_EQ(trail->vertices[4].flags & EffectPrim::kFading, 0u);
    trail->Kill();
}

TEST_F(SlhTrackTest, AFadeOutOverTenFramesEmptiesTheTrailOnTheEleventhUpdate)
{
    SlhTrack* trail = SlhTrack::Create(10);
    EXPECT_FALSE(trail->FadeOut(10)) << "no points";
    AddParabola(trail, 0, 5);
    trail->Update();
    ASSERT_TRUE(trail->FadeOut(10));
    EXPECT_FALSE(trail->FadeOut(10)) << "already fading";
    // Whole-number division: 255 / 10 gives 25, so ten updates take off 250 and leave 5. That
    // remainder is why the trail needs an eleventh update, although its vertices already show
    // alpha 0.
    EXPECT_EQ(trail->fadeStep, 25);
    for (int update = 1; update <= 10; ++update)
        trail->Update();
    EXPECT_EQ(trail->State(), SlhTrack::kStateFading);
    EXPECT_EQ(trail->fadeRemaining, 5);
    EXPECT_FLOAT_EQ(trail->vertices[0].color.a, 0.0f);
    EXPECT_FLOAT_EQ(trail->vertices[130].color.a, 0.0f);
    trail->AddPoints({7, 0, 0}, {7, 0, 1});
    EXPECT_EQ(trail->State(), SlhTrack::kStateFading) << "points still taken while fading";
    trail->Update();
    EXPECT_EQ(trail->State(), SlhTrack::kStateEmpty);
    EXPECT_EQ(trail->count, 0u);
    EXPECT_EQ(trail->vertices[0].color.a, 255.0f) << "the colour's alpha is back";

    // Longer than the alpha in frames: a step of 0 never ends it by itself; a fade of 0 frames is one.
    AddParabola(trail, 0, 3);
    // 255 / 300 is 0 in whole numbers, so the remaining value never drops and only Reset brings
    // the trail back.
    ASSERT_TRUE(trail->FadeOut(300));
    for (int update = 0; update < 400; ++update)
        trail->Update();
    EXPECT_EQ(trail->State(), SlhTrack::kStateFading);
    trail->Reset();
    AddParabola(trail, 0, 3);
    ASSERT_TRUE(trail->FadeOut(0));
    // Treated as one frame, the step is the full 255 and the first Update ends the fade.
    EXPECT_EQ(trail->fadeStep, 255);
    trail->Update();
    EXPECT_EQ(trail->State(), SlhTrack::kStateEmpty);
    trail->Kill();
}

TEST_F(SlhTrackTest, ColoursChangeAtOnceOrSegmentBySegmentFromTheNewEnd)
{
    SlhTrack* trail = SlhTrack::Create(10);
    EXPECT_FALSE(trail->SetColorAlpha(255, 255, 255, 255)) << "the current colour changes nothing";
    trail->flags |= SlhTrack::kBaseClear;
    ASSERT_TRUE(trail->SetColorAlpha(10, 20, 30, 200));
    EXPECT_EQ(trail->vertices[6].color.g, 20.0f);
    EXPECT_EQ(trail->vertices[6].color.a, 200.0f);
    // Vertex 7 is the base partner of tip vertex 6: with this flag a new colour gives the tip its
    // alpha and the base 0.
    EXPECT_EQ(trail->vertices[7].color.a, 0.0f) << "base vertices clear under the transparent base edge";
    trail->flags &= ~SlhTrack::kBaseClear;

    EXPECT_FALSE(trail->SetColor(1, 2, 3)) << "fewer than three points";
    AddParabola(trail, 0, 4);
    trail->Update();
    ASSERT_TRUE(trail->SetColor(1, 2, 3));
    EXPECT_FALSE(trail->SetColor(4, 5, 6)) << "a sweep is running";
    EXPECT_EQ(trail->vertices[SlhTrack::VertexCountFor(10) - 1].color.r, 1.0f) << "past the points at once";
    // SetColor brings an alpha of 255 with it and does not keep the 200 set earlier.
    EXPECT_EQ(trail->vertices[SlhTrack::VertexCountFor(10) - 1].color.a, 255.0f);
    std::vector<float> reds;
    for (int update = 0; update < 3; ++update) {
        // Four points make three segments, and each update recolours one of them. Vertices 0, 36
        // and 70 lie in segments 0, 1 and 2, the last two just past the shared pairs. Red goes
        // from 10 to 1 in each, so the sums are 21, 12 and 3.
        trail->Update();
        reds.push_back(trail->vertices[0].color.r + trail->vertices[36].color.r + trail->vertices[70].color.r);
    }
    EXPECT_EQ(reds, (std::vector<float>{10 + 10 + 1, 10 + 1 + 1, 1 + 1 + 1})) << "segments 2, 1, then 0";
    EXPECT_EQ(trail->flags & SlhTrack::kRecolouring, 0);
    trail->Kill();
}

TEST_F(SlhTrackTest, TheGradientRaisesTheAlphaFromTheOldEnd)
{
    SlhTrack* trail = SlhTrack::Create(10);
    trail->flags |= SlhTrack::kGradient;
    AddParabola(trail, 0, 3);
    trail->Update();
    // 35 pairs: pair k takes trunc(k x 255 / 35).
    EXPECT_EQ(TipOfPair(trail, 0).color.a, 0.0f);
    // 255 / 35 is about 7.29, cut to 7. The newest pair gets 34 * 255 / 35 = 247.7, cut to 247, so
    // the gradient stops short of 255.
    EXPECT_EQ(TipOfPair(trail, 1).color.a, 7.0f);
    EXPECT_EQ(TipOfPair(trail, 34).color.a, 247.0f);
    EXPECT_EQ(trail->vertices[2 * 34 + 1].color.a, 247.0f);
    trail->Kill();
}

TEST_F(SlhTrackTest, DistortionModeDrawsTheScreenCopyAtJitteredScreenCoordinates)
{
    SlhTrack* trail = SlhTrack::Create(4);
    GcTexture own = SmallTexture();
    trail->SetTexture(&own);
    trail->SetMode(1);
    // The screen copy takes the first texture slot and the trail's own texture moves to the
    // second, to return when the mode goes back to 0.
    EXPECT_EQ(trail->batch.texture, FilmFilter::ScreenCopy());
    EXPECT_EQ(trail->batch.texture2, &own);
    for (int i = 0; i < 4; ++i)
        trail->AddPoints({float(i), 1, -2}, {float(i), 0, -2});
    trail->Update();
    float largest = 0.0f;
    // Four points fill a trail of four, so all 3 * 34 + 2 = 104 vertices have been placed by the
    // Update and can be compared.
    for (uint32_t i = 0; i < trail->vertexCount; ++i) {
        float x = 0, y = 0, depth = 0;
        GcWorldToScreen(trail->vertices[i].position, &x, &y, &depth);
        // Without jitter the coordinates would be the vertex's screen position divided by the
        // screen size, 854 x 480. The largest difference must stay within 0.01.
        largest = std::fmax(largest, std::fabs(trail->vertices[i].uv.u - x / 854.0f));
        largest = std::fmax(largest, std::fabs(trail->vertices[i].uv.v - y / 480.0f));
    }
    EXPECT_LE(largest, 0.01f + 1e-6f);
    EXPECT_GT(largest, 0.0f) << "the coordinates do jitter";

    trail->SetMode(0);
    EXPECT_EQ(trail->batch.texture, &own);
    EXPECT_EQ(trail->batch.texture2, nullptr);
    trail->Kill();
}

TEST_F(SlhTrackTest, ATrailThatCouldNotBeSetUpRefusesEverything)
{
    // Create still returns a task for a history of 0, but without the ready flag, so it must be
    // killed like the others. The calls that follow must neither report success nor draw.
    SlhTrack* trail = SlhTrack::Create(0);
    EXPECT_EQ(trail->flags & SlhTrack::kReady, 0);
    EXPECT_FALSE(trail->AddPoints({0, 0, 0}, {0, 0, 1}));
    EXPECT_FALSE(trail->SetColorAlpha(1, 2, 3, 4));
    EXPECT_FALSE(trail->FadeOut(5));
    trail->Reset();
    trail->Update();
    trail->Draw();
    EXPECT_TRUE(Begun().empty());
    trail->Kill();
}

} // namespace
