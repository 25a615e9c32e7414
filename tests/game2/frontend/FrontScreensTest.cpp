// The screens port over the per-kind creators: a kind without a creator cannot be made, one live screen of
// a kind that a new one replaces, the result polled from it, and a screen that ended itself no longer
// counted.
#include <gtest/gtest.h>

#include "game2/frontend/FrontScreens.h"
#include "game2/system/task/TaskManager.h"

namespace {

class StubFrontScreen final : public FrontScreenTask {
public:
    StubFrontScreen() : FrontScreenTask(154) {}
    void Setup() override { result = 7; }
    int32_t GetResult() const override { return result; }
    int32_t result = 0;
};

StubFrontScreen* g_lastStub = nullptr;

FrontScreenTask* MakeStubScreen()
{
    g_lastStub = new StubFrontScreen();
    g_lastStub->Setup();
    return g_lastStub;
}

TEST(FrontScreens, ThePortMakesPollsAndKillsTheOneLiveScreenOfAKind)
{
    TaskManager::Init();
    FrontScreensPort& port = ProgramFrontScreens();
    EXPECT_FALSE(port.Create(FrontScreen::Rematch)) << "no creator";
    EXPECT_FALSE(port.Exists(FrontScreen::Rematch));
    EXPECT_EQ(port.Result(FrontScreen::Rematch), 0);

    SetFrontScreenCreator(FrontScreen::Title, MakeStubScreen);
    ASSERT_TRUE(port.Create(FrontScreen::Title));
    StubFrontScreen* first = g_lastStub;
    TaskManager::Flush();
    EXPECT_TRUE(port.Exists(FrontScreen::Title));
    EXPECT_FALSE(port.Exists(FrontScreen::GameOver));
    EXPECT_EQ(port.Result(FrontScreen::Title), 7);
    EXPECT_EQ(LiveFrontScreen(FrontScreen::Title), first);

    ASSERT_TRUE(port.Create(FrontScreen::Title));
    EXPECT_NE(LiveFrontScreen(FrontScreen::Title), first) << "the new screen replaces the old";
    EXPECT_EQ(static_cast<Task*>(first)->state, kTaskDying);
    g_lastStub->result = 2;
    EXPECT_EQ(port.Result(FrontScreen::Title), 2);

    TaskManager::Flush();
    g_lastStub->Kill();
    EXPECT_FALSE(port.Exists(FrontScreen::Title)) << "a screen that ended itself";
    EXPECT_EQ(port.Result(FrontScreen::Title), 0);

    ASSERT_TRUE(port.Create(FrontScreen::Title));
    port.Kill(FrontScreen::Title);
    EXPECT_FALSE(port.Exists(FrontScreen::Title));
    SetFrontScreenCreator(FrontScreen::Title, nullptr);
    EXPECT_FALSE(port.Create(FrontScreen::Title));
    TaskManager::Flush();
}

} // namespace
