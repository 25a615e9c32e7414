#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/AssertHandler.h"
#include "platform/win32/Thread.h"

namespace {

// Keeps the lines the reporter would log, and lets the test feed it lines of its own.
class CapturingReporter : public CallStackReporter {
public:
    struct Logged {
        uint8_t category;
        uint32_t flags;
        uint32_t channel;
        std::string line;
    };
    std::vector<Logged> logged;

    void Feed(const char* line) { OnOutput(line); }

protected:
    void LogLine(uint8_t category, uint32_t flags, uint32_t channel, const String& line) override
    {
        logged.push_back({category, flags, channel, line.CStr()});
    }
};

class AssertHandlerTest : public testing::Test {
protected:
    void SetUp() override { CallStackReporter::Replace(&reporter); }
    void TearDown() override { CallStackReporter::Replace(nullptr); }
    CapturingReporter reporter;
};

TEST_F(AssertHandlerTest, ReportStopsAtTheWindowLoopOrProcessEntry)
{
    struct Case {
        const char* why;
        std::vector<const char*> frames;
        size_t kept;
    };
    const Case cases[] = {
        {"no entry frame: all kept", {"game(Player::Tick+0x10)", "game(Task::Run+0x4)"}, 2},
        {"stops at the window loop's update",
         {"game(Player::Tick+0x10)", "game(PlatformWin32::Update+0x20)", "game(AppWindow::Run+0x8)"}, 1},
        {"stops at the process entry", {"game(Player::Tick+0x10)", "game(WinMain+0x30)", "game(main+0x4)"}, 1},
        {"first frame already the update", {"game(PlatformWin32::Update+0x20)", "game(Player::Tick+0x10)"}, 0},
        {"names are matched with letter case", {"game(winmain+0x30)", "game(platformwin32::update)"}, 2},
    };
    for (const Case& c : cases) {
        reporter.logged.clear();
        reporter.Prepare(3, 0x10, 7);
        for (const char* frame : c.frames)
            reporter.Feed(frame);
        ASSERT_EQ(reporter.logged.size(), c.kept) << c.why;
        for (size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(reporter.logged[i].line, c.frames[i]) << c.why;
    }
}

TEST_F(AssertHandlerTest, OnlyTheReportingAssertionsWalkTheStack)
{
    AssertQuiet("Game.cpp", 10, "Tick", "hp >= 0", 3, 0x10, 7, "hp %d", -4);
    EXPECT_TRUE(reporter.logged.empty()) << "AssertQuiet never walks the stack";

    // A stop left by an earlier walk does not silence the next one.
    reporter.Feed("game(WinMain+0x30)");
    AssertReport("Game.cpp", 10, "Tick", "hp >= 0", 3, 0x10, 7, nullptr);
    ASSERT_FALSE(reporter.logged.empty());
    for (const CapturingReporter::Logged& logged : reporter.logged) {
        EXPECT_EQ(logged.category, 3);
        EXPECT_EQ(logged.flags, 0x12u) << "the assertion's flags gain 2";
        EXPECT_EQ(logged.channel, 7u);
        EXPECT_NE(logged.line.find("[0x"), std::string::npos) << logged.line;
    }
}

TEST_F(AssertHandlerTest, AnotherThreadsStackIsNotListed)
{
    reporter.Prepare(0, 0, 0);
    reporter.Report(GetCurrentThreadId() + 1);
    EXPECT_TRUE(reporter.logged.empty());
}

} // namespace
