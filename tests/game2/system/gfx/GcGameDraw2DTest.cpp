// The game's 2D drawing through the game graphics library: the system text's atlases bound from the
// global archive and the black plane's fill reach the graphics emulation as the library's primitives, and a
// screen copy takes its area of the frame whatever the window's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/gx/GxContext.h"
#include "console/gx/GxTexObject.h"
#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GcGameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "support/Gct0Writer.h"
#include "support/game2/GlobalArchiveFixture.h"
#include "support/ravav/PaintedFrame.h"

namespace {

class LibraryDraw : public GcDrawFixture {
protected:
    void SetUp() override
    {
        GcDrawFixture::SetUp();
        TaskManager::Init();
        SetGameDraw(&GcGameDraw2D());
        archive = std::make_unique<GlobalArchiveFixture>();
    }
    void TearDown() override
    {
        for (Task* task : tasks)
            TaskHandle(task).Kill();
        TaskManager::Flush();
        archive.reset();
        SetGameDraw(nullptr);
        GcDrawFixture::TearDown();
    }

    std::unique_ptr<GlobalArchiveFixture> archive;
    std::vector<Task*> tasks;
};

TEST_F(LibraryDraw, SystemTextBindsItsAtlasesFromTheArchiveAndDrawsOneBatch)
{
    Gct0Writer atlas;
    atlas.width = 512;
    atlas.height = 256;
    DxWriter writer;
    writer.root.children = {DxWriter::Dir("Interface", {DxWriter::File("font_r01_x.BIN", atlas.Build()),
                                                        DxWriter::File("font_s01.BIN", atlas.Build()),
                                                        DxWriter::File("font_s02.BIN", BytesOf("no texture"))})};
    ASSERT_TRUE(archive->Load(writer.Build()));

    GSysMes* sys = new GSysMes();
    tasks.push_back(sys);
    sys->Init();
    EXPECT_EQ(sys->GetFontTexture(1)->width, 512);
    EXPECT_EQ(sys->GetFontTexture(1)->height, 256);
    EXPECT_EQ(sys->GetFontTexture(2)->width, 0) << "an image that is no texture binds nothing";

    int32_t handle = -1;
    ASSERT_TRUE(sys->SetText(handle, "AB", 1, 100, 40, 1, 0, 0x11223344u, 0, 0, 0));
    int32_t unseen = -1;
    ASSERT_TRUE(sys->SetText(unseen, "AB", 2, 100, 40, 1, 0, 0x11223344u, 0, 0, 0));
    sys->Draw();
    ASSERT_EQ(Begun().size(), 1u) << "one batch; the item of the missing atlas draws nothing";
    EXPECT_EQ(Begun()[0].count, 8);
    const GcVertex first = VertexOf(Begun()[0], 0, true);
    EXPECT_EQ(first.x, 100);
    EXPECT_EQ(first.y, 40);
    EXPECT_EQ(first.colour, 0x11223344u);
    EXPECT_FLOAT_EQ(first.s, 42 / 512.0f);
    EXPECT_FLOAT_EQ(first.t, 21 / 256.0f);
}

TEST_F(LibraryDraw, TheBlackPlaneFillsTheVirtualScreen)
{
    BlackPlane* plane = new BlackPlane();
    tasks.push_back(plane);
    plane->SetColour(0x10203040u);
    plane->Start(1, 0);
    plane->Draw();
    ASSERT_EQ(Begun().size(), 1u);
    ASSERT_EQ(Begun()[0].count, 4);
    const GcVertex far = VertexOf(Begun()[0], 2, false);
    EXPECT_EQ(far.x, 854);
    EXPECT_EQ(far.y, 480);
    EXPECT_EQ(far.colour, 0x102030FFu);
}

// The screen area a target covers is the same part of the frame at any window size (the 640 x 480 screen
// spans the whole frame), copied unblurred; all of the area's pixels reach the target, which reads back
// through the interface at the area's size in the frame.
TEST_F(LibraryDraw, AScreenCopyTakesTheTargetsAreaOfTheFrameUnblurredAtTheWindowsSize)
{
    GameDraw2D& draw = GcGameDraw2D();
    struct Case {
        uint32_t windowWidth, windowHeight;
        int32_t targetWidth, targetHeight;
        uint32_t right, bottom;
    };
    const Case cases[] = {
        {384, 216, 320, 240, 192, 108},   // the mini-game's picture in a small wide window
        {1280, 720, 320, 240, 640, 360},  // and in a large one
        {640, 480, 320, 240, 320, 240},   // the console's own frame
        {1280, 960, 640, 480, 1280, 960}, // the whole screen
        {3, 2, 16, 16, 1, 1},             // at least a pixel
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.windowWidth) + " x " + std::to_string(c.windowHeight) +
            ", target " + std::to_string(c.targetWidth) + " x " + std::to_string(c.targetHeight);
        PaintedFrame frame(c.windowWidth, c.windowHeight, memory->context);
        frame.PaintPlaces();
        GameTexture* target = draw.CreateScreenTarget(c.targetWidth, c.targetHeight, 6);
        ASSERT_NE(target, nullptr);
        draw.CopyScreen(target);
        ASSERT_EQ(frame.Copies().size(), 1u) << where;
        const PaintedFrameCopy& copy = frame.Copies()[0];
        EXPECT_EQ(std::vector<uint32_t>(copy.rect, copy.rect + 4), (std::vector<uint32_t>{0, 0, c.right, c.bottom}))
            << where;
        EXPECT_GE(copy.filter, 100u) << "unblurred";
        GameTexels texels;
        ASSERT_TRUE(draw.LockTexels(target, &texels)) << where;
        EXPECT_EQ(texels.width, int32_t(c.right)) << where;
        EXPECT_EQ(texels.height, int32_t(c.bottom)) << where;
        std::vector<uint32_t> read;
        for (int32_t y = 0; y < texels.height; ++y)
            for (int32_t x = 0; x < texels.width; ++x) {
                const uint8_t* p = texels.data + size_t(y) * texels.pitch + size_t(x) * 4;
                read.push_back(uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3]);
            }
        draw.UnlockTexels(target, false);
        EXPECT_TRUE(read == frame.Pixels(0, 0, c.right, c.bottom)) << where << ": every pixel of the area";
        EXPECT_EQ(target->width, c.targetWidth) << "the game's size of the target stays";
        // A filtered copy passes its level on.
        EXPECT_TRUE(draw.CopyScreenFiltered(target, 7));
        EXPECT_EQ(frame.Copies().back().filter, 7u);
        draw.ReleaseTexture(target);
    }
}

} // namespace
