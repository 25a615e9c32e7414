/*
 * Checks what the base tag processor does with control codes when text is printed, through
 * Process, and when it is measured, through CalcRect. Both must return the same operation and
 * agree on where the cursor goes, or measured text would not match drawn text. The cursor is set
 * again before each measurement because Process has moved it.
 */
#include <gtest/gtest.h>

#include "mw/ut/TextWriterBase.h"
#include "support/mw/FakeFont.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::ut::OPERATION_DEFAULT;
using mw::ut::OPERATION_NEXT_LINE;
using mw::ut::OPERATION_NO_CHAR_SPACE;
using mw::ut::PrintContext;
using mw::ut::Rect;
using mw::ut::TagProcessorBase;
using mw::ut::TextWriterBase;

// The font is 10 wide and 20 high with a line feed of 24.
TEST(TagProcessorBase, TabsMoveToTheNextStopOfTabWidthCharacters)
{
    struct Case {
        int32_t tabWidth;
        float fixedWidth; // 0: not fixed
        float from, to;
    };
    // Stops lie at multiples of the tab width times the character width: 4 * 10 gives 40, and a
    // fixed width of 8 gives 32. A cursor already on a stop goes on to the next, so 40 becomes 80.
    // A tab width of 0 or less leaves the cursor where it is.
    const Case cases[] = {
        {4, 0, 5, 40}, {4, 0, 40, 80}, {4, 0, 0, 40}, {4, 0, 39.5f, 40}, {0, 0, 5, 5}, {-1, 0, 5, 5},
        {4, 8, 5, 32}, {4, 8, 32, 64},
    };
    FakeFont font;
    TagProcessorBase<char> processor;
    for (const Case& c : cases) {
        TextWriterBase<char> writer;
        writer.SetFont(&font);
        writer.SetTabWidth(c.tabWidth);
        writer.SetFixedWidth(c.fixedWidth > 0, c.fixedWidth);
        writer.SetCursor(c.from, 7.0f);
        PrintContext<char> context = {&writer, "", 0.0f, 0.0f, 0};
        EXPECT_EQ(processor.Process('\t', &context), OPERATION_NO_CHAR_SPACE);
        EXPECT_FLOAT_EQ(writer.GetCursorX(), c.to) << "tab width " << c.tabWidth << " from " << c.from;
        EXPECT_FLOAT_EQ(writer.GetCursorY(), 7.0f);

        writer.SetCursor(c.from, 7.0f);
        // No expected side is negative, so a side that was not written would show. The bottom is 7
        // + 20, the font's height and not its line feed.
        Rect rect = {-1, -1, -1, -1};
        EXPECT_EQ(processor.CalcRect(&rect, '\t', &context), OPERATION_NO_CHAR_SPACE);
        EXPECT_FLOAT_EQ(rect.left, c.from);
        EXPECT_FLOAT_EQ(rect.right, c.to);
        EXPECT_FLOAT_EQ(rect.top, 7.0f);
        EXPECT_FLOAT_EQ(rect.bottom, 27.0f);
    }
}

TEST(TagProcessorBase, ANewlineGoesToTheOriginOfTheNextLineAndCoversTheGapBetween)
{
    FakeFont font;
    TagProcessorBase<char16_t> processor;
    TextWriterBase<char16_t> writer;
    writer.SetFont(&font);
    // The 10 is the x at which lines begin, and the newline returns the cursor to it.
    PrintContext<char16_t> context = {&writer, u"", 10.0f, 0.0f, 0};

    writer.SetCursor(57.0f, 100.0f);
    EXPECT_EQ(processor.Process('\n', &context), OPERATION_NEXT_LINE);
    EXPECT_FLOAT_EQ(writer.GetCursorX(), 10.0f);
    EXPECT_FLOAT_EQ(writer.GetCursorY(), 124.0f);

    writer.SetCursor(57.0f, 100.0f);
    Rect rect = {};
    // The cursor goes left, from 57 to 10, but the rectangle still has left below right. Its
    // bottom is the new line's top, 100 + 24, plus the height of 20.
    EXPECT_EQ(processor.CalcRect(&rect, '\n', &context), OPERATION_NEXT_LINE);
    EXPECT_FLOAT_EQ(rect.left, 10.0f);
    EXPECT_FLOAT_EQ(rect.top, 100.0f);
    EXPECT_FLOAT_EQ(rect.right, 57.0f);
    EXPECT_FLOAT_EQ(rect.bottom, 144.0f);
}

TEST(TagProcessorBase, OtherCodesChangeNothingAndPrintableCodesAreReported)
{
    FakeFont font;
    TagProcessorBase<char> processor;
    TextWriterBase<char> writer;
    writer.SetFont(&font);
    PrintContext<char> context = {&writer, "", 0.0f, 0.0f, 0};
    PanicCapture reports;
    // The printable code comes last because reports pile up over the loop; placed earlier, it
    // would make the later codes seem reported too.
    for (uint16_t code : {uint16_t(0), uint16_t(13), uint16_t('A')}) {
        writer.SetCursor(5.0f, 6.0f);
        // The sides add up to 10, so the single sum below notices a change to one of them.
        Rect rect = {1, 2, 3, 4};
        EXPECT_EQ(processor.Process(code, &context), OPERATION_DEFAULT) << code;
        EXPECT_EQ(processor.CalcRect(&rect, code, &context), OPERATION_DEFAULT) << code;
        EXPECT_FLOAT_EQ(writer.GetCursorX(), 5.0f);
        EXPECT_FLOAT_EQ(writer.GetCursorY(), 6.0f);
        EXPECT_FLOAT_EQ(rect.left + rect.top + rect.right + rect.bottom, 10.0f);
        EXPECT_EQ(reports.Saw("MW:Failed assertion code < ' '"), code == 'A') << code;
    }
}

} // namespace
