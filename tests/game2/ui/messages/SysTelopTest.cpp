// The scrolling caption: started from a message item, it runs line 0 of message 0 of its group leftwards
// and starts again at the right once the text has left the screen.
#include <gtest/gtest.h>

#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "game2/ui/messages/MessageSet.h"
#include "game2/ui/messages/SysTelop.h"
#include "support/game2/MessageResourceWriter.h"

namespace {

// Drives the caption by hand through Create, Start, Update and Terminate, and reads its public
// fields after each step. The message sets, the task list and the caption's instance are static
// state shared by the tests, so the fixture empties them before and after each one. Start succeeds
// only on a freshly created caption with a known label and an item that has its image; after that,
// updates alone move the text.
class SysTelopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TaskManager::Init();
        MessageSet::DestroyAll();
    }
    void TearDown() override
    {
        // Two tests end with a live caption, and a failed ASSERT can leave one too, so it is
        // killed before the tasks are flushed.
        if (SysTelop* caption = SysTelop::Instance())
            caption->Kill();
        TaskManager::Flush();
        TaskManager::Init();
        MessageSet::DestroyAll();
    }

    // A message item whose group "NEWS" holds a first line of width units x 10 pixels.
    RslTable* Item(int32_t width, bool withImage = true)
    {
        MessageText text;
        // "OTHER" comes first so that "NEWS" is found at index 1, which a default of 0 could not
        // pass for. The second line and the second message are there to show that neither is
        // measured.
        text.groups = {{"OTHER", {{0, 0, {u"X"}, {}}}},
                       {"NEWS", {{0, 0, {std::u16string(size_t(width), u'A'), u"SECOND LINE"}, {}}, {0, 0, {u"B"}, {}}}}};
        return images.Open(text.Item(withImage));
    }

    MessageImages images;
};

TEST_F(SysTelopTest, AThreeHundredPixelLineStartsAgainAtTheRightOnceItHasLeft)
{
    auto* caption = static_cast<SysTelop*>(SysTelop::Create());
    EXPECT_EQ(SysTelop::Instance(), caption);
    EXPECT_EQ(SysTelop::CurrentState(), SysTelop::kCreated);
    EXPECT_EQ(caption->x, 832);
    ASSERT_TRUE(caption->Start("NEWS", Item(30)));
    EXPECT_EQ(caption->state, SysTelop::kRunning);
    EXPECT_EQ(caption->group, 1);
    EXPECT_EQ(caption->message, 0);
    float count = 0, width = 0;
    MessageSet::MeasureLine(caption->messageSet, caption->group, 0, 0, &count, &width);
    ASSERT_EQ(width, 300.0f) << "only line 0 of message 0 counts";
    // Two pixels an update: 832 - 2 x 566 = -300, exactly the line's width. The caption has to be
    // left of that to wrap, so it is still here after 566 updates.
    for (int update = 1; update <= 566; ++update)
        caption->Update();
    EXPECT_EQ(caption->x, 832 - 2 * 566);
    caption->Update();
    EXPECT_EQ(caption->x, 832) << "-302 is left of -300: back at the right in the same update";
    EXPECT_EQ(caption->frameCount, 567);
    caption->Update();
    EXPECT_EQ(caption->x, 830);

    // The handle is copied first, so that the lookup after Terminate does not read it from an
    // ended caption.
    const int32_t set = caption->messageSet;
    caption->Terminate();
    EXPECT_EQ(MessageSet::FindRecord(set), nullptr) << "the caption's message set goes with it";
    EXPECT_EQ(SysTelop::Instance(), nullptr);
    EXPECT_EQ(SysTelop::CurrentState(), SysTelop::kEnded);
}

TEST_F(SysTelopTest, AStartThatFailsLeavesTheCaptionWaitingWithoutText)
{
    // In order: a label no group has, no item, an item without its image, and a null label.
    const struct {
        const char* label;
        bool withItem;
        bool withImage;
    } cases[] = {{"NONE", true, true}, {"NEWS", false, true}, {"NEWS", true, false}, {nullptr, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label != nullptr ? c.label : "null");
        auto* caption = static_cast<SysTelop*>(SysTelop::Create());
        EXPECT_FALSE(caption->Start(c.label, c.withItem ? Item(3, c.withImage) : nullptr));
        EXPECT_EQ(caption->state, SysTelop::kCreated);
        EXPECT_EQ(MessageSet::First(), nullptr) << "no set is left behind";
        caption->Update();
        EXPECT_EQ(caption->x, 832) << "nothing runs";
        // Ends this round's caption so that the next round tests a new one.
        caption->Terminate();
    }
    auto* caption = static_cast<SysTelop*>(SysTelop::Create());
    ASSERT_TRUE(caption->Start("NEWS", Item(3)));
    EXPECT_FALSE(caption->Start("NEWS", Item(3))) << "only from state 1";
}

TEST_F(SysTelopTest, TheRegistryMakesItThroughEntry52)
{
    EXPECT_STREQ(TaskRegistry[SysTelop::kRegistryEntry].name, "SysTelop");
    auto* caption = static_cast<SysTelop*>(SysTelop::Create());
    EXPECT_EQ(caption->drawPriority, 213);
    EXPECT_EQ(caption->updateGroup, 130);
}

} // namespace
