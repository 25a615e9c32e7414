// The draw state and the state cache under it. Whether a setting was sent is seen by overwriting what it
// sets in the emulation and looking whether the value comes back.
#include <cstring>
#include <string>

#include "GcRenderFixture.h"
#include "console/gx/GxPipelineKey.h"
#include "console/gx/GxPixelState.h"
#include "libsrc2/ravav/render/GcDrawState.h"

namespace {

using GcDrawStateTest = GcRenderFixture;
using GcStateCacheTest = GcRenderFixture;

// Everything the draw state sets in the emulation: whole fields, or the bits of a field that it sets.
struct EmulationImage {
    uint32_t cullBits, blendBits, zMode, consoleScissor[4];
    float consoleViewport[6];
    uint32_t alphaCompare, alphaRefs[2], channelCountAndFog, texGenCount, texGen0, tevStageCount, tevStage0[3];
    uint16_t channelControls[2];
    GxColor ambient0, material0;
    uint32_t vertexDescriptor[2], positionFormat, projectionType;
    float projection[16], matrix0[3][4];

    // Masked fields keep just the bits that the draw state owns. The remaining bits of those words
    // still hold Spoil's pattern after a second send, and including them would make equal states
    // compare as different.
    static EmulationImage Take()
    {
        const GxContext& c = GxCtx();
        const GxStateBlock& s = GxState();
        EmulationImage image;
        // Needed by the byte-wise comparison below: it also reads any padding, which has to hold
        // the same bytes in both images.
        std::memset(&image, 0, sizeof image);
        image.cullBits = c.rasterFlags & 0xE;
        image.blendBits = c.blendWord & 0x3FFF;
        // Five bits: the depth test at bit 0, the comparison at bits 1 to 3 and the depth write at
        // bit 4.
        image.zMode = c.zMode & 0x1F;
        std::memcpy(image.consoleScissor, c.consoleScissor, sizeof image.consoleScissor);
        std::memcpy(image.consoleViewport, c.consoleViewport, sizeof image.consoleViewport);
        image.alphaCompare = s.pixelKey.alphaCompare;
        std::memcpy(image.alphaRefs, s.pixel.alphaRefs, sizeof image.alphaRefs);
        image.channelCountAndFog = s.vertexKey.flags & (GxKeyBits::kVertexChannelCountMask | GxKeyBits::kVertexFog);
        image.texGenCount = s.vertex.texGenCount;
        image.texGen0 = s.vertex.texGens[0] & 0xFFFFFF;
        image.tevStageCount = s.pixel.tevStageCount;
        image.tevStage0[0] = s.pixel.tevStages[0][0];
        image.tevStage0[1] = s.pixel.tevStages[0][1];
        image.tevStage0[2] = s.pixel.tevStages[0][2] & 0x3FF0;
        std::memcpy(image.channelControls, s.vertex.channelControls, sizeof image.channelControls);
        image.ambient0 = s.vertex.ambient[0];
        image.material0 = s.vertex.material[0];
        std::memcpy(image.vertexDescriptor, s.vertex.vertexDescriptor, sizeof image.vertexDescriptor);
        // The descriptor holds two bits per attribute and position is attribute 9, so its format
        // is read the same way, from bit 18.
        image.positionFormat = GxGetBits(s.vertex.formatCounts[0], 2 * 9, 2);
        image.projectionType = s.vertex.projectionType;
        std::memcpy(image.projection, s.vertex.projection, sizeof image.projection);
        std::memcpy(image.matrix0, s.vertex.matrices[0], sizeof image.matrix0);
        return image;
    }

    // Overwrites every field with a value no setting produces.
    static void Spoil()
    {
        GxContext& c = GxCtx();
        GxStateBlock& s = GxState();
        c.rasterFlags = c.blendWord = c.zMode = 0xA5A5A5A5;
        std::memset(c.consoleScissor, 0xA5, sizeof c.consoleScissor);
        std::memset(c.consoleViewport, 0xA5, sizeof c.consoleViewport);
        s.pixelKey.alphaCompare = 0xA5A5A5A5;
        std::memset(s.pixel.alphaRefs, 0xA5, sizeof s.pixel.alphaRefs);
        s.vertexKey.flags = 0xA5A5A5A5;
        s.vertex.texGenCount = s.vertex.texGens[0] = s.pixel.tevStageCount = 0xA5A5A5A5;
        std::memset(s.pixel.tevStages[0], 0xA5, sizeof s.pixel.tevStages[0]);
        std::memset(s.vertex.channelControls, 0xA5, sizeof s.vertex.channelControls);
        s.vertex.ambient[0] = s.vertex.material[0] = GxColor{0xA5, 0xA5, 0xA5, 0xA5};
        std::memset(s.vertex.vertexDescriptor, 0xA5, sizeof s.vertex.vertexDescriptor);
        std::memset(s.vertex.formatCounts[0], 0xA5, sizeof s.vertex.formatCounts[0]);
        s.vertex.projectionType = 0xA5A5A5A5;
        std::memset(s.vertex.projection, 0xA5, sizeof s.vertex.projection);
        // Take reads three rows of four floats starting at this entry, so the fill has to run over
        // three entries and not just the first.
        std::memset(s.vertex.matrices[0], 0xA5, 3 * sizeof s.vertex.matrices[0]);
    }

    // Floats are compared by their bits, so 0 and -0 count as different. That is strict enough
    // here, where the same request has to produce the same bytes.
    bool operator==(const EmulationImage& other) const { return std::memcmp(this, &other, sizeof *this) == 0; }
};

TEST_F(GcDrawStateTest, SendsTheWholeSetEveryTimeEvenWhenNothingChanged)
{
    // With forcing on, the state cache sends repeated keys as well. It has to be off for this test
    // to show that GcSetDrawState itself gets the whole set sent.
    StopForcing();
    GcSetDrawState(1, 3, 1, 0, 1);
    const EmulationImage once = EmulationImage::Take();
    // The first image is the reference. After the spoiling, the same request can match it only if
    // every field in the image was written again.
    EmulationImage::Spoil();
    GcSetDrawState(1, 3, 1, 0, 1);
    EXPECT_TRUE(EmulationImage::Take() == once);
}

// The common 2D and 3D calls: modes, depth, blending, vertex layout and the combiner, from a layer that
// had other settings applied.
TEST_F(GcDrawStateTest, AppliesEachPartOfTheRequest)
{
    struct Case {
        int32_t mode;
        uint32_t depthKey, zMode;
        uint8_t zState;
        uint32_t projectionType;
    };
    // A depth key holds the test in its low byte, the comparison in the next and the write above
    // that. 0x10301 is test on, comparison 3, write on, which gives the depth word 1 + 6 + 16 =
    // 0x17. 0x300 has the test off, so the word takes comparison 7 (always) in place of 3.
    const Case cases[] = {
        {0, 0x10301, 0x1 | 3 << 1 | 0x10, 1, 0},
        {1, 0x300, 7 << 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        // Starts from the other projection mode and from different blend, combiner, alpha flag and
        // vertex values, so that the checks below cannot pass on values left over from before the
        // second call.
        GcSetDrawState(1 - c.mode, 0, 4, 1, 7);
        // A scissor smaller than the frame. The second draw state call has to replace it with the
        // full 854 x 480.
        GcSetScissor(10, 20, 30, 40);
        GcSetDrawState(c.mode, 3, 1, 0, 1);
        EXPECT_EQ(GcRender.projectionMode, c.mode);
        EXPECT_EQ(GcCache.depthKey, c.depthKey);
        EXPECT_EQ(GxCtx().zMode, c.zMode);
        EXPECT_EQ(GcRender.zState[0], c.zState);
        EXPECT_EQ(GcRender.zState[1], c.zState);
        EXPECT_EQ(GxState().vertex.projectionType, c.projectionType);
        EXPECT_EQ(GcRender.blendPreset, 3);
        // The fields are type 1, source factor 4 from bit 3, destination factor 5 from bit 6, 15
        // from bit 9 and colour writes at bit 13, together 0x3F61.
        EXPECT_EQ(GxCtx().blendWord & 0x3FFF, 1u | 4 << 3 | 5 << 6 | 15 << 9 | 1 << 13) << "alpha blend, colour writes";
        EXPECT_EQ(GcRender.tevPreset, 1);
        EXPECT_EQ(GcRender.alphaFlag, 0);
        EXPECT_EQ(GcRender.tevColorScale, 0);
        EXPECT_EQ(GcRender.vertexPreset, 1);
        EXPECT_EQ(GxState().vertex.vertexDescriptor[0], 1u << 18 | 1u << 22 | 1u << 26) << "position, colour 0, uv 0";
        const uint32_t frame[4] = {0, 0, 854, 480};
        EXPECT_EQ(std::memcmp(GcRender.scissor, frame, sizeof frame), 0);
        EXPECT_EQ(std::memcmp(GxCtx().consoleScissor, frame, sizeof frame), 0);
        EXPECT_EQ(GxCtx().rasterFlags & 0xE, 0u) << "no culling";
        EXPECT_EQ(GxState().pixelKey.alphaCompare, 7u | 7 << 3 | 1 << 6) << "always, or, always";
        EXPECT_EQ(GxState().vertex.channelControls[0], 1u << 1 | 1u << 2 | 2u << 13) << "unlit vertex colour";
        EXPECT_EQ(GxState().vertex.ambient[0], (GxColor{255, 255, 255, 255}));
        EXPECT_EQ((GxState().vertexKey.flags & GxKeyBits::kVertexChannelCountMask) >> 12, 1u);
        // A draw state call leaves no texture on record in any slot, so a texture has to be bound
        // after the call and not before it.
        for (GcTexture* texture : GcRender.boundTextures)
            EXPECT_EQ(texture, GcUnrecordedTexture());
    }
}

TEST_F(GcDrawStateTest, ProgramsThePresetWithTheRequestedAlphaFlag)
{
    for (int32_t flag : {0, 1}) {
        GcSetDrawState(1, 3, 1, flag, 1);
        // Stage 0's colour: texture times vertex colour, or the vertex colour alone with the flag.
        const uint32_t inputs = GxState().pixel.tevStages[0][0] & 0xFFFF;
        // The word packs four inputs of four bits each, and 15 is the zero input. Without the flag
        // the value is 0xFA8F, where texture (8) and vertex colour (10) are multiplied. With the
        // flag it is 0xAFFF, where the vertex colour is the one input left.
        EXPECT_EQ(inputs, flag ? (15u | 15 << 4 | 15 << 8 | 10 << 12) : (15u | 8 << 4 | 10 << 8 | 15 << 12));
    }
}

TEST_F(GcDrawStateTest, LeavesCullingAloneUnderTheModelCullLock)
{
    // Set in the emulation directly, before the lock. The cull mode starts at bit 1 of the raster
    // flags, so mode 2 reads back as 4.
    GxSetCullMode(2);
    GcModelCullLock = 1;
    GcSetDrawState(0, 3, 1, 0, 1);
    EXPECT_EQ(GxCtx().rasterFlags & 0xE, 2u * 2);
    // The lock is a global, so it is released here. The same request then turns culling off, which
    // shows that the lock alone had held it back.
    GcModelCullLock = 0;
    GcSetDrawState(0, 3, 1, 0, 1);
    EXPECT_EQ(GxCtx().rasterFlags & 0xE, 0u);
}

TEST_F(GcDrawStateTest, DepthModeFollowsItsKeyUnlessLocked)
{
    struct Case {
        uint32_t key, zMode;
    };
    // Test, comparison 1-3, write; with the test off the comparison is always.
    const Case cases[] = {{0x100, 7 << 1}, {0x10301, 1 | 3 << 1 | 0x10}, {0x301, 1 | 3 << 1}, {0x10000, 7 << 1 | 0x10}};
    // The order of the cases matters: the last one, 0x10000 (write on, test off, word 0x1E), is
    // the state that the lock checks below start from.
    for (const Case& c : cases) {
        GcSetZMode(c.key);
        EXPECT_EQ(GxCtx().zMode, c.zMode) << std::hex << c.key;
    }
    // Three ways to change the depth mode are tried under the lock: the key, the z state and a
    // whole draw state. The word has to stay 0x1E through all of them.
    GcZModeLock = 1;
    GcSetZMode(0x10301);
    EXPECT_EQ(GcCache.depthKey, 0x10000u) << "the record is left as it was";
    GcSetZState(true, true, 4);
    GcSetDrawState(0, 3, 1, 0, 1);
    EXPECT_EQ(GxCtx().zMode, 7u << 1 | 0x10) << "no call changes the depth word under the lock";
    GcZModeLock = 0;
    // The arguments are test, write and comparison, so the word is 1 + (2 << 1) = 5. Once
    // unlocked, the call also records test and write in the z state pair.
    GcSetZState(true, false, 2);
    EXPECT_EQ(GxCtx().zMode, 1u | 2 << 1);
    EXPECT_EQ(GcRender.zState[0], 1);
    EXPECT_EQ(GcRender.zState[1], 0);
}

TEST_F(GcStateCacheTest, RepeatedKeyIsSentOnceUnlessForcedAndTheForceFlagSurvivesADrop)
{
    StopForcing();
    GcSetZMode(0x10301);
    // Clears the emulation behind the cache's back. The cache still holds 0x10301, so a 0 that
    // survives the next call proves that nothing was sent.
    GxCtx().zMode = 0;
    GcSetZMode(0x10301);
    EXPECT_EQ(GxCtx().zMode, 0u) << "a repeated key is not sent";
    GcSetZMode(0x100);
    EXPECT_EQ(GxCtx().zMode, 7u << 1);

    // The flag is set before the drop because the drop resets the other records, the depth key
    // among them, and must leave this one alone.
    GcCache.force = 1;
    GcDropStateCaches();
    EXPECT_EQ(GcCache.force, 1) << "kept across the drop";
    EXPECT_EQ(GcCache.depthKey, 0x00FFFFFFu);
    // Two passes are needed. The first request would be sent in any case, since the drop reset the
    // recorded key. The second repeats the key, so only forcing explains its being sent.
    for (int i = 0; i < 2; ++i) {
        GxCtx().zMode = 0;
        GcSetZMode(0x100);
        EXPECT_EQ(GxCtx().zMode, 7u << 1) << "sent every time while forced";
    }
}

// A whole-channel selector fills the colour and the alpha record, so a later request for either half with
// the same colour is a repeat; the other channel is not.
TEST_F(GcStateCacheTest, WholeChannelSelectorsFillBothHalves)
{
    StopForcing();
    // Selector 4 is the whole of channel 0, with 0 its colour half and 2 its alpha half. Selectors
    // 5, 1 and 3 are the same for channel 1.
    GcSetChanAmbColor(4, 0x11223344);
    GxState().vertex.ambient[0] = GxColor{};
    GcSetChanAmbColor(0, 0x11223344);
    GcSetChanAmbColor(2, 0x11223344);
    EXPECT_EQ(GxState().vertex.ambient[0], GxColor{}) << "colour 0 and alpha 0 were both recorded";
    GxState().vertex.ambient[1] = GxColor{};
    GcSetChanAmbColor(1, 0x11223344);
    // A colour-half selector writes red, green and blue only. The 0x44 of the request is not
    // stored, and alpha keeps the 0 set above.
    EXPECT_EQ(GxState().vertex.ambient[1], (GxColor{0x11, 0x22, 0x33, 0})) << "colour 1 was not";

    GcSetChanCtrl(5, true, 0, 1, 3, 1, 1);
    // Entries 2 and 3 are the two halves of channel 1. Both are cleared, so a resend of either
    // half would leave a value other than 0.
    GxState().vertex.channelControls[2] = GxState().vertex.channelControls[3] = 0;
    GcSetChanCtrl(1, true, 0, 1, 3, 1, 1);
    GcSetChanCtrl(3, true, 0, 1, 3, 1, 1);
    EXPECT_EQ(GxState().vertex.channelControls[2], 0);
    EXPECT_EQ(GxState().vertex.channelControls[3], 0);
}

// A colour request equal to the drop's reset image of the register must still reach the register.
TEST_F(GcStateCacheTest, EveryColourIsSentAfterADrop)
{
    StopForcing();
    for (uint32_t colour : {0xAAFE00FEu, 0x00000000u, 0xFFFFFFFFu}) {
        // Dropped in every pass, so that each colour is the first request after a drop and is
        // compared with the reset record, not with the previous colour.
        GcDropStateCaches();
        // {1, 2, 3, 4} matches none of the three colours, so a request that was skipped would
        // leave a visible difference.
        GxState().pixel.konstColors[1] = GxColor{1, 2, 3, 4};
        GxState().vertex.material[0] = GxColor{1, 2, 3, 4};
        GcSetKonstColor(1, colour);
        GcSetChanMatColor(4, colour);
        // Red is the top byte and alpha the lowest: 0xAAFE00FE becomes {0xAA, 0xFE, 0x00, 0xFE}.
        const GxColor expected = {uint8_t(colour >> 24), uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour)};
        EXPECT_EQ(GxState().pixel.konstColors[1], expected) << std::hex << colour;
        EXPECT_EQ(GxState().vertex.material[0], expected) << std::hex << colour;
    }
}

TEST_F(GcDrawStateTest, BlendPresetsAndValuesOutsideTheTable)
{
    struct Case {
        int32_t preset;
        uint32_t type, source, destination;
    };
    const Case cases[] = {{0, 1, 4, 1}, {1, 3, 4, 1}, {2, 1, 0, 2}, {3, 1, 4, 5}};
    for (const Case& c : cases) {
        GcSetBlendPreset(c.preset);
        // The mask leaves out bit 13, the colour writes, which are no part of a preset's table
        // entry. Preset 1 gives 3 + (4 << 3) + (1 << 6) + (15 << 9) = 0x1E63.
        EXPECT_EQ(GxCtx().blendWord & 0x1FFF, c.type | c.source << 3 | c.destination << 6 | 15u << 9) << c.preset;
    }
    GcSetBlendPreset(4);
    EXPECT_EQ(GxCtx().blendWord & 7, 0u) << "blending off";
    const uint32_t off = GxCtx().blendWord;
    // A number outside the table replaces the recorded preset but leaves the blend word as it was.
    // The record then no longer names the blending in force, and that is why preset 3 after it
    // counts as a change and is sent.
    GcSetBlendPreset(9);
    EXPECT_EQ(GcRender.blendPreset, 9);
    EXPECT_EQ(GxCtx().blendWord, off) << "stored only";
    GcSetBlendPreset(3);
    EXPECT_EQ(GxCtx().blendWord & 7, 1u) << "a valid preset after it is a change";
    GxCtx().blendWord = 0;
    GcSetBlendPreset(3);
    EXPECT_EQ(GxCtx().blendWord, 0u) << "the current preset is not sent again";
}

TEST_F(GcDrawStateTest, VertexPresetsSetTheirDescriptors)
{
    // Two bits per attribute at bit 2n: 1 direct, 3 16-bit index.
    auto d = [](uint32_t attribute, uint64_t mode) { return mode << (2 * attribute); };
    struct Case {
        int32_t preset;
        uint64_t descriptor;
    };
    // Preset 4, for example, sets bits 0, 16, 18, 19, 20, 22, 23 and 26, which makes 0x04DD0001.
    const Case cases[] = {
        {0, d(9, 1) | d(11, 1)},
        {1, d(9, 1) | d(11, 1) | d(13, 1)},
        {2, d(9, 1) | d(11, 1) | d(13, 1) | d(14, 1)},
        {3, d(0, 1) | d(7, 1) | d(9, 3) | d(10, 1) | d(13, 1)},
        {4, d(0, 1) | d(8, 1) | d(9, 3) | d(10, 1) | d(11, 3) | d(13, 1)},
        {5, d(9, 3) | d(10, 1) | d(13, 1)},
        {6, d(9, 3) | d(10, 1) | d(11, 3) | d(13, 1)},
        {7, d(9, 1) | d(13, 1)},
    };
    const uint32_t* words = GxState().vertex.vertexDescriptor;
    for (const Case& c : cases) {
        GcSetVertexPreset(c.preset);
        // The whole descriptor is compared, so a preset also has to clear what the previous one
        // set: going from 6 to 7 removes attributes 10 and 11. No preset uses an attribute above
        // 14, so the second word must be 0.
        EXPECT_EQ(words[0] | uint64_t(words[1]) << 32, c.descriptor) << "preset " << c.preset;
    }
    GcSetVertexPreset(8);
    EXPECT_EQ(GcRender.vertexPreset, 8);
    EXPECT_EQ(words[0] | uint64_t(words[1]) << 32, cases[7].descriptor) << "stored only";
}

TEST_F(GcDrawStateTest, ScissorIsSentOnlyWhenItChanges)
{
    // The arguments are edges, not sizes, and the emulation holds them as edges too: 110 - 10 =
    // 100 wide and 220 - 20 = 200 high.
    GcSetScissor(10, 20, 110, 220);
    const uint32_t sent[4] = {10, 20, 110, 220};
    EXPECT_EQ(std::memcmp(GxCtx().consoleScissor, sent, sizeof sent), 0) << "left, top, width 100, height 200";
    // Damages the right edge in the emulation only. The repeated request is dropped because it
    // matches the recorded rectangle, whereas GcApplyScissor sends the record without comparing.
    GxCtx().consoleScissor[2] = 0;
    GcSetScissor(10, 20, 110, 220);
    EXPECT_EQ(GxCtx().consoleScissor[2], 0u);
    GcApplyScissor();
    EXPECT_EQ(GxCtx().consoleScissor[2], 110u);
}

} // namespace
