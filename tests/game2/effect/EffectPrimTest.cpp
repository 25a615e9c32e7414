// Effect primitives: their fades per kind, and the vertices each kind writes (positions, rotation and
// billboard, the packed colour and the coordinate sets).
#include <gtest/gtest.h>

#include <cmath>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"

namespace {

using EffectPrimFade = EffectDrawFixture;
using EffectPrimEmit = EffectDrawFixture;

// The rate is 255 / 10 = 25.5 a frame. The steps on the way are compared with a float tolerance,
// but the end is compared exactly, so the last update has to land on the target itself rather than
// near it. The fading bit stays set until that update.
TEST_F(EffectPrimFade, AQuadFadesItsAlphaLinearlyAndEndsExactlyOnTheTarget)
{
    EffectQuad quad;
    EXPECT_EQ(quad.flags, 0xa7u);
    quad.FadeTo(10, 0);
    for (int update = 1; update <= 10; ++update) {
        EXPECT_TRUE(quad.Update());
        if (update < 10) {
            EXPECT_FLOAT_EQ(quad.GetAlpha(), 255.0f - 25.5f * float(update)) << "update " << update;
            EXPECT_NE(quad.flags & EffectPrim::kFading, 0u);
        }
    }
    EXPECT_EQ(quad.GetAlpha(), 0.0f);
    EXPECT_EQ(quad.flags & EffectPrim::kFading, 0u);
    EXPECT_EQ(quad.color.r, 255.0f) << "the colour is kept";

    // Every channel, at two frames a tick: half the fade per update.
    EffectQuad tinted;
    // From 255 in every channel the rates per frame are -50, -25, 0 and -63.75. The frame step is
    // raised only afterwards, so it must be read at the update: two frames take red to 155, green
    // to 205 and alpha to 127.5.
    EXPECT_EQ(tinted.FadeToColor(4, 55, 155, 255, 0), 0);
    SetFrameStep(2);
    tinted.Update();
    EXPECT_FLOAT_EQ(tinted.color.r, 155.0f);
    EXPECT_FLOAT_EQ(tinted.color.g, 205.0f);
    EXPECT_FLOAT_EQ(tinted.color.a, 127.5f);
    tinted.Update();
    EXPECT_EQ(tinted.color.r, 55.0f);
    EXPECT_EQ(tinted.color.b, 255.0f);
    EXPECT_EQ(tinted.flags & EffectPrim::kFading, 0u);
}

// The first update of the fade leaves the alphas alone, and the fourth ends it. The steps seen are
// therefore full, 3/4, 1/2 and then 0, with the quarter skipped. Each corner fades from its own
// alpha, so 100 passes through 75 and 50 while 255 passes through 191.25 and 127.5.
TEST_F(EffectPrimFade, AGradientQuadHoldsItsAlphasOnTheFirstUpdateOfAFade)
{
    EffectGradientQuad quad;
    quad.colors[2].a = 100.0f;
    quad.FadeOut(4);
    const float expected[4][2] = {{255.0f, 100.0f}, {191.25f, 75.0f}, {127.5f, 50.0f}, {0.0f, 0.0f}};
    for (const auto& e : expected) {
        quad.Update();
        EXPECT_FLOAT_EQ(quad.colors[0].a, e[0]);
        EXPECT_FLOAT_EQ(quad.colors[2].a, e[1]);
    }
    EXPECT_EQ(quad.flags & EffectPrim::kFading, 0u);
}

TEST_F(EffectPrimFade, KindsEndTheirFadesOnTheirOwnCountsAndFrozenOrDisabledOnesHold)
{
    // This step of 2 stays in force for every kind below, which is what separates those counting
    // frames from those counting updates.
    SetFrameStep(2);
    EffectLine line;
    line.FadeOut(4);
    line.Update();
    EXPECT_FLOAT_EQ(line.colors[1].a, 127.5f) << "two frames of four";
    line.Update();
    EXPECT_EQ(line.colors[0].a, 0.0f);
    EXPECT_EQ(line.flags & EffectPrim::kFading, 0u);

    EffectStripVertex vertex;
    vertex.FadeOut20();
    // Nine updates are 18 of the 20 frames, so the fade must still be running.
    for (int i = 0; i < 9; ++i)
        vertex.Update();
    EXPECT_NE(vertex.flags & EffectPrim::kFading, 0u);
    vertex.Update();
    EXPECT_EQ(vertex.color.a, 0.0f) << "20 frames at 2 a tick";

    // A trail vertex counts updates, whatever the frame step.
    EffectTrailVertex trail;
    // 255 / 3 = 85 an update leaves 170. Counting the two frames of the tick would have left 85.
    trail.FadeOut(3);
    trail.Update();
    EXPECT_FLOAT_EQ(trail.color.a, 170.0f);
    trail.Update();
    trail.Update();
    EXPECT_EQ(trail.color.a, 0.0f);
    EXPECT_EQ(trail.flags & EffectPrim::kFading, 0u);

    // A fade of 0 ends on the first update; for the trail, whose end needs the counter to meet the
    // duration, 0 is taken as one update rather than never ending.
    EffectQuad quick;
    quick.FadeTo(0, 40);
    quick.Update();
    EXPECT_EQ(quick.GetAlpha(), 40.0f);
    EffectTrailVertex quickTrail;
    quickTrail.FadeOut(0);
    quickTrail.Update();
    EXPECT_EQ(quickTrail.color.a, 0.0f);
    EXPECT_EQ(quickTrail.flags & EffectPrim::kFading, 0u);

    EffectQuad2Uv frozen;
    // The fade is set by hand so that its rate is known: once let go, one update of two frames
    // takes 20 from 255. That the result is 235 also shows that the two refused updates used up
    // none of it.
    frozen.alphaRate = -10.0f;
    frozen.fadeDuration = 5;
    frozen.flags |= EffectPrim::kFading | EffectPrim::kFrozen;
    EXPECT_FALSE(frozen.Update());
    EXPECT_EQ(frozen.GetAlpha(), 255.0f);
    // The freeze is lifted and the enable bit removed in one go, so the next refusal comes from
    // being disabled alone.
    frozen.flags &= ~(EffectPrim::kFrozen | EffectPrim::kEnabled);
    EXPECT_FALSE(frozen.Update());
    EXPECT_EQ(frozen.GetAlpha(), 255.0f);
    frozen.flags |= EffectPrim::kEnabled;
    EXPECT_TRUE(frozen.Update());
    EXPECT_FLOAT_EQ(frozen.GetAlpha(), 235.0f);
}

TEST(EffectPrimColor, PacksChannelsTruncatedIntoRgbaBytesWithoutClamping)
{
    EXPECT_EQ(EffectPackColor({255, 128, 0, 64}), 0xff800040u);
    EXPECT_EQ(EffectPackColor({254.9f, 1.99f, 0.5f, 255}), 0xfe0100ffu);
    // Blue starts at bit 8, so 256 shifted there becomes 0x10000, the lowest bit of green. Callers
    // have to keep channels within 0 to 255.
    EXPECT_EQ(EffectPackColor({0, 0, 256, 0}), 0x00010000u) << "a channel past 255 spills into its neighbour";
}

// A quad batch of one quad, drawn, with the written vertices read back.
class QuadDraw : public EffectDrawFixture {
protected:
    // An empty list stands for a draw that failed or began more or fewer than one primitive, so
    // callers check the size before they index it. The batch is untextured, hence no coordinate
    // pairs to read.
    std::vector<EffectVertexRead> Draw(EffectQuad& quad, int32_t projection = 0)
    {
        EffectPrimBatch batch;
        batch.Setup(EffectPrimBatch::kQuads, nullptr, true, false);
        batch.projection = projection;
        batch.Add(&quad);
        Begun().clear();
        std::vector<EffectVertexRead> read;
        if (!batch.Draw() || Begun().size() != 1)
            return read;
        for (uint32_t i = 0; i < Begun()[0].count; ++i)
            read.push_back(ReadVertex(Begun()[0], i, 0));
        return read;
    }
    // The tolerance is needed because the cosine of a quarter turn in floats is close to 0 but not
    // exactly 0.
    static void ExpectNear(const Vec3& a, const Vec3& b, const char* what)
    {
        EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
    }
};

TEST_F(QuadDraw, ABillboardFacesTheCameraAndSpinsInTheScreenPlaneByItsZAngle)
{
    // The camera on the x axis looking at the origin: its right axis is world -z, its up axis world +y.
    const Vec3 eye = {10, 0, 0}, target = {0, 0, 0};
    GcSetCamera(&eye, &target, nullptr);
    EffectQuad quad;
    quad.SetPosition({1, 2, 3});
    // Corners are offsets from the position: corner 0 points along the screen's right and corner 1
    // along its up. Angles on a primitive are in degrees.
    quad.SetCorner(0, 1, 0, 0);
    quad.SetCorner(1, 0, 1, 0);
    quad.flags |= EffectPrim::kBillboard;
    quad.rotation = {0, 0, 90};

    std::vector<EffectVertexRead> read = Draw(quad);
    ASSERT_EQ(read.size(), 4u);
    ExpectNear(read[0].position, {1, 3, 3}, "screen right turned a quarter to screen up");
    ExpectNear(read[1].position, {1, 2, 4}, "screen up turned to screen left");

    // Facing the camera and turning are separate bits: the quad still lies in the screen plane, so
    // right goes to z = 3 - 1 = 2.
    quad.flags &= ~EffectPrim::kRotate;
    read = Draw(quad);
    ASSERT_EQ(read.size(), 4u);
    ExpectNear(read[0].position, {1, 2, 2}, "without the rotate bit the angles are ignored");
    ExpectNear(read[1].position, {1, 3, 3}, "");

    quad.flags = (quad.flags | EffectPrim::kRotate) & ~EffectPrim::kBillboard;
    quad.rotation = {90, 0, 0};
    read = Draw(quad);
    ASSERT_EQ(read.size(), 4u);
    ExpectNear(read[1].position, {1, 2, 4}, "turned about x alone, in the world");
}

TEST_F(QuadDraw, A2dQuadIgnoresDepthRotationAndBillboard)
{
    EffectQuad quad;
    // Every setting that could disturb a screen quad is given on purpose: the billboard bit, three
    // angles, and a depth on both position and corner. The result is the plain sum, 100 + 10 and
    // 50 - 5.
    quad.flags = (quad.flags & ~EffectPrim::k3D) | EffectPrim::kBillboard;
    quad.SetPosition({100, 50, 7});
    quad.SetCorner(2, 10, -5, 30);
    quad.rotation = {10, 20, 30};
    quad.color = {255, 128, 0, 64};
    const std::vector<EffectVertexRead> read = Draw(quad, 1);
    ASSERT_EQ(read.size(), 4u);
    EXPECT_EQ(Begun()[0].format, 0u);
    EXPECT_EQ(read[2].position.x, 110.0f);
    EXPECT_EQ(read[2].position.y, 45.0f);
    const uint8_t bytes[4] = {0xff, 0x80, 0x00, 0x40};
    EXPECT_EQ(std::memcmp(read[2].colour, bytes, 4), 0);
}

TEST_F(EffectPrimEmit, HiddenDisabledOrDeadPrimitivesWriteNothing)
{
    EffectVertex vertex;
    for (uint32_t clear : {EffectPrim::kAlive, EffectPrim::kEnabled, EffectPrim::kVisible}) {
        // Starting again from the initial flags leaves exactly one bit missing each time, so each
        // of the three is shown to stop the vertex by itself.
        vertex.flags = EffectPrim::kInitialFlags & ~clear;
        uint8_t* before = GxWritePointer();
        EXPECT_FALSE(vertex.Emit(true));
        // A stray byte in the pipe would shift every vertex written after it, so the write pointer
        // must not move at all.
        EXPECT_EQ(GxWritePointer(), before);
    }
}

} // namespace
