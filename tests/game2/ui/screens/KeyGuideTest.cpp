// The key guide's textures: loaded once from the global archive's list by the registry's loader pair.
#include <gtest/gtest.h>

#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/screens/KeyGuide.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/GlobalArchiveFixture.h"
#include "support/ravav/RslWriter.h"

namespace {

// Runs the key guide's loader against archives built in memory and checks its step, its textures
// and its log. A load goes from step 0 to 100 on the request, to 200 when the list is read, and
// back to 0 once the textures are bound. The loaded state is static and lasts until
// ReleaseTextures, so it has to be released between loads.
class KeyGuideTest : public ::testing::Test {
protected:
    void TearDown() override { KeyGuide::ReleaseTextures(); }

    // The loader run as the start-up's walk runs it: the request once, then the poll until done; the polls.
    static int RunLoader()
    {
        KeyGuide::LoadRequest();
        // Counts the final, successful poll as well; the limit of 10 stops a loader that never
        // finishes.
        int polls = 1;
        while (!KeyGuide::LoadPoll() && polls < 10)
            ++polls;
        return polls;
    }

    static Bytes Archive(const RslWriter& list)
    {
        DxWriter writer;
        writer.root.children = {DxWriter::Dir("OskaGlobal", {DxWriter::File("KEYGUIDE.RSL", list.Build(true))})};
        return writer.Build();
    }

    FakeGameDraw2D draw;
    GlobalArchiveFixture archive;
};

TEST_F(KeyGuideTest, BindsEachEntryOfTheTextureTableToItsTexture)
{
    RslWriter textures;
    // "B" has no data, so it tests that a gap does not shift the entries after it: "C" still lands
    // at index 2.
    textures.Item("A", Bytes(32, 1)).Item("B", {}).Item("C", Bytes(32, 3));
    ASSERT_TRUE(archive.Load(Archive(RslWriter().Table("TEXTURE", textures))));

    EXPECT_TRUE(KeyGuide::LoadRequest());
    EXPECT_EQ(KeyGuide::Step(), 100);
    EXPECT_FALSE(KeyGuide::LoadRequest()) << "one load at a time";
    EXPECT_FALSE(KeyGuide::LoadPoll()) << "the list is read";
    EXPECT_EQ(KeyGuide::Step(), 200);
    EXPECT_TRUE(KeyGuide::LoadPoll());
    EXPECT_TRUE(KeyGuide::Loaded());
    EXPECT_EQ(KeyGuide::Step(), 0);
    EXPECT_FALSE(KeyGuide::LoadRequest()) << "loaded for the whole run";
    EXPECT_TRUE(KeyGuide::LoadPoll());

    ASSERT_NE(KeyGuide::Texture(0), nullptr);
    EXPECT_EQ(KeyGuide::Texture(1), nullptr) << "an entry without data leaves its texture unbound";
    ASSERT_NE(KeyGuide::Texture(2), nullptr);
    EXPECT_EQ(KeyGuide::Texture(3), nullptr);
    // Indices beyond the table and below zero give null too, so a caller may ask without a range
    // check.
    EXPECT_EQ(KeyGuide::Texture(52), nullptr);
    EXPECT_EQ(KeyGuide::Texture(-1), nullptr);
    EXPECT_EQ(draw.textures.size(), 2u);
}

TEST_F(KeyGuideTest, AMissingListOrTableIsReportedAndDoesNotHoldTheStartUp)
{
    // First an archive without the list, then a list without the "TEXTURE" table; both take the
    // same two polls and count as loaded.
    for (const bool withList : {false, true}) {
        SCOPED_TRACE(withList);
        // Without this the second round's request would be refused, because the first round
        // already counts as loaded.
        KeyGuide::ReleaseTextures();
        GlobalArchiveFixture::Log().clear();
        GlobalArchiveFixture other;
        ASSERT_TRUE(other.Load(withList ? Archive(RslWriter().Item("OTHER", Bytes(4, 0)))
                                        : GlobalArchiveFixture::InterfaceArchive({"x.BIN"})));
        EXPECT_EQ(RunLoader(), 2);
        EXPECT_TRUE(KeyGuide::Loaded());
        EXPECT_EQ(KeyGuide::Texture(0), nullptr);
        bool reported = false;
        for (const std::string& line : GlobalArchiveFixture::Log())
            reported = reported || line.find("KeyGuide: no \"TEXTURE\" table") != std::string::npos;
        EXPECT_TRUE(reported);
    }
}

TEST_F(KeyGuideTest, TheRegistryHoldsTheLoaderOnceInstalled)
{
    // The registry is global, so the entry is put back at the end. The checks are EXPECTs, which
    // do not leave the test before that.
    const TaskClassInfo saved = TaskRegistry[55];
    KeyGuide::InstallLoader();
    EXPECT_EQ(TaskRegistry[55].loadRequest, &KeyGuide::LoadRequest);
    EXPECT_EQ(TaskRegistry[55].loadPoll, &KeyGuide::LoadPoll);
    EXPECT_STREQ(TaskRegistry[55].name, "KeyGuide");
    TaskRegistry[55] = saved;
}

} // namespace
