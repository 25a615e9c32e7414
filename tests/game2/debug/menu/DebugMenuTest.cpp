// The developer menu's owner task: it builds the pages, shows one at a time, opens the page chosen on the
// main page, returns to the main page when a page is done, and ends on EXIT, freeing its pages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game2/debug/menu/DebugMenu.h"
#include "game2/debug/menu/DebugMenuPages.h"
#include "game2/system/task/TaskManager.h"
#include "game2/system/task/TaskRegistry.h"
#include "libsrc2/ravav/render/GcRenderFixture.h"
#include "support/game2/FakeDebugStageRequests.h"
#include "support/ravav/DebugGridCapture.h"
#include "support/ravav/ScriptedGcPad.h"

namespace {

// The fog pages write the render layer's fog.
class DebugMenuOwner : public GcRenderFixture {
protected:
    void SetUp() override
    {
        GcRenderFixture::SetUp();
        TaskManager::Init();
        menu = new DebugMenu(requests);
        handle = TaskHandle(menu);
    }
    void TearDown() override
    {
        handle.Kill();
        TaskManager::Flush();
        GcDebugTextReset();
        GcRenderFixture::TearDown();
    }

    // One frame of the menu with the grid cleared first, as the game step clears it.
    void Frame()
    {
        GcDebugTextClear();
        menu->Update();
        ScriptedGcPad::Rest();
    }

    ScriptedGcPad pad;
    FakeDebugStageRequests requests;
    DebugMenu* menu = nullptr;
    TaskHandle handle;
};


TEST_F(DebugMenuOwner, HasARegistryClassOfItsOwnAndStartsOnTheMainPageListingTheOthers)
{
    EXPECT_EQ(menu->classIndex, DebugMenu::kClassIndex);
    EXPECT_STREQ(TaskRegistry[DebugMenu::kClassIndex].name, "DebugMenu");
    ASSERT_EQ(menu->Shown(), menu->Main());
    const MainMenuPage& main = *menu->Main();
    const char* const titles[] = {"FILTER PARAM EDIT", "FOG TYPE EDIT", "FOG COLOR EDIT", "FOG LENGTH EDIT",
                                  "STAGE LOAD", "EXIT"};
    ASSERT_EQ(main.GetItemCount(), 6);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_STREQ(main.GetItem(i), titles[i]);
    Frame();
    EXPECT_EQ(debug_grid::Row(5, 1), "MAIN MENU");
    EXPECT_EQ(debug_grid::Row(6, 1), "FILTER PARAM EDIT");
    EXPECT_EQ(debug_grid::Row(11, 1), "EXIT");
}

TEST_F(DebugMenuOwner, OpensTheChosenPageAndGoesBackToTheMainPageWhenThatPageIsDone)
{
    ScriptedGcPad::Press(kDebugButtonDown);
    Frame();
    ScriptedGcPad::Press(kDebugButtonConfirm);
    Frame();
    ASSERT_NE(menu->Shown(), nullptr);
    EXPECT_EQ(menu->Shown()->GetPageId(), kDebugPageFogType);
    EXPECT_FALSE(menu->Main()->IsDone()) << "the owner clears done";
    Frame();
    EXPECT_EQ(debug_grid::Row(5, 1), "FOG TYPE EDIT");

    ScriptedGcPad::Press(kDebugButtonConfirm);
    Frame();
    EXPECT_EQ(menu->Shown(), menu->Main());
    EXPECT_FALSE(menu->PageOf(kDebugPageFogType)->IsDone());

    // The stage list is done once its request is taken. A press acts on a frame after one without it.
    for (int press = 0; press < 3; ++press) {
        ScriptedGcPad::Press(kDebugButtonDown);
        Frame();
        Frame();
    }
    ScriptedGcPad::Press(kDebugButtonConfirm);
    Frame();
    EXPECT_EQ(menu->Shown()->GetPageId(), kDebugPageStageLoad);
    Frame(); // arms
    ScriptedGcPad::Press(kDebugButtonConfirm);
    Frame();
    Frame();
    EXPECT_EQ(requests.requested, (std::vector<std::string>{"STG0101"}));
    EXPECT_EQ(menu->Shown(), menu->Main());
}

TEST_F(DebugMenuOwner, ChoosingExitEndsTheMenu)
{
    TaskManager::Flush();
    ASSERT_EQ(menu->state, kTaskActive);
    ScriptedGcPad::Press(kDebugButtonUp); // wraps to the last item
    Frame();
    EXPECT_STREQ(menu->Main()->GetItem(menu->Main()->GetCursor()), "EXIT");
    ScriptedGcPad::Press(kDebugButtonConfirm);
    Frame();
    EXPECT_EQ(menu->state, kTaskDying);
    EXPECT_EQ(menu->Shown(), nullptr);
    TaskManager::Flush();
    EXPECT_FALSE(handle.IsValid());
}

} // namespace
