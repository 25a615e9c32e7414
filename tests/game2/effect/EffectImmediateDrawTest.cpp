// The routines that draw at once: quads, rings and fans in 3D, sprite cells and outlines on the screen.
#include <gtest/gtest.h>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectImmediateDraw.h"

namespace {

using EffectImmediate = EffectDrawFixture;

// A ring of n segments comes out as n separate line primitives. Segment 0 starts straight along +z
// from the centre, at z = radius, and segment k starts k / n of a turn further on. The closing
// point is compared exactly with the first one, because a rounding gap there would leave the ring
// open.
TEST_F(EffectImmediate, CircleLinesCloseTheRingAndStreakQuadsScaleTurnAndMove)
{
    EffectDrawCircleLines({0, 5, 0}, 8, 2.0f, 0xff0000ff);
    ASSERT_EQ(Begun().size(), 8u);
    const EffectVertexRead firstFrom = ReadVertex(Begun()[0], 0, 0);
    const EffectVertexRead lastTo = ReadVertex(Begun()[7], 1, 0);
    EXPECT_EQ(Begun()[7].primitive, 0xA8u);
    EXPECT_EQ(firstFrom.position.z, 2.0f);
    EXPECT_EQ(lastTo.position.x, firstFrom.position.x);
    EXPECT_EQ(lastTo.position.z, firstFrom.position.z);
    EXPECT_NEAR(ReadVertex(Begun()[2], 0, 0).position.x, 2.0f, 1e-5f) << "a quarter turn after two of eight";
    Begun().clear();
    EffectDrawCircleLines({0, 0, 0}, 0, 2.0f, 0xffffffff);
    EXPECT_TRUE(Begun().empty());

    GcTexture texture = SmallTexture();
    // The angles are in radians. Half of the width 2 and the whole length 3 give the corner (-1,
    // 0, 3). The quarter turn about y takes it to (3, 0, 1), and only then is the centre added,
    // giving x = 13.
    EffectDrawStreakQuad({10, 0, 0}, &texture, 0, 1.5707964f, 0, 2.0f, 3.0f, 0x11223344);
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].primitive, 0x80u);
    const EffectVertexRead corner = ReadVertex(Begun()[0], 0, 1);
    EXPECT_NEAR(corner.position.x, 13.0f, 1e-5f) << "(-1, 0, 3) turned a quarter about y";
    EXPECT_NEAR(corner.position.z, 1.0f, 1e-5f);
    EXPECT_EQ(corner.colour[0], 0x11);
    EXPECT_EQ(ReadVertex(Begun()[0], 2, 1).uv[0][0], 1.0f);
}

TEST_F(EffectImmediate, AQuadWhoseImageIsMissingDrawsNothingAndAnUntexturedOneDraws)
{
    const Vec3 corners[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // A default-constructed handle is bound to no image, which is a different request from a null
    // pointer.
    GcTexture missing;
    EffectDrawQuad(corners, 0xffffffff, &missing);
    EXPECT_TRUE(Begun().empty()) << "a handle bound to no image";
    EffectDrawQuad(corners, 0xffffffff, nullptr);
    EXPECT_EQ(Begun().size(), 1u) << "no texture asked for: a plain quad";
    GcTexture texture = SmallTexture();
    EffectDrawQuad(corners, 0xffffffff, &texture);
    EXPECT_EQ(Begun().size(), 2u);
}

TEST(EffectScreen, EdgesOfThe854By480ScreenAreOnIt)
{
    struct Case {
        float x, y;
        bool on;
    };
    // Both far edges are inclusive: 854 and 480 pass, and a hundredth past the right edge fails.
    for (const Case& c : {Case{0, 0, true}, Case{854, 480, true}, Case{854.01f, 0, false}, Case{0, -0.01f, false},
                          Case{400, 481, false}})
        EXPECT_EQ(EffectIsOnScreen(c.x, c.y), c.on) << c.x << "," << c.y;
}

TEST_F(EffectImmediate, SpriteFramesCountCellsRowByRowAndSquaresDrawOnlyWhollyOnScreen)
{
    GcTexture sheet = SmallTexture(); // 4 x 4: two cells of 2 to a row
    // The sheet is 4 wide and the cell 2, so a row holds 2 cells: frame 3 is column 3 % 2 = 1, row
    // 3 / 2 = 1. Its near corner lies at 2 / 4 = 0.5 and its far one at 4 / 4 = 1.
    EffectDrawSpriteFrame(&sheet, 3, 10, 20, 2, 2, 0xffffffff);
    ASSERT_EQ(Begun().size(), 1u);
    const EffectVertexRead first = ReadVertex(Begun()[0], 0, 1);
    const EffectVertexRead third = ReadVertex(Begun()[0], 2, 1);
    EXPECT_EQ(first.uv[0][0], 0.5f) << "frame 3: column 1";
    EXPECT_EQ(first.uv[0][1], 0.5f) << "row 1";
    EXPECT_EQ(third.uv[0][0], 1.0f);
    Begun().clear();
    EffectDrawSpriteFrame(&sheet, 0, 0, 0, 8, 8, 0xffffffff);
    EXPECT_TRUE(Begun().empty()) << "a cell wider than the sheet: no whole cell to a row";

    // The size reaches to either side of the centre, so 10 around 10 starts exactly at 0.
    EffectDrawScreenSquare(10, 10, 10);
    EXPECT_EQ(Begun().size(), 1u) << "touching the edges";
    // 850 + 5 passes the right edge at 854. In the next call the left edge would be -4294967294,
    // which a 32-bit integer cannot hold.
    EffectDrawScreenSquare(850, 10, 5);
    EffectDrawScreenSquare(-2147483647, 0, 2147483647);
    EXPECT_EQ(Begun().size(), 1u);

    // The square is still recorded at index 0, so the fan's 12 triangles are primitives 1 to 12.
    // The apex sits 2 above the given centre, and half a turn around angle 0 sweeps from x = -4 to
    // x = 4.
    EffectDrawArcFan({0, 0, 0}, 0xffffffff, 0.0f, 3.1415927f, 4.0f);
    ASSERT_EQ(Begun().size(), 13u);
    const EffectVertexRead apex = ReadVertex(Begun()[1], 0, 0);
    const EffectVertexRead start = ReadVertex(Begun()[1], 1, 0);
    const EffectVertexRead end = ReadVertex(Begun()[12], 2, 0);
    EXPECT_EQ(apex.position.y, 2.0f);
    EXPECT_NEAR(start.position.x, -4.0f, 1e-5f) << "half the arc before the base angle";
    EXPECT_NEAR(end.position.x, 4.0f, 1e-5f);
}

} // namespace
