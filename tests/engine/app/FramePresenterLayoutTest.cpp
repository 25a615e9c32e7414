/*
 * Checks the arithmetic behind the frame presenter, without a renderer: picture boxes, virtual
 * width, blur taps, key bits, pointer mapping, the movie rectangle, filter constants and the
 * sample count probe. Most tests are tables whose rows carry input and expected result. Viewports
 * are given as edges, not sizes, and the virtual screen is 480 units high and at least 854 wide.
 * Only the sample probe needs a device, and a fake one answers for it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/app/FramePresenterLayout.h"
#include "engine/input/KeyStates.h"
#include "support/engine/FakeD3D11Device.h"

namespace {

TEST(FramePresenterLayout, ViewportBoxesThePictureByAspectAndForceFlags)
{
    struct Case {
        int32_t width, height;
        bool force43, force169;
        PresenterViewport expected;
    };
    // Forced 4:3 on 1920 x 1080 keeps the height and takes 1080 * 4 / 3 = 1440 of the width,
    // leaving (1920 - 1440) / 2 = 240 on each side. On 1280 x 1024 the width is kept and 960 rows
    // are used, with 32 above and below.
    const Case cases[] = {
        {1920, 1080, true, false, {240, 0, 1680, 1080}},   // forced 4:3 pillar-box
        {1920, 1080, false, true, {0, 0, 1920, 1080}},     // already 16:9
        {1920, 1080, false, false, {0, 0, 1920, 1080}},
        {1280, 1024, false, false, {0, 32, 1280, 992}},    // nearer 4:3: letter-box without force
        {1280, 1024, false, true, {0, 32, 1280, 992}},     // 4:3 shape wins over force 16:9
        {1024, 768, false, false, {0, 0, 1024, 768}},
        {2560, 1080, false, true, {320, 0, 2240, 1080}},   // wider than 16:9: pillar-box to 16:9
        {2560, 1080, false, false, {0, 0, 2560, 1080}},
        {1920, 1200, false, true, {0, 60, 1920, 1140}},    // 16:10 letter-boxed to 16:9
        {0, 0, true, false, {0, 0, 0, 0}},                 // no area: taken whole
    };
    for (const Case& c : cases) {
        PresenterViewport v = ComputePresenterViewport(c.width, c.height, c.force43, c.force169);
        EXPECT_EQ(v.left, c.expected.left) << c.width << "x" << c.height;
        EXPECT_EQ(v.top, c.expected.top) << c.width << "x" << c.height;
        EXPECT_EQ(v.right, c.expected.right) << c.width << "x" << c.height;
        EXPECT_EQ(v.bottom, c.expected.bottom) << c.width << "x" << c.height;
    }
}

TEST(FramePresenterLayout, VirtualWidthFollowsTheViewportButNeverFallsBelow854)
{
    struct Case {
        int32_t width, height, virtualWidth;
    };
    // The width is 480 * width / height: 2560 x 1080 gives 1137.8, so 1138. 1280 x 1024 would give
    // 600 and is raised to 854. A height of 0 gives the minimum too.
    const Case cases[] = {{2560, 1080, 1138}, {1280, 1024, 854}, {1920, 1080, 853 + 1}, {3840, 1080, 1707},
                          {1440, 1080, 854},  {100, 0, 854}};
    for (const Case& c : cases)
        EXPECT_EQ(ComputeVirtualWidth(c.width, c.height), c.virtualWidth) << c.width << "x" << c.height;
    // The factor is 16:9 over the virtual screen's own aspect: just under 1 for 854, because 854 /
    // 480 is slightly wider than 16:9, and about 0.75 for 1138.
    EXPECT_FLOAT_EQ(VirtualHorizontalScale(854), (16.0f / 9.0f) / (854.0f / 480.0f));
    EXPECT_FLOAT_EQ(VirtualHorizontalScale(1138), (16.0f / 9.0f) / (1138.0f / 480.0f));
}

TEST(FramePresenterLayout, BlurRadiusDecidesWhetherToBlurAndTapsAreRebuiltOnlyOnLevelChange)
{
    BlurState state;
    ASSERT_TRUE(PrepareBlurTaps(0, state)); // counts as 5: r = 49
    EXPECT_EQ(state.cachedLevel, 5);
    // r = 49: 25 weights, the centre plus 12 merged pairs.
    EXPECT_FLOAT_EQ(state.parameters.tapCount, 13.0f);
    // The centre counts once and each other tap twice, as it is sampled on both sides. The sum has
    // to be 1 or blurring would change the picture's brightness.
    float total = state.parameters.taps[0].weight;
    for (int i = 1; i < 13; ++i) {
        total += 2.0f * state.parameters.taps[i].weight;
        // A merged tap sits between its two texels, nearer the heavier (inner) one.
        EXPECT_GT(state.parameters.taps[i].offset, float(2 * i - 1));
        // Tap i stands for texels 2i - 1 and 2i. For i = 1 it must lie above 1 and below 1.5, the
        // middle of the pair.
        EXPECT_LT(state.parameters.taps[i].offset, float(2 * i - 0.5f));
    }
    EXPECT_NEAR(total, 1.0f, 1e-5f);
    EXPECT_EQ(state.parameters.taps[0].offset, 0.0f);

    // Same level: the taps are left as they are.
    state.parameters.taps[0].weight = -1.0f;
    // The -1 planted in the centre weight is a value a rebuild would overwrite, so finding it
    // again proves that the cached taps were kept.
    EXPECT_TRUE(PrepareBlurTaps(5, state));
    EXPECT_EQ(state.parameters.taps[0].weight, -1.0f);
    // A negative level is treated like 0 and counts as 5, so it hits the same cache entry.
    EXPECT_TRUE(PrepareBlurTaps(-3, state));
    EXPECT_EQ(state.parameters.taps[0].weight, -1.0f);

    // Level 39: r = 143 / 39 = 3.67 blurs, with two weights (1 and the pair's odd tail) -> centre + 1 tap.
    EXPECT_TRUE(PrepareBlurTaps(39, state));
    EXPECT_EQ(state.cachedLevel, 39);
    EXPECT_FLOAT_EQ(state.parameters.tapCount, 2.0f);
    // The last weight has no partner to merge with, so its tap sits exactly on texel 1.
    EXPECT_EQ(state.parameters.taps[1].offset, 1.0f);
    EXPECT_NEAR(state.parameters.taps[0].weight + 2.0f * state.parameters.taps[1].weight, 1.0f, 1e-6f);

    // Level 40: r = 3.5, no blur and the cache is untouched.
    EXPECT_FALSE(PrepareBlurTaps(40, state));
    EXPECT_FALSE(PrepareBlurTaps(200, state));
    // A refused level must not claim the cache: the taps still belong to level 39.
    EXPECT_EQ(state.cachedLevel, 39);
}

TEST(FramePresenterLayout, CopyKindsSelectTheirConversionPipelines)
{
    // Kinds 1, 3, 4 and 6 have a pipeline. The others, inside and outside that range, give key 0.
    const std::map<int32_t, uint32_t> keys = {{1, 0x10441}, {3, 0x14441}, {4, 0xC441}, {6, 0x441},
                                              {0, 0},       {2, 0},       {5, 0},      {7, 0}};
    for (auto [kind, key] : keys)
        EXPECT_EQ(CopyKindPipelineKey(kind), key) << kind;
}

TEST(FramePresenterLayout, KeyboardPadBitsGiveTheFirstKeyThatWentDownInOrder)
{
    struct Case {
        std::vector<int32_t> pressed;
        std::vector<int32_t> held; // down in both updates: not a press
        uint32_t bits;
    };
    // One bit is returned at most. With 0 and 60 pressed, 60 wins because it is looked up earlier,
    // and with 0, 23 and 1 pressed, 1 wins. A held 60 is no press and doesn't block 0, so that row
    // gives 0x100. Key 2 has no bit.
    const Case cases[] = {
        {{60}, {}, 0x4},          {{17}, {}, 0x20},    {{59}, {}, 0x8},      {{11}, {}, 0x40},
        {{24}, {}, 0x800},        {{1}, {}, 0x200},    {{23}, {}, 0x400},    {{0}, {}, 0x100},
        {{0, 60}, {}, 0x4},       {{0, 23, 1}, {}, 0x200}, {{}, {60}, 0},    {{0}, {60}, 0x100},
        {{}, {}, 0},              {{2}, {}, 0},
    };
    for (const Case& c : cases) {
        // Both states start with all keys up. A pressed key is set in the current state only, a
        // held key in both.
        uint8_t current[128] = {};
        uint8_t previous[128] = {};
        for (int32_t k : c.pressed)
            current[k] = 1;
        for (int32_t k : c.held)
            current[k] = previous[k] = 1;
        KeyStates keys{128, current, previous};
        EXPECT_EQ(KeyboardPadBits(keys), c.bits) << c.pressed.size();
    }
}

TEST(FramePresenterLayout, PointerIsClampedToTheViewportAndScaledToTheVirtualScreen)
{
    const PresenterViewport viewport = {240, 0, 1680, 1080}; // 1440 x 1080 pillar-box
    struct Case {
        float mouseX, mouseY, x, y;
    };
    // The viewport's left edge is taken off before scaling: (960 - 240) * 854 / 1440 = 427. Beyond
    // the right edge the pointer stops at the last pixel, 1439, not at 1440, so the result stays
    // below the virtual width.
    const Case cases[] = {
        {240.0f, 0.0f, 0.0f, 0.0f},
        {960.0f, 540.0f, 427.0f, 240.0f},
        {100.0f, -50.0f, 0.0f, 0.0f},                                            // left bar, above
        {1900.0f, 2000.0f, 1439.0f * 854.0f / 1440.0f, 1079.0f * 480.0f / 1080.0f}, // right bar, below
    };
    for (const Case& c : cases) {
        // Starting from -1 shows up a call that returns true without writing its outputs.
        float x = -1.0f, y = -1.0f;
        ASSERT_TRUE(MapPointerToVirtual(c.mouseX, c.mouseY, viewport, 854, &x, &y));
        EXPECT_FLOAT_EQ(x, c.x) << c.mouseX;
        EXPECT_FLOAT_EQ(y, c.y) << c.mouseY;
    }
    float x, y;
    // A viewport without area has nothing to scale by, so the call refuses and x and y must not be
    // read.
    EXPECT_FALSE(MapPointerToVirtual(5, 5, {0, 0, 0, 0}, 854, &x, &y));
}

TEST(FramePresenterLayout, PointerInRectangleUsesHalfOpenBoundsAndAlignmentShift)
{
    // 2560 x 1080 output: viewport whole, virtual width 1138 (284 beyond 854).
    const PresenterViewport viewport = {0, 0, 2560, 1080};
    // Output pixels per virtual unit, so that the rows below can name pointer positions in virtual
    // units.
    const float sx = 2560.0f / 1138.0f;
    const float sy = 1080.0f / 480.0f;
    struct Case {
        float mouseX, mouseY;
        uint32_t alignment;
        bool inside;
    };
    // Rectangle centre (100, 100), half sizes 50 x 20: x in [50, 150), y in [80, 120).
    const Case cases[] = {
        {50 * sx, 80 * sy, 0, true},      {150 * sx, 100 * sy, 0, false}, {149 * sx, 119 * sy, 0, true},
        {100 * sx, 120 * sy, 0, false},   {49 * sx, 100 * sy, 0, false},
        {(100 + 142) * sx, 100 * sy, 1, true}, {100 * sx, 100 * sy, 1, false},
        {(100 + 284) * sx, 100 * sy, 2, true}, {(100 + 284) * sx, 100 * sy, 0x82, true},
        {(100 + 142) * sx, 100 * sy, 3, false},
    };
    // Alignment 1 moves the rectangle right by half of the 284 spare units and 2 by all of them.
    // With 1 the centre goes from 100 to 242, so x covers [192, 292) and a pointer at 100 misses.
    // 0x82 hits where 2 does, and 3 doesn't give the half shift.
    for (const Case& c : cases)
        EXPECT_EQ(PointerInVirtualRect(c.mouseX, c.mouseY, viewport, 1138, 100, 100, 50, 20, c.alignment), c.inside)
            << c.mouseX / sx << "," << c.mouseY / sy << " align " << c.alignment;
}

TEST(FramePresenterLayout, MovieRectKeepsTheMovieShapeWithAQuarterOfTheSpareHeightAbove)
{
    // The movie is 1440 / 1.8181819 = 792 high. Of the 288 spare rows a quarter, 72, goes above
    // it, so it ends at 864.
    MovieRect r = ComputeMovieRect(1440, 1080);
    const float m = 1440.0f / 1.8181819f;
    EXPECT_FLOAT_EQ(r.left, 0.0f);
    EXPECT_FLOAT_EQ(r.right, 1440.0f);
    // The top is cut to a whole pixel, while the bottom is the top plus the uncut movie height.
    EXPECT_FLOAT_EQ(r.top, float(int32_t((1080.0f - m) * 0.25f)));
    EXPECT_FLOAT_EQ(r.bottom, r.top + m);
    EXPECT_FLOAT_EQ(r.top, 72.0f);
    EXPECT_FLOAT_EQ(r.bottom, 864.0f);
    MovieRect wide = ComputeMovieRect(1920, 1080); // movie 1056 high: 24 px spare, 6 above
    EXPECT_FLOAT_EQ(wide.top, 6.0f);
    MovieRect odd = ComputeMovieRect(1000, 600); // (600 - 550) / 4 = 12.5, truncated
    EXPECT_FLOAT_EQ(odd.top, 12.0f);
}

TEST(FramePresenterLayout, FxaaConstantsForTheFrameSize)
{
    // Eight rows of four floats. Rows 1 to 4 hold multiples of one pixel's size, 1 / 1000 across
    // and 1 / 500 down: for instance 8 * 0.001 = 0.008 at the start of row 4.
    float c[8][4];
    ComputeFxaaConstants(1000.0f, 500.0f, c);
    const float expected[8][4] = {
        {0, 0, 0, 0},
        {0.001f, 0.002f, 0, 0},
        {-0.0005f, -0.001f, 0.0005f, 0.001f},
        {-0.002f, -0.004f, 0.002f, 0.004f},
        {0.008f, 0.016f, -0.004f, -0.008f},
        {1, -1, 0.25f, -0.25f},
        {0.75f, 0.125f, 0.0625f, 0},
        {0.5f, 0.125f, 0.05f, 0},
    };
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_FLOAT_EQ(c[i][j], expected[i][j]) << i << "," << j;
}

TEST(FramePresenterLayout, SampleProbeLowersFrom8OnDepthThenColourFormats)
{
    const UINT msaa = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RENDERTARGET;
    const UINT resolve = D3D11_FORMAT_SUPPORT_MULTISAMPLE_RESOLVE;
    struct Case {
        bool depthQuery;
        UINT depthSupport;
        UINT depthMax;
        bool colourQuery;
        UINT colourSupport;
        UINT colourMax;
        uint32_t expected;
    };
    // The count starts at 8 and is only ever lowered. In the second row depth allows 4, and
    // colour's 8 doesn't raise it again. A missing multisample or resolve flag lowers it to 1, but
    // a query that fails altogether leaves it as it was.
    const Case cases[] = {
        {true, msaa, 8, true, msaa | resolve, 8, 8},
        {true, msaa, 4, true, msaa | resolve, 8, 4},
        {true, msaa, 8, true, msaa | resolve, 2, 2},
        {true, 0, 8, true, msaa | resolve, 8, 1},          // depth cannot be multisampled
        {true, msaa, 8, true, msaa, 8, 1},                 // colour cannot be resolved
        {false, 0, 0, true, msaa | resolve, 4, 4},         // failed depth query leaves 8
        {true, msaa, 8, false, 0, 0, 8},                   // failed colour query leaves the depth count
        {true, msaa, 1, true, msaa | resolve, 8, 1},
    };
    for (const Case& c : cases) {
        FakeDevice device;
        // An entry of 0 fails the query.
        device.formatSupportFor[DXGI_FORMAT_D32_FLOAT] = c.depthQuery ? c.depthSupport | 1 : 0;
        // The extra bit keeps a successful answer from being 0. Without it, the row whose depth
        // format supports nothing would look like a failed query and expect the wrong count.
        device.formatSupportFor[DXGI_FORMAT_B8G8R8A8_UNORM] = c.colourQuery ? c.colourSupport | 1 : 0;
        device.maxSamplesFor[DXGI_FORMAT_D32_FLOAT] = c.depthMax;
        device.maxSamplesFor[DXGI_FORMAT_B8G8R8A8_UNORM] = c.colourMax;
        EXPECT_EQ(ProbeMaxSampleCount(device), c.expected) << c.depthMax << "/" << c.colourMax;
    }
}

} // namespace
