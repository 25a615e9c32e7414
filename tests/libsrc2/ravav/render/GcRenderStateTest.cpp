// The render layer's start-up, video mode and frame end.
#include <algorithm>
#include <string>
#include <vector>

#include "GcRenderFixture.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxPipelineKey.h"

namespace {

using GcRenderInitTest = GcRenderFixture;
using GcEndFrameTest = GcRenderFixture;

// Inspects what the render layer's start-up, video mode setup and frame end leave in GcRender,
// GcCache and the emulation's state. The fixture has already run GcRenderInit once before each
// case, so most checks read its results directly, while the video mode and pipeline cache cases
// run a start-up step again with altered input. Field extracts one attribute's code from packed
// words in which fields of equal width follow each other, so attribute 9 at width 2 starts at bit
// 18.
uint32_t Field(const uint32_t* words, uint32_t attribute, uint32_t width)
{
    return GxGetBits(words, attribute * width, width);
}

TEST_F(GcRenderInitTest, LeavesNothingAppliedAndTheEmulationStarted)
{
    // The fixture zeroes the counter after installing the hook and before the start-up, so exactly
    // one run is counted.
    EXPECT_EQ(Starts(), 1) << "the emulation's start-up ran to its last step";
    // 2 is neither of the modes that load a projection, so the first request for 0 or 1 is not
    // skipped as a repeat.
    EXPECT_EQ(GcRender.projectionMode, 2);
    EXPECT_EQ(GcRender.blendPreset, 5);
    EXPECT_EQ(GcRender.tevPreset, 23);
    EXPECT_EQ(GcRender.vertexPreset, 8);
    EXPECT_EQ(GcRender.alphaFlag, -1);
    EXPECT_EQ(GcRender.colorFlag, 0);
    EXPECT_EQ(GcRender.fogOn, 1);
    EXPECT_EQ(GcRender.aspectCorrection, 0);
    EXPECT_EQ(GcRender.aspectIndex, 1);
    EXPECT_EQ(GcCache.force, 1) << "every first setting is sent";
    for (GcTexture* texture : GcRender.boundTextures)
        EXPECT_EQ(texture, nullptr);

    // The scissor keeps the 640-wide space, while the viewport below already covers the 854-wide
    // frame.
    const uint32_t scissor[4] = {0, 0, 640, 480};
    EXPECT_TRUE(std::equal(scissor, scissor + 4, GcRender.scissor));
    EXPECT_TRUE(std::equal(scissor, scissor + 4, GxCtx().consoleScissor)) << "sent by the video mode";
    const float viewport[6] = {0, 0, 854, 480, 0, 1};
    EXPECT_TRUE(std::equal(viewport, viewport + 6, GxCtx().consoleViewport));

    EXPECT_EQ(GcRender.fieldOfView, 45.0f);
    EXPECT_EQ(GcRender.aspect, 4.0f / 3.0f);
    EXPECT_EQ(GcRender.nearZ, 1.0f);
    EXPECT_EQ(GcRender.farZ, 65536.0f);
    EXPECT_EQ(GcRender.cameraTarget.z, -1.0f);
    EXPECT_EQ(GcRender.cameraUp.y, 1.0f);
}

TEST_F(GcRenderInitTest, VideoModeIs854WideWithTwoZeroedFrameBuffers)
{
    const GcVideoMode* mode = GcRender.videoMode;
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->fbWidth, 854);
    EXPECT_EQ(mode->viWidth, 854);
    EXPECT_EQ(mode->efbHeight, 480);
    EXPECT_EQ(mode->viXOrigin, 40);
    // The row width is 854 raised to 864, a multiple of 16, at two bytes per pixel.
    EXPECT_EQ(GcRender.frameBufferSize, 829440u) << "864 x 480 x 2";
    ASSERT_NE(GcRender.frameBuffers[0], nullptr);
    ASSERT_NE(GcRender.frameBuffers[1], nullptr);
    EXPECT_NE(GcRender.frameBuffers[0], GcRender.frameBuffers[1]);
    for (const uint8_t* buffer : GcRender.frameBuffers)
        EXPECT_TRUE(std::all_of(buffer, buffer + GcRender.frameBufferSize, [](uint8_t b) { return b == 0; }));
    // Starting on the second buffer means the first GcEndFrame makes buffer 0 the current one.
    EXPECT_EQ(GcRender.currentFrameBuffer, GcRender.frameBuffers[1]);
    EXPECT_EQ(GcRender.frameSwapped, 0);

    // The caller's own record is the one kept, made 854 wide; the frame buffer's formats and the copy-clear
    // values go back to colour, black and the far depth.
    GcVideoMode own = *mode;
    // Both widths are set away from 854 so that the widening shows. The height of 448 is kept and
    // drives the new buffer size, 864 x 448 x 2 = 774144.
    own.fbWidth = own.viWidth = 640;
    own.xfbHeight = 448;
    // Format, clear colour and clear depth are dirtied first. Without this, the checks after
    // GcSetVideoMode would pass on values left from the start-up.
    GxSetPixelFmt(3, 2);
    GxSetCopyClearFloat(1, 1, 1, 1);
    GxCtx().copyClearDepth = 0.5f;
    GcSetVideoMode(&own);
    EXPECT_EQ(GxCtx().pixelFormat, 1u);
    EXPECT_EQ(GxCtx().zFormat, 0u);
    for (float component : GxCtx().copyClearColor)
        EXPECT_EQ(component, 0.0f);
    EXPECT_EQ(GxCtx().copyClearDepth, 1.0f);
    EXPECT_EQ(GcRender.videoMode, &own);
    EXPECT_EQ(own.fbWidth, 854);
    EXPECT_EQ(own.viWidth, 854);
    EXPECT_EQ(GcRender.frameBufferSize, 864u * 448u * 2u);
}

// The four vertex formats: attribute codes 9 position, 10 normal, 11 colour 0, 13 to 15 texture coordinates
// 0 to 2; count, type and fraction codes as the emulation takes them.
TEST_F(GcRenderInitTest, SetsTheFourVertexFormats)
{
    struct Attribute {
        uint32_t format, attribute, count, type, fraction;
    };
    const Attribute expected[] = {
        {0, 9, 0, 4, 0},  {0, 11, 1, 5, 0}, {0, 13, 1, 4, 0},  {0, 14, 1, 4, 0}, {1, 9, 1, 4, 0},
        {1, 10, 0, 1, 6}, {1, 11, 1, 3, 0}, {1, 13, 1, 3, 10}, {2, 9, 1, 4, 0},  {2, 11, 1, 5, 0},
        {2, 13, 1, 4, 0}, {2, 14, 1, 4, 0}, {3, 9, 0, 4, 0},   {3, 13, 1, 4, 0}, {3, 14, 1, 4, 0},
        {3, 15, 1, 4, 0},
    };
    const GxVertexConstants& v = GxState().vertex;
    // Counts take 2 bits per attribute, types 3 and fractions 4. For format 1, attribute 13, the
    // fraction 10 is therefore read from bit 52 of its words.
    for (const Attribute& a : expected) {
        const std::string where = "format " + std::to_string(a.format) + " attribute " + std::to_string(a.attribute);
        EXPECT_EQ(Field(v.formatCounts[a.format], a.attribute, 2), a.count) << where;
        EXPECT_EQ(Field(v.formatTypes[a.format], a.attribute, 3), a.type) << where;
        EXPECT_EQ(Field(v.formatFractions[a.format], a.attribute, 4), a.fraction) << where;
    }
    EXPECT_EQ(Field(v.formatTypes[3], 11, 3), 0u) << "format 3 has no colour";
}

// The pipeline cache file is asked for and replayed when it opens; without it the start-up goes on.
TEST_F(GcRenderInitTest, ReplaysThePipelineCacheFileOnlyWhenItOpens)
{
    EXPECT_EQ(GxState().pipelines.Count(), 0u);
    EXPECT_EQ(GcRender.videoMode->fbWidth, 854) << "the start-up went on without the file";
    // Opened lists successful opens only: the archive is empty here, so the start-up's request
    // leaves no entry.
    EXPECT_TRUE(archive->Opened().empty());

    // The emulation is shut down before the second start-up, but the archive stays mounted, so the
    // file added next is found.
    GxShutdownEmulation();
    // Three empty shader sections and no pipelines.
    archive->Add("Shaders/pipeline.win32.cache", std::vector<uint8_t>(16, 0));
    GcRenderInit(nullptr);
    // The file is added with a forward slash and opened with a backslash, so the lookup has to
    // treat the two separators alike.
    EXPECT_EQ(archive->Opened(), std::vector<std::string>{"Shaders\\pipeline.win32.cache"});
}

TEST_F(GcEndFrameTest, RunsTheFrameEndHookAndAlternatesTheFrameBuffers)
{
    // Static so that the captureless hook can reach it, and zeroed separately because it keeps its
    // value if the test is repeated in one process.
    static int hookCalls;
    hookCalls = 0;
    const GxDrawDoneHook previous = GxSetDrawDoneHook([] { ++hookCalls; });
    uint8_t* const first = GcRender.frameBuffers[0];
    uint8_t* const second = GcRender.frameBuffers[1];
    GcEndFrame();
    EXPECT_EQ(GcRender.currentFrameBuffer, first);
    EXPECT_EQ(GcRender.frameSwapped, 1);
    GcEndFrame();
    EXPECT_EQ(GcRender.currentFrameBuffer, second);
    EXPECT_EQ(hookCalls, 2);
    // The fixture's TearDown does not restore this hook, so the test puts the former one back
    // itself.
    GxSetDrawDoneHook(previous);
}

} // namespace
