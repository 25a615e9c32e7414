// The game's sun probes over the graphics library on a device that keeps textures in memory: the frame
// copy is played from a frame the test paints into the probe's own texture, and the probe reads that
// texture back.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "game2/stage/GameStageSunProbe.h"
#include "game2/stage/StageSun.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "libsrc2/ravav/render/GcRenderState.h"
#include "support/ravav/PaintedFrame.h"

namespace {

constexpr uint32_t kFrameWidth = 64;
constexpr uint32_t kFrameHeight = 48;

class GameStageSunProbeTest : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        frame = std::make_unique<PaintedFrame>(kFrameWidth, kFrameHeight, memory->context);
    }
    void TearDown() override
    {
        frame.reset();
        GcDrawFixture::TearDown();
    }
    void Paint(uint32_t x, uint32_t y, uint8_t r, uint8_t g, uint8_t b)
    {
        frame->Paint(x, y, uint32_t(r) << 24 | uint32_t(g) << 16 | uint32_t(b) << 8 | 0xFF);
    }
    const std::vector<PaintedFrameCopy>& Copies() const { return frame->Copies(); }

    std::unique_ptr<PaintedFrame> frame;
};

TEST_F(GameStageSunProbeTest, CopiesTheDevicePixelUnderTheScreenPositionAndReadsItBack)
{
    GameStageSunProbe probe;
    ASSERT_TRUE(probe.CreateTextures());
    // 640 x 480 spans the 64 x 48 frame: a tenth in each direction; the far edges stay on the frame.
    const struct {
        float x, y;
        uint32_t deviceX, deviceY;
    } cases[] = {{0, 0, 0, 0}, {325, 118, 32, 11}, {639.9f, 479.9f, 63, 47}, {640, 480, 63, 47}, {-5, -1, 0, 0}};
    uint8_t red = 10;
    for (const auto& c : cases) {
        Paint(c.deviceX, c.deviceY, red, 200, 30);
        frame->ForgetCopies();
        probe.CopyPixel(1, c.x, c.y);
        ASSERT_EQ(Copies().size(), 1u) << c.x << ", " << c.y;
        const uint32_t rect[4] = {c.deviceX, c.deviceY, c.deviceX + 1, c.deviceY + 1};
        EXPECT_EQ(std::memcmp(Copies()[0].rect, rect, sizeof(rect)), 0)
            << c.x << ", " << c.y << " -> " << Copies()[0].rect[0] << ", " << Copies()[0].rect[1];
        EXPECT_GT(Copies()[0].filter, 5u) << "an unblurred copy";
        uint8_t rgba[4] = {};
        probe.ReadPixel(1, rgba);
        EXPECT_EQ(rgba[0], red) << c.x << ", " << c.y;
        EXPECT_EQ(rgba[1], 200);
        EXPECT_EQ(rgba[2], 30);
        red = uint8_t(red + 10);
    }

    // The two probes are separate textures: a copy into probe 0 leaves probe 1's pixel.
    Paint(0, 0, 1, 2, 3);
    probe.CopyPixel(0, 0, 0);
    uint8_t first[4] = {}, second[4] = {};
    probe.ReadPixel(0, first);
    probe.ReadPixel(1, second);
    EXPECT_EQ(first[2], 3);
    EXPECT_EQ(second[2], 30);
    EXPECT_NE(Copies()[0].texture, Copies().back().texture);
    probe.ReleaseTextures();
}

// On a frame twice the screen's size a screen unit is 2 x 2 pixels: the probe takes the unit under the
// position and reads back its top left pixel, not one from the frame's corner.
TEST_F(GameStageSunProbeTest, OnALargerFrameTheProbeReadsThePixelOfTheScreenUnitUnderThePosition)
{
    frame.reset();
    frame = std::make_unique<PaintedFrame>(1280, 960, memory->context);
    GameStageSunProbe probe;
    ASSERT_TRUE(probe.CreateTextures());
    Paint(650, 236, 40, 50, 60);
    Paint(651, 237, 1, 1, 1);
    Paint(325, 118, 2, 2, 2);
    probe.CopyPixel(0, 325.6f, 118.2f);
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(std::vector<uint32_t>(Copies()[0].rect, Copies()[0].rect + 4), (std::vector<uint32_t>{650, 236, 652, 238}));
    uint8_t rgba[4] = {};
    probe.ReadPixel(0, rgba);
    EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 4), (std::vector<uint8_t>{40, 50, 60, 255}));
    probe.ReleaseTextures();
}

TEST_F(GameStageSunProbeTest, TheSunSeesThroughTheProbesWhetherItIsCovered)
{
    GameStageSunProbe probe;
    StageSun::SetProbe(&probe);
    const GcRenderState saved = GcRender;
    {
        StageSun sun;
        ASSERT_TRUE(probe.HasTextures()) << "the sun's set-up makes the probe textures";
        // A sun straight ahead at screen (0.5, -0.5): 640 x 480 position (480, 360), device pixel (48, 36).
        Mtx44& m = GcRender.viewProjection;
        m = Mtx44{};
        m.m[0][0] = m.m[1][1] = m.m[2][2] = m.m[3][3] = 1.0f;
        sun.enabled = 1;
        sun.basePosition = {0.5f, -0.5f, -0.5f};

        struct Step {
            uint8_t green; // of the frame under the sun, painted before the frame's probe copy
            bool fadeRises;
        };
        // Two ticks late: the first update reads the probe still empty, the second the first frame's copy;
        // a green of 32 is not above the threshold and counts as covered.
        const Step steps[] = {{255, false}, {255, true}, {255, true}, {0, true}, {0, false}, {32, false}, {33, false},
                              {33, true}};
        for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i) {
            Paint(48, 36, 0, steps[i].green, 0);
            const float before = sun.fadeTime;
            sun.DrawOcclusionProbe(nullptr);
            sun.UpdateVisibility(1.0f / 60.0f);
            if (steps[i].fadeRises)
                EXPECT_GT(sun.fadeTime, before) << "frame " << i;
            else
                EXPECT_LE(sun.fadeTime, before) << "frame " << i;
        }
        ASSERT_FALSE(Copies().empty());
        EXPECT_EQ(Copies().back().rect[0], 48u);
        EXPECT_EQ(Copies().back().rect[1], 36u);
        sun.Release();
        EXPECT_FALSE(probe.HasTextures()) << "the last sun gives the textures back";
    }
    GcRender = saved;
    StageSun::SetProbe(nullptr);
}

TEST_F(GameStageSunProbeTest, SunsShareTheTexturesUntilTheLastGoes)
{
    GameStageSunProbe probe;
    ASSERT_TRUE(probe.CreateTextures());
    ASSERT_TRUE(probe.CreateTextures());
    probe.ReleaseTextures();
    EXPECT_TRUE(probe.HasTextures());
    probe.ReleaseTextures();
    EXPECT_FALSE(probe.HasTextures());
    probe.ReleaseTextures(); // one more than were made: nothing to give back
    EXPECT_FALSE(probe.HasTextures());
}

TEST_F(GameStageSunProbeTest, WithoutTexturesNothingIsCopiedAndReadsAreZero)
{
    GameStageSunProbe probe;
    GxSetTextureCache(nullptr); // the graphics emulation has not started
    EXPECT_FALSE(probe.CreateTextures());
    GxSetTextureCache(cache.get());
    probe.CopyPixel(0, 100, 100);
    EXPECT_TRUE(Copies().empty());
    uint8_t rgba[4] = {9, 9, 9, 9};
    probe.ReadPixel(0, rgba);
    EXPECT_EQ(std::vector<uint8_t>(rgba, rgba + 4), std::vector<uint8_t>(4, 0));
    ASSERT_TRUE(probe.CreateTextures()) << "made once the emulation has started";
    probe.ReleaseTextures();
}

} // namespace
