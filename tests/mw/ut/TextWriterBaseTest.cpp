#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharWriterFixture.h"
#include "mw/ut/TextWriterBase.h"
#include "support/mw/PanicCapture.h"

namespace {

using mw::ut::CharStrmReader;
using mw::ut::Color;
using mw::ut::Rect;
using mw::ut::TextWriterBase;

// Characters are 10 wide with a 20-high cell, ascent and baseline 16, line feed 24; the cursor starts at
// the top left of the block, so the first line's glyphs are drawn from y 0 and the next line's from 24.
class TextWriterDraw : public CharWriterFixture {
protected:
    TextWriterBase<char> Writer()
    {
        TextWriterBase<char> writer;
        writer.SetFont(&font);
        writer.SetupGX();
        return writer;
    }
    struct At {
        float x, y;
    };
    // The top-left corner of every quad drawn so far.
    std::vector<At> Drawn() const
    {
        std::vector<At> at;
        for (size_t q = 0; q < recorder->begun.size(); ++q)
            at.push_back({Vertex(q, 0).x, Vertex(q, 0).y});
        return at;
    }
    void ExpectDrawn(const std::vector<At>& expected) const
    {
        const std::vector<At> drawn = Drawn();
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            EXPECT_FLOAT_EQ(drawn[i].x, expected[i].x) << "quad " << i;
            EXPECT_FLOAT_EQ(drawn[i].y, expected[i].y) << "quad " << i;
        }
    }
};

TEST_F(TextWriterDraw, CharacterSpaceGoesBetweenTheCharactersOfALine)
{
    TextWriterBase<char> writer = Writer();
    writer.SetCharSpace(2.0f);
    writer.SetCursor(5.0f, 0.0f);
    EXPECT_FLOAT_EQ(writer.Print("AB\nC"), 22.0f);
    ExpectDrawn({{5, 0}, {17, 0}, {5, 24}});
    // The cursor stays where the text ended, at the top of its last line.
    EXPECT_FLOAT_EQ(writer.GetCursorX(), 15.0f);
    EXPECT_FLOAT_EQ(writer.GetCursorY(), 24.0f);
}

TEST_F(TextWriterDraw, AWidthLimitBreaksBeforeTheCharacterThatWouldCrossIt)
{
    font.charWidths['W'] = 40;
    TextWriterBase<char> writer = Writer();
    writer.SetWidthLimit(25.0f);
    Rect rect = {};
    writer.CalcStringRect(&rect, "ABC");
    EXPECT_FLOAT_EQ(rect.right - rect.left, 20.0f);
    EXPECT_FLOAT_EQ(rect.bottom - rect.top, 44.0f); // down to the second line's cells
    EXPECT_FLOAT_EQ(writer.CalcLineWidth("ABC", 3), 20.0f);
    // A character wider than the limit still has a line of its own.
    EXPECT_FLOAT_EQ(writer.CalcStringWidth("WA"), 40.0f);

    writer.Print("ABC");
    writer.SetCursor(0.0f, 100.0f);
    writer.Print("AWA");
    ExpectDrawn({{0, 0}, {10, 0}, {0, 24}, {0, 100}, {0, 124}, {0, 148}});
}

TEST_F(TextWriterDraw, LinesAlignInTheBlockAndTheBlockIsPlacedByTheFlags)
{
    TextWriterBase<char> writer = Writer();
    writer.SetDrawFlag(TextWriterBase<char>::DRAWFLAG_ALIGN_TEXT_CENTER);
    EXPECT_FLOAT_EQ(writer.Print("A\nBBB"), 30.0f);
    ExpectDrawn({{10, 0}, {0, 24}, {10, 24}, {20, 24}});

    recorder->begun.clear();
    writer.SetDrawFlag(TextWriterBase<char>::DRAWFLAG_ALIGN_TEXT_RIGHT | TextWriterBase<char>::DRAWFLAG_ALIGN_H_RIGHT);
    writer.SetCursor(100.0f, 0.0f);
    writer.Print("BBB\nA");
    ExpectDrawn({{70, 0}, {80, 0}, {90, 0}, {90, 24}});

    // Bottom placement puts the block's bottom (one line height below its top) at the cursor and leaves
    // the cursor's y as it was.
    recorder->begun.clear();
    writer.SetDrawFlag(TextWriterBase<char>::DRAWFLAG_ALIGN_V_BOTTOM);
    writer.SetCursor(0.0f, 100.0f);
    writer.Print("A");
    ExpectDrawn({{0, 76}});
    EXPECT_FLOAT_EQ(writer.GetCursorY(), 100.0f);
}

// Turns the text red on code 1, as a markup would.
class RedTag : public mw::ut::TagProcessorBase<char> {
public:
    mw::ut::Operation Process(uint16_t code, mw::ut::PrintContext<char>* context) override
    {
        if (code == 1) {
            context->writer->SetTextColor({255, 0, 0, 255});
            return mw::ut::OPERATION_DEFAULT;
        }
        return TagProcessorBase::Process(code, context);
    }
};

TEST_F(TextWriterDraw, OnlyThePrintMutableFormKeepsWhatATagChanged)
{
    RedTag red;
    TextWriterBase<char> writer = Writer();
    writer.SetTagProcessor(&red);
    const Color white = {255, 255, 255, 255};
    const Color redColour = {255, 0, 0, 255};

    EXPECT_FLOAT_EQ(writer.Print("\x01" "A"), 10.0f);
    EXPECT_EQ(Vertex(0, 0).rgba[1], 0); // drawn red
    EXPECT_EQ(writer.GetVertexColors()[0], white);
    EXPECT_FLOAT_EQ(writer.GetCursorX(), 10.0f);

    writer.PrintMutable("\x01" "A");
    EXPECT_EQ(writer.GetVertexColors()[0], redColour);
    EXPECT_FLOAT_EQ(writer.GetCursorX(), 20.0f);
}

TEST_F(TextWriterDraw, AByteTextLongerThanTheFormatBufferIsCutAndAWideOneIsNotPrinted)
{
    const std::string many(300, 'A');
    TextWriterBase<char> writer = Writer();
    EXPECT_FLOAT_EQ(writer.Printf("%s", many.c_str()), 2550.0f);
    EXPECT_EQ(recorder->begun.size(), 255u);

    FakeFont wideFont(&CharStrmReader::ReadNextCharUTF16);
    wideFont.sheet = sheet.data();
    TextWriterBase<char16_t> wide;
    wide.SetFont(&wideFont);
    recorder->begun.clear();
    EXPECT_FLOAT_EQ(wide.Printf(u"%d%ls", 42, u"\u3042b"), 40.0f);
    EXPECT_EQ(recorder->begun.size(), 4u);

    PanicCapture reports;
    recorder->begun.clear();
    EXPECT_FLOAT_EQ(wide.Printf(u"%s", many.c_str()), 0.0f);
    EXPECT_TRUE(recorder->begun.empty());
    EXPECT_TRUE(reports.Saw("length is out of bounds(-1)\n0 <= length not satisfied."));

    // A buffer of the caller's: the byte text is cut to its size.
    char buffer[8];
    char* previous = TextWriterBase<char>::SetBuffer(buffer, 8);
    recorder->begun.clear();
    writer.Printf("%d", 123456789);
    EXPECT_EQ(recorder->begun.size(), 7u);
    EXPECT_EQ(std::string(buffer), "1234567");
    TextWriterBase<char>::SetBuffer(256);
    EXPECT_EQ(previous, nullptr);
}

TEST(TextWriterBase, LineHeightIsTheScaledLineFeedPlusTheLineSpace)
{
    TextWriterBase<char> writer;
    writer.SetLineHeight(30.0f);
    EXPECT_FLOAT_EQ(writer.GetLineSpace(), 30.0f);

    FakeFont font;
    writer.SetFont(&font);
    writer.SetScale(1.0f, 0.5f);
    writer.SetLineHeight(30.0f);
    EXPECT_FLOAT_EQ(writer.GetLineSpace(), 18.0f);
    EXPECT_FLOAT_EQ(writer.GetLineHeight(), 30.0f);
    writer.SetTabWidth(2);
    EXPECT_FLOAT_EQ(writer.CalcStringWidth("A\tB"), 30.0f);
}

} // namespace
