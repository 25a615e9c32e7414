// Effect primitive batches: one emulation primitive for a whole list, textured or not, by type.
#include <gtest/gtest.h>

#include <vector>

#include "game2/effect/EffectDrawFixture.h"
#include "game2/effect/EffectPrim.h"
#include "game2/effect/EffectPrimBatch.h"
#include "libsrc2/ravav/render/GcRenderState.h"

namespace {

using EffectBatch = EffectDrawFixture;

// The vertex count is fixed when a primitive is begun, so hidden quads must be left out of the
// count as well as out of the vertices: 10 - 3 = 7 quads of 4 corners make 28. A mismatch between
// the two would make the graphics pipe misread whatever follows.
TEST_F(EffectBatch, TenQuadsWithThreeHiddenDrawAsOnePrimitiveOf28Vertices)
{
    GcTexture texture = SmallTexture();
    EffectPrimBatch batch;
    EXPECT_EQ(batch.flags, EffectPrimBatch::kDrawn | EffectPrimBatch::kActive);
    ASSERT_TRUE(batch.Setup(EffectPrimBatch::kQuads, &texture, true, false));
    EffectQuad quads[10];
    for (int i = 0; i < 10; ++i) {
        // Each quad's x is its index, so the positions read back tell which quads were drawn and
        // in what order.
        quads[i].SetPosition({float(i), 0, 0});
        ASSERT_TRUE(batch.Add(&quads[i]));
    }
    EXPECT_EQ(batch.count, 10);
    EXPECT_EQ(batch.head, &quads[0]);
    EXPECT_EQ(quads[9].prev, &quads[8]);
    // The hidden ones include the last of the list, so the skipping is tried at the tail as well
    // as in the middle.
    for (int hidden : {1, 4, 9})
        quads[hidden].flags &= ~EffectPrim::kVisible;

    ASSERT_TRUE(batch.Draw());
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(Begun()[0].primitive, 0x80u);
    EXPECT_EQ(Begun()[0].format, 2u);
    EXPECT_EQ(Begun()[0].count, 28u);
    EXPECT_EQ(GcRender.vertexPreset, 1);
    // 3 floats, 4 colour bytes and 2 coordinate floats take 12 + 4 + 8 = 24 bytes a vertex.
    EXPECT_EQ(GxWritePointer() - Begun()[0].vertices, 28 * 24) << "position, colour, one coordinate pair";
    std::vector<float> drawnAt;
    // One step is a whole quad. Corner 0 adds nothing to x by default, so its x is the quad's own
    // position.
    for (uint32_t v = 0; v < 28; v += 4)
        drawnAt.push_back(ReadVertex(Begun()[0], v, 1).position.x);
    EXPECT_EQ(drawnAt, (std::vector<float>{0, 2, 3, 5, 6, 7, 8}));
    EXPECT_EQ(ReadVertex(Begun()[0], 1, 1).uv[0][1], 0.0f) << "corner 1's default coordinate (0, 0)";
    EXPECT_EQ(ReadVertex(Begun()[0], 3, 1).uv[0][0], 1.0f) << "corner 3's default coordinate (1, 1)";
}

TEST_F(EffectBatch, AnUntexturedBatchWritesNoCoordinatesFromAnyKind)
{
    struct Case {
        int32_t type;
        EffectPrim* primitive;
        uint32_t code;
        uint32_t vertices;
    };
    EffectQuad quad;
    EffectQuad2Uv quad2;
    EffectGradientQuad gradient;
    EffectLine line;
    EffectVertex vertex;
    EffectStripVertex strip;
    EffectTrailVertex trail;
    // Each row pairs a batch type with a primitive kind it accepts, the primitive code expected
    // and the vertices that one primitive gives. A lone vertex completes no triangle, but it is
    // enough to measure the bytes written.
    const Case cases[] = {
        {EffectPrimBatch::kQuads, &quad, 0x80, 4},      {EffectPrimBatch::kQuads, &quad2, 0x80, 4},
        {EffectPrimBatch::kQuads, &gradient, 0x80, 4},  {EffectPrimBatch::kLines, &line, 0xA8, 2},
        {EffectPrimBatch::kTriangles, &vertex, 0x90, 1}, {EffectPrimBatch::kTriangleStrip, &strip, 0x98, 1},
        {EffectPrimBatch::kTriangleStrip, &trail, 0x98, 1}, {EffectPrimBatch::kPoints, &vertex, 0xB8, 1},
    };
    for (const Case& c : cases) {
        EffectPrimBatch batch;
        batch.Setup(c.type, nullptr, false, false);
        // The plain vertex serves two rows, so a link left from an earlier list must not lead out
        // of this one.
        c.primitive->next = nullptr;
        batch.Add(c.primitive);
        Begun().clear();
        ASSERT_TRUE(batch.Draw()) << c.code;
        ASSERT_EQ(Begun().size(), 1u);
        EXPECT_EQ(Begun()[0].primitive, c.code);
        EXPECT_EQ(Begun()[0].count, c.vertices);
        EXPECT_EQ(GcRender.vertexPreset, 0);
        // Without coordinates a vertex is 12 + 4 = 16 bytes, even for the kind that holds two
        // coordinate sets; a line therefore takes 32.
        EXPECT_EQ(GxWritePointer() - Begun()[0].vertices, int(c.vertices) * 16) << "type " << c.type;
    }
}

TEST_F(EffectBatch, TwoTexturesCarryBothCoordinateSetsAndTrailsAlwaysWritePositionsIn3d)
{
    GcTexture first = SmallTexture(), second = SmallTexture();
    EffectPrimBatch batch;
    batch.Setup(EffectPrimBatch::kTriangleStrip, &first, true, true);
    // Set-up takes only one texture, so the second is assigned directly before the draw.
    batch.texture2 = &second;
    EffectTrailVertex trails[2];
    // With its 3D bit cleared the vertex must still write z. Two floats instead of three would
    // shift every later field by 4 bytes, and the total below would no longer be 2 * (12 + 4 + 16)
    // = 64.
    trails[0].flags &= ~EffectPrim::k3D;
    trails[0].position = {1, 2, 3};
    trails[0].uv = {0.25f, 0.5f};
    trails[0].uv2 = {0.75f, 1.0f};
    batch.Add(&trails[0]);
    batch.Add(&trails[1]);
    ASSERT_TRUE(batch.Draw());
    ASSERT_EQ(Begun().size(), 1u);
    EXPECT_EQ(GcRender.vertexPreset, 2);
    EXPECT_EQ(GxWritePointer() - Begun()[0].vertices, 2 * 32);
    const EffectVertexRead v = ReadVertex(Begun()[0], 0, 2);
    EXPECT_EQ(v.position.z, 3.0f);
    EXPECT_EQ(v.uv[0][0], 0.25f);
    EXPECT_EQ(v.uv[1][0], 0.75f);
}

TEST_F(EffectBatch, StripsAndFansOrNothingVisibleDrawNothingAndOpenNoPrimitive)
{
    EffectVertex vertex;
    // The vertex itself is visible and enabled, so the refusal comes from the batch type alone.
    for (int32_t type : {int32_t(EffectPrimBatch::kLineStrip), int32_t(EffectPrimBatch::kTriangleFan)}) {
        EffectPrimBatch batch;
        batch.Setup(type, nullptr, true, false);
        batch.Add(&vertex);
        EXPECT_FALSE(batch.Draw()) << type;
    }
    EffectQuad quad;
    quad.flags &= ~EffectPrim::kEnabled;
    EffectPrimBatch hidden;
    hidden.Setup(EffectPrimBatch::kQuads, nullptr, true, false);
    hidden.Add(&quad);
    EXPECT_FALSE(hidden.Draw());
    EffectPrimBatch empty;
    empty.Setup(EffectPrimBatch::kQuads, nullptr, true, false);
    EXPECT_FALSE(empty.Draw());
    // This covers all four batches above: a primitive begun with zero vertices would also be
    // recorded here and fail.
    EXPECT_TRUE(Begun().empty());
}

TEST_F(EffectBatch, SetUpOnceUpdatesWhileActiveAndAFrozenBatchStillDraws)
{
    EffectPrimBatch batch;
    EffectQuad quad;
    EXPECT_FALSE(batch.Add(nullptr));
    // Primitives may be added before set-up, and set-up keeps them: the update further down
    // reaches this quad.
    batch.Add(&quad);
    quad.FadeTo(10, 0);
    // The refused update must not advance the fade either. After the one accepted update the alpha
    // is 255 - 255 / 10 = 229.5, a single step.
    EXPECT_FALSE(batch.Update()) << "not set up";
    EXPECT_FALSE(batch.Draw());
    EXPECT_FALSE(batch.Reset());
    ASSERT_TRUE(batch.Setup(EffectPrimBatch::kQuads, nullptr, true, true));
    EXPECT_EQ(batch.flags, 0x37u);
    EXPECT_FALSE(batch.Setup(EffectPrimBatch::kLines, nullptr, false, false)) << "a second set-up is refused";
    EXPECT_EQ(batch.type, EffectPrimBatch::kQuads);

    EXPECT_TRUE(batch.Update());
    EXPECT_FLOAT_EQ(quad.GetAlpha(), 229.5f);
    // Freezing stops only the update. The draw goes on with the alpha as it stands, and packing
    // cuts 229.5 to 229.
    batch.flags |= EffectPrimBatch::kFrozen;
    EXPECT_FALSE(batch.Update());
    EXPECT_FLOAT_EQ(quad.GetAlpha(), 229.5f);
    EXPECT_TRUE(batch.Draw()) << "frozen, not hidden";
    EXPECT_EQ(ReadVertex(Begun().back(), 0, 0).colour[3], 229);
    batch.flags &= ~EffectPrimBatch::kDrawn;
    EXPECT_FALSE(batch.Draw());

    EXPECT_TRUE(batch.Reset());
    EXPECT_FALSE(batch.Update());
    EXPECT_TRUE(batch.Setup(EffectPrimBatch::kQuads, nullptr, true, true)) << "set up again after a reset";
}

} // namespace
