// The game's 2D drawing through the game graphics library: the system text's atlases bound from the
// global archive and the black plane's fill reach the graphics emulation as the library's primitives.
#include <gtest/gtest.h>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/gfx/GcGameDraw2D.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/BlackPlane.h"
#include "game2/system/task/TaskManager.h"
#include "libsrc2/ravav/render/GcDrawFixture.h"
#include "support/Gct0Writer.h"
#include "support/game2/GlobalArchiveFixture.h"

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

} // namespace
