// The debug console's ring of lines: writing (tabs, wrapping, two-byte characters, full rings), the list
// of registered consoles, drawing, and warnings routed to the assertion console.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <memory>

#include "console/gx/GxStateBlock.h"
#include "console/gx/GxVertexState.h"
#include "mw/db/DbConsole.h"
#include "mw/db/DbReport.h"
#include "support/mw/FakeDbConsoleWriter.h"
#include "support/mw/PanicCapture.h"

namespace {

using namespace mw::db;

// A console over its own block, destroyed (unregistered) at the end of the test.
class Console {
public:
    // The block holds the header and height lines of width + 1 characters, the extra one for the
    // terminator, rounded up to whole words with one to spare. Words rather than bytes give the
    // 4-byte alignment that DbConsoleCreate insists on.
    Console(uint16_t width, uint16_t height, uint16_t attributes, uint16_t priority = 0, uint16_t viewLines = 4)
        : block((sizeof(DbConsole) + height * (width + 1u) + 3) / 4 + 1)
    {
        console = DbConsoleCreate(block.data(), width, height, viewLines, priority, attributes);
    }
    // Runs before the members are destroyed, so the console leaves the list while its block still
    // exists.
    ~Console() { DbConsoleDestroy(console); }

    DbConsole* operator->() const { return console; }
    DbConsole* get() const { return console; }
    // Takes a row of the storage, not an age: once the ring has scrolled, the oldest line is found
    // through ringTop and the newest through printLine.
    std::string Line(uint32_t line) const { return console->text + line * (console->width + 1u); }

private:
    std::vector<uint32_t> block;
    DbConsole* console;
};

TEST(DbConsoleRing, TabsFillToTheNextStopWithinTheLineAndCharactersThatDoNotFitWrapOrAreDropped)
{
    struct Case {
        uint16_t width, attributes;
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {16, DbConsoleTabCode(0), "a\tb", {"a b"}},
        {16, DbConsoleTabCode(2), "a\tb", {"a       b"}},
        {8, DbConsoleTabCode(2), "a\tb", {"a       ", "b"}}, // the tab fills the line
        {8, 0, "abcdefghijkl\nxy", {"abcdefgh", "ijkl", "xy"}},
        {8, kDbConsoleNoWrap, "abcdefghijkl\nxy", {"abcdefgh", "xy"}},
        {4, 0, "ab\x82\xA0\x82\xA1", {"ab\x82\xA0", "\x82\xA1"}}, // two-byte characters stay whole
        {3, 0, "ab\x82\xA0", {"ab", "\x82\xA0"}},
    };
    for (const Case& c : cases) {
        Console console(c.width, 4, c.attributes);
        DbConsolePrint(console.get(), kDbPrintToRing, c.text);
        // No case needs more than 3 of the 4 lines, so nothing scrolls and rows match the printed
        // order. printLine is the row being written, hence the + 1.
        ASSERT_EQ(console->printLine + 1u, c.lines.size()) << c.text;
        for (size_t i = 0; i < c.lines.size(); ++i)
            EXPECT_EQ(console.Line(uint32_t(i)), c.lines[i]) << c.text << " line " << i;
    }
}

TEST(DbConsoleRing, AFullRingScrollsOutItsOldestLineUnlessItStopsWhenFull)
{
    Console scrolling(8, 3, 0, 0, 3);
    DbConsolePrint(scrolling.get(), kDbPrintToRing, "one\ntwo\nthree\nfour\nfive");
    // Three lines of ring keep the newest two whole lines and the one being written.
    EXPECT_EQ(scrolling->linesOut, 2u);
    // The total includes lines scrolled out: 2 gone plus 3 held.
    EXPECT_EQ(DbConsoleGetTotalLines(scrolling.get()), 5u);
    EXPECT_EQ(scrolling.Line(scrolling->ringTop), "three");
    EXPECT_EQ(scrolling.Line(scrolling->printLine), "five");

    Console stopping(8, 3, kDbConsoleStopWhenFull, 0, 3);
    DbConsolePrint(stopping.get(), kDbPrintToRing, "one\ntwo\nthree\nfour\nfive");
    // Stopping keeps the first lines instead: four and five are discarded and the total stays at
    // 3.
    EXPECT_EQ(stopping->linesOut, 0u);
    EXPECT_EQ(DbConsoleGetTotalLines(stopping.get()), 3u);
    EXPECT_EQ(stopping.Line(0), "one");
    EXPECT_EQ(stopping.Line(2), "three");
    DbConsolePrint(stopping.get(), kDbPrintToRing, "more");
    EXPECT_EQ(stopping.Line(2), "three") << "nothing is written once the ring is full";

    // Drawing shows the view's lines from its top, no further than the lines held.
    auto state = std::make_unique<GxStateBlock>();
    // Drawing sets the projection in this state block through a global pointer, so the block is
    // installed first and taken out at the end, before it is freed.
    GxSetInstances(nullptr, state.get());
    FakeDbConsoleWriter writer;
    scrolling->visible = 1;
    // View positions count from the first line ever printed, not from the ring's top. Of 5 lines
    // in total, position 3 leaves four and five, though the view has room for 3.
    scrolling->viewTop = 3;
    DbConsoleDraw(scrolling.get(), &writer);
    EXPECT_EQ(writer.lines, (std::vector<std::string>{"four", "five"}));
    EXPECT_EQ(writer.setups, 1);
    EXPECT_EQ(writer.cursorX, 30.0f);
    EXPECT_EQ(writer.cursorY, 50.0f);
    float projection[7];
    GxGetProjection(projection);
    EXPECT_EQ(projection[0], 1.0f) << "orthographic";

    writer.lines.clear();
    stopping->visible = 1;
    DbConsoleDraw(stopping.get(), &writer);
    EXPECT_EQ(writer.lines, (std::vector<std::string>{"one", "two", "three"}));
    writer.lines.clear();
    stopping->visible = 0;
    DbConsoleDraw(stopping.get(), &writer);
    EXPECT_TRUE(writer.lines.empty()) << "an invisible console is not drawn";
    GxSetInstances(nullptr, nullptr);
}

TEST(DbConsoleRing, ConsolesRegisterByPriorityAndDrawAllDrawsTheVisibleOnesInThatOrder)
{
    PanicCapture capture;
    Console low(8, 2, 0, 1);
    Console high(8, 2, 0, 5);
    Console alsoHigh(8, 2, 0, 5); // after the one of equal priority
    FakeDbConsoleWriter writer;
    // DbConsoleDrawAll takes no writer, so each console carries its own. Sharing one puts the
    // lines in a single log that shows the drawing order.
    for (auto* c : {&low, &high, &alsoHigh}) {
        c->get()->visible = 1;
        c->get()->writer = &writer;
    }
    DbConsolePrint(low.get(), kDbPrintToRing, "low");
    DbConsolePrint(high.get(), kDbPrintToRing, "high");
    DbConsolePrint(alsoHigh.get(), kDbPrintToRing, "also");
    auto state = std::make_unique<GxStateBlock>();
    GxSetInstances(nullptr, state.get());
    DbConsoleDrawAll();
    EXPECT_EQ(writer.lines, (std::vector<std::string>{"high", "also", "low"}));

    // Priority 9 moves low ahead of the two at 5, which keep their order between themselves.
    EXPECT_EQ(DbConsoleChangePriority(low.get(), 9), 1);
    writer.lines.clear();
    DbConsoleDrawAll();
    EXPECT_EQ(writer.lines, (std::vector<std::string>{"low", "high", "also"}));
    GxSetInstances(nullptr, nullptr);

    // The array is aligned to 4, so block + 1 is certain to be misaligned. Each refusal returns
    // null and makes one report.
    alignas(4) uint8_t block[64];
    EXPECT_EQ(DbConsoleCreate(nullptr, 8, 2, 2, 0, 0), nullptr);
    EXPECT_EQ(DbConsoleCreate(block + 1, 8, 2, 2, 0, 0), nullptr);
    const std::vector<std::string> reports = capture.Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("MW:Pointer must not be NULL (buffer)"), std::string::npos);
    EXPECT_NE(reports[1].find("MW:Alignment Error(0x"), std::string::npos);
    EXPECT_NE(reports[1].find("buffer must be aligned to 4 bytes boundary."), std::string::npos);
}

TEST(DbConsoleRing, AWarningGoesToTheAssertionConsoleWhenOneIsSetAndShowsItsLatestLines)
{
    PanicCapture capture;
    ReportWarning("snd/Player", 12, "voice %d dropped", 3);
    EXPECT_EQ(capture.Reports(), std::vector<std::string>{"snd/Player:12 Warning:voice 3 dropped\n"});

    Console console(40, 4, 0, 0, 1);
    DbSetAssertionConsole(console.get());
    DbSetShowOnWarning(true);
    capture.Clear();
    ReportWarning("snd/Player", 13, "again");
    DbPrintf("not printed while a console is set");
    // Both settings are global. They go back before the console is destroyed, so that later
    // warnings do not reach a freed block.
    DbSetAssertionConsole(nullptr);
    DbSetShowOnWarning(false);
    EXPECT_TRUE(capture.Reports().empty());
    EXPECT_EQ(console.Line(0), "snd/Player:13 Warning:again");
    // The newline added to the warning moved printing on to row 1. That row is empty and does not
    // count as held, so the view stays at 0.
    EXPECT_EQ(console->printLine, 1u);
    EXPECT_EQ(console->viewTop, 0) << "one line held, one shown";
    EXPECT_EQ(console->visible, 1);

    DbPrintf("plain %s\n", "text");
    EXPECT_EQ(capture.Reports(), std::vector<std::string>{"plain text\n"});
}

} // namespace
