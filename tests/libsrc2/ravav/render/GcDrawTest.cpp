// Draw primitives and sprite batches, seen as the primitives begun in the emulation and the vertices written
// after each.
#include <cmath>
#include <functional>
#include <string>

#include "GcDrawFixture.h"
#include "libsrc2/ravav/geom/SinTable.h"
#include "libsrc2/ravav/render/GcDraw.h"
#include "libsrc2/ravav/render/GcDrawState.h"
#include "libsrc2/ravav/render/GcProjection.h"
#include "libsrc2/ravav/render/GcTevPreset.h"

namespace {

constexpr uint32_t kQuads = 0x80;
constexpr uint32_t kColour = 0x11223344;
// Horizontal scale from the 854-unit wide layout to 640 units, about 0.749.
constexpr float kAspect = 640.0f / 854.0f;

// Gives the tests two textures of different size and shape, so that a mixed-up width and height,
// or the wrong texture's size, shows in the corner positions. Their addresses serve to check what
// is bound.
class GcDrawTest : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        BuildSinTable();
        texture.width = 64;
        texture.height = 32;
        other.width = 8;
        other.height = 8;
    }

    // The corners of the only primitive begun, as the textured 2D layout.
    std::vector<GcVertex> Sprite2D() const
    {
        // A fatal assertion cannot be used in a function that returns a value. When the count is
        // wrong the result is therefore empty, and callers have to assert a size of 4 before they
        // index it.
        EXPECT_EQ(Begun().size(), 1u);
        std::vector<GcVertex> corners;
        if (Begun().size() == 1)
            for (uint32_t i = 0; i < Begun()[0].count; ++i)
                corners.push_back(VertexOf(Begun()[0], i, true));
        return corners;
    }

    GcTexture texture;
    GcTexture other;
};

TEST_F(GcDrawTest, SpritesTakeTheTextureSizeAndTheAspectScale)
{
    struct Case {
        const char* what;
        uint8_t correction;
        uint32_t noAspect;
        float x, width;
        float left, right;
    };
    // A width of -1 takes the texture's own, 64. At x = 790 the left edge is 790 x 0.749 = 592.0
    // and the right edge (790 + 64) x 0.749 = 640. A no-aspect texture and a switched-off
    // correction both leave x unscaled, so 100 + 64 stays 164.
    const Case cases[] = {
        {"own size at the right edge", 1, 0, 854 - 64, -1, (854 - 64) * kAspect, 640},
        {"given width", 1, 0, 100, 50, 100 * kAspect, 150 * kAspect},
        {"no-aspect texture", 1, 1, 100, 50, 100, 150},
        {"correction off", 0, 0, 100, -1, 100, 164},
    };
    for (const Case& c : cases) {
        // The recorder collects primitives until it is cleared, and Sprite2D expects exactly one.
        Begun().clear();
        GcRender.aspectCorrection = c.correction;
        texture.noAspect = c.noAspect;
        GcDrawSprite2D(&texture, kColour, c.x, 10, c.width, -1);
        const std::vector<GcVertex> v = Sprite2D();
        ASSERT_EQ(v.size(), 4u) << c.what;
        EXPECT_EQ(Begun()[0].primitive, kQuads);
        EXPECT_EQ(Begun()[0].format, 0u) << c.what;
        EXPECT_NEAR(v[0].x, c.left, 1e-3) << c.what;
        EXPECT_NEAR(v[1].x, c.right, 1e-3) << c.what;
        EXPECT_NEAR(v[2].x, c.right, 1e-3) << c.what;
        EXPECT_EQ(v[0].y, 10.0f) << c.what;
        // The height of -1 becomes the texture's 32, so the bottom edge is 10 + 32 = 42. Since y
        // is not scaled, it can be compared exactly, unlike x.
        EXPECT_EQ(v[2].y, 42.0f) << c.what << ": heights are never scaled";
        // Corners run from the top left to the top right, bottom right and bottom left. Texture
        // coordinates follow the same order.
        const float st[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(v[i].colour, kColour);
            EXPECT_EQ(v[i].s, st[i][0]);
            EXPECT_EQ(v[i].t, st[i][1]);
        }
    }
    EXPECT_EQ(GcRender.projectionMode, 1);
    EXPECT_EQ(GcRender.tevPreset, 1);
    EXPECT_EQ(GcRender.vertexPreset, 1);
    EXPECT_EQ(GcRender.boundTextures[0], &texture);
}

TEST_F(GcDrawTest, RotatedSpriteAboutItsCentreMatchesThePlainSpriteAndTurns)
{
    GcRender.aspectCorrection = 1;
    // The plain sprite is placed by its top-left corner, so half the size, 32 and 16, is taken
    // from the centre (200, 100) that the rotated call gets.
    GcDrawSprite2D(&texture, kColour, 200 - 32, 100 - 16, -1, -1);
    const std::vector<GcVertex> plain = Sprite2D();
    Begun().clear();
    // The two 0.5 values place the pivot as fractions of the sprite. Angle 0 and scales of 1
    // should then change nothing, the aspect scale included.
    GcDrawSprite2DRotated(&texture, kColour, 200, 100, 0.5f, 0.5f, 0, 1, 1);
    const std::vector<GcVertex> rotated = Sprite2D();
    ASSERT_EQ(rotated.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rotated[i].x, plain[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(rotated[i].y, plain[i].y, 1e-3) << "corner " << i;
    }

    // A quarter turn about the top-left corner, twice the size: the top-right corner goes below the pivot.
    GcRender.aspectCorrection = 0;
    Begun().clear();
    // With y pointing down, a positive angle turns the sprite clockwise on screen. The top-right
    // corner starts at 64 x 2 = 128 to the right of the pivot and ends 128 below it.
    GcDrawSprite2DRotated(&texture, kColour, 200, 100, 0, 0, 3.14159265f / 2, 2, 2);
    const std::vector<GcVertex> turned = Sprite2D();
    ASSERT_EQ(turned.size(), 4u);
    EXPECT_NEAR(turned[0].x, 200, 1e-3);
    EXPECT_NEAR(turned[0].y, 100, 1e-3);
    EXPECT_NEAR(turned[1].x, 200, 1e-2);
    EXPECT_NEAR(turned[1].y, 100 + 128, 1e-2);
}

TEST_F(GcDrawTest, TextureRectangleSpritesSnapToWholeUnitsAfterTheAspectScale)
{
    GcRender.aspectCorrection = 1;
    // Unlike GcDrawSprite2D, the third and fourth numbers are the right and bottom edges: 20.2 x
    // 0.749 = 15.14 gives 15, not 8 + 15. Fractions are dropped, not rounded, so 5.9 becomes 5.
    // Snapping before the scale would give 10 x 0.749 = 7.49 and so a left edge of 7 instead of 8.
    GcDrawSprite2DUV(&texture, kColour, 10.7f, 5.9f, 20.2f, 15.5f, 0.25f, 0.5f, 0.75f, 1);
    const std::vector<GcVertex> v = Sprite2D();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_EQ(v[0].x, 8.0f) << "10.7 x 0.749 = 8.02";
    EXPECT_EQ(v[1].x, 15.0f);
    EXPECT_EQ(v[0].y, 5.0f);
    EXPECT_EQ(v[2].y, 15.0f);
    EXPECT_EQ(v[1].s, 0.75f);
    EXPECT_EQ(v[1].t, 0.5f);
    EXPECT_EQ(v[3].s, 0.25f);
    EXPECT_EQ(v[3].t, 1.0f);
}

TEST_F(GcDrawTest, ABatchIsOneQuadPrimitiveWithOneBind)
{
    // The primitive is begun and the texture bound here, before any sprite is drawn. Two sprites
    // of four corners make the count of 8.
    GcBeginSpriteBatch(2, &texture, false);
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].count, 8u);
    EXPECT_EQ(GcRender.boundTextures[0], &texture);
    // Whatever happens to slot 0 now, the batch's sprites neither rebind nor begin.
    GcRender.boundTextures[0] = &other;
    // The batch stays on the texture it was begun with, even for a sprite that names another one.
    // The sprite's own texture only supplies the size.
    GcDrawSprite2D(&other, kColour, 0, 0, -1, -1);
    // Falls between two sprites of the batch on purpose. It writes no vertices and is not counted,
    // so the next sprite's first corner is still vertex 4.
    GcDrawQuad3D(&texture, kColour, 0, 0, 0, 4, 0);
    GcDrawSprite2D(&texture, kColour, 100, 0, -1, -1);
    EXPECT_EQ(Begun().size(), 1u);
    EXPECT_EQ(GcRender.spriteBatchCount, 2) << "the 3D sprite does not join a 2D batch";
    EXPECT_EQ(GcRender.boundTextures[0], &other);
    EXPECT_EQ(VertexOf(Begun()[0], 1, true).x, 8.0f) << "the first sprite takes its own texture's size";
    EXPECT_EQ(VertexOf(Begun()[0], 4, true).x, 100.0f);
    GcEndSpriteBatch();
    EXPECT_EQ(GcRender.spriteBatchSize, 0);
    EXPECT_EQ(GcRender.spriteBatchCount, 0);

    // Once the batch has ended, a sprite begins its own primitive again and binds its own texture
    // over the one left in slot 0.
    GcDrawSprite2D(&texture, kColour, 0, 0, -1, -1);
    EXPECT_EQ(Begun().size(), 2u);
    EXPECT_EQ(GcRender.boundTextures[0], &texture);

    // More sprites than one primitive counts: no batch, each sprite draws alone.
    GcBeginSpriteBatch(16384, &texture, false);
    // 16384 sprites need 65536 vertices, one more than a 16-bit count holds. The request leaves
    // the batch size at 0 and begins no primitive.
    EXPECT_EQ(GcRender.spriteBatchSize, 0);
    EXPECT_EQ(Begun().size(), 2u);
}

TEST_F(GcDrawTest, UntexturedShapes)
{
    struct Case {
        const char* what;
        std::function<void()> draw;
        uint32_t primitive, format, count;
        int32_t mode;
    };
    // The counts follow from the shapes: the box has 6 faces of 4 corners, a frame has 4 corners
    // and the first again, and the disc is a fan of its centre and 25 rim points. The 2D shapes
    // use format 0 and projection mode 1, the 3D ones format 2 and mode 0.
    const Case cases[] = {
        {"fill", [] { GcFillRect2D(kColour, 0, 0, 10, 10); }, 0x80, 0, 4, 1},
        {"line", [] { GcDrawLine2D(kColour, 0, 0, 10, 10); }, 0xA8, 0, 2, 1},
        {"frame", [] { GcDrawRectFrame2D(kColour, 0, 0, 10, 10); }, 0xB0, 0, 5, 1},
        {"turned frame", [] { GcDrawRectFrame2DRotated(kColour, 5, 5, 10, 10, 1); }, 0xB0, 0, 5, 1},
        {"3D line", [] { GcDrawLine3D(kColour, 0, 0, 0, 1, 1, 1); }, 0xA8, 2, 2, 0},
        {"triangle", [] { GcDrawTriangle3D(kColour, 0, 0, 0, 1, 0, 0, 0, 1, 0); }, 0x90, 2, 3, 0},
        {"box", [] { GcDrawBox3D(kColour, 1, 2, 3, 4); }, 0x80, 2, 24, 0},
        {"disc", [] { GcDrawDisc3D(1, 2, 3, 5); }, 0xA0, 2, 26, 0},
    };
    for (const Case& c : cases) {
        Begun().clear();
        c.draw();
        ASSERT_EQ(Begun().size(), 1u) << c.what;
        EXPECT_EQ(Begun()[0].primitive, c.primitive) << c.what;
        EXPECT_EQ(Begun()[0].format, c.format) << c.what;
        EXPECT_EQ(Begun()[0].count, c.count) << c.what;
        EXPECT_EQ(GcRender.projectionMode, c.mode) << c.what;
        EXPECT_EQ(GcRender.tevPreset, 0) << c.what;
        EXPECT_EQ(GcRender.vertexPreset, 0) << c.what;
    }

    // The frame closes on its first corner; the box's corners sit half an edge off the centre; the disc is
    // half-transparent yellow, its rim at the radius and closed.
    Begun().clear();
    GcDrawRectFrame2D(kColour, 1, 2, 30, 40);
    EXPECT_EQ(VertexOf(Begun()[0], 4, false).x, 1.0f);
    EXPECT_EQ(VertexOf(Begun()[0], 4, false).y, 2.0f);
    Begun().clear();
    GcDrawBox3D(kColour, 1, 2, 3, 4);
    // An edge of 4 puts each corner 2 from the centre on every axis, so x is -1 or 3. The absolute
    // value accepts either side; which corners occur is not checked.
    for (uint32_t i = 0; i < 24; ++i) {
        const GcVertex v = VertexOf(Begun()[0], i, false);
        EXPECT_EQ(std::fabs(v.x - 1), 2.0f);
        EXPECT_EQ(std::fabs(v.y - 2), 2.0f);
        EXPECT_EQ(std::fabs(v.z - 3), 2.0f);
    }
    Begun().clear();
    GcDrawDisc3D(1, 2, 3, 5);
    const GcVertex centre = VertexOf(Begun()[0], 0, false);
    EXPECT_EQ(centre.x, 1.0f);
    EXPECT_EQ(centre.colour, 0xFFFF0080u);
    for (uint32_t i = 1; i < 26; ++i) {
        const GcVertex v = VertexOf(Begun()[0], i, false);
        // The disc lies flat at the height of its centre, so its radius is measured in x and z.
        EXPECT_NEAR(std::hypot(v.x - 1, v.z - 3), 5.0, 1e-4);
        EXPECT_EQ(v.y, 2.0f);
    }
    // The first rim point is at z = 3 + 5 = 8. The last one has to come back to it, or the fan
    // would leave a gap.
    EXPECT_NEAR(VertexOf(Begun()[0], 1, false).z, 8.0, 1e-4) << "the rim starts at angle 0, on +z";
    EXPECT_NEAR(VertexOf(Begun()[0], 25, false).x, VertexOf(Begun()[0], 1, false).x, 1e-4);
}

TEST_F(GcDrawTest, SphereCirclesLieOnTheSphere)
{
    GcDrawSphere3D(4, kColour, 1, 2, 3, 10);
    // Summed over all primitives, because the test does not fix how the circles are split among
    // them. Here n is 4, so 4 x 16 = 64 vertices, two to each line segment.
    uint32_t vertices = 0;
    for (const GcBegun& b : Begun()) {
        EXPECT_EQ(b.primitive, 0xA8u);
        for (uint32_t i = 0; i < b.count; ++i) {
            const GcVertex v = VertexOf(b, i, false);
            EXPECT_NEAR(std::sqrt((v.x - 1) * (v.x - 1) + (v.y - 2) * (v.y - 2) + (v.z - 3) * (v.z - 3)), 10, 1e-4);
        }
        vertices += b.count;
    }
    EXPECT_EQ(vertices, 64u) << "4 n squared";
    Begun().clear();
    // A count of 0 is accepted and draws nothing, without beginning an empty primitive.
    GcDrawSphere3D(0, kColour, 0, 0, 0, 1);
    EXPECT_TRUE(Begun().empty());
}

TEST_F(GcDrawTest, QuadsAndBillboardsIn3D)
{
    GcDrawQuad3D(&texture, kColour, 10, 20, 30, 4, 0);
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].format, 2u);
    // The quad lies flat: y stays at 20, while x and z go half the size, 2, to either side of the
    // centre.
    const float quad[4][3] = {{8, 20, 28}, {12, 20, 28}, {12, 20, 32}, {8, 20, 32}};
    for (int i = 0; i < 4; ++i) {
        const GcVertex v = VertexOf(Begun()[0], i, true);
        EXPECT_NEAR(v.x, quad[i][0], 1e-5);
        EXPECT_EQ(v.y, quad[i][1]);
        EXPECT_NEAR(v.z, quad[i][2], 1e-5);
    }
    EXPECT_EQ(GcRender.projectionMode, 0);

    // The start-up camera looks down -z: the billboard is the screen plane.
    Begun().clear();
    GcDrawBillboard3D(&texture, kColour, 10, 20, 30, 4);
    // The board stands upright: z stays at 30 and the first corner is the upper one, at y = 20 +
    // 2, since y points up in 3D.
    const float board[4][3] = {{8, 22, 30}, {12, 22, 30}, {12, 18, 30}, {8, 18, 30}};
    for (int i = 0; i < 4; ++i) {
        const GcVertex v = VertexOf(Begun()[0], i, true);
        EXPECT_NEAR(v.x, board[i][0], 1e-5);
        EXPECT_NEAR(v.y, board[i][1], 1e-5);
        EXPECT_NEAR(v.z, board[i][2], 1e-5);
    }
    // Turned a quarter in the screen plane, the top-left corner moves to the bottom left.
    Begun().clear();
    // A positive angle turns the board counter-clockwise as the camera sees it. The first corner's
    // offset goes from (-2, 2) to (-2, -2), which is (8, 18).
    GcDrawBillboardRotated3D(&texture, kColour, 10, 20, 30, 4, 3.14159265f / 2);
    const GcVertex first = VertexOf(Begun()[0], 0, true);
    EXPECT_NEAR(first.x, 8, 1e-3);
    EXPECT_NEAR(first.y, 18, 1e-3);
}

TEST_F(GcDrawTest, TextureDrawBeginsTheCallersPrimitive)
{
    // The position in this array is the type number that the caller passes, so the order is part
    // of what is tested.
    const uint32_t codes[7] = {0xB8, 0xA8, 0xB0, 0x90, 0x98, 0xA0, 0x80};
    for (int32_t type = 0; type < 7; ++type) {
        Begun().clear();
        GcSetTextureDraw(1, &texture, type, 6, false, false, nullptr, false);
        ASSERT_EQ(Begun().size(), 1u) << type;
        EXPECT_EQ(Begun()[0].primitive, codes[type]) << type;
        // The count is passed on as it is, even for quads, where 6 is not a multiple of 4.
        EXPECT_EQ(Begun()[0].count, 6u);
        EXPECT_EQ(Begun()[0].format, 0u);
    }

    struct Case {
        GcTexture* first;
        GcTexture* second;
        bool alternative;
        int32_t preset, vertexPreset;
    };
    // The textures choose the presets. None gives combiner 0 and vertex preset 0. One gives
    // combiner 1, or 2 with the alternative flag, and a single texture coordinate. Two give
    // combiner 3 and vertex preset 2, which adds a second coordinate.
    const Case cases[] = {{&texture, nullptr, false, 1, 1},
                          {&texture, nullptr, true, 2, 1},
                          {&texture, &other, false, 3, 2},
                          {nullptr, nullptr, false, 0, 0}};
    // Cleared first so that the check in the loop means something: the depth key turns test and
    // write on while this pair has to stay 0.
    GcRender.zState[0] = 0;
    GcRender.zState[1] = 0;
    for (const Case& c : cases) {
        Begun().clear();
        GcSetTextureDraw(0, c.first, 7, 3, true, true, c.second, c.alternative);
        EXPECT_TRUE(Begun().empty()) << "type 7 begins nothing";
        EXPECT_EQ(GcRender.tevPreset, c.preset);
        EXPECT_EQ(GcRender.vertexPreset, c.vertexPreset);
        EXPECT_EQ(GcRender.projectionMode, 0);
        EXPECT_EQ(GcCache.depthKey, 0x10301u) << "less-or-equal with test and write";
        EXPECT_EQ(GcRender.zState[0], 0) << "the z state pair stays";
        if (c.second != nullptr) {
            EXPECT_EQ(GcRender.boundTextures[1], c.second);
        }
    }
}

// The depth mode comes back from the saved z state with comparison less; a return to 3D then sets the 3D
// switch's own depth mode, as every switch does.
TEST_F(GcDrawTest, DepthClearDrawsAFarQuadAndRestoresTheState)
{
    struct Case {
        int32_t mode;
        uint8_t test, write;
        uint32_t depthKey;
    };
    // In mode 1 the key is built from the saved pair with comparison 1: test and write give
    // 0x10101, test alone 0x101. In mode 0 the pair does not decide the result: 0x301 has the
    // write off although the pair has it on.
    const Case cases[] = {{1, 1, 1, 0x10101}, {1, 1, 0, 0x101}, {0, 1, 1, 0x301}};
    for (const Case& c : cases) {
        GcSetDrawState(c.mode, 3, 4, 0, 2);
        // Written after the draw state, which sets this pair itself and would overwrite the case's
        // values.
        GcRender.zState[0] = c.test;
        GcRender.zState[1] = c.write;
        Begun().clear();
        GcClearDepth();
        ASSERT_EQ(Begun().size(), 1u);
        EXPECT_EQ(Begun()[0].primitive, kQuads);
        EXPECT_EQ(Begun()[0].format, 2u);
        // The quad covers 640 x 480 units, not the 854-unit width that sprites are laid out in.
        const float corners[4][2] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
        for (int i = 0; i < 4; ++i) {
            const GcVertex v = VertexOf(Begun()[0], i, false);
            EXPECT_EQ(v.x, corners[i][0]);
            EXPECT_EQ(v.y, corners[i][1]);
            EXPECT_EQ(v.z, -9999.9f);
            EXPECT_EQ(v.colour, 0xFFFFFFFFu);
        }
        EXPECT_EQ(GcRender.projectionMode, c.mode);
        // The quad is drawn without a texture, so the combiner and vertex presets requested before
        // the call, 4 and 2, have to be brought back after it.
        EXPECT_EQ(GcRender.tevPreset, 4);
        EXPECT_EQ(GcRender.vertexPreset, 2);
        EXPECT_EQ(GcCache.depthKey, c.depthKey) << "mode " << c.mode;
        EXPECT_NE(GxCtx().blendWord & (1u << 13), 0u) << "colour writes back on";
    }
}

} // namespace
