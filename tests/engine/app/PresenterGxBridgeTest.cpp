#include <gtest/gtest.h>

#include "console/gx/GxContext.h"
#include "console/gx/GxCopy.h"
#include "console/gx/GxTextureDecode.h"
#include "console/gx/GxTextureFixture.h"
#include "engine/app/PresenterGxBridge.h"

using PresenterGxBridgeTest = GxTextureFixture;

// The presenter's four resize calls reach the emulation's screen-sized render targets: those made at a
// base size take the new size, the others keep theirs, and targets made afterwards start at the size the
// 640x480 call gave.
TEST_F(PresenterGxBridgeTest, ResizesTheScreenSizedRenderTargets)
{
    RefPtr<GxTexObject> full(new GxTexObject());
    RefPtr<GxTexObject> other(new GxTexObject());
    ASSERT_TRUE(full->CreateFromConsoleData(nullptr, 0, 640, 480, kGxTexRGBA8, 0, 0, false, true, 0));
    ASSERT_TRUE(other->CreateFromConsoleData(nullptr, 0, 256, 256, kGxTexRGBA8, 0, 0, false, true, 0));

    PresenterGxBridge bridge;
    bridge.ResizeScreenTargets(640, 480, 1280, 960);
    bridge.ResizeScreenTargets(320, 240, 640, 480);
    EXPECT_EQ(full->DeviceWidth(), 1280u);
    EXPECT_EQ(full->DeviceHeight(), 960u);
    EXPECT_EQ(other->DeviceWidth(), 256u);

    RefPtr<GxTexObject> half(new GxTexObject());
    ASSERT_TRUE(half->CreateFromConsoleData(nullptr, 0, 320, 240, kGxTexRGBA8, 0, 0, false, true, 0));
    EXPECT_EQ(half->DeviceWidth(), 640u);
    EXPECT_EQ(half->DeviceHeight(), 480u);
}

// Copies read what the game's pixel format says once the emulation runs; before, colour.
TEST_F(PresenterGxBridgeTest, PixelFormatReadsTheEmulationOnceItRuns)
{
    PresenterGxBridge bridge;
    struct Case {
        bool started;
        uint32_t pixelFormat;
        int32_t read;
    };
    const Case cases[] = {{true, 3, kGxPixelFormatDepth}, {true, 1, kGxPixelFormatColour}, {true, 0, 0},
                          {false, 3, kGxPixelFormatColour}};
    for (const Case& c : cases) {
        PresenterGxBridge::SetEmulationStarted(c.started);
        GxSetPixelFmt(c.pixelFormat, 0);
        EXPECT_EQ(bridge.PixelFormat(), c.read) << "started " << c.started << " format " << c.pixelFormat;
    }
    PresenterGxBridge::SetEmulationStarted(false);
}

// The presenter clears the next frame to the emulation's copy-clear values once the emulation runs; before,
// to opaque black at depth 0.
TEST_F(PresenterGxBridgeTest, CopyClearReadsTheEmulationOnceItRuns)
{
    PresenterGxBridge bridge;
    GxSetCopyClear(0x336699CC, 0);
    struct Case {
        bool started;
        float colour[4];
        float depth;
    };
    const Case cases[] = {
        {false, {0.0f, 0.0f, 0.0f, 1.0f}, 0.0f},
        {true, {0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 0xCC / 255.0f}, 1.0f},
    };
    for (const Case& c : cases) {
        PresenterGxBridge::SetEmulationStarted(c.started);
        float colour[4] = {-1, -1, -1, -1};
        float depth = -1;
        bridge.CopyClear(colour, &depth);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(colour[i], c.colour[i]) << "started " << c.started << " component " << i;
        EXPECT_FLOAT_EQ(depth, c.depth) << "started " << c.started;
    }
    PresenterGxBridge::SetEmulationStarted(false);
}
