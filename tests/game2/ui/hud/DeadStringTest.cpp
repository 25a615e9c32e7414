// The death caption: a black screen with the kind's caption image centred at the top, until killed.
#include <gtest/gtest.h>
#include <strings.h>

#include <cstring>

#include "game2/system/task/TaskManager.h"
#include "game2/ui/hud/DeadString.h"
#include "support/game2/FakeGameDraw2D.h"
#include "support/game2/MessageResourceWriter.h"

namespace {

// Runs the caption task against a draw fake that records its operations and an image archive built
// in memory. Each test writes a resource list, opens it, creates a caption from it, draws and
// compares the recorded operations. The caption lives until Kill, so the tests end it that way,
// and the fixture resets the task manager around each test.
class DeadStringTest : public ::testing::Test {
protected:
    void SetUp() override { TaskManager::Init(); }
    void TearDown() override
    {
        TaskManager::Flush();
        TaskManager::Init();
    }

    FakeGameDraw2D draw;
    MessageImages images;
};

TEST_F(DeadStringTest, EachKindShowsItsCaptionOverABlackScreenUntilKilled)
{
    const struct {
        int32_t kind;
        const char* image;
    } kinds[] = {{4, "2x_kizetsu.BIN"}, {11, "2x_chil.BIN"}, {16, "p_black.BIN"},
                 {0, "2x_shibou.BIN"},  {5, "2x_shibou.BIN"}, {-1, "2x_shibou.BIN"}};
    // Each entry's data is its own name as bytes, so the image pointer the fake receives can be
    // read back as text to tell which entry was picked.
    RslWriter list;
    // Names in another letter case still match.
    for (const char* name : {"2X_KIZETSU.BIN", "2x_chil.BIN", "p_black.bin", "2x_shibou.BIN"})
        list.Item(name, Bytes(name, name + std::strlen(name)));
    RslTable* resources = images.Open(list);
    ASSERT_NE(resources, nullptr);
    draw.atlasWidth = 300;
    draw.atlasHeight = 40;
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        EXPECT_STREQ(DeadString::CaptionImage(k.kind), k.image);
        draw.images.clear();
        draw.ops.clear();
        DeadString* caption = DeadString::Create(k.kind, resources);
        ASSERT_EQ(draw.images.size(), 1u);
        // The stored bytes have no terminating zero, hence the bounded comparison.
        EXPECT_EQ(strncasecmp(static_cast<const char*>(draw.images[0]), k.image, std::strlen(k.image)), 0);
        EXPECT_EQ(caption->drawPriority, 31);
        EXPECT_EQ(caption->updateGroup, 128);
        for (int frame = 0; frame < 3; ++frame)
            caption->Draw();
        // Centred across the 854 wide screen: (854 - 300) / 2 = 277, and 277 + 300 = 577.
        const std::string fill = "fill 000000ff 0,0-854,480", sprite = "sprite texture ffffffff 277,0-577,40";
        EXPECT_EQ(draw.ops, (std::vector<std::string>{fill, sprite, fill, sprite, fill, sprite}))
            << "nothing in it times out";
        caption->Kill();
        // The released list is not cleared between rows, so it grows by one per row: 1 after the
        // first, 6 after the last.
        EXPECT_EQ(draw.released.size(), size_t(&k - kinds) + 1) << "the image goes with the task";
    }
}

TEST_F(DeadStringTest, AMissingImageLeavesTheScreenBlackAndACaptionCanBeChanged)
{
    RslTable* resources = images.Open(RslWriter().Item("p_black.BIN", Bytes(8, 1)));
    DeadString* caption = DeadString::Create(4, resources);
    EXPECT_EQ(caption->caption, nullptr);
    draw.ops.clear();
    caption->Draw();
    EXPECT_EQ(draw.ops, std::vector<std::string>{"fill 000000ff 0,0-854,480"});
    caption->SetCaption(16, resources);
    ASSERT_NE(caption->caption, nullptr);
    // The caption has its image again here, so an empty record means the flag suppresses both the
    // fill and the sprite.
    caption->flags &= ~DeadString::kDrawOverlay;
    draw.ops.clear();
    caption->Draw();
    EXPECT_TRUE(draw.ops.empty()) << "flag bit 1 switches the overlay off";
    caption->Kill();
}

} // namespace
