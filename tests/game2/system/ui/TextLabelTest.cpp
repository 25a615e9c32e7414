// Text labels and the image-word helpers of the interface pieces.
#include <gtest/gtest.h>

#include <cstring>

#include "game2/system/DaRidiziVude.h"
#include "game2/system/sysmes/GSysMes.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/ui/TextLabel.h"

namespace {

// Each test gets a fresh message object that is both the local sys and the global
// DaRidiziVude::sysMes, so a label sent with Post can be looked up again by its handle.
class TextLabels : public testing::Test {
protected:
    void SetUp() override
    {
        TaskManager::Init();
        sys = new GSysMes();
        sys->Init();
        DaRidiziVude::sysMes = sys;
    }
    void TearDown() override
    {
        // The global pointer goes first, so it is already null when the object behind it is
        // killed.
        DaRidiziVude::sysMes = nullptr;
        TaskHandle(sys).Kill();
        TaskManager::Flush();
    }
    GSysMes* sys = nullptr;
};

// 100 pixels wide in font 0 at scale 1 with spacing 1: two pictures of 32 and two digits of 16.
constexpr const char* kHundredWide = "~210~21000";

TEST_F(TextLabels, PostedLabelsAlignOnTheirAnchorInTheSystemTextTask)
{
    struct Case {
        int32_t align;
        float x;
    };
    // The anchor is x = 427 and the text is 100 wide: left keeps 427, centre gives 427 - 50 = 377
    // and right gives 427 - 100 = 327.
    for (const Case& c : {Case{TextLabel::kAlignLeft, 427}, Case{TextLabel::kAlignCentre, 377},
                          Case{TextLabel::kAlignRight, 327}}) {
        TextLabel label;
        label.SetText(kHundredWide);
        label.SetPosition(427, 90);
        label.SetAlign(c.align);
        EXPECT_EQ(label.GetWidth(), 100.0f);
        label.Post();
        EXPECT_EQ(label.dirty, 0);
        // Post writes the aligned left edge back into x, so afterwards the label no longer holds
        // its anchor.
        EXPECT_EQ(label.x, c.x) << c.align;
        const GSysMes::Item* item = sys->FindItem(label.handle);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->x, c.x);
        EXPECT_EQ(item->y, 90);
        EXPECT_EQ(item->spacing, 1);
        EXPECT_EQ(item->colour, 0xFFFFFFFFu) << "opaque white by default";
        EXPECT_EQ(item->outlineColour, 255u);
        sys->Draw(); // the next label's item is a new one
        sys->Draw();
    }

    // A label set up with Init draws itself: nothing reaches the task.
    TextLabel own;
    own.Init(kHundredWide, 10, 20, 0x102030FFu, 1, 2, TextLabel::kAlignCentre, 0);
    own.Post();
    EXPECT_EQ(own.handle, -1);
    EXPECT_EQ(own.x, 10 - MeasureSysText(kHundredWide, 1, 2, 1) / 2);
    EXPECT_EQ(sys->Items(), nullptr);
    TextLabel later;
    later.SetText("X");
    // SetDirect(0) keeps a label out of the task as well, even when its text came from SetText.
    later.SetDirect(0);
    later.Post();
    EXPECT_EQ(sys->Items(), nullptr);
}

TEST_F(TextLabels, HeightFollowsTheLeadingPictureOrTheFont)
{
    TextLabel label;
    EXPECT_EQ(label.GetHeight(), 0) << "no text";
    label.SetText("~200 A");
    label.SetScale(1.5f);
    // The scale outlives SetText and SetFont: the leading picture gives 32 x 1.5 = 48, plain text
    // in the starting font 28 x 1.5 = 42, and font 2 gives 21 x 1.5 = 31.5.
    EXPECT_EQ(label.GetHeight(), 48);
    label.SetText("A");
    EXPECT_EQ(label.GetHeight(), 42);
    label.SetFont(2);
    EXPECT_EQ(label.GetHeight(), 31.5f);
}

TEST(LabelWords, TablesOfWordNumbers)
{
    // The hundreds digit picks tables 1 to 5. Below 100 only the words up to 029 belong to a
    // table, number 0; the others give -1.
    const std::pair<const char*, int32_t> cases[] = {
        {"~000", 0}, {"~029", 0}, {"~030", -1}, {"~050", -1}, {"~099", -1}, {"~100", 1}, {"~199", 1},
        {"~200", 2}, {"~321", 3}, {"~406", 4}, {"~510", 5}, {"~599", 5}, {"~600", -1}, {"~999", -1},
    };
    for (const auto& [word, table] : cases)
        EXPECT_EQ(WordTableOf(word), table) << word;
}

TEST(LabelWords, IconWordsTwoToSevenOfTablesTwoAndThreeMoveTenUp)
{
    const std::pair<const char*, const char*> cases[] = {
        {"~201", "~201"}, {"~202", "~212"}, {"~207", "~217"}, {"~208", "~208"},
        {"~302", "~312"}, {"~307", "~317"}, {"~102", "~102"}, {"~402", "~402"},
    };
    for (const auto& [before, after] : cases) {
        // The word is changed in place, so each literal is first copied into a writable buffer;
        // ~202 becomes ~212 at the same length.
        char word[8] = {};
        strcpy(word, before);
        SubstituteLabelIcon(word);
        EXPECT_STREQ(word, after) << before;
    }
}

} // namespace
