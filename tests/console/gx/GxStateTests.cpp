/*
 * Checks what the graphics setters leave behind in two objects, a context (gx) and a state block
 * (state). The fixture installs both as the process-wide instances, so a test calls a free
 * function such as GxSetZMode and then reads packed words, constants and dirty flags straight from
 * them. Many tests plant a value or clear a flag first, so that an unwanted write or a missing
 * mark shows. The light tests need no fixture, because they work on a GxLightObj of their own.
 */
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "GxTestFixture.h"
#include "console/gx/GxPixelState.h"
#include "console/gx/GxRenderState.h"
#include "console/gx/GxVertexState.h"
#include "GxWarningLog.h"

namespace {

using GxContextAndStateBlock = GxFixture;

Mtx34 Numbered()
{
    Mtx34 m;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = static_cast<float>(10 * (r + 1) + c + 1);
    return m;
}

// Reads a bit field of a little-endian bit string of words.
uint32_t Bits(const uint32_t* words, uint32_t bit, uint32_t width)
{
    uint32_t value = 0;
    // Goes bit by bit, lowest first, so a field may cross into the next word. Bit 34, for example,
    // is bit 2 of word 1: 34 >> 5 is 1 and 34 & 31 is 2.
    for (uint32_t i = 0; i < width; ++i)
        value |= ((words[(bit + i) >> 5] >> ((bit + i) & 31)) & 1u) << i;
    return value;
}

TEST_F(GxContextAndStateBlock, ContextDefaultsScaleToTheWindowAndInvalidateEveryPostedCopy)
{
    EXPECT_EQ(gx->blendWord, 0u);
    EXPECT_EQ(gx->zMode, 0x1Du);
    EXPECT_EQ(gx->rasterFlags, 0u);
    EXPECT_EQ(gx->depthBias, 0);
    const float console[6] = {0, 0, 1152, 480, 0, 1};
    const float window[6] = {0, 0, 1920, 800, 0, 1};
    EXPECT_EQ(0, std::memcmp(gx->consoleViewport, console, sizeof(console)));
    EXPECT_EQ(0, std::memcmp(gx->windowViewport, window, sizeof(window)));
    const uint32_t windowRect[4] = {0, 0, 1920, 800};
    EXPECT_EQ(0, std::memcmp(gx->windowScissor, windowRect, sizeof(windowRect)));
    for (uint32_t slot = 0; slot < kGxTextureSlots; ++slot) {
        EXPECT_EQ(gx->samplerWords[slot], 0x260u);
        // All ones differs from the current 0x260, so comparing posted with current finds a
        // difference in each slot.
        EXPECT_EQ(gx->samplerWordsPosted[slot], 0xFFFFFFFFu);
        EXPECT_EQ(gx->textureIdsPosted[slot], 0xFFFFFFFFu);
    }
    EXPECT_EQ(gx->windowViewportPosted[0], -1.0f);
    EXPECT_EQ(gx->blendWordPosted, 0xFFFFFFFFu);
    EXPECT_EQ(gx->textureCopyDest[2], 6u);
    EXPECT_EQ(gx->vertexRingSize, 0x4000000u);
    EXPECT_EQ(gx->scratchSize, 0x800000u);
    EXPECT_TRUE(gx->RenderStateChanged());
}

TEST_F(GxContextAndStateBlock, InitClearsAnExistingRingInsteadOfReplacingIt)
{
    uint8_t* ring = gx->vertexRing.get();
    // The marked byte and the moved write position show that a second Init wipes and rewinds the
    // ring; the equal pointer shows that it keeps the allocation.
    ring[100] = 7;
    gx->vertexRingWrite = 500;
    gx->Init(device, context);
    EXPECT_EQ(gx->vertexRing.get(), ring);
    EXPECT_EQ(ring[100], 0);
    EXPECT_EQ(gx->vertexRingWrite, 0u);
}

TEST_F(GxContextAndStateBlock, PipelineResetSetsItsStartValuesAndKeepsAlphaReferences)
{
    // These calls move fields away from their start values, so the checks below can tell what the
    // reset writes from what it leaves alone.
    GxSetAlphaCompare(4, 77, 1, 2, 88);
    GxSetChannelMaterialColor(5, {1, 2, 3, 4});
    GxLoadMatrix(Numbered(), 60, 0);
    GxSetTevStageCount(3);
    state->vertex.primitiveSizeDirty = 0;
    state->ResetPipelineState();

    EXPECT_EQ(state->pixelKey.alphaCompare, 63u);
    EXPECT_EQ(state->pixelKey.swapTables, 0xE4E4E4E4u);
    EXPECT_EQ(state->pixel.swapTables, 0xE4E4E4E4u);
    EXPECT_EQ(state->pixel.tevStageCount, 0u);
    EXPECT_EQ(state->pixel.alphaRefs[0], 77u);
    EXPECT_EQ(state->pixel.alphaRefs[1], 88u);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(state->vertex.matrices[60 + r][c], r == c ? 1.0f : 0.0f) << r << "," << c;
    EXPECT_EQ(state->vertex.ambient[1], (GxColor{0, 0, 0, 255}));
    EXPECT_EQ(state->vertex.material[0], (GxColor{0, 0, 0, 255}));
    EXPECT_EQ(state->vertex.material[1], (GxColor{1, 2, 3, 4}));
    EXPECT_EQ(state->vertex.pointSize, 6);
    // Sizes were already at their defaults, so their flag stays as it was.
    EXPECT_EQ(state->vertex.primitiveSizeDirty, 0);
    EXPECT_TRUE(state->vertexKey.dirty && state->pixelKey.dirty && state->pixel.dirty && state->vertex.dirty);
}

// Value setters mark their group only on a change; loads mark it on every call.
TEST_F(GxContextAndStateBlock, DirtyFlagsFollowValueChangesButLoadsAlwaysMark)
{
    struct Case {
        const char* name;
        void (*call)();
    };
    const Case unchanged[] = {
        {"tev register", [] { GxSetTevRegisterColor(1, {10, 20, 30, 40}); }},
        {"konst colour", [] { GxSetTevKonstColor(2, {1, 2, 3, 4}); }},
        {"fog", [] { GxStoreFogParams(1, 2, 3, 4, {5, 6, 7, 8}); }},
        {"alpha refs", [] { GxSetAlphaCompare(7, 9, 0, 7, 11); }},
        {"dst alpha", [] { GxSetDstAlpha(false, 99); }},
    };
    for (const Case& c : unchanged) {
        // The first call puts the value in place, whatever was there before; only the second is a
        // true repeat.
        c.call();
        state->pixel.dirty = 0;
        c.call();
        EXPECT_EQ(state->pixel.dirty, 0) << c.name;
    }
    GxSetTevRegisterColor(1, {10, 20, 30, 41});
    EXPECT_EQ(state->pixel.dirty, 1) << "only the alpha byte changed";

    for (int i = 0; i < 2; ++i) {
        state->vertex.dirty = 0;
        GxLoadPosMatrix(Numbered(), 0);
        EXPECT_EQ(state->vertex.dirty, 1) << "load " << i;
    }
    state->vertex.dirty = 0;
    GxSetChannelAmbientColor(9, {1, 1, 1, 1});
    EXPECT_EQ(state->vertex.dirty, 1) << "an unknown selector writes nothing but still marks";
    EXPECT_EQ(state->vertex.ambient[0], (GxColor{0, 0, 0, 255}));
}

TEST_F(GxContextAndStateBlock, FrameResetMakesEveryPostedCopyStaleWithoutTouchingCurrentValues)
{
    // BuildRenderState constructs its command in the caller's storage, so the test supplies an
    // aligned buffer and runs the destructor by hand. The build also brings the posted copies up
    // to date, without which the reset would have nothing to make stale.
    alignas(8) unsigned char buffer[sizeof(GxRenderStateCommand)];
    gx->BuildRenderState(buffer);
    reinterpret_cast<RenderCommand*>(buffer)->~RenderCommand();
    ASSERT_FALSE(gx->RenderStateChanged());
    gx->ResetFrameState();
    EXPECT_TRUE(gx->RenderStateChanged());
    EXPECT_EQ(gx->zMode, 0x1Du);
    EXPECT_EQ(gx->samplerWords[3], 0x260u);
    EXPECT_EQ(gx->windowViewportPosted[0], 0.0f);
}

using GxVertexSetters = GxFixture;

TEST_F(GxVertexSetters, AttributeFormatWritesOnlyItsOwnFields)
{
    // With all bits set beforehand, a write that clears too much shows up as an extra zero.
    for (uint32_t f = 0; f < 4; ++f) {
        std::memset(state->vertex.formatCounts[f], 0xFF, sizeof(state->vertex.formatCounts[f]));
        std::memset(state->vertex.formatTypes[f], 0xFF, sizeof(state->vertex.formatTypes[f]));
        std::memset(state->vertex.formatFractions[f], 0xFF, sizeof(state->vertex.formatFractions[f]));
    }
    GxSetVertexAttrFormat(2, 17, 2, 5, 9);
    const GxVertexConstants& v = state->vertex;
    // A field starts at the attribute number times its width: 17 * 2 = 34, 17 * 3 = 51 and 17 * 4
    // = 68.
    EXPECT_EQ(Bits(v.formatCounts[2], 34, 2), 2u);
    EXPECT_EQ(Bits(v.formatTypes[2], 51, 3), 5u);
    EXPECT_EQ(Bits(v.formatFractions[2], 68, 4), 9u);
    // Every other bit is still set: count the cleared bits.
    auto zeros = [](const uint32_t* words, uint32_t count) {
        uint32_t n = 0;
        for (uint32_t i = 0; i < count; ++i)
            n += 32 - static_cast<uint32_t>(__builtin_popcount(words[i]));
        return n;
    };
    EXPECT_EQ(zeros(v.formatCounts[2], 2), 1u);   // 2 = 0b10
    EXPECT_EQ(zeros(v.formatTypes[2], 3), 1u);    // 5 = 0b101
    EXPECT_EQ(zeros(v.formatFractions[2], 4), 2u); // 9 = 0b1001
    EXPECT_EQ(zeros(v.formatCounts[1], 2) + zeros(v.formatTypes[3], 3), 0u);

    // Attribute 25 starts at bit 50 and attribute 9 at bit 18. Both are position 18 of their word,
    // so a wrong word index would put one value over the other.
    GxSetVertexDescriptor(25, 3);
    GxSetVertexDescriptor(9, 1);
    EXPECT_EQ(Bits(v.vertexDescriptor, 50, 2), 3u);
    EXPECT_EQ(Bits(v.vertexDescriptor, 18, 2), 1u);
}

TEST_F(GxVertexSetters, MatrixLoadsFillTheirRows)
{
    const Mtx34 m = Numbered();
    GxLoadMatrix(m, 3, 2);
    const GxVertexConstants& v = state->vertex;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(v.matrices[3 + r][c], m.m[r][c]);
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(v.normalMatrices[3 + r][c], m.m[r][c]);
        EXPECT_EQ(v.normalMatrices[3 + r][3], 0.0f);
    }
    EXPECT_EQ(v.matrices[2][0], 0.0f);
    EXPECT_EQ(v.matrices[6][0], 0.0f);

    // Identifiers include the base of their memory: 64 + 6 lands in post row 6, and 32 + 9 below
    // in normal row 9.
    GxLoadTexMatrix(m, 64 + 6);
    EXPECT_EQ(v.postMatrices[6][3], m.m[0][3]);
    GxLoadNormalMatrix(m, 32 + 9);
    EXPECT_EQ(v.normalMatrices[9][2], m.m[0][2]);
    // Identifiers whose rows run past a memory write only the rows inside it.
    GxLoadMatrix(m, 28, 2);
    EXPECT_EQ(v.normalMatrices[29][0], m.m[1][0]);
    // Row 62 is the last row of the identity that the pipeline reset puts at 60, so 0 and 1 there
    // show that a load at 63 leaves the row before it alone.
    GxLoadMatrix(m, 63, 0);
    EXPECT_EQ(v.matrices[62][2], 1.0f);
    EXPECT_EQ(v.matrices[62][0], 0.0f);
}

TEST_F(GxVertexSetters, ChannelControlsLightsAndChannelColours)
{
    // Selector 4 writes entries 0 and 1 together. The word comes to 0x3123: the bool in bit 0, 1
    // at bit 1, 0x24 from bit 3 (0x120), 2 at bit 11 (0x1000) and 1 at bit 13 (0x2000).
    GxSetChannelControl(4, true, 1, 0, 0x24, 2, 1);
    const uint16_t word = 1 | 1 << 1 | 0x24 << 3 | 2 << 11 | 1 << 13;
    EXPECT_EQ(state->vertex.channelControls[0], word);
    EXPECT_EQ(state->vertex.channelControls[1], word);
    EXPECT_EQ(state->vertex.channelControls[2], 0);
    GxSetChannelControl(3, true, 0, 0, 0, 0, 0);
    EXPECT_EQ(state->vertex.channelControls[3], 1);

    GxLightObj light{};
    GxInitLightColor(light, {9, 8, 7, 6});
    // 0x24 has bits 2 and 5 set, and light 5 is written but not light 2: the highest bit picks the
    // light. A mask of 0 falls to light 0.
    GxLoadLightObj(light, 0x24);
    EXPECT_EQ(state->vertex.lights[5].color, (GxColor{9, 8, 7, 6}));
    EXPECT_EQ(state->vertex.lights[2].color, (GxColor{}));
    GxLoadLightObj(light, 0);
    EXPECT_EQ(state->vertex.lights[0].color, (GxColor{9, 8, 7, 6}));

    // Selector 0 writes the colour without the alpha, so the 255 from the reset survives although
    // 4 was passed.
    GxSetChannelMaterialColor(0, {1, 2, 3, 4});
    GxSetChannelMaterialColor(3, {50, 60, 70, 80});
    EXPECT_EQ(state->vertex.material[0], (GxColor{1, 2, 3, 255}));
    EXPECT_EQ(state->vertex.material[1].a, 80);
}

TEST_F(GxVertexSetters, KeyFieldsMarkTheVertexKeyOnlyOnChange)
{
    state->vertexKey.dirty = 0;
    GxSetNumChans(2);
    EXPECT_EQ(state->vertexKey.flags, 2u << 12);
    EXPECT_EQ(state->vertexKey.dirty, 1);
    state->vertexKey.dirty = 0;
    GxSetNumChans(2);
    GxSetCurrentMatrix(30);
    EXPECT_EQ(state->vertexKey.dirty, 0);
    // Writing 9 at bit 5 directly gives the next call something to change. It has to clear that
    // field, keep the count at bit 12 and mark the key.
    state->vertexKey.flags |= 9u << 5;
    GxSetCurrentMatrix(3);
    EXPECT_EQ(state->vertexKey.flags, 2u << 12);
    EXPECT_EQ(state->vertexKey.dirty, 1);
}

TEST_F(GxVertexSetters, TexCoordGeneratorsKeepTheirHighBits)
{
    state->vertex.texGens[2] = 0xFF000000u;
    GxSetTexCoordGen(2, 4);
    // 125 << 17 reaches bit 23 and no further, so the planted 0xFF above it must come through. The
    // flags call then clears bit 24 alone, which turns 0xFF into 0xFE.
    EXPECT_EQ(state->vertex.texGens[2], 0xFF000000u | 1 | 4 << 4 | 60 << 9 | 125u << 17);
    GxSetTexCoordGenFlags(2, false, true);
    EXPECT_EQ(state->vertex.texGens[2] >> 24, 0xFEu);
}

TEST_F(GxVertexSetters, PrimitiveSizesMarkOnlyOnChange)
{
    state->vertex.primitiveSizeDirty = 0;
    GxSetPrimitiveSize(6, 0);
    GxResetPointSize();
    EXPECT_EQ(state->vertex.primitiveSizeDirty, 0);
    // Only the low eight bits of the size are kept, so 0x10C becomes 0x0C.
    GxSetPrimitiveSize(0x10C, 0);
    EXPECT_EQ(state->vertex.lineWidth, 0x0C);
    EXPECT_EQ(state->vertex.primitiveSizeDirty, 1);
}

TEST_F(GxVertexSetters, ViewportKeepsWindowRectanglesAndScalesConsoleOnes)
{
    struct Case {
        float in[4];
        float out[4];
    };
    // Size alone does not decide whether a rectangle is scaled: 1920 x 800 passes through at (0,
    // 0) and (-3, 0), but at (12, 24) it counts as console units, and 12 * 5 / 3 = 20.
    const Case cases[] = {
        {{0, 0, 1920, 800}, {0, 0, 1920, 800}},
        {{0, 0, 1152, 480}, {0, 0, 1920, 800}},
        {{-3, 0, 1920, 800}, {-3, 0, 1920, 800}},
        {{12, 24, 1920, 800}, {20, 40, 3200, 4000.0f / 3.0f}},
        {{0, 0, 1920, 480}, {0, 0, 3200, 800}},
    };
    for (const Case& c : cases) {
        GxSetViewport(c.in[0], c.in[1], c.in[2], c.in[3], 0.25f, 0.75f);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(gx->windowViewport[i], c.out[i]) << c.in[0] << " " << c.in[2] << " field " << i;
        EXPECT_EQ(gx->windowViewport[4], 0.25f);
        EXPECT_EQ(gx->windowViewport[5], 0.75f);
        float back[6];
        GxGetViewport(back);
        EXPECT_EQ(back[2], c.in[2]);
    }
}

TEST_F(GxVertexSetters, ScissorTruncatesEachScaledEdge)
{
    // 5/3 scale: left 1.67 and right 3.33 truncate to 1 and 3 (not rounded, not trunc(left) + trunc(width)).
    GxSetScissorRect(1, 1, 1, 1);
    const uint32_t expected[4] = {1, 1, 3, 3};
    EXPECT_EQ(0, std::memcmp(gx->windowScissor, expected, sizeof(expected)));
    uint32_t l, t, w, h;
    GxSetScissorRect(10, 20, 300, 400);
    GxGetScissor(&l, &t, &w, &h);
    // The rectangle is kept as edges, so field 2 holds 10 + 300 = 310, and the getter turns it
    // back into a width of 300.
    EXPECT_EQ(gx->consoleScissor[2], 310u);
    EXPECT_EQ(w, 300u);
    EXPECT_EQ(h, 400u);
}

TEST_F(GxVertexSetters, ProjectAppliesTheAspectFactorToPerspective)
{
    Mtx34 identity{};
    for (int i = 0; i < 3; ++i)
        identity.m[i][i] = 1.0f;
    const float viewport[6] = {0, 0, 640, 480, 0, 1};
    // m00 = m11 = 1, m22 = -1, m23 = -2: a point at z = -2 maps x by 1 / 2.
    const float perspective[7] = {0, 1, 0, 1, 0, -1, -2};
    const float cases[][2] = {{0.5f, 1.0f}, {2.0f, 1.0f}};
    for (const auto& c : cases) {
        GxScreenMetrics screen = GxGetScreenMetrics();
        screen.viewAspectFactor = c[0];
        GxSetScreenMetrics(screen);
        float sx, sy, sz;
        GxProject(1, 1, -2, identity, perspective, viewport, &sx, &sy, &sz);
        const float a = c[0];
        // A factor up to 1 narrows x; a larger one shrinks y by its reciprocal. For 0.5, x is 320
        // + 320 * 0.5 / 2 = 400 and y is 120; for 2, x is 480 and y is 240 - 240 * 0.5 / 2 = 180.
        const float xScale = a > 1 ? 1.0f : a, yScale = a > 1 ? 1.0f / a : 1.0f;
        EXPECT_FLOAT_EQ(sx, 320 + 320 * xScale / 2) << a;
        EXPECT_FLOAT_EQ(sy, 240 - 240 * yScale / 2) << a;
        EXPECT_FLOAT_EQ(sz, (0.0f + 2.0f) / 2.0f + 0) << a;
    }
    // The factor is still 2 from the last pass, yet y is not halved: an orthographic projection,
    // marked by the leading 1, ignores it. The x term is 0.5 * 1 + 0.25 = 0.75.
    const float ortho[7] = {1, 0.5f, 0.25f, 0.5f, 0, -1, 0};
    float sx, sy, sz;
    GxProject(1, 1, -0.5f, identity, ortho, viewport, &sx, &sy, &sz);
    EXPECT_FLOAT_EQ(sx, 320 + 320 * 0.75f);
    EXPECT_FLOAT_EQ(sy, 240 - 240 * 0.5f);
    EXPECT_FLOAT_EQ(sz, 1.5f);
}

TEST_F(GxVertexSetters, ProjectionRoundTripsThroughTheGetter)
{
    Mtx44 p{};
    for (int i = 0; i < 16; ++i)
        p.m[i / 4][i % 4] = static_cast<float>(i + 1);
    GxSetProjection(p, 1);
    float out[7];
    GxGetProjection(out);
    // Kind 1 returns m00, m03, m11, m13, m22 and m23 after the kind itself. Kind 0 takes m02 and
    // m12 in place of m03 and m13, hence 3 and 7 below.
    const float expected[7] = {1, 1, 4, 6, 8, 11, 12};
    EXPECT_EQ(0, std::memcmp(out, expected, sizeof(out)));
    GxSetProjection(p, 0);
    GxGetProjection(out);
    EXPECT_EQ(out[2], 3.0f);
    EXPECT_EQ(out[4], 7.0f);
}

TEST(GxLightInit, DistanceAttenuation)
{
    struct Case {
        float d, b;
        uint32_t f;
        float k[3];
    };
    // The factors make 1 / (k0 + k1 * d + k2 * d * d) equal b at distance d: for d 10 and b 0.5,
    // k1 is 0.5 / (0.5 * 10) = 0.1. A distance of 0 and a b of 0 or 1 give constant light, and the
    // unknown function 4 leaves the planted 7, 8 and 9.
    const Case cases[] = {
        {10, 0.5f, 0, {1, 0, 0}},   {0, 0.5f, 1, {1, 0, 0}},   {10, 0, 1, {1, 0, 0}},
        {10, 1, 2, {1, 0, 0}},      {10, 0.5f, 1, {1, 0.1f, 0}}, {10, 0.25f, 2, {1, 0, 0.03f}},
        {10, 0.25f, 3, {1, 0, 0.03f}}, {10, 0.5f, 4, {7, 8, 9}},
    };
    for (const Case& c : cases) {
        GxLightObj light{};
        light.distAtten[0] = 7;
        light.distAtten[1] = 8;
        light.distAtten[2] = 9;
        GxInitLightDistAttenuation(light, c.d, c.b, c.f);
        for (int i = 0; i < 3; ++i)
            EXPECT_FLOAT_EQ(light.distAtten[i], c.k[i]) << c.d << " " << c.b << " " << c.f << " k" << i;
    }
}

TEST(GxLightInit, SpotAndSpecularDirection)
{
    GxLightObj light{};
    const float c = std::cos(0.5f);
    GxInitLightSpot(light, 0.5f, 1);
    EXPECT_FLOAT_EQ(light.angleAtten[0], -10000 * c);
    EXPECT_FLOAT_EQ(light.angleAtten[1], 10000 * c);
    EXPECT_EQ(light.angleAtten[2], 0.0f);
    // The light is reused, so each call must also overwrite what the last one left: factor 1 goes
    // from 10000 * c back to 0.
    GxInitLightSpot(light, 0.5f, 2);
    EXPECT_FLOAT_EQ(light.angleAtten[2], 10000 * c);
    EXPECT_EQ(light.angleAtten[1], 0.0f);
    GxInitLightSpot(light, 0.5f, 0);
    EXPECT_EQ(light.angleAtten[0], 1.0f);
    EXPECT_EQ(light.angleAtten[2], 0.0f);

    GxInitSpecularDirection(light, 0, 0.6f, -0.8f);
    EXPECT_FLOAT_EQ(light.position[1], 0.6f * -1e18f);
    // The direction is (-x, -y, 1 - z) brought to length 1, so a z of -0.8 gives 1.8.
    const float len = std::sqrt(0.36f + 1.8f * 1.8f);
    EXPECT_FLOAT_EQ(light.direction[1], -0.6f / len);
    EXPECT_FLOAT_EQ(light.direction[2], 1.8f / len);
    // With z = 1 that vector is all zeros, and dividing it by its length would give NaN.
    GxInitSpecularDirection(light, 0, 0, 1);
    EXPECT_FALSE(std::isnan(light.direction[2]));
}

using GxPixelSetters = GxFixture;

TEST_F(GxPixelSetters, ContextWordsPackAsTheDrawingStateExpects)
{
    // The first argument is bit 0, the function starts at bit 1 and the last argument sets bits 3
    // and 4 together: 3 << 1 | 0x18 = 0x1E.
    GxSetZMode(false, 3, true);
    EXPECT_EQ(gx->zMode, 0x1Eu);
    GxSetZMode(true, 3, false);
    EXPECT_EQ(gx->zMode, 0x7u);
    EXPECT_FALSE(GxGetDepthWrite());

    // Bits 13 to 15 lie above the equation's fields and must survive. With type 0 the arguments 4,
    // 5 and 9 do not reach the word; the fields at bits 3, 6 and 9 read 0, 1 and 1, which is
    // 0x240.
    gx->blendWord = 0xE000;
    GxSetBlendEquation(0, 4, 5, 9);
    EXPECT_EQ(gx->blendWord, 0xE000u | 0x240u);
    GxSetBlendEquation(1, 4, 5, 3);
    EXPECT_EQ(gx->blendWord & 0x1FFFu, 1u | 4 << 3 | 5 << 6 | 3 << 9);

    // Clipping is bit 0 and culling starts at bit 1, so 3 << 1 | 1 is 7. Cull mode 1 then gives 1
    // << 1 | 1 = 3, with the clip bit kept.
    GxSetCullMode(3);
    GxSetClipMode(1);
    EXPECT_EQ(gx->rasterFlags, 7u);
    GxSetCullMode(1);
    EXPECT_EQ(gx->rasterFlags, 3u);

    GxSetDepthOffset(1.0f / 1024);
    EXPECT_EQ(gx->depthBias, -16383);
    GxSetDepthOffset(1e10f);
    EXPECT_EQ(gx->depthBias, INT32_MIN);
}

TEST_F(GxPixelSetters, TevStageWordsKeepTheirOtherFields)
{
    GxSetTevKonstColorSel(4, 0x1F);
    // 0x1F is cut to 0xF for its four-bit field. Uncut, it would spill into the next field and
    // turn the 8 into 9.
    GxSetTevColorInputs(4, 0x1F, 8, 10, 15);
    GxSetTevColorCombine(4, 1, 2, 3, true, 2);
    EXPECT_EQ(state->pixel.tevStages[4][0], 0xF8000000u | 0xFA8Fu | 1u << 16 | 2u << 20 | 3u << 22 | 1u << 24 | 2u << 25);
    GxSetTevKonstAlphaSel(4);
    EXPECT_EQ(state->pixel.tevStages[4][1] >> 27, 0x1Cu);
    // 255 is cut to the width of each field: 7, 7 and 15. Together they fill bits 4 to 13, the
    // 0x3FF0 that GxSetTevDirect must leave alone when it clears bit 14.
    GxSetTevStageOrder(2, 255, 255, 255);
    EXPECT_EQ(state->pixel.tevStages[2][2], 7u << 4 | 7u << 7 | 15u << 10);
    GxSetTevIndirect(2, 1, true, false, 3);
    EXPECT_EQ(state->pixel.tevStages[2][2] >> 14, 1u | 1 << 1 | 1 << 3 | 3 << 5);
    GxSetTevDirect(2);
    EXPECT_EQ(state->pixel.tevStages[2][2] & (1u << 14), 0u);
    EXPECT_EQ(state->pixel.tevStages[2][2] & 0x3FF0u, 0x3FF0u);
}

TEST_F(GxPixelSetters, RegisterColoursConvertToFloats)
{
    GxSetTevRegisterColor(2, {255, 0, 51, 102});
    EXPECT_FLOAT_EQ(state->pixel.tevRegisters[2][0], 1.0f);
    EXPECT_FLOAT_EQ(state->pixel.tevRegisters[2][2], 0.2f);
    // Each argument packs two signed 16-bit halves. Positive values are divided by 511 and
    // negative ones by 512, so 511 gives exactly 1 and 0xFE00, which is -512, exactly -1.
    GxSetTevRegisterColorS10(3, (511u << 16) | 0xFE00u, (0xFFFFu << 16) | 0u);
    EXPECT_FLOAT_EQ(state->pixel.tevRegisters[3][0], 1.0f);
    EXPECT_FLOAT_EQ(state->pixel.tevRegisters[3][1], -1.0f);
    EXPECT_FLOAT_EQ(state->pixel.tevRegisters[3][2], -1.0f / 512.0f);
}

TEST_F(GxPixelSetters, FogSubstitutesLinearForExponentialTypesAndWarnsOnce)
{
    GxWarningLog warnings;
    struct Case {
        uint32_t type;
        bool fogOn;
        uint32_t pixelType;
        const char* warning;
    };
    const Case cases[] = {
        {2, true, 2, nullptr},
        {4, true, 2, "[TODO] GxSetFog: GX_FOG_EXP, using GX_FOG_LIN"},
        {5, true, 2, "[TODO] GxSetFog: GX_FOG_EXP2, using GX_FOG_LIN"},
        {6, false, 0, "[TODO] GxSetFog: GX_FOG_REVEXP"},
        {7, true, 2, "[TODO] GxSetFog: GX_FOG_REVEXP2, using GX_FOG_LIN"},
        {3, true, 3, nullptr},
    };
    for (const Case& c : cases) {
        for (int repeat = 0; repeat < 2; ++repeat) {
            warnings.Lines().clear();
            // The end of the range differs by type, 24 for type 4 and 26 for type 6, so a value
            // left from the case before cannot pass. It is stored even for type 6, which turns fog
            // off.
            GxSetFog(c.type, 10, 20 + c.type, 1, 1000, {255, 0, 0, 255});
            EXPECT_EQ((state->vertexKey.flags >> 22) & 1u, c.fogOn ? 1u : 0u) << c.type;
            EXPECT_EQ((state->pixelKey.flags >> 10) & 7u, c.pixelType) << c.type;
            EXPECT_EQ(state->pixel.fogRange[1], 20.0f + c.type) << c.type;
            EXPECT_EQ(state->pixel.fogColor[0], 1.0f);
            // The first test run in the process sees each text once; a repeat never does.
            if (repeat == 1 || c.warning == nullptr)
                EXPECT_TRUE(warnings.Lines().empty()) << c.type;
            else
                EXPECT_EQ(warnings.Lines(), std::vector<std::string>{c.warning});
        }
    }
}

TEST_F(GxPixelSetters, AlphaWritesAndDestinationAlphaReachKeyAndBlendWord)
{
    state->pixelKey.dirty = 0;
    GxSetAlphaWriteEnable(true);
    GxSetDstAlpha(true, 0x180);
    EXPECT_EQ(gx->blendWord & 0xC000u, 0xC000u);
    EXPECT_EQ(state->pixelKey.flags & 0x300u, 0x300u);
    EXPECT_EQ(state->pixel.dstAlpha, 0x80u);
    EXPECT_EQ(state->pixelKey.dirty, 1);
    state->pixelKey.dirty = 0;
    GxSetDstAlphaBit(false);
    EXPECT_EQ(gx->blendWord & 0x8000u, 0u);
    EXPECT_EQ(state->pixelKey.dirty, 0);
    // Both comparisons were already 7 after the reset, so only the operator at bit 6 changes, and
    // that alone must mark the key.
    GxSetAlphaCompare(7, 0, 1, 7, 0);
    EXPECT_EQ(state->pixelKey.alphaCompare, 7u | 7 << 3 | 1 << 6);
    EXPECT_EQ(state->pixelKey.dirty, 1);
}

} // namespace
