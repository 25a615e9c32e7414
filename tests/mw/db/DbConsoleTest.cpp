/*
 * Checks console operations that need no text, on DbConsole values filled in by hand rather than
 * created over a block. The view calculation works from the ring's indices, the setters hand back
 * the value they replace, and changing the shared flags must leave the caller's interrupt state
 * alone. The assertion console and the warning flag are global, so the tests put them back to null
 * and off.
 */
#include <gtest/gtest.h>

#include "console/os/OsInterrupts.h"
#include "mw/db/DbConsole.h"
#include "support/mw/PanicCapture.h"

namespace {

using namespace mw::db;

// The result has no text behind it and is not registered, so it suits operations on indices and
// flags, not printing or drawing.
DbConsole Console(uint16_t height, uint16_t newest, uint16_t column, uint16_t oldest, uint32_t linesOut,
    uint16_t viewLines)
{
    DbConsole console = {};
    console.height = height;
    console.printLine = newest;
    console.printColumn = column;
    console.ringTop = oldest;
    console.linesOut = linesOut;
    console.viewLines = viewLines;
    return console;
}

TEST(DbConsole, ShowLatestScrollsToTheNewestLines)
{
    struct Case {
        uint16_t height, newest, column, oldest;
        uint32_t linesOut;
        uint16_t viewLines;
        int32_t viewTop;
    };
    // Lines held are newest - oldest modulo the height, plus one if the newest has text: 3 - 14 +
    // 16 = 5, or 6 with column 4. The view top is linesOut plus what is held beyond the view: 20 +
    // 6 - 5 = 21. The last case adds 16 to 0xFFFFFFF0, which passes 32 bits, and the result is
    // capped.
    const Case cases[] = {
        {16, 3, 0, 14, 0, 5, 0},    // 5 lines held, all shown
        {16, 3, 0, 14, 20, 5, 20},
        {16, 3, 4, 14, 20, 5, 21},  // a newest line with text counts
        {16, 10, 0, 2, 0, 5, 3},
        {16, 0, 0, 0, 0, 5, 0},     // nothing held: never below 0
        {16, 15, 1, 0, 0xFFFFFFF0u, 0, INT32_MAX},
    };
    for (const Case& c : cases) {
        DbConsole console = Console(c.height, c.newest, c.column, c.oldest, c.linesOut, c.viewLines);
        // No case expects this value, so an expected 0 proves that the call wrote it.
        console.viewTop = -7;
        EXPECT_EQ(DbConsoleShowLatest(&console), c.viewTop) << c.newest << " " << c.oldest << " " << c.linesOut;
        EXPECT_EQ(console.viewTop, c.viewTop);
    }
}

TEST(DbConsole, ViewAndVisibilityOperationsGiveThePreviousValues)
{
    PanicCapture capture;
    DbConsole console = Console(16, 0, 0, 0, 0, 5);
    EXPECT_FALSE(DbConsoleSetVisible(&console, true));
    EXPECT_TRUE(DbConsoleSetVisible(&console, true));
    EXPECT_EQ(DbConsoleSetViewPos(&console, 12), 0);
    EXPECT_EQ(DbConsoleSetViewPos(&console, 3), 12);
    EXPECT_EQ(DbConsoleGetViewHeight(&console), 5);

    // Without an active console, making it invisible does nothing.
    EXPECT_EQ(DbGetAssertionConsole(), nullptr);
    DbConsoleMakeInvisible();
    EXPECT_EQ(console.visible, 1);
    EXPECT_EQ(DbSetAssertionConsole(&console), nullptr);
    DbConsoleMakeInvisible();
    EXPECT_EQ(console.visible, 0);
    // The console is a local, so the global pointer must be cleared before the test returns.
    EXPECT_EQ(DbSetAssertionConsole(nullptr), &console);

    EXPECT_TRUE(capture.Reports().empty());
    DbConsoleSetVisible(nullptr, true);
    DbConsoleShowLatest(nullptr);
    ASSERT_EQ(capture.Reports().size(), 2u);
    EXPECT_NE(capture.Reports()[0].find("Panic:MW:Pointer must not be NULL (console)\n"), std::string::npos);
}

TEST(DbConsole, FlagsAreSetWithInterruptsOffAndTheCallersFlagComesBack)
{
    DbWork* work = DbConsoleMarkChanged();
    ASSERT_NE(work, nullptr);
    EXPECT_EQ(work->consoleChanged, 1);
    work->consoleChanged = 0;
    DbSetShowOnWarning(true);
    EXPECT_EQ(work->showOnWarning, 1);
    EXPECT_EQ(work->consoleChanged, 0);
    DbSetShowOnWarning(false);
    EXPECT_EQ(work->showOnWarning, 0);
    EXPECT_EQ(work->consoleChanged, 1) << "clearing the flag marks the console changed";
    EXPECT_EQ(DbConsoleMarkChanged(), work);

    // The thread's interrupt flag is as the caller left it, enabled or not.
    EXPECT_EQ(OsDisableInterrupts(), 0u);
    DbSetShowOnWarning(true);
    DbConsole console = Console(16, 3, 0, 14, 0, 5);
    DbConsoleShowLatest(&console);
    EXPECT_EQ(OsEnableInterrupts(), 1u) << "still disabled";
    DbSetShowOnWarning(false);
    EXPECT_EQ(OsDisableInterrupts(), 0u) << "still enabled";
    OsEnableInterrupts();
}

} // namespace
